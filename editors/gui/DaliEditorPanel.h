// The DALI pages: their controls, and the DALI groups' part of
// showing a profile, storing the controls into it and comparing them with it.
#pragma once

#include "app/profilepanel.h"

#include <array>

class TForm1;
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

class DaliEditorPanel : public ProfilePanel {
public:
    // Builds the controls on the form's DALI page panels;
    // the handlers they call are the form's.
    explicit DaliEditorPanel(TForm1& form);
    void show(STRUCT_XML_FILE_VARIABLES& P) override;
    void store(STRUCT_XML_FILE_VARIABLES& P) override;
    bool differs(const STRUCT_XML_FILE_VARIABLES& P) const override;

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
    TForm1& f_;
};
