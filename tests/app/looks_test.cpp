// Every window and panel, walked as a user opens them, in English and in German with the
// application font the program sets: no text wider than its control, no window text left English.
#include "tests/support/programstate.h"
#include "app/gui/TForm1.h"
#include "app/gui/appfont.h"
#include "app/constants.h"
#include "app/gui/smalldialogs.h"
#include "app/gui/startup.h"
#include "app/gui/windowtexts.h"
#include "app/gui/windowtour.h"
#include "platform/languagemodule.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "stick/serialdevices.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QString where(QWidget* w)
{
    QString name = w->objectName();
    for (QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        name = p->objectName() + QStringLiteral("/?");
    return w->window()->objectName() + QLatin1Char('.') + name;
}

int textWidth(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// "control: text (needs N, has M)" for each shown text wider than the room its control gives it.
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    auto report = [&](QWidget* w, const QString& text, int need, int have) {
        if (need > have)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(where(w), text).arg(need).arg(have);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0)
            continue;
        w->ensurePolished();
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            const QRect cr = l->contentsRect();
            const int room = cr.width() - 2 * qMax(0, l->margin()) - qMax(0, l->indent());
            if (l->wordWrap())
                report(w, l->text(), l->heightForWidth(cr.width()), cr.height());
            else
                report(w, l->text(), textWidth(fm, l->text()), room);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            if (!c->text().isEmpty())
                report(w, c->text(), c->sizeHint().width(), c->width());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            if (!r->text().isEmpty())
                report(w, r->text(), r->sizeHint().width(), r->width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty())
                continue;
            const int frame = 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            report(w, b->text(), textWidth(fm, b->text()) + icon + frame + 2, b->contentsRect().width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty())
                continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            report(w, g->title(), label.right() + 1, g->width());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Read-only edits are labels to the user: their text cannot be scrolled into view.
            if (!e->isReadOnly() || e->text().isEmpty())
                continue;
            const int frame = e->hasFrame() ? 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
            const QMargins m = e->textMargins();
            report(w, e->text(), fm.horizontalAdvance(e->text()) + frame + m.left() + m.right() + 4, e->width());
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            QHeaderView* h = columnHeader(v);
            if (!h || h->isHidden() || !v->model())
                continue;
            const QFontMetrics hfm(h->font());
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i))
                    continue;
                const QString text = v->model()->headerData(i, Qt::Horizontal).toString();
                if (!text.isEmpty())
                    report(w, text, hfm.horizontalAdvance(text) + margin, h->sectionSize(i));
            }
        }
    }
    return cut;
}


QHash<QString, QString> languageTexts(int lcid)
{
    LanguageModule m;
    EXPECT_TRUE(m.load(lcid, QCoreApplication::applicationDirPath(), QStringLiteral("nfcconfig")));
    return m.texts();
}

// Controls that show values (the model's identity, device ids, the year): their design text is a
// placeholder. The main window's caption is built from a message pair; the time zones are the
// calculator's own names.
bool isValueText(const QString& key)
{
    static const QSet<QString> values = {
        "Form1.Caption", "Form1.EnOceanIDLabel", "Form1.FamilyNameLabel", "Form1.TypeLabel",
        "Form9.EditReceiverId", "Form10.lblSelDrvName", "SplashScreen.lblSplashCopyright"};
    return values.contains(key) || key.startsWith(QStringLiteral("Form1.timeZoneComboBox.Item"));
}

// A user who closes every box that comes up, as the tour does with the real boxes.
// The part of a label's or button's area that its text covers, in its parent's coordinates.
QRect textExtent(QWidget* w)
{
    QString text;
    Qt::Alignment align = Qt::AlignCenter;
    if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull() && !l->wordWrap()) {
        text = l->text();
        align = l->alignment();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        text = b->text();
        align = qobject_cast<QPushButton*>(w) ? Qt::AlignHCenter : Qt::AlignLeft;
    }
    if (text.isEmpty())
        return QRect();
    if (qobject_cast<QAbstractButton*>(w))
        return w->geometry();
    const int tw = qMin(textWidth(w->fontMetrics(), text), w->width());
    int x = 0;
    if (align & Qt::AlignRight)
        x = w->width() - tw;
    else if (align & Qt::AlignHCenter)
        x = (w->width() - tw) / 2;
    const int th = qMin(w->fontMetrics().height(), w->height());
    return QRect(w->x() + x, w->y() + (w->height() - th) / 2, tw, th);
}

// "a / b" for each two shown texts of one panel that are drawn over each other.
QStringList overlappingTexts(QWidget* window)
{
    QStringList r;
    QList<QWidget*> parents{window};
    parents += window->findChildren<QWidget*>();
    for (QWidget* parent : parents) {
        if (!parent->isVisible() || parent->layout())
            continue;
        QList<QWidget*> texts;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !textExtent(w).isEmpty())
                texts << w;
        for (int i = 0; i < texts.size(); ++i)
            for (int k = i + 1; k < texts.size(); ++k)
                if (textExtent(texts[i]).intersects(textExtent(texts[k])))
                    r << where(texts[i]) + QStringLiteral(" / ") + where(texts[k]);
    }
    return r;
}

class ClosingBoxes : public RecordingMessageBoxes {
public:
    MsgResult show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon) override
    {
        RecordingMessageBoxes::show(text, caption, buttons, icon);
        switch (buttons) {
        case MsgButtons::Ok: return MsgResult::Ok;
        case MsgButtons::YesNo: return MsgResult::No;
        default: return MsgResult::Cancel;
        }
    }
};

class LooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installApplicationFont();
        // One port: the stick windows search without scanning the machine.
        SerialDeviceEntry port;
        port.comName = QStringLiteral("COM1");
        port.path = QStringLiteral("/nonexistent/ttyS0");
        SerialDeviceTable::instance().add(port);
        // ... which the registry names as the programming stick, so the firmware updater opens.
        UsbEnumInstance stick;
        stick.instanceName = QStringLiteral("0001");
        stick.deviceDesc = kStickDeviceDescription;
        stick.portName = port.comName;
        SerialDeviceTable::instance().setUsbEnumInstances(kStickUsbHardwareId, {stick});
        languageIndex = 0;
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), true));
        reg.WriteString(QStringLiteral("Language"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        destroyApplicationWindows();
        SerialDeviceTable::instance().clear();
        languageIndex = 0;
    }
    void start()
    {
        createApplicationWindows(testsupport::programState());
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    ClosingBoxes boxes;
};

TEST_F(LooksTest, TheApplicationFontIsTheMetricCompatibleTahoma)
{
    ASSERT_TRUE(installApplicationFont());
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 11);
}

// Every window text of the program (captions, labels, buttons, items, columns, hints, found by
// walking the controls right after creation) has an English and a German entry.
TEST_F(LooksTest, EveryWindowTextHasAGermanEntry)
{
    createApplicationWindows(testsupport::programState());
    const QHash<QString, QString> en = languageTexts(1033), de = languageTexts(1031);
    QStringList missing;
    for (QWidget* w : applicationWindows())
        for (const WindowText& t : windowTexts(w)) {
            if (isValueText(t.key))
                continue;
            if (!de.contains(t.key) || !en.contains(t.key))
                missing << t.key + QLatin1Char('=') + QString(t.text).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        }
    for (auto it = en.constBegin(); it != en.constEnd(); ++it)
        if (!de.contains(it.key()))
            missing << it.key() + QStringLiteral(" (English only)");
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// German and back: every window text is the German one, then the English one again.
TEST_F(LooksTest, SwitchingToGermanAndBackGivesEveryWindowTextOfTheLanguage)
{
    createApplicationWindows(testsupport::programState());
    const QHash<QString, QString> en = languageTexts(1033), de = languageTexts(1031);
    for (int lang : {1, 0}) {
        ASSERT_TRUE(tourSwitchLanguage(lang));
        const QHash<QString, QString>& want = lang ? de : en;
        int checked = 0;
        for (QWidget* w : applicationWindows())
            for (const WindowText& t : windowTexts(w)) {
                if (isValueText(t.key) || !want.contains(t.key))
                    continue;
                ++checked;
                EXPECT_EQ(t.text, want.value(t.key)) << t.key.toStdString();
            }
        EXPECT_GT(checked, 300);
    }
}

// The walk through every window and panel, for each sample model, in English and German:
// no shown text is cut, and in German no control still shows its English text.
TEST_F(LooksTest, NoTextIsCutAndGermanIsGermanInEveryWindowAndPanel)
{
    start();
    // With the developer controls, which the switch "develop" shows.
    Form1->ms().developMode = 1;
    Form1->DevelopModeEnable();
    const QHash<QString, QString> en = languageTexts(1033), de = languageTexts(1031);
    QStringList cut, english;
    QSet<QString> seen, visited;
    for (int lang = 0; lang < 2; ++lang) {
        ASSERT_TRUE(tourSwitchLanguage(lang));
        int models = 1;
        for (int m = 0; m < models; ++m) {
            tourWindows(m, [&](const QString& name, QWidget* window) {
                visited.insert(window->objectName());
                for (const QString& c : cutTexts(window) + overlappingTexts(window))
                    if (!seen.contains(c)) {
                        seen.insert(c);
                        cut << QStringLiteral("%1 %2: %3").arg(lang ? "de" : "en", name, c);
                    }
                if (lang != 1)
                    return;
                for (const WindowText& t : windowTexts(window)) {
                    const auto e = en.constFind(t.key);
                    if (e != en.constEnd() && t.text == e.value() && de.value(t.key) != e.value() &&
                        !seen.contains(t.key)) {
                        seen.insert(t.key);
                        english << name + QStringLiteral(": ") + t.key + QStringLiteral(" \"") + t.text + '"';
                    }
                }
            }, true);
            models = tourModelCount();
        }
    }
    for (QWidget* w : applicationWindows())
        EXPECT_TRUE(visited.contains(w->objectName())) << w->objectName().toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

template <typename T = QWidget>
T* control(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// The panel of the configuration area that is seen at a point: the topmost shown child there.
QWidget* seenAt(QWidget* area, QWidget* panel)
{
    QWidget* top = area->childAt(panel->geometry().center());
    while (top && top->parentWidget() != area)
        top = top->parentWidget();
    return top;
}

// Each group as the user opens it: the group's panels are seen and paint their background, and no
// other group panel shows. The report panel stays in front of the group it was opened over, also
// after the report window was closed and the graphs were redrawn, and closes when another group opens.
TEST_F(LooksTest, GroupPanelsStackAndTheReportPanelBelongsToTheGroupItWasOpenedOver)
{
    start();
    QWidget* area = control(Form1, "ConfigurationPanel");
    QWidget* report = control(Form1, "ProgrammedDriverReportPanel");
    ASSERT_TRUE(area && report);
    int groups = 0;
    tourWindows(0, [&](const QString& name, QWidget* window) {
        if (window != Form1 || !name.startsWith(QStringLiteral("Form1.")) || name.count(QLatin1Char('.')) != 1 ||
            !control(Form1, qPrintable(name.mid(6))))
            return;
        ++groups;
        QList<QWidget*> shown;
        for (QObject* o : area->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !qobject_cast<QAbstractButton*>(w))
                shown << w;
        ASSERT_FALSE(shown.isEmpty()) << name.toStdString();
        for (QWidget* w : shown) {
            EXPECT_TRUE(w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground))
                << name.toStdString() << " " << w->objectName().toStdString();
            EXPECT_EQ(seenAt(area, w), w) << name.toStdString() << " " << w->objectName().toStdString();
        }
    });
    EXPECT_GE(groups, 6);

    auto openReport = [&] {
        QTest::mouseClick(control<QPushButton>(Form1, "ReportButton"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(report->isVisible());
        EXPECT_EQ(seenAt(area, report), report);
    };
    emit control<TGroupEdit>(Form1, "CurrentEdit")->entered();
    openReport();
    QTest::mouseClick(control<QPushButton>(report, "ReportPanelShowDriversButton"), Qt::LeftButton);
    QWidget* drivers =
        applicationWindows().at(applicationWindowClasses().indexOf(QStringLiteral("TProgrammedDrivers")));
    EXPECT_TRUE(drivers->isVisible());
    drivers->close();
    Form1->RepaintGraphs();
    emit control<TGroupEdit>(Form1, "CurrentEdit")->entered();
    QCoreApplication::processEvents();
    EXPECT_TRUE(report->isVisible()) << "the same group again";
    EXPECT_EQ(seenAt(area, report), report);

    // The Midnight editor among them, which the panel covered until it was closed.
    const char* previous = "CurrentEdit";
    for (const char* group : {"CLOEdit", "DALIEdit", "ConfigurationLockEdit", "CurrentEdit"}) {
        openReport();
        emit control<TGroupEdit>(Form1, group)->entered();
        QCoreApplication::processEvents();
        EXPECT_FALSE(report->isVisible()) << previous << " -> " << group;
        EXPECT_NE(seenAt(area, report), report) << group;
        previous = group;
    }
    openReport();
    QTest::mouseClick(control<QPushButton>(report, "ReportPanelCloseButton"), Qt::LeftButton);
    EXPECT_FALSE(report->isVisible());
}

// The time-zone choice shows every place name whole, in its list and once chosen, in both languages:
// "(UTC+10:00) Canberra, Melbourne, Sydney" and longer.
TEST_F(LooksTest, EveryTimeZoneShowsItsPlacesWhole)
{
    start();
    auto* zones = control<QComboBox>(Form1, "timeZoneComboBox");
    ASSERT_TRUE(zones);
    activeSetting = 1;
    Form1->Panel5->hide();
    Form1->Panel9->show();
    for (int lang : {0, 1}) {
        ASSERT_TRUE(tourSwitchLanguage(lang));
        Form1->DaliEditEnter();
        zones->setEnabled(true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(zones->isVisible());
        zones->showPopup();
        QAbstractItemView* list = zones->view();
        const QFontMetrics listFont(list->font());
        QStringList cut;
        for (int i = 0; i < zones->count(); ++i) {
            const QString text = zones->itemText(i);
            const QRect item = list->visualRect(zones->model()->index(i, 0));
            // The item's text margins as the item delegate draws them.
            const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            if (listFont.horizontalAdvance(text) + margin > std::min(item.width(), list->viewport()->width()))
                cut << QStringLiteral("list: %1 (%2 of %3 px)").arg(text).arg(listFont.horizontalAdvance(text) + margin).arg(item.width());
        }
        zones->hidePopup();
        const QFontMetrics fm(zones->font());
        for (int i = 0; i < zones->count(); ++i) {
            zones->setCurrentIndex(i);
            QStyleOptionComboBox opt;
            opt.initFrom(zones);
            opt.currentText = zones->currentText();
            const QRect field = zones->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, zones);
            // Where even the row is too narrow for the chosen zone, its tooltip names it whole.
            if (fm.horizontalAdvance(zones->currentText()) > field.width() && zones->toolTip() != zones->currentText())
                cut << QStringLiteral("chosen: %1 (%2 of %3 px)").arg(zones->currentText()).arg(fm.horizontalAdvance(zones->currentText())).arg(field.width());
        }
        EXPECT_TRUE(cut.isEmpty()) << (lang ? "de\n" : "en\n") << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// "Driver select" shows the models without its index column and without sideways scrolling; the
// summary opens at its header; the splash screen asks to stay above the main window.
TEST_F(LooksTest, DriverListSummaryAndSplash)
{
    start();
    EXPECT_TRUE(SplashScreen->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bool listSeen = false, summarySeen = false;
    tourWindows(0, [&](const QString& name, QWidget* window) {
        if (name == QStringLiteral("Form10")) {
            listSeen = true;
            auto* list = control<QTreeView>(window, "DriversListView");
            ASSERT_TRUE(list);
            EXPECT_EQ(list->model()->rowCount(), 3);
            int used = 0;
            for (int c = 0; c < list->header()->count(); ++c) {
                const QString caption = list->model()->headerData(c, Qt::Horizontal).toString();
                if (!list->isColumnHidden(c))
                    used += list->columnWidth(c);
                EXPECT_EQ(list->isColumnHidden(c), caption == QStringLiteral("xmlDrvIndex")) << caption.toStdString();
            }
            EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_LE(used, list->viewport()->width());
        } else if (name == QStringLiteral("Form1.Summary")) {
            summarySeen = true;
            auto* memo = control<QPlainTextEdit>(window, "SummaryMemo");
            ASSERT_TRUE(memo && memo->isVisible());
            EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
        }
    });
    EXPECT_TRUE(listSeen);
    EXPECT_TRUE(summarySeen);
}

}  // namespace
