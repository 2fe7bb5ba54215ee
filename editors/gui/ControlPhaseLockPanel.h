// The Control Phase panel with its hold time and charts, and the configuration lock panel: their
// controls, handlers and charts, and their part of showing, storing and comparing a profile.
#pragma once

#include "app/profilepanel.h"
#include "editors/dali_controlphase.h"

#include <QString>
#include <array>

class PanelHost;
class WorkingState;
struct MainState;
class TChartBox;
class TGroupEdit;
class TRadioGroup;
class TUpDown;
class QChar;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

class ControlPhaseLockPanel : public ProfilePanel {
public:
    // A group row of the main window: the edit that opens the group and its check box.
    struct GroupRow {
        TGroupEdit* edit = nullptr;
        QCheckBox* box = nullptr;
    };
    // Builds the controls on phaseArea (PowerPhasing_Panel) and lockArea (ConfigurationLockPanel);
    // an opened panel takes the place and colour of graphArea.
    ControlPhaseLockPanel(WorkingState& state, PanelHost& host, QWidget* phaseArea, QWidget* lockArea,
                          const QWidget* graphArea, GroupRow phaseRow, GroupRow lockRow);
    void show(STRUCT_XML_FILE_VARIABLES& P) override;
    void store(STRUCT_XML_FILE_VARIABLES& P) override;
    bool differs(const STRUCT_XML_FILE_VARIABLES& P) const override;

    // Control Phase.
    void ControlPhaseEditEnter();
    void ControlPhaseCBClick();
    void PPRadioGroupClick();
    void signalRadioGroupClick();
    void UpDown2Changing(bool& allow);
    void Edit1KeyPress(QChar& key);
    void Edit1Change();
    void ChartPhaseControl();
    void ChartSignalPhaseControl();
    // Save's check of the hold time (false after a message, with the Control Phase panel open).
    bool controlPhaseReadyToStore();

    // Configuration lock.
    void ConfigurationLockEditEnter();
    void ConfigurationLockCheckBoxClick();
    void lockRadioButtonSelected(int row, bool restricted);
    void pwEditKeyPress(QChar& key);
    // Save's checks of the two PIN edits (false after a message), and the text of a refused Save.
    bool lockEntriesUsable();
    QString lockRefusalText() const;
    // After a Save the lock took: the change edit opens, keeping a new PIN just stored.
    void reopenNewPinEdit(const STRUCT_XML_FILE_VARIABLES& P);
    // The hint, not a text: a text in the change edit would be taken for a new password.
    void closeNewPinEdit();
    // Derives the shared lock code from the PIN text of the working state and the lock serial.
    void DeriveLockCode();
    // A PIN edit's text as the user's choice in the working state.
    void setPinText(QLineEdit* edit, const QString& text);
    // Displays the PIN texts the working state holds.
    void showPinTexts();

    // Control Phase hold time "hh:mm:ss" that the charts draw, and the same in seconds.
    QString holdTimeText;
    int holdTimeSeconds = 0;
    // Lock: the pending restriction value set on the panel, and the password entered last.
    int restrictedFunctionCount = 0;
    QString lockPasswordText;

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
    QLineEdit* pwEdit = nullptr;
    QLineEdit* pwNewEdit = nullptr;

private:
    void buildControlPhasePanel();
    void buildLockPanel();
    static void groupBoxClicked(const GroupRow& row, bool offered);
    bool confirmHoldTime();
    // One chart drawn into box over the frame of its paint box.
    void drawChart(TChartBox* box, const QWidget* frame, void (*chart)(const dali::ChartInputs&, dali::ChartOps&));
    // The PIN edits' hints name the PIN each asks for.
    void showLockHints();
    MainState& shared() const;
    WorkingState& state_;
    PanelHost& host_;
    QWidget* phaseArea_;
    QWidget* lockArea_;
    const QWidget* graphArea_;
    GroupRow phaseRow_;
    GroupRow lockRow_;
};
