// The Midnight panel: schedule points, astro place and zone, dimming speed and output level bars,
// and the chart, with their handlers. Its controls live on the main window's MidnightPanel.
#pragma once

#include "app/gui/controls.h"
#include "app/profile.h"
#include "app/profilepanel.h"
#include "app/workingstate.h"
#include "editors/gui/panelhost.h"
#include "editors/midnight_schedule.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

class QComboBox;
class MidnightPaintBox;

class MidnightEditorPanel : public ProfilePanel {
public:
    // Builds the controls on area (the window's MidnightPanel) and connects them to the handlers;
    // groupEdit is the group's row ("Midnight") that the opener highlights.
    MidnightEditorPanel(WorkingState& state, PanelHost& host, QWidget* area, TGroupEdit* groupEdit);

    void show(STRUCT_XML_FILE_VARIABLES& P) override;
    void store(STRUCT_XML_FILE_VARIABLES& P) override;
    bool differs(const STRUCT_XML_FILE_VARIABLES& P) const override;
    // The stored times, speeds and summer-time values of P held as numbers for Save, nothing typed.
    void holdStoredValues(const STRUCT_XML_FILE_VARIABLES& P);
    // The points' times and speeds of a loaded P in the time edits and speed labels.
    void showDisplayTexts(const STRUCT_XML_FILE_VARIABLES& P);
    // Save stores no place out of range and no schedule out of time order.
    bool readyToStore();
    // After a settings file is loaded: computes point 1..6 (a failure is reported, the next point
    // still runs) and opens the selected row.
    void computeLoadedPoint(int point);
    void openLoadedRow();

    // Opener of the Midnight group (its edit reads "Midnight").
    void DaliEditEnter();
    // Schedule editor.
    void levelEditChange(QLineEdit* sender);
    void timeEditChange(QLineEdit* sender, bool backspaceHeld);
    void scheduleRadioGroupClick();
    void DSTCheckBoxClick();
    void timeZoneComboBoxChange();
    // Computes point 1..6 from its row.
    void Dimming(int point);
    // Row index + 1 editable, the five others not.
    void StatusChecker(int index);
    void CheckFields(QLineEdit* time, QLineEdit* level, QLabel* speed);
    void Style(int point);
    // Chart and level graph.
    void ChartRanges();
    void LevelGraphRangesDraw();
    void ActualNominalLevelLineDraw(int level);
    void GraphPaintLevelBoxMouseDown(Qt::MouseButtons buttons, int x, int y);
    void GraphPaintLevelBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
    void UpdateGraphLevel(int x, int y, int min, int max);
    void UpdateLevelEditAndDaliStep(QLineEdit* edit, int level);
    // Dimming speed.
    void resolutionRadioGroupClick();
    void GraphSpeedBoxMouseDown(Qt::MouseButtons buttons, int x, int y);
    void GraphSpeedBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
    void UpdateGraphSpeed(int x, int y, double min, double max);
    void UpdateSpeed(int index, double value);
    void SpeedGraphRangesDraw();
    void ActualNominalSpeedLineDraw(double value);

    // Points whose time or speed the shown profile leaves unset (a read-out of an unused point);
    // Save keeps them unset until the point is edited.
    std::array<bool, 7> midnightTimeUnset{};
    std::array<bool, 7> midnightSpeedUnset{};
    std::array<bool, 3> midnightDstUnset{};  // on, off, offset
    // Points whose time was typed since it was last computed.
    std::array<bool, 7> midnightTimeTyped{};
    int midnightOpenRow = -1;  // the index StatusChecker opened last
    // Computed points for the chart.
    midnight::PointData midnightPoints;
    int32_t midnightSpeedSteps = 0;
    double midnightLastSpeed = 0.0;

    std::array<QLineEdit*, 7> levelEdit{};  // levelEdit1 .. levelEdit6 at 1..6
    std::array<QLineEdit*, 7> timeEdit{};   // timeEdit1 .. timeEdit6 at 1..6
    std::array<QLabel*, 7> speedLabel{};    // speedLabel1 .. speedLabel6 at 1..6
    QCheckBox* DSTCheckBox = nullptr;

    QGroupBox* DALIGroupBox = nullptr;
    TRadioGroup* scheduleRadioGroup = nullptr;
    QComboBox* timeZoneComboBox = nullptr;
    QLineEdit* latitudeEdit = nullptr;
    QLineEdit* longitudeEdit = nullptr;
    QLabel* latitudeLabel = nullptr;
    QLabel* longitudeLabel = nullptr;
    QLabel* Label38 = nullptr;
    QLabel* outputLabel = nullptr;
    QLabel* timeLabel = nullptr;
    QLabel* Label70 = nullptr;
    QLabel* perctangleLabel = nullptr;
    QLabel* timeFormatLabel = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* levelPanel = nullptr;
    QWidget* speedPanel = nullptr;
    QWidget* chartPanel = nullptr;
    MidnightPaintBox* chartPaintBox = nullptr;
    MidnightPaintBox* midnightPaintBox = nullptr;
    MidnightPaintBox* GraphRangeLevelPaintBox = nullptr;
    MidnightPaintBox* DALIGraphPaintBox = nullptr;
    MidnightPaintBox* GraphRangeSpeedPaintBox = nullptr;
    MidnightPaintBox* SpeedGraphPaintBox = nullptr;
    std::array<QLabel*, 7> chartImage{};  // chartImage1 .. chartImage6 at 1..6
    QLabel* levelImage = nullptr;
    QLabel* SpeedImage = nullptr;
    QLabel* maxLevelLabel = nullptr;
    QLabel* minLevelLabel = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label61 = nullptr;
    TRadioGroup* resolutionRadioGroup = nullptr;
    QLabel* maxSpeedLabel = nullptr;
    QLabel* minSpeedLabel = nullptr;
    QLabel* unitSpeedLabel = nullptr;
    QLabel* DimmingSpeedLabel = nullptr;

private:
    MainState& shared() const { return state_.shared(); }
    // The "Astro Based" choice into the state; the box shows it.
    void setAstro(bool on);

    WorkingState& state_;
    PanelHost& host_;
    QWidget* area_;
    TGroupEdit* groupEdit_;
};
