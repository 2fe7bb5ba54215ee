// Current, CLO, NTC and DC level panels: controls, group openers, editors and graphs.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "editors/fieldmessages.h"
#include "app/gui/widgethelpers.h"
#include "editors/gui/MainEditorsPanel.h"
#include "editors/main_checks.h"
#include "editors/main_graphs.h"
#include "editors/gui/paintbox.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <functional>

namespace {

const QString kInfo = QStringLiteral("Info");
// Picked when shown, so the caption follows the language.
QString kError() { return tr2(errorT); }
// Name of the dynamic property on each NTC temperature edit that holds its last accepted text.
// ntcTemperatureCheck writes it after a good entry and reads it back when a later entry is no
// integer.
const char* const kNtcPrevious = MainEditorsPanel::ntcPreviousProperty;

// Leaving an edit and the Enter key, as the old library's OnExit and OnKeyPress reported them.
class EditorKeys : public QObject {
public:
    explicit EditorKeys(QObject* parent) : QObject(parent) {}
    // Registers one edit: this object becomes its event filter and keeps both callbacks. The entry
    // has no removal, so a watched widget and whatever the callbacks capture must stay usable for
    // as long as events can arrive.
    void watch(QWidget* w, std::function<void()> exit, std::function<void(QChar&)> enter)
    {
        w->installEventFilter(this);
        handlers_.push_back({w, std::move(exit), std::move(enter)});
    }

protected:
    // Looks up the widget that got the event and runs its exit or enter callback. It returns false
    // on every path, so the edit still handles its own focus change or key press afterwards, and
    // keys other than Enter pass through unchanged.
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
                // The main Return key and the keypad Enter key are different Qt codes, and both
                // are reported as character 13, which is what the KeyPress handlers test for. The
                // handler gets a local QChar by reference, so changing it has no effect on the key
                // event.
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
        // Used only to compare addresses with the object an event came from; it owns nothing.
        QObject* widget;
        std::function<void()> exit;
        std::function<void(QChar&)> enter;
    };
    std::vector<Entry> handlers_;
};

// The lowest byte is red, the next green, the third blue, and higher bits are ignored. So 0xFF8040
// gives red 0x40, green 0x80 and blue 0xFF, the reverse of the usual RGB hex order.
QColor fromTColor(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Replays a computed graph onto two canvases, choosing the painter by each operation's surface.
// Operations run in list order, so later ones cover earlier ones. Nothing is erased here: a caller
// that wants a clean picture must erase the boxes first.
void drawOps(const mainedit::Graph& g, TPaintBox* scale, TPaintBox* plot, const QFont& panelFont)
{
    // Both painters stay open through the loop, so scale and plot must be two different boxes: Qt
    // allows only one active painter on a paint device.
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
            // Each text starts again from the panel's font, so a size set for one text does not
            // carry over to the next. A size of zero or less keeps the panel's own size.
            QFont f = panelFont;
            if (op.fontSize > 0)
                f.setPointSize(op.fontSize);
            p.setFont(f);
            p.setPen(c);
            // op.from is the top left corner of the text, not its baseline. The 400 by 60
            // rectangle only gives the text room, and what exceeds it is clipped.
            p.drawText(QRect(op.from, QSize(400, 60)), Qt::AlignLeft | Qt::AlignTop, op.text);
        }
    }
}

// Position and size as the parent widget sees them, not the box's own coordinates, which would
// start at 0, 0.
mainedit::PlotBox plotOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls of the current, CLO, NTC and DC level panels.
void TForm1::buildMainEditorControls()
{
    // The form is the Qt parent of the key filter, so it is deleted with the form. The panel is
    // held differently: mainPanel is the plain pointer used throughout, while mainPanelOwner_ owns
    // it. Everything wired below needs the panel's widgets, so the panel has to be built first.
    auto* keys = new EditorKeys(this);
    editorKeys = keys;
    mainPanel = new MainEditorsPanel(*this, {GraphPanel, CurrentTablePanel, CLO_Adjust_Panel, CLO_adjust_panel_1,
                                             CLO_adjust_panel_2, NTCPanel, NTC_adjust_Panel, DC_levelPanel});
    mainPanelOwner_.reset(mainPanel);
    mainPanel->GraphPaintBox->onMouseDown = [this](int y, bool left) {
        guarded([&] { GraphPaintBoxMouseDown(y, left); });
    };
    mainPanel->GraphPaintBox->onMouseMove = [this](int y, bool left) {
        guarded([&] { GraphPaintBoxMouseMove(y, left); });
    };

    // Events.
    MainEditorsPanel& m = *mainPanel;
    keys->watch(m.NomCurrentEdit, [this] { NomCurrentEditExit(); }, [this](QChar& k) { NomCurrentEditKeyPress(k); });
    keys->watch(m.clo_LifeTimeEdit, [this] { clo_LifeTimeEditExit(); },
                [this](QChar& k) { clo_LifeTimeEditKeyPress(k); });
    // The level edits are numbered 1 to 5 and slot 0 is not used here. i is captured by value,
    // since the callbacks run long after the loop has ended.
    for (int i = 1; i <= 5; ++i)
        keys->watch(m.clo_L_Edit[i], [this, i] { clo_L_EditExit(i); },
                    [this, i](QChar& k) { clo_L_EditKeyPress(i, k); });
    keys->watch(m.NTC_stop_edit, [this] { NTC_stop_editExit(); }, [this](QChar& k) { NTC_stop_editKeyPress(k); });
    keys->watch(m.NTC_start_degree_edit, [this] { NTC_start_degree_editExit(); },
                [this](QChar& k) { NTC_start_degree_editKeyPress(k); });
    keys->watch(m.NTC_stop_degree_edit, [this] { NTC_stop_degree_editExit(); },
                [this](QChar& k) { NTC_stop_degree_editKeyPress(k); });
    keys->watch(m.NTC_cut_degree_edit, [this] { NTC_cut_degree_editExit(); },
                [this](QChar& k) { NTC_cut_degree_editKeyPress(k); });
    keys->watch(m.DC_level_Edit, [this] { DC_level_EditExit(); }, [this](QChar& k) { DC_level_EditKeyPress(k); });
    // Connects to clicked and not to toggled. Code that calls setChecked therefore does not run
    // the handler again, which lets the click handlers correct their own box, and it is why
    // cloLifetimeCheck calls its handler directly.
    auto click = [this](QAbstractButton* b, void (TForm1::*h)()) {
        connect(b, &QAbstractButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    click(CurrentCheckBox, &TForm1::CurrentCheckBoxClick);
    click(CLOCheckBox, &TForm1::CLOCheckBoxClick);
    click(DCLevelCheckBox, &TForm1::DCLevelCheckBoxClick);
    click(NTCCheckBox, &TForm1::NTCCheckBoxClick);
    click(m.CLO_EnableCheckBox, &TForm1::CLO_EnableCheckBoxClick);
    click(m.DC_level_active, &TForm1::DC_level_activeClick);
    click(OK, &TForm1::OKClick);
    click(CloseInterfaceButton, &TForm1::CloseInterfaceButtonClick);
    // Unlike clicked, valueChanged also fires when code moves the bar to a new value.
    // DC_level_activeClick and dcLevelCheck therefore reach DC_ScrollBarChange through their
    // setValue calls, which rewrites the edit and shows OK.
    connect(m.DC_ScrollBar, &QScrollBar::valueChanged, this, [this] { guarded([&] { DC_ScrollBarChange(); }); });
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
    // If the group cannot be opened, the opener leaves at once and touches neither panels nor
    // drawings. In the success case endGroupOpen has to close what was begun here.
    if (!beginGroupOpen(CurrentEdit, {GraphPanel, CurrentTablePanel}))
        return;
    // The scale comes first and the current line second, because ActualNominalCurrentLineDraw
    // erases the plot box before it draws.
    mainPanel->GraphRangesPaintBox->erase();
    CurrentGraphRangesDraw();
    // A model without the current group leaves no number here: then there is no line to draw,
    // and no conversion error for the user.
    int32_t current = 0;
    if (TryStrToInt(mainPanel->NomCurrentEdit->text(), current))
        ActualNominalCurrentLineDraw(current);
    else
        mainPanel->GraphPaintBox->erase();
    endGroupOpen();
}

void TForm1::CLOEditEnter()
{
    if (!beginGroupOpen(CLOEdit, {CLO_Adjust_Panel, CLO_adjust_panel_1, CLO_adjust_panel_2}))
        return;
    // Stacks the two adjust panels: the first takes the height of CurrentTablePanel and the second
    // starts 10 pixels below the first, both keeping their own x. With a top of 40 and a height of
    // 100, the second lands at 150. The second position is computed from the first, so the order
    // of the moves matters.
    CLO_adjust_panel_1->move(CLO_adjust_panel_1->x(), CurrentTablePanel->y());
    CLO_adjust_panel_2->move(CLO_adjust_panel_2->x(), CLO_adjust_panel_1->y() + CLO_adjust_panel_1->height() + 10);
    CLO_adjust_panel_1->raise();
    CLO_adjust_panel_2->raise();
    // Both boxes are cleared even when nothing follows: CLO_GraphRangesDrawFloat returns without
    // drawing while the CLO box is unchecked, and the old curve would otherwise stay visible.
    mainPanel->CLO_GraphRangesPaintBox->erase();
    mainPanel->CLO_PaintBox->erase();
    CLO_GraphRangesDrawFloat();
    endGroupOpen();
}

void TForm1::DClevelEditEnter()
{
    // activeSetting counts from 1, with 0 for no setting. Without this exit, the next line would
    // pass -1 as the index.
    if (activeSetting == 0)
        return;
    // The DC level controls are adjusted to the setting before the panel opens, and this happens
    // even if beginGroupOpen then declines.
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
    mainPanel->NTC_ranges_PaintBox->erase();
    mainPanel->NTC_graph_PaintBox->erase();
    NTC_GraphRangesDraw();
    endGroupOpen();
}

// ---------------------------------------------------------------------------------------------
// Group check boxes: the box only says whether its group edit is enabled, which is the user's choice.

namespace {
// Flips the edit's own enabled state if the profile offers the group; otherwise it takes back the
// tick and leaves the edit alone. WA_ForceDisabled is set when the widget itself was disabled, so
// an edit that is grey only because its parent is disabled counts as enabled. isEnabled() would
// mix up the two cases.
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

// Enables or disables the lifetime and the five levels together. The lifetime text doubles as the
// on/off mark: \"0\" stands for off, and cloLifetimeCheck reads it that way. Switching on puts
// defaultLifeTimeMax there, replacing what was typed before.
void TForm1::CLO_EnableCheckBoxClick()
{
    const bool on = mainPanel->CLO_EnableCheckBox->isChecked();
    mainPanel->clo_LifeTimeEdit->setEnabled(on);
    for (int i = 1; i <= 5; ++i)
        mainPanel->clo_L_Edit[i]->setEnabled(on);
    mainPanel->clo_LifeTimeEdit->setText(on ? defaultLifeTimeMax : QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------
// Nominal current.

namespace {
// What started a check: leaving the edit or pressing Enter. It selects the message wording and, in
// the checks other than the nominal current one, whether OK may be shown.
enum class Via { Exit, Enter };
}

// Turns the edit's text into a usable current, then refreshes scale, line and data memo from it.
// An unreadable or out-of-range entry is replaced by the text of the minimum label. With limits of
// 200 and 700, an entry of 900 gives one message, the edit then shows 200 and the line is drawn
// for 200. OK is shown for either trigger, corrected or not.
static void nominalCurrentCheck(TForm1& f, Via via)
{
    int v = 0;
    try {
        v = StrToInt(f.mainPanel->NomCurrentEdit->text());
    } catch (const EConvertError&) {
        if (via == Via::Exit)
            showMessage(tr2(nomIFormatProblemT), kInfo);
        else
            showMessage(tr2(wrongFormatNomIT), kError());
        f.mainPanel->NomCurrentEdit->setText(f.mainPanel->MinCurrentLabel->text());
        // The default of 0 covers a minimum label that holds no number, so the correction cannot
        // raise a second conversion error. With valid limits the minimum passes the range test
        // below, and the user sees only the format message.
        v = StrToIntDef(f.mainPanel->NomCurrentEdit->text(), 0);
    }
    const int mn = StrToIntDef(f.mainPanel->MinCurrentLabel->text(), 0);
    const int mx = StrToIntDef(f.mainPanel->MaxCurrentLabel->text(), 0);
    if (v < mn || v > mx) {
        // Names the range and that the minimum now stands in the edit.
        const QString text = fieldmsg::outOfRangeText(f.mainPanel->MinCurrentLabel->text(), f.mainPanel->MaxCurrentLabel->text(),
                                                      f.mainPanel->MinCurrentLabel->text(), languageIndex);
        if (via == Via::Exit)
            showMessage(text, tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        else
            showMessage(text, kError());
        f.mainPanel->NomCurrentEdit->setText(f.mainPanel->MinCurrentLabel->text());
        v = StrToIntDef(f.mainPanel->NomCurrentEdit->text(), 0);
    }
    f.CurrentGraphRangesDraw();
    f.ActualNominalCurrentLineDraw(v);
    f.CurrentDataPackageMemoFill(StrToIntDef(f.mainPanel->NomCurrentEdit->text(), 0));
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

static void cloLifetimeCheck(TForm1& f, Via via)
{
    // Zero-based index for the message box. It is -1 without an active setting, which
    // CLO_LifeTimeMaxErrorMessageBox clamps to the first profile.
    const int p = activeSetting - 1;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = f.activeProfile().lifeTime;
    bool accepted = true;
    try {
        int T = StrToInt(f.mainPanel->clo_LifeTimeEdit->text());
        // The entry is a whole number of hours, but the limits are read as floats, so a limit with
        // a decimal part is compared exactly and not rejected. A limit that is no number raises
        // the same conversion error as a bad entry and ends in the catch below.
        if (T < StrToFloat(b.min) || T > StrToFloat(b.max)) {
            f.CLO_LifeTimeMaxErrorMessageBox(p);
            accepted = false;
            f.mainPanel->clo_LifeTimeEdit->setText(b.defaultValue);
            T = StrToInt(b.defaultValue);
        }
        f.mainPanel->setHourLabels(T);
    } catch (const EConvertError&) {
        showMessage(tr2(via == Via::Exit ? lifeTimeFormatProblemT : wrongFormatLifeTimeT), kError());
        accepted = false;
        f.mainPanel->clo_LifeTimeEdit->setText(b.defaultValue);
        // StrToIntDef and not StrToInt, since a default that is no number would otherwise throw
        // out of this catch block.
        f.mainPanel->setHourLabels(StrToIntDef(b.defaultValue, 0));
    }
    // A lifetime of \"0\", typed or put in as the default, switches CLO off. setChecked emits no
    // clicked signal, so the handler is called by hand to disable the level edits. Nothing is
    // redrawn in this case.
    if (f.mainPanel->clo_LifeTimeEdit->text() == QLatin1String("0")) {
        f.mainPanel->CLO_EnableCheckBox->setChecked(false);
        f.CLO_EnableCheckBoxClick();
    } else {
        f.mainPanel->CLO_GraphRangesPaintBox->erase();
        f.mainPanel->CLO_PaintBox->erase();
        f.CLO_GraphRangesDrawFloat();
    }
    // Merely leaving the edit does not bring up OK, and neither does an entry that had to be
    // replaced.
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

// The edits count from 1 and the profile's blocks from 0: edit 1 belongs to Level0 and edit 5 to
// Level4. The default branch serves 5 and would also take any other number, so callers clamp or
// keep k within 1 to 5. The result refers into P and is valid as long as P is.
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

// Normalises a typed level: the number is snapped, then written with the default decimal
// separator. Text that is no number gives a message and the fallback, returned as it stands
// without snapping.
QString TForm1::CLO_LxFloatToString(const QString& text, const QString& fallback)
{
    double x = 0;
    if (!TryStrToFloat(text, x)) {
        showMessage(tr2(conversionProblemT), kError());
        return fallback;
    }
    return mainedit::cloLevelText(mainedit::snapCloLevel(float(x)), defaultDecimalSeparator());
}

// Checks one level in three steps: note whether the typed text is a number, replace it by its
// snapped form or the default, then test the range. The range test sees the snapped text and not
// what was typed. Every path ends in a redraw, so the graph matches what the edit shows.
static void cloLevelCheck(TForm1& f, int k, Via via)
{
    const int p = activeSetting - 1;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = cloLevelBlock(f.activeProfile(), k);
    QLineEdit* e = f.mainPanel->clo_L_Edit[static_cast<size_t>(k)];
    double typed = 0;
    // This must be read before the edit is rewritten. Afterwards the edit may hold the default,
    // which is a valid number and would hide that the entry was refused.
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
        showMessage(tr2(wrongNumberFormatT), k == 1 && via == Via::Exit ? kInfo : kError());
        accepted = false;
        e->setText(b.defaultValue);
    }
    // The first and last levels are repeated in labels. They are copied after all corrections, so
    // a label does not show a refused value.
    if (k == 1)
        f.mainPanel->clo_StartLevelLabel->setText(e->text());
    if (k == 5)
        f.mainPanel->clo_StopLevelLabel->setText(e->text());
    f.mainPanel->CLO_GraphRangesPaintBox->erase();
    f.mainPanel->CLO_PaintBox->erase();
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
    // Only the default comes from this block; the accepted range is fixed at 0 to 100.
    const STRUCT_XML_VARIABLES_STRUCTURE& b = f.activeProfile().ExtNTCLevel2;
    bool accepted = true;
    try {
        const int v = StrToInt(f.mainPanel->NTC_stop_edit->text());
        if (v < 0 || v > 100) {
            showMessage(tr2(wrongIntervalPercentT), kError());
            accepted = false;
            f.mainPanel->NTC_stop_edit->setText(b.defaultValue);
        }
    } catch (const EConvertError&) {
        showMessage(tr2(via == Via::Exit ? lifeTimeFormatProblemT : wrongFormatLifeTimeT), kError());
        accepted = false;
        f.mainPanel->NTC_stop_edit->setText(b.defaultValue);
    }
    // NTC_GraphRangesDraw reads the edits themselves, so the redraw has to follow the corrections
    // above.
    f.mainPanel->NTC_ranges_PaintBox->erase();
    f.mainPanel->NTC_graph_PaintBox->erase();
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
    // Checks one of the three temperatures in the order number, sequence, range. The first two
    // failures restore a value and return early, so they neither show OK nor change the remembered
    // text. Only an entry that passes all three is remembered.
    STRUCT_XML_FILE_VARIABLES& P = f.activeProfile();
    QLineEdit* own = which == 1   ? f.mainPanel->NTC_start_degree_edit
                     : which == 2 ? f.mainPanel->NTC_stop_degree_edit
                                  : f.mainPanel->NTC_cut_degree_edit;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = which == 1 ? P.Temp1 : which == 2 ? P.Temp2 : P.CutOffTemp;
    // An empty or non-integer entry gets the previous value back, with the allowed range.
    int32_t typed = 0;
    if (!TryStrToInt(own->text(), typed)) {
        showMessage(mainedit::ntcTemperatureFormatMessage(b.min, b.max, languageIndex), kError());
        // Candidates for the restored text, in this order: the last accepted entry, the profile's
        // default, the lower limit. If 60 was accepted earlier and \"abc\" is typed now, 60 is the
        // first candidate.
        own->setText(mainedit::ntcRestoreText({own->property(kNtcPrevious).toString(), b.defaultValue, b.min}));
        f.mainPanel->NTC_ranges_PaintBox->erase();
        f.mainPanel->NTC_graph_PaintBox->erase();
        f.NTC_GraphRangesDraw();
        return;
    }
    // The order needs all three; another one that is no number yet (a file's empty value) leaves it
    // to Save, which refuses it.
    int32_t start = 0, stop = 0, cut = 0;
    // The && stops at the first text that is no number and leaves the later variables at 0, so
    // start, stop and cut may be used only when all is true.
    const bool all = TryStrToInt(f.mainPanel->NTC_start_degree_edit->text(), start) &&
                     TryStrToInt(f.mainPanel->NTC_stop_degree_edit->text(), stop) &&
                     TryStrToInt(f.mainPanel->NTC_cut_degree_edit->text(), cut);
    const int value = typed;
    if (all && !mainedit::ntcOrderOk(start, stop, cut)) {
        showMessage(tr2(ntcOrderT), kError());
        // Only the edit being checked is changed; the other two keep their values. Reopening the
        // group through NTCEditEnter also does the erasing and redrawing that the other paths do
        // here.
        own->setText(b.defaultValue);
        f.NTCEditEnter();
        return;
    }
    bool accepted = true;
    try {
        // A limit that is no integer raises the conversion error too, so the entry is then
        // replaced by the default as if it were badly formatted.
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
    f.mainPanel->NTC_ranges_PaintBox->erase();
    f.mainPanel->NTC_graph_PaintBox->erase();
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

void TForm1::DC_LevelAdjust(int p) { mainPanel->dcLevelAdjust(p); }

void TForm1::DC_level_activeClick()
{
    // The choice is recorded before the early return, so the tick is kept even without an active
    // setting. The branch below reads the recorded choice and not the box, hence this has to come
    // first.
    setChoice(mainPanel->DC_level_active, mainPanel->DC_level_active->isChecked());
    if (activeSetting == 0)
        return;
    if (state().choices().dcLevelActive) {
        mainPanel->DC_level_Edit->setEnabled(true);
        mainPanel->DC_ScrollBar->setEnabled(true);
        const int v = StrToInt(activeProfile().dcLevel.max);
        mainPanel->DC_level_Edit->setText(QString::number(v));
        // The bar runs against the level: position = minimum + maximum - level. On a bar from 10
        // to 100, level 100 sits at position 10 and level 30 at position 80.
        mainPanel->DC_ScrollBar->setValue(mainPanel->DC_ScrollBar->minimum() + mainPanel->DC_ScrollBar->maximum() - v);
    } else {
        mainPanel->DC_level_Edit->setEnabled(false);
        mainPanel->DC_ScrollBar->setEnabled(false);
        mainPanel->DC_level_Edit->clear();
    }
}

void TForm1::DC_ScrollBarChange()
{
    // The same mirror formula turns the position back into the level: with 10 to 100, position 80
    // gives 30. Because it undoes itself, a move made by code from a level within the bar's range
    // writes that same level into the edit.
    mainPanel->DC_level_Edit->setText(QString::number(
        mainPanel->DC_ScrollBar->maximum() + mainPanel->DC_ScrollBar->minimum() - mainPanel->DC_ScrollBar->value()));
    OK->setVisible(true);
}

// Brings edit and scroll bar into agreement. Text that is no integer gives a message and the
// default; a number outside the bar's range is clamped without a message.
static void dcLevelCheck(TForm1& f, Via via)
{
    const int mn = f.mainPanel->DC_ScrollBar->minimum(), mx = f.mainPanel->DC_ScrollBar->maximum();
    try {
        // Called only for the exception it raises on bad text; the number itself is read again
        // below, after a possible correction.
        StrToInt(f.mainPanel->DC_level_Edit->text());
        if (via == Via::Enter)
            f.OK->setVisible(true);
    } catch (const EConvertError&) {
        showMessage(tr2(wrongNumberFormatT), kError());
        const QString& dv = f.activeProfile().dcLevel.defaultValue;
        f.mainPanel->DC_level_Edit->setText(dv);
        f.mainPanel->DC_ScrollBar->setValue(mx + mn - StrToIntDef(dv, 0));
    }
    const int v = StrToIntDef(f.mainPanel->DC_level_Edit->text(), 0);
    const mainedit::DcLevelState s = mainedit::clampDcLevel(v, mn, mx);
    if (s.level != v)
        f.mainPanel->DC_level_Edit->setText(QString::number(s.level));
    else if (v >= mx || v <= mn)
        f.mainPanel->DC_level_Edit->setText(QString::number(v));
    // When this changes the bar's position, valueChanged runs DC_ScrollBarChange, which shows OK.
    // Leaving the edit can thus bring up OK although only Enter does so directly. If the bar
    // already stands there, no signal is sent.
    f.mainPanel->DC_ScrollBar->setValue(s.position);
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
    // v is only a place to put the results; what counts is whether both labels can be read.
    int32_t v = 0;
    return TryStrToInt(f.mainPanel->MinCurrentLabel->text(), v) && TryStrToInt(f.mainPanel->MaxCurrentLabel->text(), v);
}

void TForm1::CurrentGraphRangesDraw()
{
    const mainedit::Graph g =
        mainedit::currentScale(StrToIntDef(mainPanel->MinCurrentLabel->text(), 0),
                               StrToIntDef(mainPanel->MaxCurrentLabel->text(), 0), plotOf(mainPanel->GraphPaintBox));
    // Unreadable labels are passed on as 0 and 0, which looks like an empty range. The second test
    // keeps that case quiet, so only real numbers with no span between them bring up the message.
    if (g.degenerateRange && currentLimitsAreNumbers(*this))
        degenerateCurrentBox("CurrentGraphRangesDraw");
    drawOps(g, mainPanel->GraphRangesPaintBox, mainPanel->GraphPaintBox, GraphPanel->font());
}

// Draws across the full width at y, measured from the top of the plot box. It adds to what is
// there, so callers erase the old line first.
static void redLine(TPaintBox* plot, int y)
{
    QPainter p(&plot->canvas());
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(0, y, plot->width(), y);
}

void TForm1::ActualNominalCurrentLineDraw(int current)
{
    bool degenerate = false;
    const int y = mainedit::nominalCurrentY(StrToIntDef(mainPanel->MinCurrentLabel->text(), 0),
                                            StrToIntDef(mainPanel->MaxCurrentLabel->text(), 0), current,
                                            mainPanel->GraphPaintBox->height(), &degenerate);
    if (degenerate && currentLimitsAreNumbers(*this))
        degenerateCurrentBox("ActualNominalCurrentLineDraw");
    // The erase removes the previous line along with everything else on the plot, so it has to
    // come before the new line and after any message about the limits.
    mainPanel->GraphPaintBox->erase();
    redLine(mainPanel->GraphPaintBox, y);
}

// Shared by mouse press and mouse move. With strict set, as for the press, a label or edit that is
// no number raises a conversion error and ends the handling; for a move it counts as 0. A move
// without the left button changes no value but still refills the data memo.
static void dragCurrent(TForm1& f, int y, bool leftButton, bool strict)
{
    if (leftButton) {
        f.mainPanel->GraphPaintBox->erase();
        f.CurrentGraphRangesDraw();
        // The line goes exactly where the mouse is, while the edit gets the whole number computed
        // from that height. The next ActualNominalCurrentLineDraw places the line from the number
        // instead.
        redLine(f.mainPanel->GraphPaintBox, y);
        const int mn = strict ? StrToInt(f.mainPanel->MinCurrentLabel->text())
                              : StrToIntDef(f.mainPanel->MinCurrentLabel->text(), 0);
        const int mx = strict ? StrToInt(f.mainPanel->MaxCurrentLabel->text())
                              : StrToIntDef(f.mainPanel->MaxCurrentLabel->text(), 0);
        bool degenerate = false;
        const int v = mainedit::currentAtY(mn, mx, y, f.mainPanel->GraphPaintBox->height(), &degenerate);
        if (degenerate)
            degenerateCurrentBox("GraphPaintBoxMouseMove");
        f.mainPanel->NomCurrentEdit->setText(QString::number(v));
        f.OK->setVisible(true);
    }
    f.CurrentDataPackageMemoFill(strict ? StrToInt(f.mainPanel->NomCurrentEdit->text())
                                        : StrToIntDef(f.mainPanel->NomCurrentEdit->text(), 0));
}

void TForm1::GraphPaintBoxMouseDown(int y, bool leftButton) { dragCurrent(*this, y, leftButton, true); }
void TForm1::GraphPaintBoxMouseMove(int y, bool leftButton) { dragCurrent(*this, y, leftButton, false); }

void TForm1::CLO_GraphRangesDrawFloat()
{
    // While CLO is off nothing is drawn and no message appears, so the callers' erasing leaves the
    // boxes empty.
    if (!mainPanel->CLO_EnableCheckBox->isChecked())
        return;
    mainedit::CloInput in;
    in.lifetime = StrToIntDef(mainPanel->clo_LifeTimeEdit->text(), 0);
    for (size_t k = 1; k <= 5; ++k) {
        in.level[k] = StrToFloatDef(mainPanel->clo_L_Edit[k]->text(), 0);
        // A level of 0 can come from a typed \"0\" or from unreadable text, for which
        // StrToFloatDef also gives 0. This flag tells them apart. It compares the text, so \"0.0\"
        // does not set it.
        in.levelIsZeroText[k] = mainPanel->clo_L_Edit[k]->text() == QLatin1String("0");
        // The hours are read from the labels and not computed here. cloLifetimeCheck therefore
        // calls setHourLabels before it redraws; in the other order the curve would use the old
        // hours.
        in.hours[k] = StrToIntDef(mainPanel->clo_L_hour_Label[k]->text(), 0);
    }
    in.language = languageIndex;
    const mainedit::Graph g = mainedit::cloGraph(in, plotOf(mainPanel->CLO_PaintBox));
    // A lifetime that is too short is only reported; whatever operations the graph contains are
    // drawn all the same.
    if (g.lifetimeTooShort)
        showMessage(tr2(lifeTimeShortProblemT), kInfo);
    drawOps(g, mainPanel->CLO_GraphRangesPaintBox, mainPanel->CLO_PaintBox, CLO_Adjust_Panel->font());
}

// Builds the derating graph from the edits as they stand. Unreadable text counts as 0 without a
// message, because reporting bad entries is left to the checks. The boxes are not erased here, so
// callers do that first.
void TForm1::NTC_GraphRangesDraw()
{
    mainedit::NtcInput in;
    in.t1 = StrToIntDef(mainPanel->NTC_start_degree_edit->text(), 0);
    in.t2 = StrToIntDef(mainPanel->NTC_stop_degree_edit->text(), 0);
    in.t3 = StrToIntDef(mainPanel->NTC_cut_degree_edit->text(), 0);
    in.l1 = StrToIntDef(mainPanel->NTC_start_edit->text(), 0);
    in.l2 = StrToIntDef(mainPanel->NTC_stop_edit->text(), 0);
    in.language = languageIndex;
    drawOps(mainedit::ntcGraph(in, plotOf(mainPanel->NTC_graph_PaintBox)), mainPanel->NTC_ranges_PaintBox,
            mainPanel->NTC_graph_PaintBox, NTCPanel->font());
}
