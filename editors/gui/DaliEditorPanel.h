// The DALI pages: their controls, and the DALI groups' part of
// showing a profile, storing the controls into it and comparing them with it.
#pragma once

#include "app/profilepanel.h"
#include "editors/dali_pages.h"

#include <QObject>
#include <array>

class PanelHost;
class WorkingState;
struct ProgrammingChoices;
class TRadioGroup;
class TUpDown;
class TChartBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QWidget;

// Where the DALI pages sit in the frame.
struct DaliEditorAreas {
    QWidget* pagesPanel = nullptr;          // PMDPanel: the page control fills it
    QWidget* powerSupplyPanel = nullptr;    // DaliSwitchPanel
    QWidget* supplyCurrentsPanel = nullptr; // DaliSwitchExPanel
    QWidget* configurationPanel = nullptr;  // DaliParameterPanel
    QWidget* luminairePanel = nullptr;      // LumDataPanel
    QWidget* controlGearPanel = nullptr;    // DiagMaint2Panel
    QWidget* lightSourcePanel = nullptr;    // DiagMaintPanel
    QLineEdit* groupEdit = nullptr;         // PMDEdit, the group edit that opens the pages
};

class DaliEditorPanel : public QObject, public ProfilePanel {
public:
    // Builds the DALI pages on the areas.
    DaliEditorPanel(WorkingState& state, PanelHost& host, const DaliEditorAreas& areas);
    void show(STRUCT_XML_FILE_VARIABLES& P) override;
    void store(STRUCT_XML_FILE_VARIABLES& P) override;
    bool differs(const STRUCT_XML_FILE_VARIABLES& P) const override;

    // The pages, the group edit and the controls that depend on them, as the rules give them.
    void showPages(const dali::Pages& pages);

    // Memory bank (parts 251 to 253).
    void DeactivateDALI251();
    void ActivateDALI251();
    void btnSelNoneClick();
    void btnSelAllClick();
    // A click on a part 251 field box: the choice, and what ticking a field means for the others.
    void fieldBoxClicked(QCheckBox* box);
    // What a ticked field box shows: its edit enabled.
    void fieldBoxShown(QCheckBox* box);
    QList<QCheckBox*> fieldBoxes() const;
    void cbxCFIDstdClick();
    void cbxCFIDstdShown();
    void grpContFmtIDExit();
    void btnStartCntRstClick();
    void btnUbTimeRstClick();
    void ValueCheckErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& block);
    void ValueCheckMaskErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& block);
    void MfgWeekErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& week);
    void MfgYearErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& year);
    // The check of one memory-bank edit (the Exit and Enter handlers of the edits of parts 251 to 253).
    void memoryBankEditCheck(QLineEdit* edit, bool onEnter);
    // DALI configuration editors.
    void CalcGroups2Cbx();
    void CalcCbx2Groups();
    void cbxUseLastLightLvlClick();
    void cbxUseActLightLvlClick();
    void daliConfigEditCheck(QLineEdit* edit, bool onEnter);
    // Fade time rows.
    void sbrFadeTimeChange();
    void sbrExtFadeTimeChange();
    void fadeEditCheck(QLineEdit* edit);

    // The programming choices of the part 251 and 253 boxes and of "S/N + 1" are the working state's:
    // a click sets one, and the boxes only display them.
    void setChoice(QCheckBox* box, bool on);
    void setSerialCountUp(int index);  // radSN's item
    void showChoices();

    // Part 251 and 253 boxes: ticked means the field is programmed.
    TRadioGroup* radSN = nullptr;
    QCheckBox* cbxCFIDstd = nullptr;  // "Std.": the fields from the year on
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

    // DALI page control and its pages.
    QTabWidget* PMDPageControl = nullptr;
    QWidget* tabDALI250 = nullptr;
    QWidget* tabDALI = nullptr;
    QWidget* tabDALI251 = nullptr;
    QWidget* tabDALI253 = nullptr;
    QWidget* tabDALI252 = nullptr;
    // DALI power supply page.
    QComboBox* DaliSwitchComboBox = nullptr;
    QLineEdit* txtSub250GuarantI = nullptr;
    QLineEdit* txtSub250MaxI = nullptr;
    // Luminaire data page (part 251).
    QGroupBox* grpContFmtID = nullptr;
    QLineEdit* txtContFmtID = nullptr;
    QLineEdit* txtGTIN = nullptr;
    QLineEdit* txtLumID = nullptr;
    QLineEdit* txtMfgWeek = nullptr;
    QLineEdit* txtMfgYear = nullptr;
    QLineEdit* txtLumNomPow = nullptr;
    QLineEdit* txtLumMinPow = nullptr;
    QLineEdit* txtLumMinVolt = nullptr;
    QLineEdit* txtLumMaxVolt = nullptr;
    QLineEdit* txtLumLightOut = nullptr;
    QLineEdit* txtCRI = nullptr;
    QLineEdit* txtCCT = nullptr;
    QLineEdit* txtLDT = nullptr;
    QLineEdit* txtLumColor = nullptr;
    QLineEdit* txtLumIdent = nullptr;
    QPushButton* btnSelAll = nullptr;
    QPushButton* btnSelNone = nullptr;
    // Control gear and light source pages (parts 252 and 253).
    QLineEdit* txtCGIntCGRefTemp = nullptr;
    QLineEdit* txtLSRatUseLifetime = nullptr;
    QLineEdit* txtLSRatUseLSStarts = nullptr;
    QLineEdit* txtLSStartCntRst = nullptr;
    QLineEdit* txtLSOnTimeRst = nullptr;
    QPushButton* btnStartCntRst = nullptr;
    QPushButton* btnUbTimeRst = nullptr;
    QLineEdit* txtLSOpTimeH = nullptr;
    QLineEdit* txtLSOpTimeM = nullptr;
    QLineEdit* txtLSOpTimeS = nullptr;
    QLineEdit* txtLSStartCnt = nullptr;
    QLineEdit* txtLSOvFailCnt = nullptr;
    QLineEdit* txtLSThDeratCnt = nullptr;
    QLineEdit* txtLSThSdCnt = nullptr;
    QLineEdit* txtLSShortCircuitCnt = nullptr;
    QLineEdit* txtLSOpenCircuitCnt = nullptr;
    QLineEdit* txtLSActEnergy = nullptr;
    QLineEdit* txtCGOpTimeH = nullptr;
    QLineEdit* txtCGOpTimeM = nullptr;
    QLineEdit* txtCGOpTimeS = nullptr;
    QLineEdit* txtCGStartCnt = nullptr;
    QLineEdit* txtCGOvFailCnt = nullptr;
    QLineEdit* txtCGThDeratCnt = nullptr;
    QLineEdit* txtCGThSdCnt = nullptr;
    QLineEdit* txtCGMainsUvCnt = nullptr;
    QLineEdit* txtCGMainsOvCnt = nullptr;
    QLineEdit* txtCGPowLimCnt = nullptr;
    QLineEdit* txtCGAppEnergy = nullptr;
    QLineEdit* txtCGActEnergy = nullptr;
    // DALI configuration page.
    QLineEdit* txtDaAddress = nullptr;
    QLineEdit* txtDaGroups = nullptr;
    std::array<QCheckBox*, 17> cbxGroupsB{};  // cbxGroupsB1 .. cbxGroupsB16 at 1..16
    QLineEdit* txtDaMinLightLvl = nullptr;
    QLineEdit* txtDaMaxLightLvl = nullptr;
    QLineEdit* txtDaPowOnLvl = nullptr;
    QCheckBox* cbxUseLastLightLvl = nullptr;
    QLineEdit* txtDaSysFailLvl = nullptr;
    QCheckBox* cbxUseActLightLvl = nullptr;
    QLineEdit* txtDaFadeRate = nullptr;
    std::array<QLineEdit*, 16> txtDaScene{};  // txtDaScene0 .. txtDaScene15
    QCheckBox* cbxDaAdrCU = nullptr;
    QCheckBox* cbxActPowSupply = nullptr;
    QCheckBox* cbxDimCurve = nullptr;
    QLabel* lblDaFwVers = nullptr;
    QLineEdit* txtDaFadeTime = nullptr;
    QScrollBar* sbrFadeTime = nullptr;
    QLabel* lblFFTvalue = nullptr;
    QLabel* lblFTvalue = nullptr;
    QLineEdit* txtDaExtFadeTime = nullptr;
    QScrollBar* sbrExtFadeTime = nullptr;
    QLabel* lblDaExtFTBase = nullptr;
    QLabel* lblDaExtFTMult = nullptr;


private:
    void buildDaliPages();
    void setFadeRow(int position);
    void setExtFadeRow(int position);
    void daliOptionBoxChanged(QCheckBox* box, QLineEdit* edit, const STRUCT_XML_VARIABLES_STRUCTURE& block);
    STRUCT_XML_FILE_VARIABLES& activeProfile();
    WorkingState& state_;
    PanelHost& host_;
    DaliEditorAreas areas_;
};
