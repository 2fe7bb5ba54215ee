// The Control Phase panel with its charts, and the configuration lock panel.
#include "editors/gui/ControlPhaseLockPanel.h"

#include "app/constants.h"
#include "app/gui/controls.h"
#include "app/gui/widgethelpers.h"
#include "app/workingstate.h"
#include "editors/dali_controlphase.h"
#include "editors/dali_lock.h"
#include "editors/dali_values.h"
#include "editors/gui/dali_widgets.h"
#include "editors/gui/panelhost.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "tagimage/lockcode.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

using PV = STRUCT_XML_FILE_VARIABLES;

namespace {

// Changes the background in a copy of the widget's palette and sets it back, leaving the other
// colours as they are.
void setBase(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

// Background of a closed password edit; an opened one takes the Base colour of its window again.
const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

ControlPhaseLockPanel::ControlPhaseLockPanel(WorkingState& state, PanelHost& host, QWidget* phaseArea, QWidget* lockArea,
                                             const QWidget* graphArea, GroupRow phaseRow, GroupRow lockRow)
    : state_(state), host_(host), phaseArea_(phaseArea), lockArea_(lockArea), graphArea_(graphArea),
      phaseRow_(phaseRow), lockRow_(lockRow)
{
    // Both builders connect handlers that capture this, with the area widget as context, so the
    // panel has to exist for as long as the controls in the areas can send signals.
    buildControlPhasePanel();
    buildLockPanel();
}

MainState& ControlPhaseLockPanel::shared() const { return state_.shared(); }

void ControlPhaseLockPanel::buildControlPhasePanel()
{
    QWidget* P = phaseArea_;
    PPRadioGroup = named(new TRadioGroup(QStringLiteral("Mode"),
                                         {QStringLiteral("Control Phase deactivated"),
                                          QStringLiteral("Control Phase power reduction"),
                                          QStringLiteral("Control Phase power increase")},
                                         P),
                         "PPRadioGroup");
    // The starting choices are set before the connections below, so no handler runs while the
    // panel is being built.
    PPRadioGroup->setItemIndex(1);
    PPRadioGroup->setGeometry(30, 8, 330, 116);
    signalRadioGroup = named(new TRadioGroup(QStringLiteral("Signal"),
                                             {QStringLiteral("Impulse"), QStringLiteral("Permanent Signal")}, P),
                             "signalRadioGroup");
    signalRadioGroup->setItemIndex(0);
    signalRadioGroup->setGeometry(370, 8, 220, 116);

    controlPhaseGroupBox = named(new QGroupBox(QStringLiteral("Control Phase Level"), P), "controlPhaseGroupBox");
    controlPhaseGroupBox->setGeometry(600, 8, 240, 116);
    {
        auto* l = new QHBoxLayout(controlPhaseGroupBox);
        l->setContentsMargins(6, 6, 6, 6);  // room for the whole label beside edit, arrows and unit
        l->setSpacing(4);
        l->addWidget(named(new QLabel(QStringLiteral("Control Phase Level"), controlPhaseGroupBox), "controlPhaseLabel"));
        controlPhaseEdit1 = named(new QLineEdit(QStringLiteral("50"), controlPhaseGroupBox), "controlPhaseEdit1");
        controlPhaseEdit1->setMaximumWidth(50);
        l->addWidget(controlPhaseEdit1);
        UpDown2 = named(new TUpDown(controlPhaseEdit1, 0, 100, 50, controlPhaseGroupBox), "UpDown2");
        l->addWidget(UpDown2);
        l->addWidget(named(new QLabel(QStringLiteral("%"), controlPhaseGroupBox), "Label37"));
    }
    controlPhaseTimeGroupBox = named(new QGroupBox(QStringLiteral("Control Phase Hold Time"), P), "controlPhaseTimeGroupBox");
    controlPhaseTimeGroupBox->setGeometry(850, 8, 250, 116);
    {
        auto* l = new QHBoxLayout(controlPhaseTimeGroupBox);
        l->addWidget(named(new QLabel(QStringLiteral("Hold Time"), controlPhaseTimeGroupBox), "Label53"));
        Edit1 = named(new QLineEdit(controlPhaseTimeGroupBox), "Edit1");
        Edit1->setAlignment(Qt::AlignCenter);
        Edit1->setPlaceholderText(QStringLiteral("00:00:00"));
        Edit1->setMaximumWidth(80);
        l->addWidget(Edit1);
        l->addWidget(named(new QLabel(QStringLiteral("hh:mm:ss"), controlPhaseTimeGroupBox), "Label55"));
    }

    auto chartPanel = [P](const char* name, QRect geo) {
        auto* w = named(new QWidget(P), name);
        w->setGeometry(geo);
        fill(w, Qt::white);
        return w;
    };
    controlPhasingPanel = chartPanel("controlPhasingPanel", QRect(30, 132, 1070, 309));
    chartCPPaintBox = named(new TChartBox(controlPhasingPanel), "chartCPPaintBox");
    chartCPPaintBox->setGeometry(9, 11, 1050, 286);
    // Nothing is drawn through this widget here: drawChart passes its geometry to the chart as the
    // frame. The position is relative to controlPhasingPanel, so moving it shifts the frame inside
    // the chart.
    cpPaintBox = named(new QWidget(controlPhasingPanel), "cpPaintBox");
    cpPaintBox->setGeometry(75, 34, 927, 238);
    // Lets the mouse through to the chart box underneath.
    cpPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    controlPhaseSignalPanel = chartPanel("controlPhaseSignalPanel", QRect(30, 449, 1070, 168));
    signalChartPaintBox = named(new TChartBox(controlPhaseSignalPanel), "signalChartPaintBox");
    signalChartPaintBox->setGeometry(9, 16, 1050, 145);
    // The frame of the signal chart, used in the same way as cpPaintBox.
    signalPaintBox = named(new QWidget(controlPhaseSignalPanel), "signalPaintBox");
    signalPaintBox->setGeometry(75, 26, 926, 124);
    signalPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);

    QObject::connect(PPRadioGroup, &TRadioGroup::clicked, P, [this] { guarded([&] { PPRadioGroupClick(); }); });
    QObject::connect(signalRadioGroup, &TRadioGroup::clicked, P, [this] { guarded([&] { signalRadioGroupClick(); }); });
    UpDown2->changing = [this](bool& allow) { UpDown2Changing(allow); };
    // textChanged also fires when the program sets the text. Code that fills Edit1 itself
    // therefore blocks its signals, otherwise the mask would run and the Save button be requested
    // without any typing.
    QObject::connect(Edit1, &QLineEdit::textChanged, P, [this] { guarded([&] { Edit1Change(); }); });
    new TEditHook(Edit1, {}, [this](QChar& key) { Edit1KeyPress(key); });
    QObject::connect(phaseRow_.box, &QCheckBox::clicked, P, [this] { guarded([&] { ControlPhaseCBClick(); }); });
}

void ControlPhaseLockPanel::buildLockPanel()
{
    QWidget* P = lockArea_;
    auto* v = new QVBoxLayout(P);
    configurationSetGroupBox = named(new QGroupBox(QStringLiteral("Configuration lock setings"), P), "configurationSetGroupBox");
    auto* g = new QGridLayout(configurationSetGroupBox);
    g->addWidget(new QLabel(QStringLiteral("Configuration\nallowed"), configurationSetGroupBox), 0, 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Configuration\nrestricted"), configurationSetGroupBox), 0, 2, Qt::AlignHCenter);
    // Grid row 0 holds the headings, so lock row n sits in grid row n + 1. The index n is the same
    // in lockRows() and in both button arrays.
    for (int row = 0; row < dali::kLockRowCount; ++row) {
        const dali::LockRow& r = dali::lockRows()[size_t(row)];
        g->addWidget(new QLabel(QString::fromLatin1(r.label), configurationSetGroupBox), row + 1, 0);
        // One panel per pair, so each pair excludes only itself.
        auto* pair = new QWidget(configurationSetGroupBox);
        auto* pl = new QHBoxLayout(pair);
        pl->setContentsMargins(0, 0, 0, 0);
        lockAllowedButton[size_t(row)] = named(new QRadioButton(pair), r.allowedName);
        lockRestrictedButton[size_t(row)] = named(new QRadioButton(pair), r.restrictedName);
        // Checked before the connections are made, so the default does not count as a selection.
        lockAllowedButton[size_t(row)]->setChecked(true);
        pl->addWidget(lockAllowedButton[size_t(row)], 0, Qt::AlignHCenter);
        pl->addWidget(lockRestrictedButton[size_t(row)], 0, Qt::AlignHCenter);
        g->addWidget(pair, row + 1, 1, 1, 2);
        for (const bool restricted : {false, true})
            QObject::connect(restricted ? lockRestrictedButton[size_t(row)] : lockAllowedButton[size_t(row)],
                             &QRadioButton::toggled, P, [this, row, restricted](bool on) {
                                 // A change toggles both buttons of the pair. Acting on the one
                                 // that goes on gives one call per change.
                                 if (on)
                                     guarded([&] { lockRadioButtonSelected(row, restricted); });
                             });
    }
    v->addWidget(configurationSetGroupBox);
    // A group with a label and one PIN edit.
    auto pinGroup = [P, v](const char* boxName, const char* title, const char* label, const char* editName,
                           const char* hint, QLineEdit*& edit) {
        auto* box = named(new QGroupBox(QString::fromLatin1(title), P), boxName);
        auto* l = new QHBoxLayout(box);
        l->addWidget(new QLabel(QString::fromLatin1(label), box));
        edit = named(new QLineEdit(box), editName);
        edit->setPlaceholderText(QString::fromLatin1(hint));
        l->addWidget(edit);
        v->addWidget(box);
        return box;
    };
    configurationPINGroupBox =
        pinGroup("configurationPINGroupBox", "Configuration Lock", "Password", "pwEdit", "Insert password", pwEdit);
    GroupBox2 = pinGroup("GroupBox2", "Configuration Lock - Change Password", "Change password", "pwNewEdit",
                         "Insert new password", pwNewEdit);
    v->addStretch();
    new TEditHook(pwEdit, {}, [this](QChar& key) { pwEditKeyPress(key); });
    // Typing is the user's choice of PIN; the working state holds it.
    for (QLineEdit* e : {pwEdit, pwNewEdit})
        QObject::connect(e, &QLineEdit::textEdited, P, [this, e](const QString& t) { setPinText(e, t); });
    QObject::connect(lockRow_.box, &QCheckBox::clicked, P, [this] { guarded([&] { ConfigurationLockCheckBoxClick(); }); });
}

// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile

void ControlPhaseLockPanel::show(PV& P)
{
    // Control Phase.
    controlPhaseEdit1->setText(P.LstLevel.defaultValue);
    {
        // The stored hold time, shown as the charts draw it; an unusable one leaves the edit empty.
        holdTimeText = dali::holdTimeTextOfStored(P.LstHold.defaultValue);
        // A text that yields no time counts as 0 seconds.
        holdTimeSeconds = dali::holdTimeSecondsOf(holdTimeText).value_or(0);
        const QSignalBlocker b(Edit1);
        Edit1->setText(holdTimeText);
    }
    {
        // A stored mode that is no number shows as 0, the deactivated one. The click handler is
        // called directly so that the groups and charts appear or vanish along with the mode.
        const int mode = dali::intDef(P.LstMode.defaultValue, 0);
        if (PPRadioGroup->itemIndex() != mode) {
            PPRadioGroup->setItemIndex(mode);
            PPRadioGroupClick();
        }
    }

    // Configuration lock: the lock of the driver shown before has no say over this one.
    restrictedFunctionCount = 0;
    // A stored set that is no number becomes 0, meaning no restriction bits.
    shared().restrictedFunctionMask = shared().lockSetValue = StrToIntDef(P.pwLockSet.defaultValue, 0);
    // Otherwise ConfigurationLockEditEnter would put the PIN confirmed for the previous driver
    // into this one's edit.
    lockPasswordText.clear();
    // Decides through pinFieldFor whether the panel asks for a first PIN or for the current one.
    shared().storedLockCode = P.pwLock.defaultValue;
}

void ControlPhaseLockPanel::store(PV& P)
{
    if (P.pwLockAdjustEnable == 1) {
        // Only a valid PIN gives a code; without one the stored code stays (the empty text has a
        // code too, and storing it would lock the driver with a PIN nobody typed). A stored code is
        // what the drivers hold: the PIN typed then is the current one, and deriving it again with
        // the serial of another tag shown since would program a code that PIN never opens.
        if (dali::noLockStored(P.pwLock.defaultValue) && dali::checkPin(state_.choices().pwText) == dali::PinCheck::Ok) {
            // Writes shared().lockCode, which the next line stores; the order matters.
            DeriveLockCode();
            P.pwLock.defaultValue = shared().lockCode;
        }
        // The restriction bits are stored whether or not a PIN gave a code above.
        P.pwLockSet.defaultValue = QString::number(shared().restrictedFunctionMask);
        // The new password is kept as its lock code, derived as the password's own.
        const QString newPw = state_.choices().pwNewText;
        // An empty or invalid new password leaves the value stored before untouched.
        if (!newPw.isEmpty() && dali::checkPin(newPw) == dali::PinCheck::Ok)
            P.pwLockNewPW.defaultValue =
                tagimage::deriveLockCode(newPw, shared().lockSerial, shared().lockBuffer, tagimage::lockCodeSalt());
    }
    if (P.phaseControlEnable == 1) {
        P.LstLevel.defaultValue = controlPhaseEdit1->text();
        P.LstMode.defaultValue = QString::number(PPRadioGroup->itemIndex());
        // Stored as seconds, so "00:05:00" becomes "300". A time that is not accepted leaves the
        // old value in place; controlPhaseReadyToStore is there to report that case beforehand.
        if (const auto seconds = dali::acceptedHoldTime(Edit1->text(), P.LstHold.min, P.LstHold.max))
            P.LstHold.defaultValue = QString::number(*seconds);
    }
}

bool ControlPhaseLockPanel::differs(const PV& P) const
{
    // Compares what store() writes for the Control Phase. The lock settings take no part in this
    // answer.
    if (P.phaseControlEnable != 0) {
        if (controlPhaseEdit1->text() != P.LstLevel.defaultValue ||
            QString::number(PPRadioGroup->itemIndex()) != P.LstMode.defaultValue)
            return true;
        // A time not yet one of the range is an edit too (Save refuses it), unless the mode hides it.
        const QString t = Edit1->text();
        // An empty edit is no difference, and neither is an unusable time while the mode is 0.
        if (!t.isEmpty() && t != dali::holdTimeTextOfStored(P.LstHold.defaultValue) &&
            (PPRadioGroup->itemIndex() != 0 || dali::acceptedHoldTime(t, P.LstHold.min, P.LstHold.max)))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Control Phase

void ControlPhaseLockPanel::groupBoxClicked(const GroupRow& row, bool offered)
{
    // With the group offered the box switches the group edit over, else it unticks.
    if (offered) {
        row.edit->setEnabled(!ownEnabled(row.edit));
    } else {
        // Keeps listeners of the box from taking the correction for another click.
        const QSignalBlocker b(row.box);
        row.box->setChecked(false);
    }
}

void ControlPhaseLockPanel::ControlPhaseCBClick()
{
    groupBoxClicked(phaseRow_, state_.activeProfile().phaseControlEnableGlobal != 0);
}

void ControlPhaseLockPanel::PPRadioGroupClick()
{
    // Mode 0 hides everything except the mode group itself, which has to stay so that the user can
    // switch back. The graphs are repainted just when the charts are visible.
    const bool on = PPRadioGroup->itemIndex() != 0;
    for (QWidget* w : {static_cast<QWidget*>(signalRadioGroup), static_cast<QWidget*>(controlPhaseGroupBox),
                       static_cast<QWidget*>(controlPhaseTimeGroupBox), controlPhasingPanel, controlPhaseSignalPanel})
        w->setVisible(on);
    if (on)
        host_.repaintGraphs();
    host_.showSaveButton();
}

void ControlPhaseLockPanel::signalRadioGroupClick()
{
    // The signal form changes the drawing alone: it reaches the charts through ChartInputs, while
    // store() and differs() do not look at it.
    host_.repaintGraphs();
    host_.showSaveButton();
}

// Turns the typed time into the confirmed one. The charts draw holdTimeText, not the edit, so
// after a refusal they keep showing the last confirmed time while the edit keeps what was typed.
bool ControlPhaseLockPanel::confirmHoldTime()
{
    host_.repaintGraphs();
    // Only what LstHold can hold, typed whole: anything else is refused with the range, as typed.
    const STRUCT_XML_VARIABLES_STRUCTURE& b = state_.activeProfile().LstHold;
    const QString t = Edit1->text();
    const auto seconds = dali::acceptedHoldTime(t, b.min, b.max);
    if (!seconds) {
        showMessage(dali::holdTimeRefusalMessage(b.min, b.max, languageIndex), applicationTitle());
        return false;
    }
    // Text and seconds are set together, since they describe the same time, and before the chart
    // is drawn from the text.
    holdTimeText = t;
    holdTimeSeconds = *seconds;
    ChartPhaseControl();
    host_.repaintGraphs();
    return true;
}

// The gate before saving: true when there is nothing to object to, which includes a closed group,
// mode 0 and an empty edit. Otherwise it reports the permitted range and returns false.
bool ControlPhaseLockPanel::controlPhaseReadyToStore()
{
    // A hold time shown but not one of the range would be dropped by Save without a word.
    if (!ownEnabled(phaseRow_.edit) || PPRadioGroup->itemIndex() == 0 || Edit1->text().isEmpty())
        return true;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = state_.activeProfile().LstHold;
    if (dali::acceptedHoldTime(Edit1->text(), b.min, b.max))
        return true;
    showMessage(dali::holdTimeRefusalMessage(b.min, b.max, languageIndex), applicationTitle());
    // Opens the panel so that the user has the refused time in view.
    ControlPhaseEditEnter();
    return false;
}

void ControlPhaseLockPanel::UpDown2Changing(bool& allow)
{
    // The level step goes ahead in either case; the hold time decides just about the Save button.
    allow = true;
    // The refusal ends the step's handling before the Save button shows.
    if (confirmHoldTime())
        host_.showSaveButton();
}

void ControlPhaseLockPanel::Edit1KeyPress(QChar& key)
{
    // 13 is the carriage return of the Enter key.
    if (key.unicode() == 13)
        confirmHoldTime();
}

void ControlPhaseLockPanel::Edit1Change()
{
    // Read before the text is replaced, because setText moves the cursor to the end.
    const int caret = Edit1->cursorPosition();
    // The mask has to know whether the change came from Backspace. Without a hook it is treated as
    // ordinary typing.
    const TEditHook* hook = TEditHook::of(Edit1);
    const dali::MaskedTime m = dali::maskHoldTime(Edit1->text(), caret, hook && hook->backspaceDown());
    if (m.text != Edit1->text()) {
        // The mask is stable, so running it again on its own text would change nothing.
        const QSignalBlocker b(Edit1);
        Edit1->setText(m.text);
    }
    // The mask may shorten the text, so the caret is held between 0 and its new length.
    Edit1->setCursorPosition(std::clamp(m.caret, 0, int(m.text.size())));
    host_.showSaveButton();
}

// Collects the current settings, lets the chart function record its drawing into ops and gives the
// result to the box. Both charts go through here and differ in box, frame and chart function.
void ControlPhaseLockPanel::drawChart(TChartBox* box, const QWidget* frame,
                                      void (*chart)(const dali::ChartInputs&, dali::ChartOps&))
{
    dali::ChartInputs in;
    in.frame = frame->geometry();
    in.levelText = controlPhaseEdit1->text();
    // The confirmed time, so a half-typed one does not disturb the drawing.
    in.holdTimeText = holdTimeText;
    in.mode = PPRadioGroup->itemIndex();
    in.signal = signalRadioGroup->itemIndex();
    in.language = languageIndex;
    dali::ChartOps ops;
    try {
        chart(in, ops);
    } catch (...) {
        box->draw(ops);  // what was drawn before the failure stays
        // Passed on after drawing, so the caller still learns of the failure.
        throw;
    }
    box->draw(ops);
}

void ControlPhaseLockPanel::ChartPhaseControl() { drawChart(chartCPPaintBox, cpPaintBox, dali::chartPhaseControl); }

void ControlPhaseLockPanel::ChartSignalPhaseControl()
{
    drawChart(signalChartPaintBox, signalPaintBox, dali::chartSignalPhaseControl);
}

void ControlPhaseLockPanel::ControlPhaseEditEnter()
{
    // Settings count from 1, and 0 means that none is active. The host call below takes the index
    // counted from 0.
    if (activeSetting == 0)
        return;
    host_.adjustDcLevel(activeSetting - 1);
    // The host can turn the opening down; in that case the area stays as it is.
    if (!host_.beginGroupOpen(phaseRow_.edit, {phaseArea_}))
        return;
    // Takes the place and background of the graph area and is raised above it, so the panel covers
    // the graph.
    phaseArea_->setGeometry(graphArea_->geometry());
    fill(phaseArea_, graphArea_->palette().color(QPalette::Window));
    phaseArea_->raise();
    for (TChartBox* b : {chartCPPaintBox, signalChartPaintBox})
        b->erase();
    // An empty time is shown as five minutes. The text is set with signals blocked, so the default
    // does not pass for typing, and holdTimeText is set along with it because the charts below
    // read that.
    if (Edit1->text().isEmpty()) {
        holdTimeText = QStringLiteral("00:05:00");
        const QSignalBlocker blk(Edit1);
        Edit1->setText(holdTimeText);
    }
    host_.endGroupOpen();
    ChartPhaseControl();
    ChartSignalPhaseControl();
}

// ---------------------------------------------------------------------------------------------
// Configuration lock

void ControlPhaseLockPanel::ConfigurationLockCheckBoxClick()
{
    groupBoxClicked(lockRow_, state_.activeProfile().pwLockAdjustEnableGlobal != 0);
}

void ControlPhaseLockPanel::lockRadioButtonSelected(int row, bool restricted)
{
    // Kept for comparison: choosing what is already pending changes nothing and must not cost the
    // user the typed password.
    const int before = restrictedFunctionCount;
    restrictedFunctionCount = dali::applyRestriction(before, dali::lockRows()[size_t(row)].bit, restricted);
    if (restrictedFunctionCount != before) {
        // Another restriction wants the password again.
        setBase(pwEdit, lockArea_->window()->palette().color(QPalette::Base));
        pwEdit->setEnabled(true);
        // Clears the working state's text as well as the edit, so store() cannot derive a code
        // from the PIN typed before this change.
        setPinText(pwEdit, {});
        showLockHints();
        host_.repaintGraphs();
    }
    host_.showSaveButton();
}

// Enter in the password edit. A valid PIN is turned into its lock code, and the rest depends on
// the driver: without a stored lock the PIN is the first one, otherwise its code must equal the
// stored code before a new PIN can be entered.
void ControlPhaseLockPanel::pwEditKeyPress(QChar& key)
{
    if (key.unicode() != 13)
        return;
    MainState& s = shared();
    const dali::PinField field = dali::pinFieldFor(s.storedLockCode);
    // A PIN that is not one is refused as typed: putting a fixed password in its place would lock
    // drivers with a code the user never chose.
    const dali::PinCheck pin = dali::checkPin(pwEdit->text());
    if (pin != dali::PinCheck::Ok) {
        showMessage(dali::pinRefusalText(pin, field, languageIndex), tr2(errorT));
        host_.showSaveButton();
        return;
    }
    // Kept so that ConfigurationLockEditEnter can fill the edit again when the panel is reopened.
    lockPasswordText = pwEdit->text();
    // Reads the PIN from the working state, not from the edit. The two agree because each
    // keystroke passes through setPinText.
    DeriveLockCode();
    if (field == dali::PinField::New) {
        // No lock to compare with: this PIN becomes the driver's first lock, nothing to change yet.
        closeNewPinEdit();
        // A valid PIN can still yield a code that reads as "no lock", and such a PIN would not
        // lock anything.
        if (dali::noLockStored(s.lockCode))
            showMessage(dali::pinUnusableText(field, languageIndex), tr2(errorT));
    } else if (s.lockCode == s.storedLockCode) {
        // The codes match, so the current PIN is proven and the edit for its successor opens
        // empty.
        setBase(pwNewEdit, lockArea_->window()->palette().color(QPalette::Base));
        pwNewEdit->setEnabled(true);
        setPinText(pwNewEdit, {});
        showLockHints();
    } else {
        // A wrong PIN also closes an edit that an earlier correct one had opened, and drops the
        // new PIN in it.
        closeNewPinEdit();
        showMessage(dali::lockText(dali::LockText::WrongCurrentPin, languageIndex), applicationTitle());
    }
    host_.showSaveButton();
}

// Closing also empties the new PIN in the working state, so store() writes no new password. The
// hints come last because their wording depends on whether the edit is enabled.
void ControlPhaseLockPanel::closeNewPinEdit()
{
    setBase(pwNewEdit, kSilver);
    pwNewEdit->setEnabled(false);
    setPinText(pwNewEdit, {});
    showLockHints();
}

void ControlPhaseLockPanel::reopenNewPinEdit(const PV& P)
{
    setBase(pwNewEdit, lockArea_->window()->palette().color(QPalette::Base));
    pwNewEdit->setEnabled(true);
    // A new PIN just stored stays: the tag carries it only while the edit holds it.
    if (P.pwLockNewPW.defaultValue.isEmpty() || dali::checkPin(pwNewEdit->text()) != dali::PinCheck::Ok)
        setPinText(pwNewEdit, {});
    showLockHints();
}

void ControlPhaseLockPanel::showLockHints()
{
    // No stored lock means that a first PIN is asked for. In that case the second edit says there
    // is nothing to change, whether it is enabled or not.
    const bool first = dali::pinFieldFor(shared().storedLockCode) == dali::PinField::New;
    pwEdit->setPlaceholderText(
        dali::lockText(first ? dali::LockText::FirstPinHint : dali::LockText::CurrentPinHint, languageIndex));
    pwNewEdit->setPlaceholderText(dali::lockText(first                     ? dali::LockText::NoLockToChange
                                                 : pwNewEdit->isEnabled() ? dali::LockText::NewPinHint
                                                                          : dali::LockText::NewPinClosedHint,
                                                 languageIndex));
}

bool ControlPhaseLockPanel::lockEntriesUsable()
{
    // Refused before anything is stored: a PIN that is not one, or one whose code would read as no
    // lock, for the PIN asked for and for a new PIN alike.
    MainState& s = shared();
    // The first edit is judged by whether the driver has a lock; the second always holds a new
    // PIN.
    const struct {
        QLineEdit* edit;
        dali::PinField field;
    } entries[] = {{pwEdit, dali::pinFieldFor(s.storedLockCode)}, {pwNewEdit, dali::PinField::New}};
    for (const auto& e : entries) {
        // An empty or closed edit is no entry, so it cannot block saving.
        if (e.edit->text().isEmpty() || !e.edit->isEnabled())
            continue;
        const dali::PinCheck pin = dali::checkPin(e.edit->text());
        // Must be empty for a valid PIN, as any text here counts as a refusal.
        QString refusal = dali::pinRefusalText(pin, e.field, languageIndex);
        // Tried for new PINs alone: the code of a current PIN is already on the driver and is not
        // chosen here.
        if (pin == dali::PinCheck::Ok && e.field == dali::PinField::New &&
            dali::noLockStored(tagimage::deriveLockCode(e.edit->text(), s.lockSerial, s.lockBuffer, tagimage::lockCodeSalt())))
            refusal = dali::pinUnusableText(e.field, languageIndex);
        if (!refusal.isEmpty()) {
            // The first refusal ends the check, so the user gets one message at a time.
            showMessage(refusal, tr2(errorT));
            return false;
        }
    }
    return true;
}

QString ControlPhaseLockPanel::lockRefusalText() const
{
    // Something typed means the PIN was wrong; an empty edit means it is missing, and the text
    // then depends on whether a first or the current PIN was due.
    if (!pwEdit->text().isEmpty())
        return dali::lockText(dali::LockText::WrongCurrentPin, languageIndex);
    return dali::lockText(dali::pinFieldFor(shared().storedLockCode) == dali::PinField::New ? dali::LockText::MissingFirstPin
                                                                                          : dali::LockText::MissingCurrentPin,
                          languageIndex);
}

// Expects a PIN that has passed checkPin; store() and pwEditKeyPress() both test it first. The
// code depends on lockSerial and lockBuffer too, so it has to be derived while these belong to the
// driver meant.
void ControlPhaseLockPanel::DeriveLockCode()
{
    MainState& s = shared();
    s.lockCode = tagimage::deriveLockCode(state_.choices().pwText, s.lockSerial, s.lockBuffer, tagimage::lockCodeSalt());
}

// The one way for a PIN text to change: the working state is updated first and the edits follow
// it. Typing arrives through textEdited, which setText does not emit, so showing the text does not
// lead back here.
void ControlPhaseLockPanel::setPinText(QLineEdit* edit, const QString& text)
{
    // A copy is changed and set as a whole, so the other choices keep their values.
    ProgrammingChoices c = state_.choices();
    (edit == pwNewEdit ? c.pwNewText : c.pwText) = text;
    state_.setChoices(c);
    showPinTexts();
}

void ControlPhaseLockPanel::showPinTexts()
{
    // Display only: the texts are the working state's.
    const ProgrammingChoices& c = state_.choices();
    // Equal texts are left alone. While the user types, the edit already holds the new text, and
    // setting it again would throw the cursor to the end.
    for (auto [e, t] : {std::pair{pwEdit, c.pwText}, std::pair{pwNewEdit, c.pwNewText}})
        if (e->text() != t) {
            const QSignalBlocker b(e);
            e->setText(t);
        }
}

void ControlPhaseLockPanel::ConfigurationLockEditEnter()
{
    if (activeSetting == 0)
        return;
    if (!host_.beginGroupOpen(lockRow_.edit, {lockArea_}))
        return;
    fill(lockArea_, graphArea_->palette().color(QPalette::Window));
    lockArea_->raise();
    MainState& s = shared();
    // A change needs the current PIN first; a driver without a lock has none to change.
    if ((s.lockCode.isEmpty() && !s.storedLockCode.isEmpty()) || dali::noLockStored(s.storedLockCode))
        closeNewPinEdit();
    // The profile comes from configProfileIndex, clamped to 0..2 so that a stray index still picks
    // an existing one.
    const PV& P = state_.profiles()[std::clamp(s.configProfileIndex, 0, 2)];
    // Weighs the committed, stored and pending restrictions and returns the mask to show and
    // whether the password edit opens. The results go back into the shared state before the rows
    // below read the mask.
    const dali::LockPanelPlan plan =
        dali::planLockPanel(s.lockCommitCount, s.lockSetValue, P.pwLockSet.defaultValue, restrictedFunctionCount);
    s.lockSetValue = plan.lockSetValue;
    s.restrictedFunctionMask = plan.mask;
    if (!plan.passwordOpen) {
        setBase(pwEdit, kSilver);
        pwEdit->setEnabled(false);
        // A closed edit must not leave a PIN behind in the working state, where store() would
        // still find it.
        setPinText(pwEdit, {});
    } else {
        setBase(pwEdit, lockArea_->window()->palette().color(QPalette::Base));
        pwEdit->setEnabled(true);
        // Puts back the PIN entered earlier for this driver. Without one the edit keeps its text.
        if (!lockPasswordText.isEmpty())
            setPinText(pwEdit, lockPasswordText);
    }
    // Runs after both edits have been opened or closed, since the hints depend on that.
    showLockHints();
    // The panel shows the value; selecting here is no user's choice and changes no pending bit.
    for (int row = 0; row < dali::kLockRowCount; ++row) {
        QRadioButton* a = lockAllowedButton[size_t(row)];
        QRadioButton* r = lockRestrictedButton[size_t(row)];
        // Both buttons are blocked because checking one toggles the other. Unblocked,
        // lockRadioButtonSelected would run and could clear the password just put back.
        const QSignalBlocker ba(a), br(r);
        const bool offered = dali::lockRowOffered(P, row);
        // A row the profile does not offer shows as allowed even if its bit is set in the mask;
        // the mask itself stays unchanged.
        const bool restricted = offered && (s.restrictedFunctionMask & dali::lockRows()[size_t(row)].bit) != 0;
        if (!offered) {
            a->setEnabled(false);
            r->setEnabled(false);
        }
        (restricted ? r : a)->setChecked(true);
    }
    host_.endGroupOpen();
}
