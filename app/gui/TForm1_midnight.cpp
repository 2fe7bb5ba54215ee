// The Midnight panel in the main window: built here, its handlers forwarded under their own names.
#include "app/gui/TForm1.h"

#include "editors/gui/MidnightEditorPanel.h"

// Builds the Midnight editor on MidnightPanel and DALIEdit and forwards the window's handlers to
// it. A raw pointer serves the calls while a separate owner keeps the object alive. The forwarders
// do not test the pointer, so the build must come before the first event.
void TForm1::buildMidnightControls()
{
    auto panel = std::make_unique<MidnightEditorPanel>(state(), *this, MidnightPanel, DALIEdit);
    // Read before the move below, because a moved-from unique_ptr is null and would leave
    // midnightPanel null as well.
    midnightPanel = panel.get();
    midnightPanelOwner = std::move(panel);
}

// In spite of its name this leads to the Midnight editor; the DALI pages are opened by
// PMDEditEnter.
void TForm1::DaliEditEnter() { midnightPanel->DaliEditEnter(); }
// sender says which edit was changed, so one handler can serve several edits.
void TForm1::levelEditChange(QLineEdit* sender) { midnightPanel->levelEditChange(sender); }
void TForm1::timeEditChange(QLineEdit* sender, bool backspaceHeld) { midnightPanel->timeEditChange(sender, backspaceHeld); }
void TForm1::scheduleRadioGroupClick() { midnightPanel->scheduleRadioGroupClick(); }
void TForm1::DSTCheckBoxClick() { midnightPanel->DSTCheckBoxClick(); }
void TForm1::timeZoneComboBoxChange() { midnightPanel->timeZoneComboBoxChange(); }
void TForm1::Dimming(int point) { midnightPanel->Dimming(point); }
void TForm1::StatusChecker(int index) { midnightPanel->StatusChecker(index); }
void TForm1::CheckFields(QLineEdit* time, QLineEdit* level, QLabel* speed) { midnightPanel->CheckFields(time, level, speed); }
void TForm1::Style(int point) { midnightPanel->Style(point); }
void TForm1::ChartRanges() { midnightPanel->ChartRanges(); }
void TForm1::LevelGraphRangesDraw() { midnightPanel->LevelGraphRangesDraw(); }
void TForm1::ActualNominalLevelLineDraw(int level) { midnightPanel->ActualNominalLevelLineDraw(level); }
// The whole set of pressed buttons is passed on, so deciding which of them counts is left to the
// panel.
void TForm1::GraphPaintLevelBoxMouseDown(Qt::MouseButtons buttons, int x, int y) { midnightPanel->GraphPaintLevelBoxMouseDown(buttons, x, y); }
void TForm1::GraphPaintLevelBoxMouseMove(Qt::MouseButtons buttons, int x, int y) { midnightPanel->GraphPaintLevelBoxMouseMove(buttons, x, y); }
void TForm1::UpdateGraphLevel(int x, int y, int min, int max) { midnightPanel->UpdateGraphLevel(x, y, min, max); }
void TForm1::UpdateLevelEditAndDaliStep(QLineEdit* edit, int level) { midnightPanel->UpdateLevelEditAndDaliStep(edit, level); }
void TForm1::resolutionRadioGroupClick() { midnightPanel->resolutionRadioGroupClick(); }
void TForm1::GraphSpeedBoxMouseDown(Qt::MouseButtons buttons, int x, int y) { midnightPanel->GraphSpeedBoxMouseDown(buttons, x, y); }
void TForm1::GraphSpeedBoxMouseMove(Qt::MouseButtons buttons, int x, int y) { midnightPanel->GraphSpeedBoxMouseMove(buttons, x, y); }
// Speeds and their limits are doubles, whereas the level version above works in whole numbers;
// passing a speed through that one would cut off its fraction.
void TForm1::UpdateGraphSpeed(int x, int y, double min, double max) { midnightPanel->UpdateGraphSpeed(x, y, min, max); }
void TForm1::UpdateSpeed(int index, double value) { midnightPanel->UpdateSpeed(index, value); }
void TForm1::SpeedGraphRangesDraw() { midnightPanel->SpeedGraphRangesDraw(); }
void TForm1::ActualNominalSpeedLineDraw(double value) { midnightPanel->ActualNominalSpeedLineDraw(value); }
