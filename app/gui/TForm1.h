// The main window: frame, welcome panel, group rows and the configuration panel.
#pragma once

#include "app/gui/controls.h"
#include "app/mainstate.h"
#include "app/profile.h"
#include "app/profilepanel.h"
#include "app/workingstate.h"
#include "app/gui/controls.h"
#include "editors/gui/panelhost.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

class TForm1 : public QMainWindow, public WorkingStateHost, public PanelHost {
    Q_OBJECT
public:
    // Whole: the window ready for use. FrameOnly: the frame and the welcome panel, for a quick start
    // that calls completeConstruction later.
    enum class Build { Whole, FrameOnly };
    explicit TForm1(WorkingState& state, QWidget* parent = nullptr, Build build = Build::Whole);
    ~TForm1() override;

    // The working state this window shows and edits; the program made it and passed it in.
    WorkingState& state() { return state_; }
    const WorkingState& state() const { return state_; }
    // The window's shared members, which the state holds.
    MainState& ms() { return state_.shared(); }
    const MainState& ms() const { return state_.shared(); }
    // Its profiles and the active one, under the names the window's methods use.
    ProfileSet& settingsVariablesField;
    STRUCT_XML_FILE_VARIABLES& activeProfile() { return state_.activeProfile(); }

    // Life cycle.
    void FormCreate();
    // Builds the work area and all behind it and loads the defaults into it; the constructor builds
    // only the frame and the welcome panel. Runs once, before any other window but the language
    // dialog and the splash is made.
    void completeConstruction();
    bool constructionIsComplete() const { return constructionComplete_; }
    bool hasBeenShown() const { return shownOnce_; }
    bool hasBeenPainted() const { return paintedOnce_; }
    void FormShow();
    void FormClose();
    void FormDestroy();
    // Runs FormClose unless the window has been closed already.
    void closeOnce();
    void RegistryReadSettings();
    void RegistryWriteSettings();
    void DevelopModeEnable();
    // Evaluates the command-line arguments (program name first).
    void takeCommandLine(const QStringList& args);
    QString Create_dir_in_Appdata(const QString& folder, const QString& subfolder);

    // Profiles.
    void LoadDefaultSettingsData();
    void DeleteProfile(int profile, const QString& t);
    void Setting1ToolButtonClick();
    void ReloadSettings();
    void RepaintGraphs();
    // The eight groups: the edit that opens each, the panel that shows it open, and its opener.
    struct GroupOpener {
        TGroupEdit* edit;
        QWidget* panel;
        void (TForm1::*open)();
    };
    std::array<GroupOpener, 8> groupOpeners() const;
    void CloseInterfacePanels();
    // Common steps of the group panel openers: the own group edit highlighted with Tag 1, the others
    // plain with Tag 0; the given panels shown (GraphPanel only when listed: RepaintGraphs finds the
    // open group by its visible panel), the other parameter panels and the summary hidden. The opener
    // then draws its graph and calls endGroupOpen().
    // False (nothing done) while no profile is active.
    bool beginGroupOpen(TGroupEdit* own, std::initializer_list<QWidget*> panels) override;
    // Last step of every opener: SendButton disabled, the "Save" button shown.
    void endGroupOpen() override;
    // Shows "Save" the moment the configuration panel holds an edit not stored.
    class PendingEditWatch* pendingEdits = nullptr;
    // The parameter panels that an opener may show or hide.
    QList<QWidget*> parameterPanels() const;

    // Frame buttons.
    void LanguageToolButtonClick();
    void imgLightingSolutionClick();
    void imgProgrammingDeviceClick();
    void AboutProductButtonClick();
    void AboutCompanyButtonClick();
    void LicenceButtonClick();
    void CheckUpdatesButtonClick();
    void SettingsToolButtonClick();
    void HelpToolButtonClick();
    void RepaintTimerTimer();
    void setLanguageImage(int index);
    // Texts that the window builds at run time (caption and the like).
    void applyRuntimeTexts();

    // Connectivity probe: runs in the background; internetAvailable is set once any answer came.
    void startConnectivityProbe();
    bool probeFinished() const { return probeFinished_; }

    // ---- frame controls ----
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* imgLightingSolution = nullptr;
    QLabel* imgProgrammingDevice = nullptr;
    QLabel* imgDriver = nullptr;
    QWidget* ToolBar1 = nullptr;
    QWidget* ToolBar2 = nullptr;
    QWidget* ToolBar3 = nullptr;
    QToolButton* LanguageToolButton = nullptr;
    QToolButton* SaveAsToolButton = nullptr;
    QToolButton* SaveToolButton = nullptr;
    QToolButton* NewFileToolButton = nullptr;
    QToolButton* LoadFileToolButton = nullptr;
    QToolButton* PrintToolButton = nullptr;
    QToolButton* SettingsToolButton = nullptr;
    QToolButton* HelpToolButton = nullptr;
    QToolButton* Setting1ToolButton = nullptr;
    int languageImageIndex = 0;

    // Welcome panel.
    QWidget* Panel5 = nullptr;
    QLabel* lblWelcome = nullptr;
    QLabel* lblInformation = nullptr;
    QPushButton* AboutProductButton = nullptr;
    QPushButton* AboutCompanyButton = nullptr;
    QPushButton* LicenceButton = nullptr;
    QPushButton* CheckUpdatesButton = nullptr;
    QWidget* Panel6 = nullptr;
    QLabel* lblLetsStart = nullptr;
    QPushButton* NewSettingsButton = nullptr;
    QPushButton* LoadFileButton = nullptr;
    QPushButton* RecentlyUsedButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::array<QAction*, 7> File{};  // File[1] .. File[6]

    // Work area.
    QWidget* Panel9 = nullptr;
    QWidget* VariablePanel = nullptr;
    QWidget* ConfigurationPanel = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label52 = nullptr;
    QLabel* EnOceanIDLabel = nullptr;
    QLabel* NfcFwVersion = nullptr;
    QLabel* Label46 = nullptr;
    QLabel* FamilyNameLabel = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* TypeLabel = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* RefNumLabel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* FwLabel = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* HwLabel = nullptr;
    QWidget* SeparatorPanel = nullptr;
    QLabel* Label7 = nullptr;
    TGroupEdit* CurrentEdit = nullptr;
    QCheckBox* CurrentCheckBox = nullptr;
    TGroupEdit* CLOEdit = nullptr;
    QCheckBox* CLOCheckBox = nullptr;
    TGroupEdit* DClevelEdit = nullptr;
    QCheckBox* DCLevelCheckBox = nullptr;
    TGroupEdit* NTCEdit = nullptr;
    QCheckBox* NTCCheckBox = nullptr;
    TGroupEdit* ControlPhaseEdit = nullptr;
    QCheckBox* ControlPhaseCB = nullptr;
    TGroupEdit* PMDEdit = nullptr;
    TGroupEdit* DALIEdit = nullptr;
    TGroupEdit* ConfigurationLockEdit = nullptr;
    QCheckBox* ConfigurationLockCheckBox = nullptr;
    QPushButton* SendButton = nullptr;
    QPushButton* ReportButton = nullptr;
    QPushButton* ReadButton = nullptr;
    std::array<TGroupEdit*, 8> groupEdits() const;

    // Configuration panel: panels and the editor controls that the core reads.
    QWidget* GraphPanel = nullptr;
    QWidget* CLO_Adjust_Panel = nullptr;
    QWidget* DC_levelPanel = nullptr;
    QWidget* NTCPanel = nullptr;
    QWidget* PowerPhasing_Panel = nullptr;
    QWidget* PMDPanel = nullptr;
    QWidget* MidnightPanel = nullptr;
    QWidget* ConfigurationLockPanel = nullptr;
    QWidget* CurrentTablePanel = nullptr;
    QWidget* CLO_adjust_panel_1 = nullptr;
    QWidget* CLO_adjust_panel_2 = nullptr;
    QWidget* NTC_adjust_Panel = nullptr;
    QWidget* DaliSwitchPanel = nullptr;
    QWidget* DaliSwitchExPanel = nullptr;
    QWidget* DiagMaintPanel = nullptr;
    QWidget* DiagMaint2Panel = nullptr;
    QWidget* LumDataPanel = nullptr;
    QWidget* DaliParameterPanel = nullptr;
    QWidget* SummaryPanel = nullptr;
    QWidget* ProgrammedDriverReportPanel = nullptr;
    QPlainTextEdit* SummaryMemo = nullptr;
    QPlainTextEdit* ProgrammedDataMemo = nullptr;
    QPlainTextEdit* DataPackageMemo = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* CloseInterfaceButton = nullptr;
    int closeInterfaceButtonTag = 0;


    QTimer* RepaintTimer = nullptr;

    // ---- editors: panels, profile to controls, current, CLO, NTC, DC level (editors/) ----
    // Builds the current, CLO, NTC and DC level panel (mainPanel) and connects the group openers.
    void buildMainEditorControls();
    // What carries the main editors' handlers; deleted first when the window goes.
    QObject* editorKeys = nullptr;
    // Profile p (0-based) into the controls: every panel of profilePanels shows its rows.
    void LoadSettingsDataToInterface(int p);
    // The controls into profile k (0-based); run only by the Save command.
    void LoadSettingsDataFromInterface(int k);
    // 1 while a compared control differs from the active profile (edits not yet saved), else 0.
    int CompareInterfaceDataWithSettingsData() const;
    // The parts of the configuration panel, in the order they are shown and stored; the pending-edit
    // check asks each of them.
    std::vector<std::unique_ptr<ProfilePanel>> profilePanels;
    void buildProfilePanels();
    // The identity labels of the three operations above.
    void showIdentityProfile(STRUCT_XML_FILE_VARIABLES& P);
    void storeIdentityProfile(STRUCT_XML_FILE_VARIABLES& P);
    bool identityControlsDiffer(const STRUCT_XML_FILE_VARIABLES& P) const;
    // "Save" and "Close config-panel"/"Back" of the configuration panel.
    void OKClick();
    void CloseInterfaceButtonClick();
    // Group openers, group boxes, editors and graphs of the current, CLO, NTC and DC level groups:
    // forwarders to mainPanel, whose header describes them.
    void CurrentEditEnter();
    void CLOEditEnter();
    void DClevelEditEnter();
    void NTCEditEnter();
    void CurrentCheckBoxClick();
    void CLOCheckBoxClick();
    void DCLevelCheckBoxClick();
    void NTCCheckBoxClick();
    void CLO_EnableCheckBoxClick();
    void NomCurrentEditExit();
    void NomCurrentEditKeyPress(QChar& key);
    void clo_LifeTimeEditExit();
    void clo_LifeTimeEditKeyPress(QChar& key);
    void clo_L_EditExit(int k);  // clo_L1_EditExit .. clo_L5_EditExit
    void clo_L_EditKeyPress(int k, QChar& key);
    void NTC_stop_editExit();
    void NTC_stop_editKeyPress(QChar& key);
    void NTC_start_degree_editExit();
    void NTC_stop_degree_editExit();
    void NTC_cut_degree_editExit();
    void NTC_start_degree_editKeyPress(QChar& key);
    void NTC_stop_degree_editKeyPress(QChar& key);
    void NTC_cut_degree_editKeyPress(QChar& key);
    void DC_level_EditExit();
    void DC_level_EditKeyPress(QChar& key);
    void DC_ScrollBarChange();
    void DC_level_activeClick();
    void DC_LevelAdjust(int p);  // profile p 0-based
    QString CLO_LxFloatToString(const QString& text, const QString& fallback);
    void CLO_LifeTimeMaxErrorMessageBox(int p);
    void CLO_LMinMaxErrorMessageBox(int k, int p);  // CLO_L1MinMaxErrorMessageBox .. CLO_L5MinMaxErrorMessageBox
    void CurrentGraphRangesDraw();
    void ActualNominalCurrentLineDraw(int current);
    void GraphPaintBoxMouseDown(int y, bool leftButton);
    void GraphPaintBoxMouseMove(int y, bool leftButton);
    void CLO_GraphRangesDrawFloat();
    void NTC_GraphRangesDraw();
    // The panel's controls are its own (editors/gui/MainEditorsPanel.h); profilePanels owns it.
    class MainEditorsPanel* mainPanel = nullptr;
    // Holds the panel from its building until buildProfilePanels takes it.
    std::unique_ptr<ProfilePanel> mainPanelOwner_;
    // ---- end editors: main ----

    // ---- editors: Midnight schedule (editors/) ----
    // Builds the Midnight panel, which owns its controls, handlers and graphs.
    void buildMidnightControls();
    // The Midnight panel; owned by profilePanels once buildProfilePanels has run.
    class MidnightEditorPanel* midnightPanel = nullptr;
    std::unique_ptr<ProfilePanel> midnightPanelOwner;
    // The panel's handlers under their own names (app/gui/TForm1_midnight.cpp).
    void DaliEditEnter();
    void levelEditChange(QLineEdit* sender);
    void timeEditChange(QLineEdit* sender, bool backspaceHeld);
    void scheduleRadioGroupClick();
    void DSTCheckBoxClick();
    void timeZoneComboBoxChange();
    void Dimming(int point);
    void StatusChecker(int index);
    void CheckFields(QLineEdit* time, QLineEdit* level, QLabel* speed);
    void Style(int point);
    void ChartRanges();
    void LevelGraphRangesDraw();
    void ActualNominalLevelLineDraw(int level);
    void GraphPaintLevelBoxMouseDown(Qt::MouseButtons buttons, int x, int y);
    void GraphPaintLevelBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
    void UpdateGraphLevel(int x, int y, int min, int max);
    void UpdateLevelEditAndDaliStep(QLineEdit* edit, int level);
    void resolutionRadioGroupClick();
    void GraphSpeedBoxMouseDown(Qt::MouseButtons buttons, int x, int y);
    void GraphSpeedBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
    void UpdateGraphSpeed(int x, int y, double min, double max);
    void UpdateSpeed(int index, double value);
    void SpeedGraphRangesDraw();
    void ActualNominalSpeedLineDraw(double value);
    // ---- end editors: Midnight ----

    // ---- editors: DALI, memory bank, fade times (editors/) ----
    // Builds the controls of the DALI and memory-bank panels.
    void buildDaliControls();
    // The DALI page controls and the groups' show, store and compare
    // (DaliEditorPanel.h); owned by profilePanels.
    class DaliEditorPanel* daliPanel = nullptr;
    void PMDEditEnter();

    // Memory-bank, DALI configuration and fade time editors: forwarders to daliPanel (app/gui/TForm1_dali.cpp).
    void DeactivateDALI251();
    void ActivateDALI251();
    void btnSelNoneClick();
    void btnSelAllClick();
    void cbxCFIDstdClick();
    void grpContFmtIDExit();
    void btnStartCntRstClick();
    void btnUbTimeRstClick();
    void ValueCheckErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& block);
    void ValueCheckMaskErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& block);
    void MfgWeekErrorMessageBox(int profile);
    void MfgYearErrorMessageBox(int profile);
    void CalcGroups2Cbx();
    void CalcCbx2Groups();
    void cbxUseLastLightLvlClick();
    void cbxUseActLightLvlClick();
    void sbrFadeTimeChange();
    void sbrExtFadeTimeChange();
    // The own Enabled of a control, whatever its parents' state.
    static bool ownEnabled(const QWidget* w);
    // ---- end editors: DALI ----

    // ---- editors: Control Phase and configuration lock (editors/) ----
    // The Control Phase and lock panels' controls, handlers and charts (ControlPhaseLockPanel.h);
    // owned by profilePanels.
    class ControlPhaseLockPanel* cpLockPanel = nullptr;
    void buildControlPhaseLockPanel();
    void ControlPhaseEditEnter();
    void ControlPhaseCBClick();
    void PPRadioGroupClick();
    void signalRadioGroupClick();
    void UpDown2Changing(bool& allow);
    void Edit1KeyPress(QChar& key);
    void Edit1Change();
    void ChartPhaseControl();
    void ChartSignalPhaseControl();
    void ConfigurationLockEditEnter();
    void ConfigurationLockCheckBoxClick();
    void pwEditKeyPress(QChar& key);
    // ---- end editors: Control Phase and configuration lock ----

    // ---- send, read and print (feig/) ----
    // Connects SendButton, ReadButton and PrintToolButton and the driver selection's read hook; once.
    void initCommands();
    // "send": checks, summary and tag image, hand-over and the FEIG window in write mode (modal).
    void SendButtonClick();
    // "read": the same checks without pending edits; the FEIG window in read mode (modal).
    void ReadButtonClick();
    // Print tool button: saves the parameter summary as a text file.
    void PrintToolButtonClick();
    void SaveTextFileDialog1Close();
    // The save dialog of the print command: initial folder in, chosen path out (empty: cancelled).
    // A Qt file dialog unless a test sets its own.
    std::function<QString(const QString& initialFolder)> SaveTextFileDialog1;
    bool commandsConnected = false;
    // ---- end send, read and print ----

    // ---- model-file update check (app/) ----
    // "new settings": the work area's tool bar, then the check. "New file": the check, which brings the
    // per-user copy of the model file up to date and then opens the driver selection.
    void NewSettingsButtonClick();
    void NewFileToolButtonClick();
    // HTTP access of the check; null uses the network. Tests set their own.
    class UpdateHttp* updateHttp = nullptr;
    bool updateCheckRunning = false;
    // ---- end model-file update check ----

    // ---- tag image (tagimage/) ----
    // What the calculations read: profile `profileIndex`, this window's members and the programming
    // choices of the working state.
    struct TagImageSnapshot tagImageSnapshot(int profileIndex) const;
    // The working state takes this window's shared members and this window as its host. The
    // programming choices are the state's: a click sets one, a shown profile puts its own, and the
    // boxes only display them.
    void bindWorkingState();
    void setChoice(QCheckBox* box, bool on);
    void setPinText(QLineEdit* edit, const QString& text);
    // Before the panels show profile p (0-based) and put its choices: the lock texts emptied, the
    // boxes the user ticks unticked unless p is shown again as it was.
    void startChoicesFor(int p);
    void showChoices();
    // Host of the device windows and the driver selection.
    void showToolBar() override
    {
        if (ToolBar3)
            ToolBar3->show();
    }
    void setMainWindowEnabled(bool enabled) override { setEnabled(enabled); }
    QRect mainWindowGeometry() const override { return QRect(pos(), size()); }
    void repaintGraphs() override { RepaintGraphs(); }
    void showProfile(int profile) override { LoadSettingsDataToInterface(profile); }
    void stopStickPolling() override;
    QRect shownClientArea() const override;
    void startRepaintTimer() override;
    void registerRecentFile(const QString& path) override;
    void applyGroupEditors(const GroupEditorState& state) override;
    void showWorkArea() override;
    void setting1ToolButtonClick() override { Setting1ToolButtonClick(); }
    void readButtonClick() override { ReadButtonClick(); }
    // Host of the editor panels.
    void showSaveButton() override { OK->setVisible(true); }
    void showCurrentDataPackage(int current) override { CurrentDataPackageMemoFill(current); }
    void adjustDcLevel(int p) override { DC_LevelAdjust(p); }
    void showReaderSelection(bool modal) override;
    bool selectDriverByIdentity(const QString& gtin, const QString& fw, const QString& hw) override;
    // Rebuilds ProgrammedDataMemo from the active profile; false when a group failed, and then the
    // lines must not be sent.
    bool GenerateProgrammingData();
    void CurrentDataPackageMemoFill(int current);
    // Rewrites SummaryMemo and takes the FEIG window's last tag serial into lockSerial.
    void WriteSummaryInformation();
    uint16_t TagCRC16(uint16_t init, const uint8_t* data, uint16_t length) const;
    // Derives lockCode from pwEdit's text and lockSerial (the store and both check paths use it).
    void DeriveLockCode();
    // Serial text of the last tag shown in the FEIG window.
    QString lastTagSerialText() const;
    // ---- end tag image ----

    // ---- settings file commands (settingsfile/) ----
    // Connects the file commands, the welcome panel's load and recent-files buttons and the menu.
    void initSettingsFile();
    void SaveAsToolButtonClick();
    void SaveToolButtonClick();
    void LoadFileToolButtonClick();
    void LoadFileButtonClick();
    // The recent-files entry of a settings file: 1 when no file exists at the path, else 0.
    int LoadModelDataFromSetRecentUsedFile(const QString& path);
    // Writer and reader over the open settings file; true when the file was saved / loaded.
    // Both report a failure in a box themselves.
    bool DownloadSettingsToIniFile(IniFile* ini);
    bool UploadSettingsFromIniFile(IniFile* ini);
    void RegisterCreateWriteFunction(const QString& path);
    void RegisterCreateReadFunction();
    void RecentlyUsedButtonClick();
    void FileClick(int item);  // File1Click .. File6Click
    // Makes `path` the settings file that Save writes to, in place of the open one.
    void openSettingsIniFile(const QString& path);
    // Frees the open settings file, if any.
    void closeSettingsIniFile();
    // The per-user "settings" folder, where the file dialogs start.
    QString settingsFolder();
    // Answers the file dialogs; a Qt implementation unless a test sets its own.
    std::shared_ptr<class SettingsFileDialogs> settingsFileDialogs;
    // Owns the object that settingsIniFile points to.
    std::shared_ptr<IniFile> settingsIniFileOwner;
    // ---- end settings file commands ----

    // ---- log reports (logdb/) ----
    // Builds the report panel's switches and buttons on ProgrammedDriverReportPanel and connects them
    // and ReportButton; runs once.
    void initLogReports();
    void ReportButtonClick();
    void ReportPanelCloseButtonClick();
    void ReportDatabaseCheckBoxClick();
    void ReportPanelShowDriversButtonClick();
    void ReportPanelShowConfigsButtonClick();
    // Whether settings rows are written (SettingsDatabaseCheckBox).
    bool settingsLogOn() const;
    // Profiles (0-based) on whose behalf a programmed driver is logged: while ReportDatabaseCheckBox is
    // ticked, each ticked SettingN box whose profile's device id equals the device's id exactly.
    // deviceKind as programmingDeviceKind: 1 compares feigHandHeldID, 0 enOceanHandHeldID.
    QList<int> driverLogProfiles(int deviceKind, const QString& id) const;
    // The panel's controls are its own (logdb/ReportPanel.h).
    class ReportPanel* reportPanel = nullptr;
    // ---- end log reports ----

    // ---- driver selection (driverselect/) ----
    // ---- end driver selection ----

    // ---- FEIG (feig/) ----
    // Links the reader dialogs to this window (state, enabling, showing the profile); call once.
    // ---- end FEIG ----

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildFrame();
    void buildWelcomePanel();
    void buildWorkArea();
    void buildConfigurationPanel();
    void openWebPage(const QString& settingKey, const QString& fallback);
    WorkingState& state_;
    bool shownOnce_ = false;
    bool constructionComplete_ = false;
    bool paintedOnce_ = false;
    bool cloTestModeShown_ = false;  // "showbox" on the command line
    bool toolPicturesSet_ = false;
    // The profile whose choices the state holds, as it was shown.
    std::optional<std::pair<int, STRUCT_XML_FILE_VARIABLES>> choicesProfile_;
    bool closed_ = false;
    bool destroyed_ = false;
    bool probeFinished_ = false;
    QNetworkAccessManager* probeNet_ = nullptr;
};

extern TForm1* Form1;
