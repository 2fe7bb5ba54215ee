// A main window for the "Driver select" seam that records what it is asked to do.
#pragma once

#include "driverselect/driverselecthost.h"
#include "tests/support/programstate.h"

#include <QStringList>
#include <functional>
#include <optional>

class FakeHost : public DriverSelectHost {
public:
    MainState state;
    bool mainEnabled = true;
    int repaintTimerStarts = 0;
    QStringList recentFiles;
    std::optional<GroupEditorState> editors;
    int workAreaShown = 0;
    int setting1Clicks = 0;
    int readClicks = 0;
    int feigDialogs = 0;
    QStringList events;  // order of the calls
    std::function<void()> onFeigDialog;

    MainState& mainState() override { return state; }
    ProfileSet& profiles() override { return settingsVariablesField; }
    void setMainWindowEnabled(bool enabled) override
    {
        mainEnabled = enabled;
        events << (enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    void startRepaintTimer() override
    {
        ++repaintTimerStarts;
        events << QStringLiteral("repaint");
    }
    void registerRecentFile(const QString& path) override
    {
        recentFiles << path;
        events << QStringLiteral("recent");
    }
    void applyGroupEditors(const GroupEditorState& s) override
    {
        editors = s;
        events << QStringLiteral("editors");
    }
    void showWorkArea() override { ++workAreaShown; }
    void setting1ToolButtonClick() override { ++setting1Clicks; }
    void readButtonClick() override
    {
        ++readClicks;
        events << QStringLiteral("read");
    }
    void showFeigReaderDialog() override
    {
        ++feigDialogs;
        events << QStringLiteral("feig");
        if (onFeigDialog)
            onFeigDialog();
    }
};
