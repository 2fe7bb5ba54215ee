// The main window: frame, welcome panel, group rows and the configuration panel.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"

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

class QNetworkAccessManager;

// A group of radio buttons with an item index, as the old radio group control had.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int itemIndex() const;
    void setItemIndex(int i);  // -1 clears the choice
    QList<QRadioButton*> buttons;
signals:
    void clicked();
};

// A read-only edit that names a function group and opens its panel on entry.
class TGroupEdit : public QLineEdit {
    Q_OBJECT
public:
    TGroupEdit(const QString& text, QWidget* parent);
    int tag = 0;
signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class TForm1 : public QMainWindow, public MainState {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Life cycle.
    void FormCreate();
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
    void CloseInterfacePanels();
    // Common steps of the group panel openers: the own group edit highlighted with Tag 1, the others
    // plain with Tag 0; GraphPanel and the given panels shown, the other parameter panels and the
    // summary hidden. The opener then draws its graph and calls endGroupOpen().
    // False (nothing done) while no profile is active.
    bool beginGroupOpen(TGroupEdit* own, std::initializer_list<QWidget*> panels);
    // Last step of every opener: SendButton disabled, the "Save" button shown.
    void endGroupOpen();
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
    // Builds the controls of the current, CLO, NTC and DC level panels.
    void buildMainEditorControls();
    QLineEdit* NomCurrentEdit = nullptr;
    QLabel* MaxCurrentLabel = nullptr;
    QLabel* MinCurrentLabel = nullptr;
    QCheckBox* CLO_EnableCheckBox = nullptr;
    QLineEdit* clo_LifeTimeEdit = nullptr;
    std::array<QLineEdit*, 6> clo_L_Edit{};         // clo_L1_Edit .. clo_L5_Edit at 1..5
    std::array<QLabel*, 6> clo_L_hour_Label{};      // clo_L1_hour_Label .. clo_L5_hour_Label at 1..5
    QCheckBox* clo_TestModeCheckBox = nullptr;
    QCheckBox* DC_level_active = nullptr;
    QLineEdit* DC_level_Edit = nullptr;
    QScrollBar* DC_ScrollBar = nullptr;
    // ---- end editors: main ----

    // ---- editors: Midnight schedule (editors/) ----
    // Builds the controls of the Midnight panel.
    void buildMidnightControls();
    // The Midnight rows of showing a profile, storing the controls into it and comparing them with it.
    void showMidnightProfile(int p);
    void storeMidnightProfile(int p);
    bool midnightControlsDiffer(int p) const;
    // Opener of the Midnight group (its edit DALIEdit reads "Midnight").
    void DaliEditEnter();
    std::array<QLineEdit*, 7> levelEdit{};  // levelEdit1 .. levelEdit6 at 1..6
    std::array<QLineEdit*, 7> timeEdit{};   // timeEdit1 .. timeEdit6 at 1..6
    std::array<QLabel*, 7> speedLabel{};    // speedLabel1 .. speedLabel6 at 1..6
    QCheckBox* DSTCheckBox = nullptr;
    // ---- end editors: Midnight ----

    // ---- editors: DALI, memory bank, Control Phase, configuration lock, fade times (editors/) ----
    // Builds the controls of the DALI, memory-bank, Control Phase and lock panels.
    void buildDaliControls();
    // The rows of these groups of showing a profile, storing the controls into it and comparing them.
    void showDaliProfile(int p);
    void storeDaliProfile(int p);
    bool daliControlsDiffer(int p) const;
    void ControlPhaseEditEnter();
    void PMDEditEnter();
    void ConfigurationLockEditEnter();
    QLineEdit* pwEdit = nullptr;
    QLineEdit* pwNewEdit = nullptr;
    TRadioGroup* radSN = nullptr;
    QCheckBox* cbxContFmtID = nullptr;
    QCheckBox* cbxGTIN = nullptr;
    QCheckBox* cbxLumID = nullptr;
    QCheckBox* cbxMfgYear = nullptr;
    QCheckBox* cbxMfgWeek = nullptr;
    QCheckBox* cbxLumNomPow = nullptr;
    QCheckBox* cbxLumMinPow = nullptr;
    QCheckBox* cbxLumMinVolt = nullptr;
    QCheckBox* cbxLumMaxVolt = nullptr;
    QCheckBox* cbxLumLightOut = nullptr;
    QCheckBox* cbxCRI = nullptr;
    QCheckBox* cbxCCT = nullptr;
    QCheckBox* cbxLDT = nullptr;
    QCheckBox* cbxLumColor = nullptr;
    QCheckBox* cbxLumIdent = nullptr;
    QCheckBox* cbxLSRatUseLifetime = nullptr;
    QCheckBox* cbxCGIntCGRefTemp = nullptr;
    QCheckBox* cbxLSRatUseLSStarts = nullptr;
    QCheckBox* cbxLSStartCntRst = nullptr;
    QCheckBox* cbxLSOnTimeRst = nullptr;
    // ---- end editors: DALI ----

    // ---- send, read and print (feig/) ----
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
    // What the calculations read: profile `profileIndex`, this window's members and the editor states.
    struct TagImageSnapshot tagImageSnapshot(int profileIndex) const;
    // Rebuilds ProgrammedDataMemo from the active profile; false when a group failed, and then the
    // lines must not be sent.
    bool GenerateProgrammingData();
    // Each appends its lines to ProgrammedDataMemo; 0, or 1 after a failure it reported.
    int ProgrammingDataCalculation_Current(int profile);
    int ProgrammingDataCalculation_CLO(int profile);
    int ProgrammingDataCalculation_DClevel(int profile);
    int ProgrammingDataCalculation_NTC(int profile);
    int ProgrammingDataCalculation_ControlPhasing(int profile);
    int ProgrammingDataCalculation_DaliSwitch(int profile);
    int ProgrammingDataCalculation_Dali251(int profile);
    int ProgrammingDataCalculation_Dali253(int profile);
    int ProgrammingDataCalculation_Dali(int profile);
    int ProgrammingDataCalculation_Midnight(int profile);
    int ProgrammingDataCalculation_pwLock(int profile);
    void CurrentDataPackageMemoFill(int current);
    // Rewrites SummaryMemo and takes the FEIG window's last tag serial into lockSerial.
    void WriteSummaryInformation();
    uint16_t TagCRC16(uint16_t init, const uint8_t* data, uint16_t length) const;
    // Derives lockCode from pwEdit's text and lockSerial (the store and both check paths use it).
    void DeriveLockCode();
    // Serial text of the last tag shown in the FEIG window.
    QString lastTagSerialText() const;
    // "Std." of the luminaire data: the fields from the year on are programmed only while ticked.
    QCheckBox* cbxCFIDstd = nullptr;
    void initTagImage();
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
    // Frees the open settings file, if any.
    void closeSettingsIniFile();
    // The per-user "settings" folder, where the file dialogs start.
    QString settingsFolder();
    // Shows the Midnight points' stored times and speeds in the time edits and speed labels.
    void showMidnightDisplayTexts();
    // Answers the file dialogs; a Qt implementation unless a test sets its own.
    std::shared_ptr<class SettingsFileDialogs> settingsFileDialogs;
    // Owns the object that settingsIniFile points to.
    std::shared_ptr<IniFile> settingsIniFileOwner;
    // Commands of other parts of the window that the settings file commands run; unset, they are skipped.
    std::function<int()> settingsPendingEditsHook;        // CompareInterfaceDataWithSettingsData
    std::function<void()> settingsDcLevelAdjustHook;      // DC_LevelAdjust(0)
    std::function<void(int)> settingsMidnightPointHook;   // Dimming(point), ChartRanges, RepaintGraphs
    std::function<void()> settingsMidnightStatusHook;     // StatusChecker(scheduleRadioGroup index)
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
    QCheckBox* ReportDatabaseCheckBox = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* Setting1CheckBox = nullptr;
    QCheckBox* Setting2CheckBox = nullptr;
    QCheckBox* Setting3CheckBox = nullptr;
    QCheckBox* SettingsDatabaseCheckBox = nullptr;
    QPushButton* ReportPanelShowDriversButton = nullptr;
    QPushButton* ReportPanelShowConfigsButton = nullptr;
    QPushButton* ReportPanelCloseButton = nullptr;
    // ---- end log reports ----

    // ---- driver selection (driverselect/) ----
    // ---- end driver selection ----

    // ---- FEIG (feig/) ----
    // Links the reader dialogs to this window (state, enabling, showing the profile); call once.
    void initFeig();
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
    bool shownOnce_ = false;
    bool closed_ = false;
    bool destroyed_ = false;
    bool probeFinished_ = false;
    QNetworkAccessManager* probeNet_ = nullptr;
};

extern TForm1* Form1;
