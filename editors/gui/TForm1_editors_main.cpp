// Current, CLO, NTC and DC level panels: controls, group openers, editors and graphs.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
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
#include <functional>

namespace {

const QString kInfo = QStringLiteral("Info");
const QString kError = QStringLiteral("Error");
const QString kNtcOrderText = QStringLiteral("Start Temperature <= Stop Temperature <= cut-off Temperature");
const char* const kNtcPrevious = "ntcPrevious";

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

// ---------------------------------------------------------------------------------------------
// Controls of the current, CLO, NTC and DC level panels.
void TForm1::buildMainEditorControls()
{
    auto* keys = new EditorKeys(this);
    const QFont panelFont = graphFont();

    // Every group panel takes the current graph's place.
    GraphPanel->setGeometry(9, 23, 1120, 632);
    for (QWidget* w : {CLO_Adjust_Panel, DC_levelPanel, NTCPanel})
        w->setGeometry(GraphPanel->geometry());
    for (QWidget* w : {GraphPanel, CLO_Adjust_Panel, DC_levelPanel, NTCPanel}) {
        w->setFont(panelFont);
        fill(w, palette().color(QPalette::Base));
    }

    // Operating current.
    buildGraphSurfaces(GraphPanel, GraphRangesPaintBox, GraphImage, GraphPaintBox, "GraphRangesPaintBox", "GraphImage",
                       "GraphPaintBox", {54, 32, 419, 553}, {54, 32, 419, 553});
    GraphPaintBox->setCursor(Qt::SplitVCursor);
    GraphPaintBox->setMouseTracking(true);
    GraphPaintBox->onMouseDown = [this](int y, bool left) { guarded([&] { GraphPaintBoxMouseDown(y, left); }); };
    GraphPaintBox->onMouseMove = [this](int y, bool left) { guarded([&] { GraphPaintBoxMouseMove(y, left); }); };

    CurrentTablePanel->setGeometry(723, 55, 301, 157);
    fill(CurrentTablePanel, palette().color(QPalette::Window));
    {
        auto* g = new QGridLayout(CurrentTablePanel);
        MaxCurrentLabel = named(new QLabel(QStringLiteral("700"), CurrentTablePanel), "MaxCurrentLabel");
        NomCurrentEdit = named(new QLineEdit(QStringLiteral("650"), CurrentTablePanel), "NomCurrentEdit");
        NomCurrentEdit->setValidator(digitsOnly(NomCurrentEdit));
        MinCurrentLabel = named(new QLabel(QStringLiteral("350"), CurrentTablePanel), "MinCurrentLabel");
        g->addWidget(caption(QStringLiteral("max. current"), CurrentTablePanel), 0, 0);
        g->addWidget(MaxCurrentLabel, 0, 1);
        g->addWidget(caption(QStringLiteral("nom. current"), CurrentTablePanel), 1, 0);
        g->addWidget(NomCurrentEdit, 1, 1);
        g->addWidget(caption(QStringLiteral("min. current"), CurrentTablePanel), 2, 0);
        g->addWidget(MinCurrentLabel, 2, 1);
        g->addWidget(caption(QStringLiteral("mA"), CurrentTablePanel), 1, 2);
    }

    // Constant light output.
    buildGraphSurfaces(CLO_Adjust_Panel, CLO_GraphRangesPaintBox, CLO_Image, CLO_PaintBox, "CLO_GraphRangesPaintBox",
                       "CLO_Image", "CLO_PaintBox", {48, 32, 600, 500}, {48, 32, 576, 501});
    CLO_PaintBox->setCursor(Qt::CrossCursor);
    CLO_adjust_panel_1->setGeometry(723, 55, 301, 130);
    CLO_adjust_panel_2->setGeometry(723, 195, 301, 230);
    for (QWidget* w : {CLO_adjust_panel_1, CLO_adjust_panel_2})
        fill(w, palette().color(QPalette::Window));
    {
        auto* g = new QGridLayout(CLO_adjust_panel_1);
        CLO_EnableCheckBox =
            named(new QCheckBox(QStringLiteral("CLO enable"), CLO_adjust_panel_1), "CLO_EnableCheckBox");
        CLO_EnableCheckBox->setChecked(true);
        clo_LifeTimeEdit = named(new QLineEdit(QStringLiteral("50000"), CLO_adjust_panel_1), "clo_LifeTimeEdit");
        clo_LifeTimeEdit->setValidator(digitsOnly(clo_LifeTimeEdit));
        clo_TestModeCheckBox =
            named(new QCheckBox(QStringLiteral("CLO Test mode"), CLO_adjust_panel_1), "clo_TestModeCheckBox");
        g->addWidget(CLO_EnableCheckBox, 0, 0, 1, 3);
        g->addWidget(caption(QStringLiteral("Life time"), CLO_adjust_panel_1), 1, 0);
        g->addWidget(clo_LifeTimeEdit, 1, 1);
        g->addWidget(caption(QStringLiteral("h"), CLO_adjust_panel_1), 1, 2);
        g->addWidget(clo_TestModeCheckBox, 2, 0, 1, 3);
    }
    {
        auto* g = new QGridLayout(CLO_adjust_panel_2);
        const char* levels[] = {"", "60", "50", "0", "0", "100"};
        const char* hours[] = {"", "0", "10000", "20000", "30000", "50000"};
        g->addWidget(caption(QStringLiteral("Level [%]"), CLO_adjust_panel_2), 0, 1);
        g->addWidget(caption(QStringLiteral("Hours [h]"), CLO_adjust_panel_2), 0, 2);
        for (int i = 1; i <= 5; ++i) {
            clo_L_Edit[i] = new QLineEdit(QString::fromLatin1(levels[i]), CLO_adjust_panel_2);
            clo_L_Edit[i]->setObjectName(QStringLiteral("clo_L%1_Edit").arg(i));
            clo_L_hour_Label[i] = new QLabel(QString::fromLatin1(hours[i]), CLO_adjust_panel_2);
            clo_L_hour_Label[i]->setObjectName(QStringLiteral("clo_L%1_hour_Label").arg(i));
            g->addWidget(caption(QStringLiteral("L%1").arg(i), CLO_adjust_panel_2), i, 0);
            g->addWidget(clo_L_Edit[i], i, 1);
            g->addWidget(clo_L_hour_Label[i], i, 2);
        }
        clo_StartLevelLabel = named(new QLabel(QStringLiteral("60"), CLO_adjust_panel_2), "clo_StartLevelLabel");
        clo_StopLevelLabel = named(new QLabel(QStringLiteral("100"), CLO_adjust_panel_2), "clo_StopLevelLabel");
        g->addWidget(caption(QStringLiteral("start level=L1"), CLO_adjust_panel_2), 6, 0, 1, 2);
        g->addWidget(clo_StartLevelLabel, 6, 2);
        g->addWidget(caption(QStringLiteral("stop level=L5"), CLO_adjust_panel_2), 7, 0, 1, 2);
        g->addWidget(clo_StopLevelLabel, 7, 2);
    }

    // External NTC derating.
    buildGraphSurfaces(NTCPanel, NTC_ranges_PaintBox, Image13, NTC_graph_PaintBox, "NTC_ranges_PaintBox", "Image13",
                       "NTC_graph_PaintBox", {39, 28, 410, 535}, {39, 28, 385, 535});
    NTC_adjust_Panel->setGeometry(723, 55, 301, 170);
    fill(NTC_adjust_Panel, palette().color(QPalette::Window));
    {
        auto* g = new QGridLayout(NTC_adjust_Panel);
        auto edit = [&](const char* name, const char* text) {
            return named(new QLineEdit(QString::fromLatin1(text), NTC_adjust_Panel), name);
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
            connect(e, &QLineEdit::textChanged, e, [e] {
                int32_t v = 0;
                if (!e->isModified() && TryStrToInt(e->text(), v))
                    e->setProperty(kNtcPrevious, e->text());
            });
        for (QLineEdit* e : {NTC_start_edit, NTC_cut_edit}) {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
        g->addWidget(caption(QStringLiteral("\u00B0C"), NTC_adjust_Panel), 0, 1);
        g->addWidget(caption(QStringLiteral("%"), NTC_adjust_Panel), 0, 2);
        const char* rows[] = {"start", "stop", "cut-off"};
        QLineEdit* temps[] = {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit};
        QLineEdit* lvls[] = {NTC_start_edit, NTC_stop_edit, NTC_cut_edit};
        for (int r = 0; r < 3; ++r) {
            g->addWidget(caption(QString::fromLatin1(rows[r]), NTC_adjust_Panel), r + 1, 0);
            g->addWidget(temps[r], r + 1, 1);
            g->addWidget(lvls[r], r + 1, 2);
        }
    }

    // DC emergency level.
    DC_level_active =
        named(new QCheckBox(QStringLiteral("DC emergency operation enable"), DC_levelPanel), "DC_level_active");
    DC_level_active->setChecked(true);
    DC_level_active->setGeometry(40, 30, 400, 28);
    dcLevelMaxLabel = named(new QLabel(QStringLiteral("100"), DC_levelPanel), "dcLevelMaxLabel");
    dcLevelMaxLabel->setGeometry(40, 70, 80, 22);
    DC_ScrollBar = named(new QScrollBar(Qt::Vertical, DC_levelPanel), "DC_ScrollBar");
    DC_ScrollBar->setGeometry(50, 95, 24, 400);
    DC_ScrollBar->setRange(StrToIntDef(defaultDcLevelMin, 50), StrToIntDef(defaultDcLevelMax, 100));
    dcLevelMinLabel = named(new QLabel(QStringLiteral("0"), DC_levelPanel), "dcLevelMinLabel");
    dcLevelMinLabel->setGeometry(40, 500, 80, 22);
    DC_level_Edit = named(new QLineEdit(QStringLiteral("68"), DC_levelPanel), "DC_level_Edit");
    DC_level_Edit->setGeometry(100, 280, 80, 26);
    DC_level_Edit->setValidator(digitsOnly(DC_level_Edit));
    caption(QStringLiteral("%"), DC_levelPanel)->setGeometry(186, 282, 30, 22);

    // Events.
    keys->watch(NomCurrentEdit, [this] { NomCurrentEditExit(); }, [this](QChar& k) { NomCurrentEditKeyPress(k); });
    keys->watch(clo_LifeTimeEdit, [this] { clo_LifeTimeEditExit(); },
                [this](QChar& k) { clo_LifeTimeEditKeyPress(k); });
    for (int i = 1; i <= 5; ++i)
        keys->watch(clo_L_Edit[i], [this, i] { clo_L_EditExit(i); }, [this, i](QChar& k) { clo_L_EditKeyPress(i, k); });
    keys->watch(NTC_stop_edit, [this] { NTC_stop_editExit(); }, [this](QChar& k) { NTC_stop_editKeyPress(k); });
    keys->watch(NTC_start_degree_edit, [this] { NTC_start_degree_editExit(); },
                [this](QChar& k) { NTC_start_degree_editKeyPress(k); });
    keys->watch(NTC_stop_degree_edit, [this] { NTC_stop_degree_editExit(); },
                [this](QChar& k) { NTC_stop_degree_editKeyPress(k); });
    keys->watch(NTC_cut_degree_edit, [this] { NTC_cut_degree_editExit(); },
                [this](QChar& k) { NTC_cut_degree_editKeyPress(k); });
    keys->watch(DC_level_Edit, [this] { DC_level_EditExit(); }, [this](QChar& k) { DC_level_EditKeyPress(k); });
    auto click = [this](QAbstractButton* b, void (TForm1::*h)()) {
        connect(b, &QAbstractButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    click(CurrentCheckBox, &TForm1::CurrentCheckBoxClick);
    click(CLOCheckBox, &TForm1::CLOCheckBoxClick);
    click(DCLevelCheckBox, &TForm1::DCLevelCheckBoxClick);
    click(NTCCheckBox, &TForm1::NTCCheckBoxClick);
    click(CLO_EnableCheckBox, &TForm1::CLO_EnableCheckBoxClick);
    click(DC_level_active, &TForm1::DC_level_activeClick);
    click(OK, &TForm1::OKClick);
    click(CloseInterfaceButton, &TForm1::CloseInterfaceButtonClick);
    connect(DC_ScrollBar, &QScrollBar::valueChanged, this, [this] { guarded([&] { DC_ScrollBarChange(); }); });
    // Entering a group edit opens its group; the openers of the other groups live with their editors.
    const std::pair<TGroupEdit*, void (TForm1::*)()> openers[] = {
        {CurrentEdit, &TForm1::CurrentEditEnter},         {CLOEdit, &TForm1::CLOEditEnter},
        {DClevelEdit, &TForm1::DClevelEditEnter},         {NTCEdit, &TForm1::NTCEditEnter},
        {ControlPhaseEdit, &TForm1::ControlPhaseEditEnter}, {PMDEdit, &TForm1::PMDEditEnter},
        {DALIEdit, &TForm1::DaliEditEnter},               {ConfigurationLockEdit, &TForm1::ConfigurationLockEditEnter}};
    for (const auto& [edit, opener] : openers)
        connect(edit, &TGroupEdit::entered, this, [this, opener] { guarded([&] { (this->*opener)(); }); });

    // The form starts with the current group marked.
    CurrentEdit->tag = 1;

}

// ---------------------------------------------------------------------------------------------
// Group openers.

void TForm1::CurrentEditEnter()
{
    if (!beginGroupOpen(CurrentEdit, {GraphPanel, CurrentTablePanel}))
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
    endGroupOpen();
}

void TForm1::CLOEditEnter()
{
    if (!beginGroupOpen(CLOEdit, {CLO_Adjust_Panel, CLO_adjust_panel_1, CLO_adjust_panel_2}))
        return;
    CLO_adjust_panel_1->move(CLO_adjust_panel_1->x(), CurrentTablePanel->y());
    CLO_adjust_panel_2->move(CLO_adjust_panel_2->x(), CLO_adjust_panel_1->y() + CLO_adjust_panel_1->height() + 10);
    CLO_adjust_panel_1->raise();
    CLO_adjust_panel_2->raise();
    CLO_GraphRangesPaintBox->erase();
    CLO_PaintBox->erase();
    CLO_GraphRangesDrawFloat();
    endGroupOpen();
}

void TForm1::DClevelEditEnter()
{
    if (activeSetting == 0)
        return;
    DC_LevelAdjust(activeSetting - 1);
    if (!beginGroupOpen(DClevelEdit, {DC_levelPanel}))
        return;
    endGroupOpen();
}

void TForm1::NTCEditEnter()
{
    if (!beginGroupOpen(NTCEdit, {NTCPanel, NTC_adjust_Panel}))
        return;
    NTC_adjust_Panel->move(CurrentTablePanel->pos());
    NTC_adjust_Panel->raise();
    NTC_ranges_PaintBox->erase();
    NTC_graph_PaintBox->erase();
    NTC_GraphRangesDraw();
    endGroupOpen();
}

// ---------------------------------------------------------------------------------------------
// Group check boxes: the box only says whether its group edit is enabled, which is the user's choice.

namespace {
void switchGroup(QCheckBox* box, TGroupEdit* edit, int offered)
{
    if (offered != 0)
        edit->setEnabled(edit->testAttribute(Qt::WA_ForceDisabled));
    else
        box->setChecked(false);
}
}  // namespace

void TForm1::CurrentCheckBoxClick()
{
    switchGroup(CurrentCheckBox, CurrentEdit, activeProfile().currentAdjustEnableGlobal);
}
void TForm1::CLOCheckBoxClick() { switchGroup(CLOCheckBox, CLOEdit, activeProfile().cloAdjustEnableGlobal); }
void TForm1::DCLevelCheckBoxClick()
{
    switchGroup(DCLevelCheckBox, DClevelEdit, activeProfile().dclevelAdjustEnableGlobal);
}
void TForm1::NTCCheckBoxClick() { switchGroup(NTCCheckBox, NTCEdit, activeProfile().ExtNTCAdjustEnableGlobal); }

void TForm1::CLO_EnableCheckBoxClick()
{
    const bool on = CLO_EnableCheckBox->isChecked();
    clo_LifeTimeEdit->setEnabled(on);
    for (int i = 1; i <= 5; ++i)
        clo_L_Edit[i]->setEnabled(on);
    clo_LifeTimeEdit->setText(on ? defaultLifeTimeMax : QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------
// Nominal current.

namespace {
enum class Via { Exit, Enter };
}

static void nominalCurrentCheck(TForm1& f, Via via)
{
    int v = 0;
    try {
        v = StrToInt(f.NomCurrentEdit->text());
    } catch (const EConvertError&) {
        if (via == Via::Exit)
            showMessage(tr2(nomIFormatProblemT), kInfo);
        else
            showMessage(tr2(wrongFormatNomIT), kError);
        f.NomCurrentEdit->setText(f.MinCurrentLabel->text());
        v = StrToIntDef(f.NomCurrentEdit->text(), 0);
    }
    const int mn = StrToIntDef(f.MinCurrentLabel->text(), 0);
    const int mx = StrToIntDef(f.MaxCurrentLabel->text(), 0);
    if (v < mn || v > mx) {
        if (via == Via::Exit)
            showMessage(tr2(outOfRangeT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        else
            showMessage(tr2(outOfRangeT), kError);
        f.NomCurrentEdit->setText(f.MinCurrentLabel->text());
        v = StrToIntDef(f.NomCurrentEdit->text(), 0);
    }
    f.CurrentGraphRangesDraw();
    f.ActualNominalCurrentLineDraw(v);
    f.CurrentDataPackageMemoFill(StrToIntDef(f.NomCurrentEdit->text(), 0));
    f.OK->setVisible(true);
}

void TForm1::NomCurrentEditExit() { nominalCurrentCheck(*this, Via::Exit); }
void TForm1::NomCurrentEditKeyPress(QChar& key)
{
    if (key == QChar(13))
        nominalCurrentCheck(*this, Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// CLO lifetime and levels.

static void setHourLabels(TForm1& f, int lifetime)
{
    const auto marks = mainedit::cloHourMarks(lifetime);
    for (int i = 1; i <= 5; ++i)
        f.clo_L_hour_Label[i]->setText(marks[i]);
}

static void cloLifetimeCheck(TForm1& f, Via via)
{
    const int p = activeSetting - 1;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().lifeTime;
    bool accepted = true;
    try {
        int T = StrToInt(f.clo_LifeTimeEdit->text());
        if (T < StrToFloat(b.min) || T > StrToFloat(b.max)) {
            f.CLO_LifeTimeMaxErrorMessageBox(p);
            accepted = false;
            f.clo_LifeTimeEdit->setText(b.defaultValue);
            T = StrToInt(b.defaultValue);
        }
        setHourLabels(f, T);
    } catch (const EConvertError&) {
        showMessage(tr2(via == Via::Exit ? lifeTimeFormatProblemT : wrongFormatLifeTimeT), kError);
        accepted = false;
        f.clo_LifeTimeEdit->setText(b.defaultValue);
        setHourLabels(f, StrToIntDef(b.defaultValue, 0));
    }
    if (f.clo_LifeTimeEdit->text() == QLatin1String("0")) {
        f.CLO_EnableCheckBox->setChecked(false);
        f.CLO_EnableCheckBoxClick();
    } else {
        f.CLO_GraphRangesPaintBox->erase();
        f.CLO_PaintBox->erase();
        f.CLO_GraphRangesDrawFloat();
    }
    if (via == Via::Enter && accepted)
        f.OK->setVisible(true);
}

void TForm1::clo_LifeTimeEditExit() { cloLifetimeCheck(*this, Via::Exit); }
void TForm1::clo_LifeTimeEditKeyPress(QChar& key)
{
    if (key == QChar(13))
        cloLifetimeCheck(*this, Via::Enter);
}

void TForm1::CLO_LifeTimeMaxErrorMessageBox(int p)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& b = settingsVariablesField[std::clamp(p, 0, 2)].lifeTime;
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

void TForm1::CLO_LMinMaxErrorMessageBox(int k, int p)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& b = cloLevelBlock(settingsVariablesField[std::clamp(p, 0, 2)], k);
    showMessage(tr2(wrongIntervalT) + b.min + QStringLiteral("% - ") + b.max + QStringLiteral("%"), kInfo);
}

QString TForm1::CLO_LxFloatToString(const QString& text, const QString& fallback)
{
    double x = 0;
    if (!TryStrToFloat(text, x)) {
        showMessage(tr2(conversionProblemT), kError);
        return fallback;
    }
    return mainedit::cloLevelText(mainedit::snapCloLevel(float(x)), defaultDecimalSeparator());
}

static void cloLevelCheck(TForm1& f, int k, Via via)
{
    const int p = activeSetting - 1;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = cloLevelBlock(activeProfile(), k);
    QLineEdit* e = f.clo_L_Edit[static_cast<size_t>(k)];
    double typed = 0;
    bool accepted = TryStrToFloat(e->text(), typed);
    e->setText(f.CLO_LxFloatToString(e->text(), b.defaultValue));
    try {
        const double mn = double(float(StrToFloat(b.min)));
        const double mx = double(float(StrToFloat(b.max)));
        const double v = StrToFloat(e->text());
        if (v < mn || v > mx) {
            f.CLO_LMinMaxErrorMessageBox(k, p);
            accepted = false;
            e->setText(b.defaultValue);
        }
    } catch (const EConvertError&) {
        showMessage(tr2(wrongNumberFormatT), k == 1 && via == Via::Exit ? kInfo : kError);
        accepted = false;
        e->setText(b.defaultValue);
    }
    if (k == 1)
        f.clo_StartLevelLabel->setText(e->text());
    if (k == 5)
        f.clo_StopLevelLabel->setText(e->text());
    f.CLO_GraphRangesPaintBox->erase();
    f.CLO_PaintBox->erase();
    f.CLO_GraphRangesDrawFloat();
    if (via == Via::Enter && accepted)
        f.OK->setVisible(true);
}

void TForm1::clo_L_EditExit(int k) { cloLevelCheck(*this, std::clamp(k, 1, 5), Via::Exit); }
void TForm1::clo_L_EditKeyPress(int k, QChar& key)
{
    if (key == QChar(13))
        cloLevelCheck(*this, std::clamp(k, 1, 5), Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// NTC derating.

static void ntcStopLevelCheck(TForm1& f, Via via)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().ExtNTCLevel2;
    bool accepted = true;
    try {
        const int v = StrToInt(f.NTC_stop_edit->text());
        if (v < 0 || v > 100) {
            showMessage(tr2(wrongIntervalPercentT), kError);
            accepted = false;
            f.NTC_stop_edit->setText(b.defaultValue);
        }
    } catch (const EConvertError&) {
        showMessage(tr2(via == Via::Exit ? lifeTimeFormatProblemT : wrongFormatLifeTimeT), kError);
        accepted = false;
        f.NTC_stop_edit->setText(b.defaultValue);
    }
    f.NTC_ranges_PaintBox->erase();
    f.NTC_graph_PaintBox->erase();
    f.NTC_GraphRangesDraw();
    if (via == Via::Enter && accepted)
        f.OK->setVisible(true);
}

void TForm1::NTC_stop_editExit() { ntcStopLevelCheck(*this, Via::Exit); }
void TForm1::NTC_stop_editKeyPress(QChar& key)
{
    if (key == QChar(13))
        ntcStopLevelCheck(*this, Via::Enter);
}

// which: 1 start, 2 stop, 3 cut-off temperature.
static void ntcTemperatureCheck(TForm1& f, int which, Via via)
{
    STRUCT_XML_FILE_VARIABLES& P = activeProfile();
    QLineEdit* own = which == 1 ? f.NTC_start_degree_edit : which == 2 ? f.NTC_stop_degree_edit : f.NTC_cut_degree_edit;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = which == 1 ? P.Temp1 : which == 2 ? P.Temp2 : P.CutOffTemp;
    // An empty or non-integer entry gets the previous value back, with the allowed range.
    int32_t typed = 0;
    if (!TryStrToInt(own->text(), typed)) {
        showMessage(mainedit::ntcTemperatureFormatMessage(b.min, b.max, languageIndex), kError);
        own->setText(mainedit::ntcRestoreText({own->property(kNtcPrevious).toString(), b.defaultValue, b.min}));
        f.NTC_ranges_PaintBox->erase();
        f.NTC_graph_PaintBox->erase();
        f.NTC_GraphRangesDraw();
        return;
    }
    const int start = StrToInt(f.NTC_start_degree_edit->text());
    const int stop = StrToInt(f.NTC_stop_degree_edit->text());
    const int cut = StrToInt(f.NTC_cut_degree_edit->text());
    const int value = which == 1 ? start : which == 2 ? stop : cut;
    if (!mainedit::ntcOrderOk(start, stop, cut)) {
        showMessage(kNtcOrderText, kError);
        own->setText(b.defaultValue);
        f.NTCEditEnter();
        return;
    }
    bool accepted = true;
    try {
        if (value < StrToInt(b.min) || value > StrToInt(b.max)) {
            showMessage(tr2(outOfRangeT), kError);
            accepted = false;
            own->setText(b.defaultValue);
        }
    } catch (const EConvertError&) {
        showMessage(tr2(wrongNumberFormatT), kError);
        accepted = false;
        own->setText(b.defaultValue);
    }
    if (accepted)
        own->setProperty(kNtcPrevious, own->text());
    f.NTC_ranges_PaintBox->erase();
    f.NTC_graph_PaintBox->erase();
    f.NTC_GraphRangesDraw();
    if (via == Via::Enter && accepted)
        f.OK->setVisible(true);
}

void TForm1::NTC_start_degree_editExit() { ntcTemperatureCheck(*this, 1, Via::Exit); }
void TForm1::NTC_stop_degree_editExit() { ntcTemperatureCheck(*this, 2, Via::Exit); }
void TForm1::NTC_cut_degree_editExit() { ntcTemperatureCheck(*this, 3, Via::Exit); }
void TForm1::NTC_start_degree_editKeyPress(QChar& key)
{
    if (key == QChar(13))
        ntcTemperatureCheck(*this, 1, Via::Enter);
}
void TForm1::NTC_stop_degree_editKeyPress(QChar& key)
{
    if (key == QChar(13))
        ntcTemperatureCheck(*this, 2, Via::Enter);
}
void TForm1::NTC_cut_degree_editKeyPress(QChar& key)
{
    if (key == QChar(13))
        ntcTemperatureCheck(*this, 3, Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// DC level.

namespace {
// Position set by code: the change handler would have rewritten the edit and shown Save.
void setDcPositionFromCode(TForm1& f, int pos)
{
    const int before = f.DC_ScrollBar->value();
    {
        const QSignalBlocker b(f.DC_ScrollBar);
        f.DC_ScrollBar->setValue(pos);
    }
    if (f.DC_ScrollBar->value() != before) {
        f.DC_level_Edit->setText(
            QString::number(f.DC_ScrollBar->minimum() + f.DC_ScrollBar->maximum() - f.DC_ScrollBar->value()));
        f.OK->setVisible(true);
    }
}

void setDcRangeFromCode(TForm1& f, int min, int max)
{
    const int before = f.DC_ScrollBar->value();
    {
        const QSignalBlocker b(f.DC_ScrollBar);
        f.DC_ScrollBar->setRange(min, max);
    }
    if (f.DC_ScrollBar->value() != before) {
        f.DC_level_Edit->setText(
            QString::number(f.DC_ScrollBar->minimum() + f.DC_ScrollBar->maximum() - f.DC_ScrollBar->value()));
        f.OK->setVisible(true);
    }
}
}  // namespace

void TForm1::DC_LevelAdjust(int p)
{
    const STRUCT_XML_VARIABLES_STRUCTURE& dc = settingsVariablesField[std::clamp(p, 0, 2)].dcLevel;
    setDcRangeFromCode(*this, StrToIntDef(dc.min, 0), StrToIntDef(dc.max, 100));
    dcLevelMinLabel->setText(dc.min);
    dcLevelMaxLabel->setText(dc.max);
    if (dc.defaultValue == defaultDcLevelOff) {
        DC_level_active->setChecked(false);
        DC_level_Edit->setEnabled(false);
        DC_ScrollBar->setEnabled(false);
        DC_level_Edit->clear();
    } else {
        DC_level_active->setChecked(true);
        DC_level_Edit->setEnabled(true);
        DC_ScrollBar->setEnabled(true);
        const int v = StrToIntDef(dc.defaultValue, 0);
        DC_level_Edit->setText(QString::number(v));
        setDcPositionFromCode(*this, DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - v);
    }
}

void TForm1::DC_level_activeClick()
{
    if (activeSetting == 0)
        return;
    if (DC_level_active->isChecked()) {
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

void TForm1::DC_ScrollBarChange()
{
    DC_level_Edit->setText(
        QString::number(DC_ScrollBar->maximum() + DC_ScrollBar->minimum() - DC_ScrollBar->value()));
    OK->setVisible(true);
}

static void dcLevelCheck(TForm1& f, Via via)
{
    const int mn = f.DC_ScrollBar->minimum(), mx = f.DC_ScrollBar->maximum();
    try {
        StrToInt(f.DC_level_Edit->text());
        if (via == Via::Enter)
            f.OK->setVisible(true);
    } catch (const EConvertError&) {
        showMessage(tr2(wrongNumberFormatT), kError);
        const QString& dv = activeProfile().dcLevel.defaultValue;
        f.DC_level_Edit->setText(dv);
        f.DC_ScrollBar->setValue(mx + mn - StrToIntDef(dv, 0));
    }
    const int v = StrToIntDef(f.DC_level_Edit->text(), 0);
    const mainedit::DcLevelState s = mainedit::clampDcLevel(v, mn, mx);
    if (s.level != v)
        f.DC_level_Edit->setText(QString::number(s.level));
    else if (v >= mx || v <= mn)
        f.DC_level_Edit->setText(QString::number(v));
    f.DC_ScrollBar->setValue(s.position);
}

void TForm1::DC_level_EditExit() { dcLevelCheck(*this, Via::Exit); }
void TForm1::DC_level_EditKeyPress(QChar& key)
{
    if (key == QChar(13))
        dcLevelCheck(*this, Via::Enter);
}

// ---------------------------------------------------------------------------------------------
// Graphs.

static void degenerateCurrentBox(const char* where)
{
    showMessage(QStringLiteral("max current - min current can't by <= 0; ") + QString::fromLatin1(where), kInfo);
}

// Limits that are no numbers (a model without the current group) are no range to complain about.
static bool currentLimitsAreNumbers(const TForm1& f)
{
    int32_t v = 0;
    return TryStrToInt(f.MinCurrentLabel->text(), v) && TryStrToInt(f.MaxCurrentLabel->text(), v);
}

void TForm1::CurrentGraphRangesDraw()
{
    const mainedit::Graph g = mainedit::currentScale(StrToIntDef(MinCurrentLabel->text(), 0),
                                                     StrToIntDef(MaxCurrentLabel->text(), 0), plotOf(GraphPaintBox));
    if (g.degenerateRange && currentLimitsAreNumbers(*this))
        degenerateCurrentBox("CurrentGraphRangesDraw");
    drawOps(g, GraphRangesPaintBox, GraphPaintBox, GraphPanel->font());
}

static void redLine(TPaintBox* plot, int y)
{
    QPainter p(&plot->canvas());
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(0, y, plot->width(), y);
}

void TForm1::ActualNominalCurrentLineDraw(int current)
{
    bool degenerate = false;
    const int y = mainedit::nominalCurrentY(StrToIntDef(MinCurrentLabel->text(), 0),
                                            StrToIntDef(MaxCurrentLabel->text(), 0), current, GraphPaintBox->height(),
                                            &degenerate);
    if (degenerate && currentLimitsAreNumbers(*this))
        degenerateCurrentBox("ActualNominalCurrentLineDraw");
    GraphPaintBox->erase();
    redLine(GraphPaintBox, y);
}

static void dragCurrent(TForm1& f, int y, bool leftButton, bool strict)
{
    if (leftButton) {
        f.GraphPaintBox->erase();
        f.CurrentGraphRangesDraw();
        redLine(f.GraphPaintBox, y);
        const int mn = strict ? StrToInt(f.MinCurrentLabel->text()) : StrToIntDef(f.MinCurrentLabel->text(), 0);
        const int mx = strict ? StrToInt(f.MaxCurrentLabel->text()) : StrToIntDef(f.MaxCurrentLabel->text(), 0);
        bool degenerate = false;
        const int v = mainedit::currentAtY(mn, mx, y, f.GraphPaintBox->height(), &degenerate);
        if (degenerate)
            degenerateCurrentBox("GraphPaintBoxMouseMove");
        f.NomCurrentEdit->setText(QString::number(v));
        f.OK->setVisible(true);
    }
    f.CurrentDataPackageMemoFill(strict ? StrToInt(f.NomCurrentEdit->text()) : StrToIntDef(f.NomCurrentEdit->text(), 0));
}

void TForm1::GraphPaintBoxMouseDown(int y, bool leftButton) { dragCurrent(*this, y, leftButton, true); }
void TForm1::GraphPaintBoxMouseMove(int y, bool leftButton) { dragCurrent(*this, y, leftButton, false); }

float TForm1::Max_L_value_CLO_graph_Float() const
{
    std::array<double, 6> l{};
    for (int k = 1; k <= 5; ++k)
        l[static_cast<size_t>(k)] = StrToFloatDef(clo_L_Edit[static_cast<size_t>(k)]->text(), 0);
    return float(mainedit::maxCloLevel(l));
}

void TForm1::CLO_GraphRangesDrawFloat()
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
    const mainedit::Graph g = mainedit::cloGraph(in, plotOf(CLO_PaintBox));
    if (g.lifetimeTooShort)
        showMessage(tr2(lifeTimeShortProblemT), kInfo);
    drawOps(g, CLO_GraphRangesPaintBox, CLO_PaintBox, CLO_Adjust_Panel->font());
}

int TForm1::Max_X_degree_NTC_graph() const
{
    int m = 0;
    for (const QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit})
        m = std::max(m, StrToIntDef(e->text(), 0));
    return m;
}

void TForm1::NTC_GraphRangesDraw()
{
    mainedit::NtcInput in;
    in.t1 = StrToIntDef(NTC_start_degree_edit->text(), 0);
    in.t2 = StrToIntDef(NTC_stop_degree_edit->text(), 0);
    in.t3 = StrToIntDef(NTC_cut_degree_edit->text(), 0);
    in.l1 = StrToIntDef(NTC_start_edit->text(), 0);
    in.l2 = StrToIntDef(NTC_stop_edit->text(), 0);
    drawOps(mainedit::ntcGraph(in, plotOf(NTC_graph_PaintBox)), NTC_ranges_PaintBox, NTC_graph_PaintBox,
            NTCPanel->font());
}

// ---------------------------------------------------------------------------------------------
// The current, CLO, DC level and NTC rows of showing, storing and comparing a profile.

void TForm1::showMainEditorProfile(int p)
{
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(p, 0, 2)];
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
    if (driverBrand == QLatin1String("Morvathel")) {
        const QSignalBlocker b(clo_TestModeCheckBox);
        clo_TestModeCheckBox->setChecked(StrToIntDef(P.CloTestMode.defaultValue, 0) != 0);
    }
    setHourLabels(*this, StrToIntDef(clo_LifeTimeEdit->text(), 0));

    setDcRangeFromCode(*this, StrToIntDef(P.dcLevel.min, 0), StrToIntDef(P.dcLevel.max, 100));
    dcLevelMinLabel->setText(P.dcLevel.min);
    dcLevelMaxLabel->setText(P.dcLevel.max);
    // Also when offered but not chosen: ticking the group later must not save the level of the
    // driver shown before.
    if (P.dclevelAdjustEnable != 0 || P.dclevelAdjustEnableGlobal != 0) {
        const QSignalBlocker b(DC_level_active);
        if (P.dcLevel.defaultValue == defaultDcLevelOff) {
            DC_level_active->setChecked(false);
            DC_level_Edit->setEnabled(false);
            DC_ScrollBar->setEnabled(false);
            DC_level_Edit->clear();
        } else {
            DC_level_active->setChecked(true);
            DC_level_Edit->setEnabled(true);
            DC_ScrollBar->setEnabled(true);
            // A level outside the limits is taken back into them, in the profile too.
            if (StrToIntDef(P.dcLevel.defaultValue, 0) > StrToIntDef(P.dcLevel.max, 100))
                P.dcLevel.defaultValue = P.dcLevel.max;
            if (StrToIntDef(P.dcLevel.defaultValue, 0) < StrToIntDef(P.dcLevel.min, 0))
                P.dcLevel.defaultValue = P.dcLevel.min;
            DC_level_Edit->setText(QString::number(StrToIntDef(P.dcLevel.defaultValue, 0)));
            setDcPositionFromCode(*this, DC_ScrollBar->minimum() + DC_ScrollBar->maximum() -
                                             StrToIntDef(DC_level_Edit->text(), 0));
        }
    }

    NTC_start_edit->setText(P.ExtNTCLevel1.defaultValue);
    NTC_stop_edit->setText(P.ExtNTCLevel2.defaultValue);
    NTC_start_degree_edit->setText(P.Temp1.defaultValue);
    NTC_stop_degree_edit->setText(P.Temp2.defaultValue);
    NTC_cut_degree_edit->setText(P.CutOffTemp.defaultValue);
}

void TForm1::storeMainEditorProfile(int k)
{
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(k, 0, 2)];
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
        if (driverBrand == QLatin1String("Morvathel") &&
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

bool TForm1::mainEditorControlsDiffer(int p) const
{
    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(p, 0, 2)];
    if (MaxCurrentLabel->text() != P.current.max || NomCurrentEdit->text() != P.current.defaultValue ||
        MinCurrentLabel->text() != P.current.min)
        return true;
    if (clo_LifeTimeEdit->text() != P.lifeTime.defaultValue)
        return true;
    const STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {nullptr, &P.Level0, &P.Level1, &P.Level2, &P.Level3, &P.Level4};
    for (size_t i = 1; i <= 5; ++i)
        if (clo_L_Edit[i]->text() != levels[i]->defaultValue)
            return true;
    // The FEIG window keeps the tag family in step with driverBrand.
    if (driverBrand == QLatin1String("Morvathel")) {
        if (clo_TestModeCheckBox->isChecked() != (StrToIntDef(P.CloTestMode.defaultValue, 0) != 0))
            return true;
    } else if (P.dclevelAdjustEnableGlobal != 0) {
        // A model without the DC level leaves its controls as they were: nothing to save there.
        const QString dc = DC_level_active->isChecked() ? DC_level_Edit->text() : defaultDcLevelOff;
        if (dc != P.dcLevel.defaultValue)
            return true;
    }
    return NTC_stop_edit->text() != P.ExtNTCLevel2.defaultValue ||
           NTC_start_degree_edit->text() != P.Temp1.defaultValue ||
           NTC_stop_degree_edit->text() != P.Temp2.defaultValue ||
           NTC_cut_degree_edit->text() != P.CutOffTemp.defaultValue;
}
