// Handlers of the Control Phase panel with its charts, and of the configuration lock panel.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_controlphase.h"
#include "editors/dali_lock.h"
#include "editors/dali_values.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/dali_widgets.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "tagimage/lockcode.h"

namespace {

void setBase(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

void TForm1::ControlPhaseCBClick()
{
    if (activeProfile().phaseControlEnableGlobal != 0) {
        ControlPhaseEdit->setEnabled(!ownEnabled(ControlPhaseEdit));
    } else {
        const QSignalBlocker b(ControlPhaseCB);
        ControlPhaseCB->setChecked(false);
    }
}

void TForm1::PPRadioGroupClick()
{
    const bool on = daliPanel->PPRadioGroup->itemIndex() != 0;
    for (QWidget* w : {static_cast<QWidget*>(daliPanel->signalRadioGroup), static_cast<QWidget*>(daliPanel->controlPhaseGroupBox),
                       static_cast<QWidget*>(daliPanel->controlPhaseTimeGroupBox), daliPanel->controlPhasingPanel, daliPanel->controlPhaseSignalPanel})
        w->setVisible(on);
    if (on)
        RepaintGraphs();
    OK->setVisible(true);
}

void TForm1::signalRadioGroupClick()
{
    RepaintGraphs();
    OK->setVisible(true);
}

bool TForm1::confirmHoldTime()
{
    RepaintGraphs();
    // Only what LstHold can hold, typed whole: anything else is refused with the range, as typed.
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().LstHold;
    const QString t = daliPanel->Edit1->text();
    const auto seconds = dali::acceptedHoldTime(t, b.min, b.max);
    if (!seconds) {
        showMessage(dali::holdTimeRefusalMessage(b.min, b.max, languageIndex), applicationTitle());
        return false;
    }
    holdTimeText = t;
    holdTimeSeconds = *seconds;
    ChartPhaseControl();
    RepaintGraphs();
    return true;
}

bool TForm1::controlPhaseReadyToStore()
{
    // A hold time shown but not one of the range would be dropped by Save without a word.
    if (!ownEnabled(ControlPhaseEdit) || daliPanel->PPRadioGroup->itemIndex() == 0 || daliPanel->Edit1->text().isEmpty())
        return true;
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().LstHold;
    if (dali::acceptedHoldTime(daliPanel->Edit1->text(), b.min, b.max))
        return true;
    showMessage(dali::holdTimeRefusalMessage(b.min, b.max, languageIndex), applicationTitle());
    ControlPhaseEditEnter();
    return false;
}

void TForm1::UpDown2Changing(bool& allow)
{
    allow = true;
    // The refusal ends the step's handling before the Save button shows.
    if (confirmHoldTime())
        OK->setVisible(true);
}

void TForm1::Edit1KeyPress(QChar& key)
{
    if (key.unicode() == 13)
        confirmHoldTime();
}

void TForm1::Edit1Change()
{
    const int caret = daliPanel->Edit1->cursorPosition();
    const TEditHook* hook = TEditHook::of(daliPanel->Edit1);
    const dali::MaskedTime m = dali::maskHoldTime(daliPanel->Edit1->text(), caret, hook && hook->backspaceDown());
    if (m.text != daliPanel->Edit1->text()) {
        // The mask is stable, so running it again on its own text would change nothing.
        const QSignalBlocker b(daliPanel->Edit1);
        daliPanel->Edit1->setText(m.text);
    }
    daliPanel->Edit1->setCursorPosition(std::clamp(m.caret, 0, int(m.text.size())));
    OK->setVisible(true);
}

void TForm1::ChartPhaseControl()
{
    dali::ChartInputs in;
    in.frame = daliPanel->cpPaintBox->geometry();
    in.levelText = daliPanel->controlPhaseEdit1->text();
    in.holdTimeText = holdTimeText;
    in.mode = daliPanel->PPRadioGroup->itemIndex();
    in.signal = daliPanel->signalRadioGroup->itemIndex();
    in.language = languageIndex;
    dali::ChartOps ops;
    try {
        dali::chartPhaseControl(in, ops);
    } catch (...) {
        daliPanel->chartCPPaintBox->draw(ops);  // what was drawn before the failure stays
        throw;
    }
    daliPanel->chartCPPaintBox->draw(ops);
}

void TForm1::ChartSignalPhaseControl()
{
    dali::ChartInputs in;
    in.frame = daliPanel->signalPaintBox->geometry();
    in.holdTimeText = holdTimeText;
    in.mode = daliPanel->PPRadioGroup->itemIndex();
    in.signal = daliPanel->signalRadioGroup->itemIndex();
    in.language = languageIndex;
    dali::ChartOps ops;
    try {
        dali::chartSignalPhaseControl(in, ops);
    } catch (...) {
        daliPanel->signalChartPaintBox->draw(ops);
        throw;
    }
    daliPanel->signalChartPaintBox->draw(ops);
}

void TForm1::ControlPhaseEditEnter()
{
    if (activeSetting == 0)
        return;
    DC_LevelAdjust(activeSetting - 1);
    if (!beginGroupOpen(ControlPhaseEdit, {PowerPhasing_Panel}))
        return;
    PowerPhasing_Panel->setGeometry(GraphPanel->geometry());
    fill(PowerPhasing_Panel, GraphPanel->palette().color(QPalette::Window));
    PowerPhasing_Panel->raise();
    for (TChartBox* b : {daliPanel->chartCPPaintBox, daliPanel->signalChartPaintBox})
        b->erase();
    if (daliPanel->Edit1->text().isEmpty()) {
        holdTimeText = QStringLiteral("00:05:00");
        const QSignalBlocker blk(daliPanel->Edit1);
        daliPanel->Edit1->setText(holdTimeText);
    }
    endGroupOpen();
    ChartPhaseControl();
    ChartSignalPhaseControl();
}

// ---------------------------------------------------------------------------------------------
// Configuration lock

void TForm1::ConfigurationLockCheckBoxClick()
{
    if (activeProfile().pwLockAdjustEnableGlobal != 0) {
        ConfigurationLockEdit->setEnabled(!ownEnabled(ConfigurationLockEdit));
    } else {
        const QSignalBlocker b(ConfigurationLockCheckBox);
        ConfigurationLockCheckBox->setChecked(false);
    }
}

void TForm1::lockRadioButtonSelected(int row, bool restricted)
{
    const int before = restrictedFunctionCount;
    restrictedFunctionCount = dali::applyRestriction(before, dali::lockRows()[size_t(row)].bit, restricted);
    if (restrictedFunctionCount != before) {
        // Another restriction wants the password again.
        setBase(pwEdit, palette().color(QPalette::Base));
        pwEdit->setEnabled(true);
        setPinText(pwEdit, {});
        showLockHints();
        RepaintGraphs();
    }
    OK->setVisible(true);
}

void TForm1::pwEditKeyPress(QChar& key)
{
    if (key.unicode() != 13)
        return;
    const dali::PinField field = dali::pinFieldFor(storedLockCode);
    // A PIN that is not one is refused as typed: putting a fixed password in its place would lock
    // drivers with a code the user never chose.
    const dali::PinCheck pin = dali::checkPin(pwEdit->text());
    if (pin != dali::PinCheck::Ok) {
        showMessage(dali::pinRefusalText(pin, field, languageIndex), tr2(errorT));
        OK->setVisible(true);
        return;
    }
    lockPasswordText = pwEdit->text();
    DeriveLockCode();
    if (field == dali::PinField::New) {
        // No lock to compare with: this PIN becomes the driver's first lock, nothing to change yet.
        closeNewPinEdit();
        if (dali::noLockStored(lockCode))
            showMessage(dali::pinUnusableText(field, languageIndex), tr2(errorT));
    } else if (lockCode == storedLockCode) {
        setBase(pwNewEdit, palette().color(QPalette::Base));
        pwNewEdit->setEnabled(true);
        setPinText(pwNewEdit, {});
        showLockHints();
    } else {
        closeNewPinEdit();
        showMessage(dali::lockText(dali::LockText::WrongCurrentPin, languageIndex), applicationTitle());
    }
    OK->setVisible(true);
}

void TForm1::closeNewPinEdit()
{
    // The hint, not the text: a text here would be taken for a new password.
    setBase(pwNewEdit, kSilver);
    pwNewEdit->setEnabled(false);
    setPinText(pwNewEdit, {});
    showLockHints();
}

void TForm1::showLockHints()
{
    const bool first = dali::pinFieldFor(storedLockCode) == dali::PinField::New;
    pwEdit->setPlaceholderText(
        dali::lockText(first ? dali::LockText::FirstPinHint : dali::LockText::CurrentPinHint, languageIndex));
    pwNewEdit->setPlaceholderText(dali::lockText(first                     ? dali::LockText::NoLockToChange
                                                 : pwNewEdit->isEnabled() ? dali::LockText::NewPinHint
                                                                          : dali::LockText::NewPinClosedHint,
                                                 languageIndex));
}

bool TForm1::lockEntriesUsable()
{
    // Refused before anything is stored: a PIN that is not one, or one whose code would read as no
    // lock, for the PIN asked for and for a new PIN alike.
    const struct {
        QLineEdit* edit;
        dali::PinField field;
    } entries[] = {{pwEdit, dali::pinFieldFor(storedLockCode)}, {pwNewEdit, dali::PinField::New}};
    for (const auto& e : entries) {
        if (!e.edit || e.edit->text().isEmpty() || !e.edit->isEnabled())
            continue;
        const dali::PinCheck pin = dali::checkPin(e.edit->text());
        QString refusal = dali::pinRefusalText(pin, e.field, languageIndex);
        if (pin == dali::PinCheck::Ok && e.field == dali::PinField::New &&
            dali::noLockStored(tagimage::deriveLockCode(e.edit->text(), lockSerial, lockBuffer, tagimage::lockCodeSalt())))
            refusal = dali::pinUnusableText(e.field, languageIndex);
        if (!refusal.isEmpty()) {
            showMessage(refusal, tr2(errorT));
            return false;
        }
    }
    return true;
}

QString TForm1::lockRefusalText() const
{
    if (pwEdit && !pwEdit->text().isEmpty())
        return dali::lockText(dali::LockText::WrongCurrentPin, languageIndex);
    return dali::lockText(dali::pinFieldFor(storedLockCode) == dali::PinField::New ? dali::LockText::MissingFirstPin
                                                                                  : dali::LockText::MissingCurrentPin,
                          languageIndex);
}

void TForm1::ConfigurationLockEditEnter()
{
    if (activeSetting == 0)
        return;
    if (!beginGroupOpen(ConfigurationLockEdit, {ConfigurationLockPanel}))
        return;
    fill(ConfigurationLockPanel, GraphPanel->palette().color(QPalette::Window));
    ConfigurationLockPanel->raise();
    // A change needs the current PIN first; a driver without a lock has none to change.
    if ((lockCode.isEmpty() && !storedLockCode.isEmpty()) || dali::noLockStored(storedLockCode))
        closeNewPinEdit();
    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(configProfileIndex, 0, 2)];
    const dali::LockPanelPlan plan =
        dali::planLockPanel(lockCommitCount, lockSetValue, P.pwLockSet.defaultValue, restrictedFunctionCount);
    lockSetValue = plan.lockSetValue;
    restrictedFunctionMask = plan.mask;
    if (!plan.passwordOpen) {
        setBase(pwEdit, kSilver);
        pwEdit->setEnabled(false);
        setPinText(pwEdit, {});
    } else {
        setBase(pwEdit, palette().color(QPalette::Base));
        pwEdit->setEnabled(true);
        if (!lockPasswordText.isEmpty())
            setPinText(pwEdit, lockPasswordText);
    }
    showLockHints();
    // The panel shows the value; selecting here is no user's choice and changes no pending bit.
    for (int row = 0; row < dali::kLockRowCount; ++row) {
        QRadioButton* a = daliPanel->lockAllowedButton[size_t(row)];
        QRadioButton* r = daliPanel->lockRestrictedButton[size_t(row)];
        const QSignalBlocker ba(a), br(r);
        const bool offered = dali::lockRowOffered(P, row);
        const bool restricted = offered && (restrictedFunctionMask & dali::lockRows()[size_t(row)].bit) != 0;
        if (!offered) {
            a->setEnabled(false);
            r->setEnabled(false);
        }
        (restricted ? r : a)->setChecked(true);
    }
    endGroupOpen();
}
