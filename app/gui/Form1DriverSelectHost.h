// The main window behind the "Driver select" window's seam.
#pragma once

#include "driverselect/driverselecthost.h"

#include <functional>

class Form1DriverSelectHost : public DriverSelectHost {
public:
    static Form1DriverSelectHost& instance();

    // Main-window commands that live with other parts of the main window; they are wired in
    // when those parts exist. Unset, the call does nothing.
    std::function<void(const QString&)> registerRecentFileHook;  // TForm1::RegisterCreateWriteFunction
    std::function<void()> readButtonHook;                        // TForm1::ReadButtonClick

    MainState& mainState() override;
    void setMainWindowEnabled(bool enabled) override;
    QRect mainWindowGeometry() const override;
    void startRepaintTimer() override;
    void registerRecentFile(const QString& path) override;
    void applyGroupEditors(const GroupEditorState& state) override;
    void showWorkArea() override;
    void setting1ToolButtonClick() override;
    void readButtonClick() override;
    void showFeigReaderDialog() override;
};
