// The Midnight panel: schedule points, astro place and zone, dimming speed and output level bars,
// and the chart. Its controls live on the main window's MidnightPanel; the handlers stay the window's.
#pragma once

#include "app/profile.h"
#include "app/profilepanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

class QComboBox;
class TForm1;
class TRadioGroup;
class MidnightPaintBox;

class MidnightEditorPanel : public ProfilePanel {
public:
    // Builds the controls on area (the window's MidnightPanel) and connects them to form's handlers.
    MidnightEditorPanel(TForm1& form, QWidget* area);

    void show(STRUCT_XML_FILE_VARIABLES& P) override;
    void store(STRUCT_XML_FILE_VARIABLES& P) override;
    bool differs(const STRUCT_XML_FILE_VARIABLES& P) const override;
    // The stored times, speeds and summer-time values of P held as numbers for Save, nothing typed.
    void holdStoredValues(const STRUCT_XML_FILE_VARIABLES& P);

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
    TForm1& f_;
};
