// One pending-edit rule for the whole configuration panel: every control of every panel edited after
// a Save, with each sample model. Save is on screen whenever Send and the file commands would say
// "Data was modified", and Save puts it away with Send accepted again.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "editors/gui/midnight_paintbox.h"
#include "platform/messagebox.h"
#include "tests/support/programstate.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Profile = STRUCT_XML_FILE_VARIABLES;

// Another value for an edit, as a user types it: a number one less (or 1 for 0 and for no number),
// a time or decimal with its last digit moved on, typed as its digits.
QString anotherText(const QString& text)
{
    bool isInt = false;
    const int v = text.toInt(&isInt);
    if (isInt)
        return QString::number(v > 0 ? v - 1 : 1);
    if (!text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return QStringLiteral("1");
    QString t = text;
    for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (t[i].isDigit()) {
            t[i] = QChar(u'0' + (t[i].digitValue() + 1) % 10);
            break;
        }
    // Time edits build their colons themselves.
    return t.contains(QLatin1Char(':')) ? t.remove(QLatin1Char(':')) : t;
}

struct Group {
    const char* edit;
    QStringList panels;
};

// The group whose panel holds a control, by the panels the openers show.
const Group kGroups[] = {
    {"CurrentEdit", {"GraphPanel", "CurrentTablePanel"}},
    {"CLOEdit", {"CLO_Adjust_Panel", "CLO_adjust_panel_1", "CLO_adjust_panel_2"}},
    {"DClevelEdit", {"DC_levelPanel"}},
    {"NTCEdit", {"NTCPanel", "NTC_adjust_Panel"}},
    {"ControlPhaseEdit", {"PowerPhasing_Panel"}},
    {"PMDEdit", {"PMDPanel"}},
    {"DALIEdit", {"MidnightPanel"}},
    {"ConfigurationLockEdit", {"ConfigurationLockPanel"}},
};

class PendingEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::prepareMainWindow();
        w = std::make_unique<TForm1>(testsupport::programState());
        w->ms().programmingDeviceKind = 1;
    }
    void TearDown() override
    {
        w.reset();
        testsupport::resetProgramState();
    }

    static void settle() { QCoreApplication::processEvents(); }
    QString groupOf(QWidget* c) const
    {
        for (QWidget* p = c; p && p != w->ConfigurationPanel; p = p->parentWidget())
            for (const Group& g : kGroups)
                if (g.panels.contains(p->objectName()))
                    return QString::fromLatin1(g.edit);
        return {};
    }
    static QString nameOf(QWidget* c)
    {
        QString n = c->objectName();
        if (n.isEmpty() && c->parentWidget())
            n = c->parentWidget()->objectName() + QLatin1Char('/') + QString::fromLatin1(c->metaObject()->className());
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && !b->text().isEmpty())
            n += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
        return n;
    }
    // The controls a user can change, all panels; the report panel and the frame's buttons are no edit.
    QList<QWidget*> controls() const
    {
        QList<QWidget*> list;
        for (QWidget* c : w->ConfigurationPanel->findChildren<QWidget*>()) {
            if (c == w->OK || c == w->CloseInterfaceButton || w->ProgrammedDriverReportPanel->isAncestorOf(c) ||
                w->SummaryPanel->isAncestorOf(c) || groupOf(c).isEmpty())
                continue;
            if (c->parentWidget() && qobject_cast<QComboBox*>(c->parentWidget()))
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(c); e && !e->isReadOnly() && !qobject_cast<QComboBox*>(c->parentWidget()))
                list << c;
            else if (qobject_cast<QAbstractButton*>(c) && !qobject_cast<QTabBar*>(c->parentWidget()))
                list << c;
            else if (qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSlider*>(c))
                list << c;
            else if (c == w->midnightPanel->SpeedGraphPaintBox)
                list << c;
        }
        return list;
    }
    // The profile shown as the program shows it, the control's group and page open, then saved.
    bool showAndSave(const Profile& p, QWidget* c)
    {
        settingsVariablesField[0] = p;
        w->Setting1ToolButtonClick();
        if (auto* g = w->findChild<TGroupEdit*>(groupOf(c)); g && g->isEnabled())
            emit g->entered();
        for (QWidget* page = c; page; page = page->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        settle();
        boxes.calls.clear();
        w->OKClick();
        settle();
        return boxes.calls.size() == 1 && boxes.calls[0].text == tr2(configurationsMadeT);
    }
    static void edit(QWidget* c)
    {
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, anotherText(e->text()));
            QTest::keyClick(e, Qt::Key_Return);
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            b->click();
        } else if (auto* x = qobject_cast<QComboBox*>(c)) {
            const int i = (x->currentIndex() + 1) % x->count();
            x->setCurrentIndex(i);
            emit x->activated(i);
        } else if (auto* s = qobject_cast<QAbstractSlider*>(c)) {
            s->triggerAction(s->value() < s->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                       : QAbstractSlider::SliderSingleStepSub);
        } else {
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 3));
        }
    }
    bool sendRefused() const { return w->CompareInterfaceDataWithSettingsData() != 0; }
    bool saveShown() const { return w->OK->isVisibleTo(w->ConfigurationPanel); }

    RecordingMessageBoxes boxes;
    std::unique_ptr<TForm1> w;
};

TEST_F(PendingEditsTest, SaveIsShownExactlyWhenSendWouldBeRefused)
{
    QStringList faults;
    QSet<QString> refusing;
    for (int model = 0; model < 3; ++model) {
        Profile p = testsupport::sampleModel(model);
        testsupport::chooseOfferedGroups(p);
        const QList<QWidget*> all = controls();
        ASSERT_GT(all.size(), 100);
        for (QWidget* c : all) {
            const QString where = QStringLiteral("model %1, %2: ").arg(model).arg(nameOf(c));
            if (!showAndSave(p, c)) {
                faults << where + QStringLiteral("Save of the shown profile refused");
                continue;
            }
            if (saveShown() || !w->SendButton->isEnabled() || sendRefused()) {
                faults << where + QStringLiteral("not settled after Save");
                continue;
            }
            if (!c->isVisibleTo(w.get()) || !c->isEnabled())
                continue;
            // Skips the buttons that would change nothing: a radio button already chosen.
            if (auto* r = qobject_cast<QRadioButton*>(c); r && r->isChecked())
                continue;
            boxes.calls.clear();
            edit(c);
            settle();
            const bool refused = sendRefused();
            if (refused)
                refusing.insert(c->objectName());
            if (refused && (!saveShown() || w->SendButton->isEnabled()))
                faults << where + QStringLiteral("Send refused with Save %1 and send %2")
                                      .arg(saveShown() ? "shown" : "hidden", w->SendButton->isEnabled() ? "enabled" : "disabled");
            if (!saveShown() && !w->SendButton->isEnabled())
                faults << where + QStringLiteral("send disabled with no Save on screen");

            boxes.calls.clear();
            w->OKClick();
            settle();
            const bool saved = !boxes.calls.isEmpty() && boxes.calls.last().text == tr2(configurationsMadeT);
            if (saved && (saveShown() || !w->SendButton->isEnabled() || sendRefused()))
                faults << where + QStringLiteral("after Save: Save %1, send %2, %3")
                                      .arg(saveShown() ? "shown" : "hidden", w->SendButton->isEnabled() ? "enabled" : "disabled",
                                           sendRefused() ? "refused" : "accepted");
            // A Save refused (a lock PIN asked for) keeps Save at hand.
            if (!saved && !saveShown())
                faults << where + QStringLiteral("Save refused (%1) and gone").arg(boxes.calls.isEmpty() ? QString() : boxes.calls.last().text);
        }
    }
    // The edits reach the profile: the DALI page edits of the report among them.
    for (const char* name : {"txtDaAddress", "txtDaGroups", "cbxGroupsB1", "txtLumID", "txtGTIN", "levelEdit1", "timeEdit1",
                             "NomCurrentEdit", "Edit1", "controlPhaseEdit1"})
        EXPECT_TRUE(refusing.contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
