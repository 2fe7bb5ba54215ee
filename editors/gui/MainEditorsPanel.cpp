// Current, CLO, NTC and DC level panels: the controls, the profile rows they hold, group openers,
// editors and graphs.
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "app/profile.h"
#include "editors/fieldmessages.h"
#include "editors/main_checks.h"
#include "editors/main_graphs.h"
#include "editors/gui/paintbox.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString kInfo = QStringLiteral("Info");
// Picked when shown, so the caption follows the language.
QString kError() { return tr2(errorT); }
const char* const kNtcPrevious = MainEditorsPanel::ntcPreviousProperty;

// Leaving an edit and the Enter key, as the old library's OnExit and OnKeyPress reported them.
class EditorKeys : public QObject {
public:
    explicit EditorKeys(QObject* parent) : QObject(parent) {}
    void watch(QWidget* w, std::function<void()> exit, std::function<void(QChar&)> enter)
    {
        w->installEventFilter(this);
        handlers_.push_back({w, std::move(exit), std::move(enter)});
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut && e->type() != QEvent::KeyPress)
            return false;
        for (const Entry& h : handlers_) {
            if (h.widget != o)
                continue;
            if (e->type() == QEvent::FocusOut) {
                // A message box or another window taking over is no leaving of the edit.
                const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
                if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                    guarded([&] { h.exit(); });
            } else {
                const int key = static_cast<QKeyEvent*>(e)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    QChar c(13);
                    guarded([&] { h.enter(c); });
                }
            }
            break;
        }
        return false;
    }

private:
    struct Entry {
        QObject* widget;
        std::function<void()> exit;
        std::function<void(QChar&)> enter;
    };
    std::vector<Entry> handlers_;
};

QColor fromTColor(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

void drawOps(const mainedit::Graph& g, TPaintBox* scale, TPaintBox* plot, const QFont& panelFont)
{
    QPainter ps(&scale->canvas());
    QPainter pp(&plot->canvas());
    for (const mainedit::GraphOp& op : g.ops) {
        QPainter& p = op.surface == mainedit::Surface::Scale ? ps : pp;
        const QColor c = fromTColor(op.colour);
        if (op.kind == mainedit::GraphOp::Line) {
            const Qt::PenStyle st = op.style == mainedit::PenStyle::Dash  ? Qt::DashLine
                                    : op.style == mainedit::PenStyle::Dot ? Qt::DotLine
                                                                          : Qt::SolidLine;
            p.setPen(QPen(c, op.penWidth, st));
            p.drawLine(op.from, op.to);
        } else {
            QFont f = panelFont;
            if (op.fontSize > 0)
                f.setPointSize(op.fontSize);
            p.setFont(f);
            p.setPen(c);
            p.drawText(QRect(op.from, QSize(400, 60)), Qt::AlignLeft | Qt::AlignTop, op.text);
        }
    }
}

mainedit::PlotBox plotOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

QValidator* digitsOnly(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

// The white-to-amber picture under the plot boxes.
QPixmap gradientPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(251, 190, 40));
    p.fillRect(pm.rect(), g);
    return pm;
}

QFont graphFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// One group panel's graph surfaces: the scale fills the panel, picture and plot box lie on it.
void buildGraphSurfaces(QWidget* panel, TPaintBox*& scale, QLabel*& picture, TPaintBox*& plot, const char* scaleName,
                        const char* pictureName, const char* plotName, QRect pictureRect, QRect plotRect)
{
    scale = named(new TPaintBox(panel), scaleName);
    scale->setGeometry(0, 0, panel->width(), panel->height());
    picture = named(new QLabel(panel), pictureName);
    picture->setGeometry(pictureRect);
    picture->setScaledContents(true);
    picture->setPixmap(gradientPicture({256, 256}));
    plot = named(new TPaintBox(panel), plotName);
    plot->setGeometry(plotRect);
    plot->raise();
}

}  // namespace

MainEditorsPanel::MainEditorsPanel(WorkingState& state, PanelHost& host, const Areas& a)
    : state_(state), host_(host), areas_(a)
{
    const QFont panelFont = graphFont();
    // The colours of the window the areas lie in.
    const QPalette& windowPalette = a.graph->window()->palette();

    // Every group panel takes the current graph's place.
    a.graph->setGeometry(9, 23, 1120, 632);
    for (QWidget* w : {a.clo, a.dcLevel, a.ntc})
        w->setGeometry(a.graph->geometry());
    for (QWidget* w : {a.graph, a.clo, a.dcLevel, a.ntc}) {
        w->setFont(panelFont);
        fill(w, windowPalette.color(QPalette::Base));
    }

    // Operating current.
    buildGraphSurfaces(a.graph, GraphRangesPaintBox, GraphImage, GraphPaintBox, "GraphRangesPaintBox", "GraphImage",
                       "GraphPaintBox", {54, 32, 419, 553}, {54, 32, 419, 553});
    GraphPaintBox->setCursor(Qt::SplitVCursor);
    GraphPaintBox->setMouseTracking(true);

    a.currentTable->setGeometry(723, 55, 301, 157);
    fill(a.currentTable, windowPalette.color(QPalette::Window));
    {
        auto* g = new QGridLayout(a.currentTable);
        MaxCurrentLabel = named(new QLabel(QStringLiteral("700"), a.currentTable), "MaxCurrentLabel");
        NomCurrentEdit = named(new QLineEdit(QStringLiteral("650"), a.currentTable), "NomCurrentEdit");
        NomCurrentEdit->setValidator(digitsOnly(NomCurrentEdit));
        MinCurrentLabel = named(new QLabel(QStringLiteral("350"), a.currentTable), "MinCurrentLabel");
        g->addWidget(caption(QStringLiteral("max. current"), a.currentTable), 0, 0);
        g->addWidget(MaxCurrentLabel, 0, 1);
        g->addWidget(caption(QStringLiteral("nom. current"), a.currentTable), 1, 0);
        g->addWidget(NomCurrentEdit, 1, 1);
        g->addWidget(caption(QStringLiteral("min. current"), a.currentTable), 2, 0);
        g->addWidget(MinCurrentLabel, 2, 1);
        g->addWidget(caption(QStringLiteral("mA"), a.currentTable), 1, 2);
    }

    // Constant light output.
    buildGraphSurfaces(a.clo, CLO_GraphRangesPaintBox, CLO_Image, CLO_PaintBox, "CLO_GraphRangesPaintBox", "CLO_Image",
                       "CLO_PaintBox", {48, 32, 600, 500}, {48, 32, 576, 501});
    CLO_PaintBox->setCursor(Qt::CrossCursor);
    a.cloAdjust1->setGeometry(723, 55, 301, 130);
    a.cloAdjust2->setGeometry(723, 195, 301, 230);
    for (QWidget* w : {a.cloAdjust1, a.cloAdjust2})
        fill(w, windowPalette.color(QPalette::Window));
    {
        auto* g = new QGridLayout(a.cloAdjust1);
        CLO_EnableCheckBox = named(new QCheckBox(QStringLiteral("CLO enable"), a.cloAdjust1), "CLO_EnableCheckBox");
        CLO_EnableCheckBox->setChecked(true);
        clo_LifeTimeEdit = named(new QLineEdit(QStringLiteral("50000"), a.cloAdjust1), "clo_LifeTimeEdit");
        clo_LifeTimeEdit->setValidator(digitsOnly(clo_LifeTimeEdit));
        clo_TestModeCheckBox =
            named(new QCheckBox(QStringLiteral("CLO Test mode"), a.cloAdjust1), "clo_TestModeCheckBox");
        g->addWidget(CLO_EnableCheckBox, 0, 0, 1, 3);
        g->addWidget(caption(QStringLiteral("Life time"), a.cloAdjust1), 1, 0);
        g->addWidget(clo_LifeTimeEdit, 1, 1);
        g->addWidget(caption(QStringLiteral("h"), a.cloAdjust1), 1, 2);
        g->addWidget(clo_TestModeCheckBox, 2, 0, 1, 3);
    }
    {
        auto* g = new QGridLayout(a.cloAdjust2);
        const char* levels[] = {"", "60", "50", "0", "0", "100"};
        const char* hours[] = {"", "0", "10000", "20000", "30000", "50000"};
        g->addWidget(caption(QStringLiteral("Level [%]"), a.cloAdjust2), 0, 1);
        g->addWidget(caption(QStringLiteral("Hours [h]"), a.cloAdjust2), 0, 2);
        for (int i = 1; i <= 5; ++i) {
            clo_L_Edit[i] = new QLineEdit(QString::fromLatin1(levels[i]), a.cloAdjust2);
            clo_L_Edit[i]->setObjectName(QStringLiteral("clo_L%1_Edit").arg(i));
            clo_L_hour_Label[i] = new QLabel(QString::fromLatin1(hours[i]), a.cloAdjust2);
            clo_L_hour_Label[i]->setObjectName(QStringLiteral("clo_L%1_hour_Label").arg(i));
            g->addWidget(caption(QStringLiteral("L%1").arg(i), a.cloAdjust2), i, 0);
            g->addWidget(clo_L_Edit[i], i, 1);
            g->addWidget(clo_L_hour_Label[i], i, 2);
        }
        clo_StartLevelLabel = named(new QLabel(QStringLiteral("60"), a.cloAdjust2), "clo_StartLevelLabel");
        clo_StopLevelLabel = named(new QLabel(QStringLiteral("100"), a.cloAdjust2), "clo_StopLevelLabel");
        g->addWidget(caption(QStringLiteral("start level=L1"), a.cloAdjust2), 6, 0, 1, 2);
        g->addWidget(clo_StartLevelLabel, 6, 2);
        g->addWidget(caption(QStringLiteral("stop level=L5"), a.cloAdjust2), 7, 0, 1, 2);
        g->addWidget(clo_StopLevelLabel, 7, 2);
    }

    // External NTC derating.
    buildGraphSurfaces(a.ntc, NTC_ranges_PaintBox, Image13, NTC_graph_PaintBox, "NTC_ranges_PaintBox", "Image13",
                       "NTC_graph_PaintBox", {39, 28, 410, 535}, {39, 28, 385, 535});
    a.ntcAdjust->setGeometry(723, 55, 301, 170);
    fill(a.ntcAdjust, windowPalette.color(QPalette::Window));
    {
        auto* g = new QGridLayout(a.ntcAdjust);
        auto edit = [&](const char* name, const char* text) {
            return named(new QLineEdit(QString::fromLatin1(text), a.ntcAdjust), name);
        };
        NTC_start_degree_edit = edit("NTC_start_degree_edit", "50");
        NTC_stop_degree_edit = edit("NTC_stop_degree_edit", "80");
        NTC_cut_degree_edit = edit("NTC_cut_degree_edit", "90");
        NTC_start_edit = edit("NTC_start_edit", "100");
        NTC_stop_edit = edit("NTC_stop_edit", "15");
        NTC_cut_edit = edit("NTC_cut_edit", "0");
        for (QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit, NTC_stop_edit})
            e->setValidator(digitsOnly(e));
        // A temperature set by the program is the one an unusable entry returns to.
        for (QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit})
            QObject::connect(e, &QLineEdit::textChanged, e, [e] {
                int32_t v = 0;
                if (!e->isModified() && TryStrToInt(e->text(), v))
                    e->setProperty(ntcPreviousProperty, e->text());
            });
        for (QLineEdit* e : {NTC_start_edit, NTC_cut_edit}) {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
        g->addWidget(caption(QStringLiteral("\u00B0C"), a.ntcAdjust), 0, 1);
        g->addWidget(caption(QStringLiteral("%"), a.ntcAdjust), 0, 2);
        const char* rows[] = {"start", "stop", "cut-off"};
        QLineEdit* temps[] = {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit};
        QLineEdit* lvls[] = {NTC_start_edit, NTC_stop_edit, NTC_cut_edit};
        for (int r = 0; r < 3; ++r) {
            g->addWidget(caption(QString::fromLatin1(rows[r]), a.ntcAdjust), r + 1, 0);
            g->addWidget(temps[r], r + 1, 1);
            g->addWidget(lvls[r], r + 1, 2);
        }
    }

    // DC emergency level.
    DC_level_active =
        named(new QCheckBox(QStringLiteral("DC emergency operation enable"), a.dcLevel), "DC_level_active");
    DC_level_active->setChecked(true);
    DC_level_active->setGeometry(40, 30, 400, 28);
    dcLevelMaxLabel = named(new QLabel(QStringLiteral("100"), a.dcLevel), "dcLevelMaxLabel");
    dcLevelMaxLabel->setGeometry(40, 70, 80, 22);
    DC_ScrollBar = named(new QScrollBar(Qt::Vertical, a.dcLevel), "DC_ScrollBar");
    DC_ScrollBar->setGeometry(50, 95, 24, 400);
    DC_ScrollBar->setRange(StrToIntDef(defaultDcLevelMin, 50), StrToIntDef(defaultDcLevelMax, 100));
    dcLevelMinLabel = named(new QLabel(QStringLiteral("0"), a.dcLevel), "dcLevelMinLabel");
    dcLevelMinLabel->setGeometry(40, 500, 80, 22);
    DC_level_Edit = named(new QLineEdit(QStringLiteral("68"), a.dcLevel), "DC_level_Edit");
    DC_level_Edit->setGeometry(100, 280, 80, 26);
    DC_level_Edit->setValidator(digitsOnly(DC_level_Edit));
    caption(QStringLiteral("%"), a.dcLevel)->setGeometry(186, 282, 30, 22);

    // Events.
    auto* keys = new EditorKeys(nullptr);
    events_ = keys;
    GraphPaintBox->onMouseDown = [this](int y, bool left) { guarded([&] { GraphPaintBoxMouseDown(y, left); }); };
    GraphPaintBox->onMouseMove = [this](int y, bool left) { guarded([&] { GraphPaintBoxMouseMove(y, left); }); };
    keys->watch(NomCurrentEdit, [this] { NomCurrentEditExit(); }, [this](QChar& k) { NomCurrentEditKeyPress(k); });
    keys->watch(clo_LifeTimeEdit, [this] { clo_LifeTimeEditExit(); }, [this](QChar& k) { clo_LifeTimeEditKeyPress(k); });
    for (int i = 1; i <= 5; ++i)
        keys->watch(clo_L_Edit[static_cast<size_t>(i)], [this, i] { clo_L_EditExit(i); },
                    [this, i](QChar& k) { clo_L_EditKeyPress(i, k); });
    keys->watch(NTC_stop_edit, [this] { NTC_stop_editExit(); }, [this](QChar& k) { NTC_stop_editKeyPress(k); });
    QLineEdit* const degrees[] = {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit};
    for (int which = 1; which <= 3; ++which)
        keys->watch(degrees[which - 1], [this, which] { NTC_degree_editExit(which); },
                    [this, which](QChar& k) { NTC_degree_editKeyPress(which, k); });
    keys->watch(DC_level_Edit, [this] { DC_level_EditExit(); }, [this](QChar& k) { DC_level_EditKeyPress(k); });
    auto click = [this, keys](QAbstractButton* b, void (MainEditorsPanel::*h)()) {
        QObject::connect(b, &QAbstractButton::clicked, keys, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    click(a.currentRow.box, &MainEditorsPanel::CurrentCheckBoxClick);
    click(a.cloRow.box, &MainEditorsPanel::CLOCheckBoxClick);
    click(a.dcRow.box, &MainEditorsPanel::DCLevelCheckBoxClick);
    click(a.ntcRow.box, &MainEditorsPanel::NTCCheckBoxClick);
    click(CLO_EnableCheckBox, &MainEditorsPanel::CLO_EnableCheckBoxClick);
    click(DC_level_active, &MainEditorsPanel::DC_level_activeClick);
    QObject::connect(DC_ScrollBar, &QScrollBar::valueChanged, keys, [this] { guarded([&] { DC_ScrollBarChange(); }); });
}

MainEditorsPanel::~MainEditorsPanel() { delete events_.data(); }

void MainEditorsPanel::setHourLabels(int lifetime)
{
    const auto marks = mainedit::cloHourMarks(lifetime);
    for (size_t i = 1; i <= 5; ++i)
        clo_L_hour_Label[i]->setText(marks[i]);
}

void MainEditorsPanel::setDcPositionFromCode(int pos)
{
    const int before = DC_ScrollBar->value();
    {
        const QSignalBlocker b(DC_ScrollBar);
        DC_ScrollBar->setValue(pos);
    }
    if (DC_ScrollBar->value() != before) {
        DC_level_Edit->setText(
            QString::number(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - DC_ScrollBar->value()));
        host_.showSaveButton();
    }
}

void MainEditorsPanel::setDcRangeFromCode(int min, int max)
{
    const int before = DC_ScrollBar->value();
    {
        const QSignalBlocker b(DC_ScrollBar);
        DC_ScrollBar->setRange(min, max);
    }
    if (DC_ScrollBar->value() != before) {
        DC_level_Edit->setText(
            QString::number(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - DC_ScrollBar->value()));
        host_.showSaveButton();
    }
}

void MainEditorsPanel::showDcLimits(const STRUCT_XML_VARIABLES_STRUCTURE& dc)
{
    setDcRangeFromCode(StrToIntDef(dc.min, 0), StrToIntDef(dc.max, 100));
    dcLevelMinLabel->setText(dc.min);
    dcLevelMaxLabel->setText(dc.max);
}

void MainEditorsPanel::showDcLevel(const QString& level)
{
    const bool on = level != defaultDcLevelOff;
    setDcLevelActive(on);
    DC_level_Edit->setEnabled(on);
    DC_ScrollBar->setEnabled(on);
    if (!on) {
        DC_level_Edit->clear();
        return;
    }
    const int v = StrToIntDef(level, 0);
    DC_level_Edit->setText(QString::number(v));
    setDcPositionFromCode(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - v);
}

void MainEditorsPanel::dcLevelAdjust(int p)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& dc = profile(p).dcLevel;
    showDcLimits(dc);
    showDcLevel(dc.defaultValue);
}

void MainEditorsPanel::show(STRUCT_XML_FILE_VARIABLES& P)
{
    MaxCurrentLabel->setText(P.current.max);
    NomCurrentEdit->setText(P.current.defaultValue);
    MinCurrentLabel->setText(P.current.min);

    // The enable box follows the lifetime; its edits follow the box. The lifetime stays the profile's:
    // the box's click would put the maximum lifetime in its place.
    clo_LifeTimeEdit->setText(P.lifeTime.defaultValue);
    {
        const QSignalBlocker b(CLO_EnableCheckBox);
        const bool on = clo_LifeTimeEdit->text() != QLatin1String("0");
        CLO_EnableCheckBox->setChecked(on);
        clo_LifeTimeEdit->setEnabled(on);
        for (int i = 1; i <= 5; ++i)
            clo_L_Edit[static_cast<size_t>(i)]->setEnabled(on);
    }
    const STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {nullptr, &P.Level0, &P.Level1, &P.Level2, &P.Level3, &P.Level4};
    for (size_t i = 1; i <= 5; ++i)
        clo_L_Edit[i]->setText(levels[i]->defaultValue);
    clo_StartLevelLabel->setText(clo_L_Edit[1]->text());
    clo_StopLevelLabel->setText(clo_L_Edit[5]->text());
    if (morvathel()) {
        const QSignalBlocker b(clo_TestModeCheckBox);
        clo_TestModeCheckBox->setChecked(StrToIntDef(P.CloTestMode.defaultValue, 0) != 0);
    }
    setHourLabels(StrToIntDef(clo_LifeTimeEdit->text(), 0));

    showDcLimits(P.dcLevel);
    // The choice is this profile's even where its controls stay as they were.
    setDcLevelActive(P.dcLevel.defaultValue != defaultDcLevelOff);
    // Also when offered but not chosen: ticking the group later must not save the level of the
    // driver shown before.
    if (P.dclevelAdjustEnable != 0 || P.dclevelAdjustEnableGlobal != 0) {
        if (P.dcLevel.defaultValue != defaultDcLevelOff) {
            // A level outside the limits is taken back into them, in the profile too.
            if (StrToIntDef(P.dcLevel.defaultValue, 0) > StrToIntDef(P.dcLevel.max, 100))
                P.dcLevel.defaultValue = P.dcLevel.max;
            if (StrToIntDef(P.dcLevel.defaultValue, 0) < StrToIntDef(P.dcLevel.min, 0))
                P.dcLevel.defaultValue = P.dcLevel.min;
        }
        showDcLevel(P.dcLevel.defaultValue);
    }

    NTC_start_edit->setText(P.ExtNTCLevel1.defaultValue);
    NTC_stop_edit->setText(P.ExtNTCLevel2.defaultValue);
    // The value an unusable entry returns to is this profile's, never the one shown before.
    for (QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit})
        e->setProperty(ntcPreviousProperty, QVariant());
    NTC_start_degree_edit->setText(P.Temp1.defaultValue);
    NTC_stop_degree_edit->setText(P.Temp2.defaultValue);
    NTC_cut_degree_edit->setText(P.CutOffTemp.defaultValue);
}

void MainEditorsPanel::store(STRUCT_XML_FILE_VARIABLES& P)
{
    if (P.currentAdjustEnable == 1) {
        P.current.max = MaxCurrentLabel->text();
        P.current.defaultValue = NomCurrentEdit->text();
        P.current.min = MinCurrentLabel->text();
    }
    if (P.cloAdjustEnable == 1) {
        P.lifeTime.defaultValue = clo_LifeTimeEdit->text();
        STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {nullptr, &P.Level0, &P.Level1, &P.Level2, &P.Level3, &P.Level4};
        for (size_t i = 1; i <= 5; ++i)
            levels[i]->defaultValue = clo_L_Edit[i]->text();
        // Only a change of the box: a test mode the tag leaves unset stays unset.
        if (morvathel() &&
            clo_TestModeCheckBox->isChecked() != (StrToIntDef(P.CloTestMode.defaultValue, 0) != 0))
            P.CloTestMode.defaultValue = clo_TestModeCheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (P.dclevelAdjustEnable == 1)
        P.dcLevel.defaultValue = DC_level_Edit->text().isEmpty() ? defaultDcLevelOff : DC_level_Edit->text();
    if (P.ExtNTCAdjustEnable == 1) {
        P.ExtNTCLevel1.defaultValue = NTC_start_edit->text();
        P.ExtNTCLevel2.defaultValue = NTC_stop_edit->text();
        P.Temp1.defaultValue = NTC_start_degree_edit->text();
        P.Temp2.defaultValue = NTC_stop_degree_edit->text();
        P.CutOffTemp.defaultValue = NTC_cut_degree_edit->text();
    }
}

bool MainEditorsPanel::differs(const STRUCT_XML_FILE_VARIABLES& P) const
{
    if (MaxCurrentLabel->text() != P.current.max || NomCurrentEdit->text() != P.current.defaultValue ||
        MinCurrentLabel->text() != P.current.min)
        return true;
    if (clo_LifeTimeEdit->text() != P.lifeTime.defaultValue)
        return true;
    const STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {nullptr, &P.Level0, &P.Level1, &P.Level2, &P.Level3, &P.Level4};
    for (size_t i = 1; i <= 5; ++i)
        if (clo_L_Edit[i]->text() != levels[i]->defaultValue)
            return true;
    // The FEIG window keeps the tag family in step with the driver brand.
    if (morvathel()) {
        if (clo_TestModeCheckBox->isChecked() != (StrToIntDef(P.CloTestMode.defaultValue, 0) != 0))
            return true;
    } else if (P.dclevelAdjustEnableGlobal != 0) {
        // A model without the DC level leaves its controls as they were: nothing to save there.
        const QString dc = state_.choices().dcLevelActive ? DC_level_Edit->text() : defaultDcLevelOff;
        if (dc != P.dcLevel.defaultValue)
            return true;
    }
    return NTC_stop_edit->text() != P.ExtNTCLevel2.defaultValue ||
           NTC_start_degree_edit->text() != P.Temp1.defaultValue ||
           NTC_stop_degree_edit->text() != P.Temp2.defaultValue ||
           NTC_cut_degree_edit->text() != P.CutOffTemp.defaultValue;
}

// ---------------------------------------------------------------------------------------------
// Group openers.

void MainEditorsPanel::CurrentEditEnter()
{
    if (!host_.beginGroupOpen(areas_.currentRow.edit, {areas_.graph, areas_.currentTable}))
        return;
    GraphRangesPaintBox->erase();
    CurrentGraphRangesDraw();
    // A model without the current group leaves no number here: then there is no line to draw,
    // and no conversion error for the user.
    int32_t current = 0;
    if (TryStrToInt(NomCurrentEdit->text(), current))
        ActualNominalCurrentLineDraw(current);
    else
        GraphPaintBox->erase();
    host_.endGroupOpen();
}

void MainEditorsPanel::CLOEditEnter()
{
    if (!host_.beginGroupOpen(areas_.cloRow.edit, {areas_.clo, areas_.cloAdjust1, areas_.cloAdjust2}))
        return;
    areas_.cloAdjust1->move(areas_.cloAdjust1->x(), areas_.currentTable->y());
    areas_.cloAdjust2->move(areas_.cloAdjust2->x(), areas_.cloAdjust1->y() + areas_.cloAdjust1->height() + 10);
    areas_.cloAdjust1->raise();
    areas_.cloAdjust2->raise();
    CLO_GraphRangesPaintBox->erase();
    CLO_PaintBox->erase();
    CLO_GraphRangesDrawFloat();
    host_.endGroupOpen();
}

void MainEditorsPanel::DClevelEditEnter()
{
    if (activeSetting == 0)
        return;
    dcLevelAdjust(activeSetting - 1);
    if (!host_.beginGroupOpen(areas_.dcRow.edit, {areas_.dcLevel}))
        return;
    host_.endGroupOpen();
}

void MainEditorsPanel::NTCEditEnter()
{
    if (!host_.beginGroupOpen(areas_.ntcRow.edit, {areas_.ntc, areas_.ntcAdjust}))
        return;
    areas_.ntcAdjust->move(areas_.currentTable->pos());
    areas_.ntcAdjust->raise();
    NTC_ranges_PaintBox->erase();
    NTC_graph_PaintBox->erase();
    NTC_GraphRangesDraw();
    host_.endGroupOpen();
}

// ---------------------------------------------------------------------------------------------
// Group check boxes: the box only says whether its group edit is enabled, which is the user's choice.

namespace {
void switchGroup(QCheckBox* box, QWidget* edit, int offered)
{
    if (offered != 0)
        edit->setEnabled(edit->testAttribute(Qt::WA_ForceDisabled));
    else
        box->setChecked(false);
}
}  // namespace

void MainEditorsPanel::CurrentCheckBoxClick()
{
    switchGroup(areas_.currentRow.box, areas_.currentRow.edit, activeProfile().currentAdjustEnableGlobal);
}
void MainEditorsPanel::CLOCheckBoxClick() { switchGroup(areas_.cloRow.box, areas_.cloRow.edit, activeProfile().cloAdjustEnableGlobal); }
void MainEditorsPanel::DCLevelCheckBoxClick()
{
    switchGroup(areas_.dcRow.box, areas_.dcRow.edit, activeProfile().dclevelAdjustEnableGlobal);
}
void MainEditorsPanel::NTCCheckBoxClick() { switchGroup(areas_.ntcRow.box, areas_.ntcRow.edit, activeProfile().ExtNTCAdjustEnableGlobal); }

void MainEditorsPanel::CLO_EnableCheckBoxClick()
{
    const bool on = CLO_EnableCheckBox->isChecked();
    clo_LifeTimeEdit->setEnabled(on);
    for (int i = 1; i <= 5; ++i)
        clo_L_Edit[i]->setEnabled(on);
    clo_LifeTimeEdit->setText(on ? defaultLifeTimeMax : QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------
// Nominal current.

void MainEditorsPanel::nominalCurrentCheck(Via via)
{
    int v = 0;
    try {
        v = StrToInt(NomCurrentEdit->text());
    } catch (const EConvertError&) {
        if (via == Via::Exit)
            showMessage(tr2(nomIFormatProblemT), kInfo);
        else
            showMessage(tr2(wrongFormatNomIT), kError());
        NomCurrentEdit->setText(MinCurrentLabel->text());
        v = StrToIntDef(NomCurrentEdit->text(), 0);
    }
    const int mn = StrToIntDef(MinCurrentLabel->text(), 0);
    const int mx = StrToIntDef(MaxCurrentLabel->text(), 0);
    if (v < mn || v > mx) {
        // Names the range and that the minimum now stands in the edit.
        const QString text = fieldmsg::outOfRangeText(MinCurrentLabel->text(), MaxCurrentLabel->text(),
                                                      MinCurrentLabel->text(), languageIndex);
        if (via == Via::Exit)
            showMessage(text, tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        else
            showMessage(text, kError());
        NomCurrentEdit->setText(MinCurrentLabel->text());
        v = StrToIntDef(NomCurrentEdit->text(), 0);
    }
    CurrentGraphRangesDraw();
    ActualNominalCurrentLineDraw(v);
    host_.showCurrentDataPackage(StrToIntDef(NomCurrentEdit->text(), 0));
    host_.showSaveButton();
}

void MainEditorsPanel::NomCurrentEditExit() { nominalCurrentCheck(Via::Exit); }
void MainEditorsPanel::NomCurrentEditKeyPress(QChar& key)
{
    if (key == QChar(13))
        nominalCurrentCheck(Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// CLO lifetime and levels.

void MainEditorsPanel::cloLifetimeCheck(Via via)
{
    const int p = activeSetting - 1;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().lifeTime;
    bool accepted = true;
    try {
        int T = StrToInt(clo_LifeTimeEdit->text());
        if (T < StrToFloat(b.min) || T > StrToFloat(b.max)) {
            CLO_LifeTimeMaxErrorMessageBox(p);
            accepted = false;
            clo_LifeTimeEdit->setText(b.defaultValue);
            T = StrToInt(b.defaultValue);
        }
        setHourLabels(T);
    } catch (const EConvertError&) {
        showMessage(tr2(via == Via::Exit ? lifeTimeFormatProblemT : wrongFormatLifeTimeT), kError());
        accepted = false;
        clo_LifeTimeEdit->setText(b.defaultValue);
        setHourLabels(StrToIntDef(b.defaultValue, 0));
    }
    if (clo_LifeTimeEdit->text() == QLatin1String("0")) {
        CLO_EnableCheckBox->setChecked(false);
        CLO_EnableCheckBoxClick();
    } else {
        CLO_GraphRangesPaintBox->erase();
        CLO_PaintBox->erase();
        CLO_GraphRangesDrawFloat();
    }
    if (via == Via::Enter && accepted)
        host_.showSaveButton();
}

void MainEditorsPanel::clo_LifeTimeEditExit() { cloLifetimeCheck(Via::Exit); }
void MainEditorsPanel::clo_LifeTimeEditKeyPress(QChar& key)
{
    if (key == QChar(13))
        cloLifetimeCheck(Via::Enter);
}

void MainEditorsPanel::CLO_LifeTimeMaxErrorMessageBox(int p)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& b = profile(p).lifeTime;
    showMessage(tr2(wrongIntervalT) + b.min + QStringLiteral(" h - ") + b.max + QStringLiteral(" h"), kInfo);
}

static STRUCT_XML_VARIABLES_STRUCTURE& cloLevelBlock(STRUCT_XML_FILE_VARIABLES& P, int k)
{
    switch (k) {
    case 1: return P.Level0;
    case 2: return P.Level1;
    case 3: return P.Level2;
    case 4: return P.Level3;
    default: return P.Level4;
    }
}

void MainEditorsPanel::CLO_LMinMaxErrorMessageBox(int k, int p)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& b = cloLevelBlock(profile(p), k);
    showMessage(tr2(wrongIntervalT) + b.min + QStringLiteral("% - ") + b.max + QStringLiteral("%"), kInfo);
}

QString MainEditorsPanel::CLO_LxFloatToString(const QString& text, const QString& fallback)
{
    double x = 0;
    if (!TryStrToFloat(text, x)) {
        showMessage(tr2(conversionProblemT), kError());
        return fallback;
    }
    return mainedit::cloLevelText(mainedit::snapCloLevel(float(x)), defaultDecimalSeparator());
}

void MainEditorsPanel::cloLevelCheck(int k, Via via)
{
    const int p = activeSetting - 1;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = cloLevelBlock(activeProfile(), k);
    QLineEdit* e = clo_L_Edit[static_cast<size_t>(k)];
    double typed = 0;
    bool accepted = TryStrToFloat(e->text(), typed);
    e->setText(CLO_LxFloatToString(e->text(), b.defaultValue));
    try {
        const double mn = double(float(StrToFloat(b.min)));
        const double mx = double(float(StrToFloat(b.max)));
        const double v = StrToFloat(e->text());
        if (v < mn || v > mx) {
            CLO_LMinMaxErrorMessageBox(k, p);
            accepted = false;
            e->setText(b.defaultValue);
        }
    } catch (const EConvertError&) {
        showMessage(tr2(wrongNumberFormatT), k == 1 && via == Via::Exit ? kInfo : kError());
        accepted = false;
        e->setText(b.defaultValue);
    }
    if (k == 1)
        clo_StartLevelLabel->setText(e->text());
    if (k == 5)
        clo_StopLevelLabel->setText(e->text());
    CLO_GraphRangesPaintBox->erase();
    CLO_PaintBox->erase();
    CLO_GraphRangesDrawFloat();
    if (via == Via::Enter && accepted)
        host_.showSaveButton();
}

void MainEditorsPanel::clo_L_EditExit(int k) { cloLevelCheck(std::clamp(k, 1, 5), Via::Exit); }
void MainEditorsPanel::clo_L_EditKeyPress(int k, QChar& key)
{
    if (key == QChar(13))
        cloLevelCheck(std::clamp(k, 1, 5), Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// NTC derating.

void MainEditorsPanel::ntcStopLevelCheck(Via via)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().ExtNTCLevel2;
    bool accepted = true;
    try {
        const int v = StrToInt(NTC_stop_edit->text());
        if (v < 0 || v > 100) {
            showMessage(tr2(wrongIntervalPercentT), kError());
            accepted = false;
            NTC_stop_edit->setText(b.defaultValue);
        }
    } catch (const EConvertError&) {
        showMessage(tr2(via == Via::Exit ? lifeTimeFormatProblemT : wrongFormatLifeTimeT), kError());
        accepted = false;
        NTC_stop_edit->setText(b.defaultValue);
    }
    NTC_ranges_PaintBox->erase();
    NTC_graph_PaintBox->erase();
    NTC_GraphRangesDraw();
    if (via == Via::Enter && accepted)
        host_.showSaveButton();
}

void MainEditorsPanel::NTC_stop_editExit() { ntcStopLevelCheck(Via::Exit); }
void MainEditorsPanel::NTC_stop_editKeyPress(QChar& key)
{
    if (key == QChar(13))
        ntcStopLevelCheck(Via::Enter);
}

// which: 1 start, 2 stop, 3 cut-off temperature.
void MainEditorsPanel::ntcTemperatureCheck(int which, Via via)
{
    STRUCT_XML_FILE_VARIABLES& P = activeProfile();
    QLineEdit* own = which == 1   ? NTC_start_degree_edit
                     : which == 2 ? NTC_stop_degree_edit
                                  : NTC_cut_degree_edit;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = which == 1 ? P.Temp1 : which == 2 ? P.Temp2 : P.CutOffTemp;
    // An empty or non-integer entry gets the previous value back, with the allowed range.
    int32_t typed = 0;
    if (!TryStrToInt(own->text(), typed)) {
        showMessage(mainedit::ntcTemperatureFormatMessage(b.min, b.max, languageIndex), kError());
        own->setText(mainedit::ntcRestoreText({own->property(kNtcPrevious).toString(), b.defaultValue, b.min}));
        NTC_ranges_PaintBox->erase();
        NTC_graph_PaintBox->erase();
        NTC_GraphRangesDraw();
        return;
    }
    // The order needs all three; another one that is no number yet (a file's empty value) leaves it
    // to Save, which refuses it.
    int32_t start = 0, stop = 0, cut = 0;
    const bool all = TryStrToInt(NTC_start_degree_edit->text(), start) &&
                     TryStrToInt(NTC_stop_degree_edit->text(), stop) &&
                     TryStrToInt(NTC_cut_degree_edit->text(), cut);
    const int value = typed;
    if (all && !mainedit::ntcOrderOk(start, stop, cut)) {
        showMessage(tr2(ntcOrderT), kError());
        own->setText(b.defaultValue);
        NTCEditEnter();
        return;
    }
    bool accepted = true;
    try {
        if (value < StrToInt(b.min) || value > StrToInt(b.max)) {
            showMessage(fieldmsg::outOfRangeText(b.min, b.max, b.defaultValue, languageIndex), kError());
            accepted = false;
            own->setText(b.defaultValue);
        }
    } catch (const EConvertError&) {
        showMessage(tr2(wrongNumberFormatT), kError());
        accepted = false;
        own->setText(b.defaultValue);
    }
    if (accepted)
        own->setProperty(kNtcPrevious, own->text());
    NTC_ranges_PaintBox->erase();
    NTC_graph_PaintBox->erase();
    NTC_GraphRangesDraw();
    if (via == Via::Enter && accepted)
        host_.showSaveButton();
}

void MainEditorsPanel::NTC_degree_editExit(int which) { ntcTemperatureCheck(std::clamp(which, 1, 3), Via::Exit); }
void MainEditorsPanel::NTC_degree_editKeyPress(int which, QChar& key)
{
    if (key == QChar(13))
        ntcTemperatureCheck(std::clamp(which, 1, 3), Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// DC level.

void MainEditorsPanel::DC_level_activeClick()
{
    setDcLevelActive(DC_level_active->isChecked());
    if (activeSetting == 0)
        return;
    if (state_.choices().dcLevelActive) {
        DC_level_Edit->setEnabled(true);
        DC_ScrollBar->setEnabled(true);
        const int v = StrToInt(activeProfile().dcLevel.max);
        DC_level_Edit->setText(QString::number(v));
        DC_ScrollBar->setValue(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - v);
    } else {
        DC_level_Edit->setEnabled(false);
        DC_ScrollBar->setEnabled(false);
        DC_level_Edit->clear();
    }
}

void MainEditorsPanel::DC_ScrollBarChange()
{
    DC_level_Edit->setText(QString::number(
        DC_ScrollBar->maximum() + DC_ScrollBar->minimum() - DC_ScrollBar->value()));
    host_.showSaveButton();
}

void MainEditorsPanel::dcLevelCheck(Via via)
{
    const int mn = DC_ScrollBar->minimum(), mx = DC_ScrollBar->maximum();
    try {
        StrToInt(DC_level_Edit->text());
        if (via == Via::Enter)
            host_.showSaveButton();
    } catch (const EConvertError&) {
        showMessage(tr2(wrongNumberFormatT), kError());
        const QString& dv = activeProfile().dcLevel.defaultValue;
        DC_level_Edit->setText(dv);
        DC_ScrollBar->setValue(mx + mn - StrToIntDef(dv, 0));
    }
    const int v = StrToIntDef(DC_level_Edit->text(), 0);
    const mainedit::DcLevelState s = mainedit::clampDcLevel(v, mn, mx);
    if (s.level != v)
        DC_level_Edit->setText(QString::number(s.level));
    else if (v >= mx || v <= mn)
        DC_level_Edit->setText(QString::number(v));
    DC_ScrollBar->setValue(s.position);
}

void MainEditorsPanel::DC_level_EditExit() { dcLevelCheck(Via::Exit); }
void MainEditorsPanel::DC_level_EditKeyPress(QChar& key)
{
    if (key == QChar(13))
        dcLevelCheck(Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// Graphs.

static void degenerateCurrentBox(const char* where)
{
    showMessage(QStringLiteral("max current - min current can't by <= 0; ") + QString::fromLatin1(where), kInfo);
}

// Limits that are no numbers (a model without the current group) are no range to complain about.
bool MainEditorsPanel::currentLimitsAreNumbers() const
{
    int32_t v = 0;
    return TryStrToInt(MinCurrentLabel->text(), v) && TryStrToInt(MaxCurrentLabel->text(), v);
}

void MainEditorsPanel::CurrentGraphRangesDraw()
{
    const mainedit::Graph g =
        mainedit::currentScale(StrToIntDef(MinCurrentLabel->text(), 0),
                               StrToIntDef(MaxCurrentLabel->text(), 0), plotOf(GraphPaintBox));
    if (g.degenerateRange && currentLimitsAreNumbers())
        degenerateCurrentBox("CurrentGraphRangesDraw");
    drawOps(g, GraphRangesPaintBox, GraphPaintBox, areas_.graph->font());
}

static void redLine(TPaintBox* plot, int y)
{
    QPainter p(&plot->canvas());
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(0, y, plot->width(), y);
}

void MainEditorsPanel::ActualNominalCurrentLineDraw(int current)
{
    bool degenerate = false;
    const int y = mainedit::nominalCurrentY(StrToIntDef(MinCurrentLabel->text(), 0),
                                            StrToIntDef(MaxCurrentLabel->text(), 0), current,
                                            GraphPaintBox->height(), &degenerate);
    if (degenerate && currentLimitsAreNumbers())
        degenerateCurrentBox("ActualNominalCurrentLineDraw");
    GraphPaintBox->erase();
    redLine(GraphPaintBox, y);
}

void MainEditorsPanel::dragCurrent(int y, bool leftButton, bool strict)
{
    if (leftButton) {
        GraphPaintBox->erase();
        CurrentGraphRangesDraw();
        redLine(GraphPaintBox, y);
        const int mn = strict ? StrToInt(MinCurrentLabel->text())
                              : StrToIntDef(MinCurrentLabel->text(), 0);
        const int mx = strict ? StrToInt(MaxCurrentLabel->text())
                              : StrToIntDef(MaxCurrentLabel->text(), 0);
        bool degenerate = false;
        const int v = mainedit::currentAtY(mn, mx, y, GraphPaintBox->height(), &degenerate);
        if (degenerate)
            degenerateCurrentBox("GraphPaintBoxMouseMove");
        NomCurrentEdit->setText(QString::number(v));
        host_.showSaveButton();
    }
    host_.showCurrentDataPackage(strict ? StrToInt(NomCurrentEdit->text())
                                        : StrToIntDef(NomCurrentEdit->text(), 0));
}

void MainEditorsPanel::GraphPaintBoxMouseDown(int y, bool leftButton) { dragCurrent(y, leftButton, true); }
void MainEditorsPanel::GraphPaintBoxMouseMove(int y, bool leftButton) { dragCurrent(y, leftButton, false); }

void MainEditorsPanel::CLO_GraphRangesDrawFloat()
{
    if (!CLO_EnableCheckBox->isChecked())
        return;
    mainedit::CloInput in;
    in.lifetime = StrToIntDef(clo_LifeTimeEdit->text(), 0);
    for (size_t k = 1; k <= 5; ++k) {
        in.level[k] = StrToFloatDef(clo_L_Edit[k]->text(), 0);
        in.levelIsZeroText[k] = clo_L_Edit[k]->text() == QLatin1String("0");
        in.hours[k] = StrToIntDef(clo_L_hour_Label[k]->text(), 0);
    }
    in.language = languageIndex;
    const mainedit::Graph g = mainedit::cloGraph(in, plotOf(CLO_PaintBox));
    if (g.lifetimeTooShort)
        showMessage(tr2(lifeTimeShortProblemT), kInfo);
    drawOps(g, CLO_GraphRangesPaintBox, CLO_PaintBox, areas_.clo->font());
}

void MainEditorsPanel::NTC_GraphRangesDraw()
{
    mainedit::NtcInput in;
    in.t1 = StrToIntDef(NTC_start_degree_edit->text(), 0);
    in.t2 = StrToIntDef(NTC_stop_degree_edit->text(), 0);
    in.t3 = StrToIntDef(NTC_cut_degree_edit->text(), 0);
    in.l1 = StrToIntDef(NTC_start_edit->text(), 0);
    in.l2 = StrToIntDef(NTC_stop_edit->text(), 0);
    in.language = languageIndex;
    drawOps(mainedit::ntcGraph(in, plotOf(NTC_graph_PaintBox)), NTC_ranges_PaintBox,
            NTC_graph_PaintBox, areas_.ntc->font());
}

void MainEditorsPanel::setDcLevelActive(bool on)
{
    ProgrammingChoices c = state_.choices();
    c.dcLevelActive = on;
    state_.setChoices(c);
    if (DC_level_active->isChecked() != c.dcLevelActive)
        DC_level_active->setChecked(c.dcLevelActive);
}

void MainEditorsPanel::showNewProfileDefaults(const STRUCT_XML_FILE_VARIABLES& P)
{
    // CLO controls: the enable box fills the lifetime edit with the maximum lifetime.
    clo_LifeTimeEdit->setText(P.lifeTime.defaultValue);
    {
        const QSignalBlocker b(CLO_EnableCheckBox);
        CLO_EnableCheckBox->setChecked(true);
    }
    CLO_EnableCheckBoxClick();
    const int y = StrToIntDef(clo_LifeTimeEdit->text(), 0);
    clo_L_hour_Label[1]->setText(QStringLiteral("0"));
    clo_L_hour_Label[2]->setText(QString::number(static_cast<int64_t>(std::trunc(float(y) * 0.25f))));
    clo_L_hour_Label[3]->setText(QString::number(static_cast<int64_t>(std::trunc(float(y) * 0.5f))));
    clo_L_hour_Label[4]->setText(QString::number(static_cast<int64_t>(std::trunc(float(y) * 0.75f))));
    clo_L_hour_Label[5]->setText(QString::number(y));

    // DC level: ticking enables the level controls with the maximum level.
    const QSignalBlocker b1(DC_level_active), b2(DC_ScrollBar), b3(DC_level_Edit);
    DC_level_active->setChecked(true);
    DC_level_Edit->setEnabled(true);
    DC_ScrollBar->setEnabled(true);
    DC_ScrollBar->setValue(DC_ScrollBar->maximum() - StrToIntDef(P.dcLevel.defaultValue, 0));
    const int pos = DC_ScrollBar->value();
    DC_level_Edit->setText(QString::number(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - pos));
}

bool MainEditorsPanel::readyToStore()
{
    // A profile may come with a temperature that is no number (a file's empty value): refused, not
    // converted.
    if (activeProfile().ExtNTCAdjustEnable == 1)
        for (const QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit}) {
            int32_t value = 0;
            if (!TryStrToInt(e->text(), value)) {
                showMessage(tr2(wrongNumberFormatT), tr2(errorT));
                NTCEditEnter();
                return false;
            }
        }
    for (int i = 0; i < 3; ++i) {
        if (profile(i).ExtNTCAdjustEnable == 1) {
            const int start = StrToInt(NTC_start_degree_edit->text());
            const int stop = StrToInt(NTC_stop_degree_edit->text());
            const int cut = StrToInt(NTC_cut_degree_edit->text());
            if (start > stop || stop > cut) {
                showMessage(tr2(ntcOrderT), tr2(errorT));
                NTCEditEnter();
                return false;
            }
        }
    }
    return true;
}
