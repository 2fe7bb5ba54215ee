// A main window for the "Driver select" seam that records what it is asked to do.
#pragma once

#include "driverselect/driverselecthost.h"
#include "tests/support/fakemainwindow.h"
#include "tests/support/programstate.h"

#include <QStringList>
#include <functional>
#include <optional>

// The host of the test program's state while it exists, with that state's shared members fresh.
class FakeHost : public testsupport::FakeMainWindow {
public:
    FakeHost()
    {
        // The state belongs to the whole test program and outlives this host, so whatever an
        // earlier test left in it is reset here. The assignment fills the existing object, so the
        // reference named state stays valid.
        ws.shared() = MainState{};
        ws.setHost(this);
    }
    // The state lives on after this object, so its pointer to the host must not stay behind.
    ~FakeHost() override { ws.setHost(nullptr); }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Has to stay above state, whose initialiser uses it: members are initialised in the order of
    // declaration.
    WorkingState& ws = testsupport::programState();
    MainState& state = ws.shared();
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
    void showReaderSelection(bool) override
    {
        ++feigDialogs;
        events << QStringLiteral("feig");
        // The callback comes last, so a test that looks in during the call finds the counter and
        // the event already recorded.
        if (onFeigDialog)
            onFeigDialog();
    }
};
