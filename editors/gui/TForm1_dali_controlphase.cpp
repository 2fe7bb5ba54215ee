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

void TForm1::confirmHoldTime()
{
    RepaintGraphs();
    const QString t = daliPanel->Edit1->text();
    const auto seconds = dali::holdTimeSecondsOf(t);
    if (!seconds) {
        showMessage(QStringLiteral("Please insert correct time to proceed!"), applicationTitle());
        return;
    }
    // Only what LstHold can hold: a time outside its limits comes back moved into them.
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().LstHold;
    const dali::HoldValue v = dali::holdValueInRange(*seconds, b.min, b.max);
    holdTimeText = v.clamped ? dali::holdTimeTextOf(v.seconds) : t;
    holdTimeSeconds = v.seconds;
    if (v.clamped) {
        showMessage(dali::holdTimeRangeMessage(b.min, b.max, languageIndex), QStringLiteral("Info"));
        const QSignalBlocker blk(daliPanel->Edit1);
        daliPanel->Edit1->setText(holdTimeText);
    }
    ChartPhaseControl();
    RepaintGraphs();
}

void TForm1::holdTimeReadyToStore()
{
    // Beyond its range and typed without Enter: moved into it with the message, as Enter does,
    // so that the edit shows what is stored.
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().LstHold;
    if (activeProfile().phaseControlEnable != 1)
        return;
    if (const auto seconds = dali::holdTimeSecondsOf(daliPanel->Edit1->text());
        seconds && dali::holdValueInRange(*seconds, b.min, b.max).clamped)
        confirmHoldTime();
}

void TForm1::UpDown2Changing(bool& allow)
{
    allow = true;
    confirmHoldTime();
    // The short-time message ends the step's handling before the Save button shows.
    if (dali::holdTimeSecondsOf(daliPanel->Edit1->text()))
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
        pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
        RepaintGraphs();
    }
    OK->setVisible(true);
}

void TForm1::pwEditKeyPress(QChar& key)
{
    if (key.unicode() != 13)
        return;
    // A PIN that is not one is refused as typed: putting a fixed password in its place would lock
    // drivers with a code the user never chose.
    switch (dali::checkPin(WorkingState::instance().choices().pwText)) {
    case dali::PinCheck::NotANumber:
        showMessage(tr2(wrongNumberFormatT), QStringLiteral("Error"));
        OK->setVisible(true);
        return;
    case dali::PinCheck::OutOfRange:
        showMessage(tr2(outOfRangeT), QStringLiteral("Error"));
        OK->setVisible(true);
        return;
    case dali::PinCheck::Ok:
        lockPasswordText = WorkingState::instance().choices().pwText;
        break;
    }
    DeriveLockCode();
    if (lockCode == storedLockCode) {
        setBase(pwNewEdit, palette().color(QPalette::Base));
        pwNewEdit->setEnabled(true);
        setPinText(pwNewEdit, {});
        pwNewEdit->setPlaceholderText(QStringLiteral("Insert New password"));
    } else {
        // The hint, not the text: a text here would be taken for a new password.
        setBase(pwNewEdit, kSilver);
        pwNewEdit->setEnabled(false);
        setPinText(pwNewEdit, {});
        pwNewEdit->setPlaceholderText(QStringLiteral("Insert New password"));
        showMessage(QStringLiteral("Wrong password! Please insert correct password!"), applicationTitle());
    }
    OK->setVisible(true);
}

void TForm1::ConfigurationLockEditEnter()
{
    if (activeSetting == 0)
        return;
    if (!beginGroupOpen(ConfigurationLockEdit, {ConfigurationLockPanel}))
        return;
    fill(ConfigurationLockPanel, GraphPanel->palette().color(QPalette::Window));
    ConfigurationLockPanel->raise();
    if (lockCode.isEmpty() && !storedLockCode.isEmpty()) {
        setBase(pwNewEdit, kSilver);
        pwNewEdit->setEnabled(false);
        setPinText(pwNewEdit, {});
        pwNewEdit->setPlaceholderText(QStringLiteral("Insert New password"));
    }
    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(configProfileIndex, 0, 2)];
    const dali::LockPanelPlan plan =
        dali::planLockPanel(lockCommitCount, lockSetValue, P.pwLockSet.defaultValue, restrictedFunctionCount);
    lockSetValue = plan.lockSetValue;
    restrictedFunctionMask = plan.mask;
    if (!plan.passwordOpen) {
        setBase(pwEdit, kSilver);
        pwEdit->setEnabled(false);
        setPinText(pwEdit, {});
        pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
    } else {
        setBase(pwEdit, palette().color(QPalette::Base));
        pwEdit->setEnabled(true);
        if (!lockPasswordText.isEmpty())
            setPinText(pwEdit, lockPasswordText);
        pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
    }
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
