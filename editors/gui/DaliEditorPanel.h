// The Control Phase and configuration lock panels: their controls, and the DALI groups' part of
// showing a profile, storing the controls into it and comparing them with it.
#pragma once

#include "app/profilepanel.h"

#include <array>

class TForm1;
class TRadioGroup;
class TUpDown;
class TChartBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

class DaliEditorPanel : public ProfilePanel {
public:
    // Builds the controls on the form's PowerPhasing_Panel and ConfigurationLockPanel; the handlers
    // they call are the form's.
    explicit DaliEditorPanel(TForm1& form);
    void show(int profile) override;
    void store(int profile) override;
    bool differs(int profile) const override;

    // Control Phase panel.
    TRadioGroup* PPRadioGroup = nullptr;
    TRadioGroup* signalRadioGroup = nullptr;
    QGroupBox* controlPhaseGroupBox = nullptr;
    QLineEdit* controlPhaseEdit1 = nullptr;
    TUpDown* UpDown2 = nullptr;
    QGroupBox* controlPhaseTimeGroupBox = nullptr;
    QLineEdit* Edit1 = nullptr;
    QWidget* controlPhasingPanel = nullptr;
    QWidget* controlPhaseSignalPanel = nullptr;
    TChartBox* chartCPPaintBox = nullptr;
    QWidget* cpPaintBox = nullptr;
    TChartBox* signalChartPaintBox = nullptr;
    QWidget* signalPaintBox = nullptr;
    // Configuration lock panel: allowed and restricted buttons of the seven functions, in row order.
    std::array<QRadioButton*, 7> lockAllowedButton{};
    std::array<QRadioButton*, 7> lockRestrictedButton{};
    QGroupBox* configurationSetGroupBox = nullptr;
    QGroupBox* configurationPINGroupBox = nullptr;
    QGroupBox* GroupBox2 = nullptr;

private:
    void buildControlPhasePanel();
    void buildLockPanel();
    TForm1& f_;
};
