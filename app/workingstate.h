// The program's working state, without widgets: the settings profiles, the main window's shared
// members, the programming choices the windows show as check boxes, the current tag image lines
// and the chosen programming device. The windows show it and write the user's choices into it;
// the tag image and the device windows read it from here, never from a window's controls.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"
#include "editors/dali_pages.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>

// Check boxes of the luminaire-data tab: ticked means the field is programmed.
struct Dali251Boxes {
    bool contFmtID = false;  // cbxContFmtID
    bool cfidStd = false;    // cbxCFIDstd ("Std."): the fields from the year on
    bool gtin = false;       // cbxGTIN
    bool lumID = false;      // cbxLumID
    // The fields of the same names, from the year on.
    bool mfgYear = false, mfgWeek = false;
    bool lumNomPow = false, lumMinPow = false, lumMinVolt = false, lumMaxVolt = false, lumLightOut = false;
    bool cri = false, cct = false, ldt = false, lumColor = false, lumIdent = false;
    bool operator==(const Dali251Boxes&) const = default;
};

// Check boxes of the light-source and control-gear tabs.
struct Dali253Boxes {
    bool ratUseLifetime = false;  // cbxLSRatUseLifetime
    bool refTemp = false;         // cbxCGIntCGRefTemp
    bool ratUseStarts = false;    // cbxLSRatUseLSStarts
    bool startCntRst = false;     // cbxLSStartCntRst
    bool onTimeRst = false;       // cbxLSOnTimeRst
    bool operator==(const Dali253Boxes&) const = default;
};

// What is programmed besides the profile's values: choices the user makes in the main window.
struct ProgrammingChoices {
    bool dcLevelActive = false;  // DC_level_active
    int32_t radSNIndex = 0;      // radSN: 1 = "S/N + 1"
    bool dstChecked = false;     // DSTCheckBox ("Astro Based")
    QString pwText;              // pwEdit's text (its hint never counts)
    QString pwNewText;           // pwNewEdit's text
    Dali251Boxes dali251;
    Dali253Boxes dali253;
    bool operator==(const ProgrammingChoices&) const = default;
};

// The main window's group editors as a loaded profile sets them.
struct GroupEditorState {
    bool currentEdit = false;
    bool midnightEdit = false;  // DALIEdit, the Midnight group's edit
    bool cloEdit = false;
    bool dcLevelEdit = false;
    bool ntcEdit = false;
    bool controlPhaseEdit = false;
    dali::Pages daliPages;      // PMDEdit and the DALI pages
    bool operator==(const GroupEditorState&) const = default;
};
// What the device windows and the driver selection ask of the main window, besides the state.
class WorkingStateHost {
public:
    virtual ~WorkingStateHost() = default;
    // Shows the main window's tool bar (after a device window left the welcome panel).
    virtual void showToolBar() = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // Where the main window stands (frame position, client size), to centre a window on it.
    virtual QRect mainWindowGeometry() const = 0;
    // The main window's client area while it is shown; else empty.
    virtual QRect shownClientArea() const = 0;
    virtual void repaintGraphs() = 0;
    // Shows profile `profile` (0-based) in the main window's controls.
    virtual void showProfile(int profile) = 0;
    // Stops the programming stick window's polling of the gateway (a FEIG reader was chosen).
    virtual void stopStickPolling() = 0;
    // The FEIG reader selection: modal from the device selection, modeless when the reader of the
    // profile is not found.
    virtual void showReaderSelection(bool modal) = 0;
    // Identify mode: selects the model row of the driver selection; false when there is none.
    virtual bool selectDriverByIdentity(const QString& gtin, const QString& fw, const QString& hw) = 0;
    // Whether settings rows are written.
    virtual bool settingsLogOn() const = 0;
    // Profiles on whose behalf a programmed driver is logged.
    virtual QList<int> driverLogProfiles(int deviceKind, const QString& id) const = 0;

    // The driver selection's requests.
    // The main window shows profile 1 again at its repaint timer's next tick.
    virtual void startRepaintTimer() = 0;
    // Puts a path first into the recent-files list; an empty path is ignored.
    virtual void registerRecentFile(const QString& path) = 0;
    // Also makes the first page of the DALI page control the active one.
    virtual void applyGroupEditors(const GroupEditorState& state) = 0;
    // Shows the file tool bar and hides the start panel (opening a recent model file).
    virtual void showWorkArea() = 0;
    virtual void setting1ToolButtonClick() = 0;
    // The main window's read command; in identify mode it selects the matching row of the selection.
    virtual void readButtonClick() = 0;
};

// How the active profile changed outside the editors: saved from the controls, loaded from a
// settings file, read back from a tag by a device window, or given the device in use (and the
// count-up texts) by a device window as it closes.
enum class ProfileChange { Committed, Loaded, ReadBack, DeviceWindowClosed };

// Made once by the program and passed to every window that shows or changes it; a test makes as
// many as it needs, each a program of its own.
class WorkingState : public QObject {
    Q_OBJECT
public:
    WorkingState() = default;
    WorkingState(const WorkingState&) = delete;
    WorkingState& operator=(const WorkingState&) = delete;

    // The three profiles (settingsVariablesField).
    ProfileSet& profiles() { return profiles_; }
    // Element activeSetting - 1 of the profiles.
    STRUCT_XML_FILE_VARIABLES& activeProfile();
    // The main window's shared members.
    MainState& shared() { return shared_; }
    const MainState& shared() const { return shared_; }
    WorkingStateHost* host() const { return host_; }
    void setHost(WorkingStateHost* h) { host_ = h; }

    const ProgrammingChoices& choices() const { return choices_; }
    void setChoices(const ProgrammingChoices& c);
    // The lines of the tag image last made from the active profile.
    const QStringList& tagImageLines() const { return tagImageLines_; }
    void setTagImageLines(const QStringList& lines);
    // The FEIG reader the user confirmed, as its id text ("0x" and eight hex digits).
    const QString& feigReaderId() const { return feigReaderId_; }
    void setFeigReaderId(const QString& id);
    // The same text for the reader dialog's selectedFeigReaderId, which forwards to it.
    QString& feigReaderIdText() { return feigReaderId_; }
    // Tells the windows that the active profile changed; the main window shows it again after a
    // device window read it back or wrote the device in use into it.
    void profileChange(ProfileChange how) { emit profileChanged(how); }

signals:
    void choicesChanged();
    void profileChanged(ProfileChange how);

private:
    ProfileSet profiles_;
    MainState shared_;
    WorkingStateHost* host_ = nullptr;
    ProgrammingChoices choices_;
    QStringList tagImageLines_;
    QString feigReaderId_;
};
