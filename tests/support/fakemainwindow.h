// A main window for the device windows that records what they ask of it.
#pragma once

#include "app/workingstate.h"

#include <QList>

namespace testsupport {

// Stands in for the main window behind WorkingStateHost: a recorded request raises a counter or
// appends its argument to a list in call order, and the test reads these afterwards. The other
// overrides do nothing or return empty or false results, so a driver lookup here finds no match.
// Only logSettings works the other way: the test sets it and settingsLogOn() reports it.
class FakeMainWindow : public WorkingStateHost {
public:
    int toolBarShown = 0, enabled = 0, disabled = 0, graphRepaints = 0, stickPollingStops = 0;
    QList<int> shownProfiles;
    QList<bool> readerSelections;  // modal or not
    bool logSettings = false;

    void showToolBar() override { ++toolBarShown; }
    // The conditional yields the counter itself, so the calls true, false, true leave enabled at 2
    // and disabled at 1.
    void setMainWindowEnabled(bool on) override { ++(on ? enabled : disabled); }
    QRect mainWindowGeometry() const override { return {}; }
    QRect shownClientArea() const override { return {}; }
    void repaintGraphs() override { ++graphRepaints; }
    void showProfile(int profile) override { shownProfiles.append(profile); }
    void stopStickPolling() override { ++stickPollingStops; }
    void showReaderSelection(bool modal) override { readerSelections.append(modal); }
    bool selectDriverByIdentity(const QString&, const QString&, const QString&) override { return false; }
    bool settingsLogOn() const override { return logSettings; }
    QList<int> driverLogProfiles(int, const QString&) const override { return {}; }
    void startRepaintTimer() override {}
    void registerRecentFile(const QString&) override {}
    void applyGroupEditors(const GroupEditorState&) override {}
    void showWorkArea() override {}
    void setting1ToolButtonClick() override {}
    void readButtonClick() override {}
};

}  // namespace testsupport
