// The main window's Control Phase and configuration lock handlers: the panel's own.
#include "app/gui/TForm1.h"

#include "editors/gui/ControlPhaseLockPanel.h"

// Builds the panel that holds the Control Phase and configuration lock logic, and passes the main
// window's handlers on to it. The panel works on the window's state and on widgets the window
// already has, so those must exist first. The handlers use cpLockPanel without a null test, so
// this build has to run before any of them is called.
void TForm1::buildControlPhaseLockPanel()
{
    cpLockPanel = new ControlPhaseLockPanel(state(), *this, PowerPhasing_Panel, ConfigurationLockPanel, GraphPanel,
                                            {ControlPhaseEdit, ControlPhaseCB},
                                            {ConfigurationLockEdit, ConfigurationLockCheckBox});
}

void TForm1::ControlPhaseEditEnter() { cpLockPanel->ControlPhaseEditEnter(); }
void TForm1::ControlPhaseCBClick() { cpLockPanel->ControlPhaseCBClick(); }
void TForm1::PPRadioGroupClick() { cpLockPanel->PPRadioGroupClick(); }
void TForm1::signalRadioGroupClick() { cpLockPanel->signalRadioGroupClick(); }
// allow refers to the caller's own variable and is handed on as it came, as is key in the key
// handlers.
void TForm1::UpDown2Changing(bool& allow) { cpLockPanel->UpDown2Changing(allow); }
void TForm1::Edit1KeyPress(QChar& key) { cpLockPanel->Edit1KeyPress(key); }
void TForm1::Edit1Change() { cpLockPanel->Edit1Change(); }
void TForm1::ChartPhaseControl() { cpLockPanel->ChartPhaseControl(); }
void TForm1::ChartSignalPhaseControl() { cpLockPanel->ChartSignalPhaseControl(); }
void TForm1::ConfigurationLockEditEnter() { cpLockPanel->ConfigurationLockEditEnter(); }
void TForm1::ConfigurationLockCheckBoxClick() { cpLockPanel->ConfigurationLockCheckBoxClick(); }
void TForm1::pwEditKeyPress(QChar& key) { cpLockPanel->pwEditKeyPress(key); }
