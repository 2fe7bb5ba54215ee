// What the "Driver select" window needs of the main window, behind one interface. The main window
// implements it; tests give their own.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"

#include <QRect>
#include <QString>

// The main window's group editors as a loaded profile sets them.
struct GroupEditorState {
    bool currentEdit = false;
    bool midnightEdit = false;  // DALIEdit, the Midnight group's edit
    bool cloEdit = false;
    bool dcLevelEdit = false;
    bool ntcEdit = false;
    bool controlPhaseEdit = false;
    bool pmdEdit = false;
    bool tabDali250 = false;         // enabled
    bool daliSwitchExPanel = false;  // visible
    bool tabDali251 = false;         // tab shown
    bool tabDali252 = false;         // tab shown
    QString pmdText;                 // "PMD" or "Active Power Supply"
    bool operator==(const GroupEditorState&) const = default;
};
// From the user-choice flags of the profile (a flag other than 0 counts as set).
GroupEditorState groupEditorStateFor(const STRUCT_XML_FILE_VARIABLES& p);

class DriverSelectHost {
public:
    virtual ~DriverSelectHost() = default;
    virtual MainState& mainState() = 0;
    // The profiles a model is loaded into.
    virtual ProfileSet& profiles() = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // The main window's client area while it is shown, to centre the window on it; else empty.
    virtual QRect shownClientArea() const { return {}; }
    // The main window shows profile 1 again at its repaint timer's next tick.
    virtual void startRepaintTimer() = 0;
    // Puts a path first into the recent-files list; never called with an empty path.
    virtual void registerRecentFile(const QString& path) = 0;
    // Also makes the first page of the DALI page control the active one.
    virtual void applyGroupEditors(const GroupEditorState& state) = 0;
    // Shows the file tool bar and hides the start panel (opening a recent model file).
    virtual void showWorkArea() = 0;
    virtual void setting1ToolButtonClick() = 0;
    // The main window's read command; in identify mode it selects the matching row of this window.
    virtual void readButtonClick() = 0;
    // The FEIG reader dialog, modal; its result is not used.
    virtual void showFeigReaderDialog() = 0;
};
