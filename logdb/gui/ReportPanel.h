// The main window's report panel: the logging switches, the profile filter and the two report
// buttons. It owns its controls; the main window shows and hides it.
#pragma once

#include "app/profile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>

class ReportPanel : public QObject {
    Q_OBJECT
public:
    // Builds the controls on `area` (ProgrammedDriverReportPanel), hidden as the area is.
    explicit ReportPanel(QWidget* area);

    void ReportDatabaseCheckBoxClick();
    void ReportPanelCloseButtonClick();
    void ReportPanelShowDriversButtonClick();
    void ReportPanelShowConfigsButtonClick();
    // Whether settings rows are written (SettingsDatabaseCheckBox).
    bool settingsLogOn() const;
    // Profiles (0-based) on whose behalf a programmed driver is logged: while ReportDatabaseCheckBox is
    // ticked, each ticked SettingN box whose profile's device id equals the device's id exactly.
    // deviceKind as programmingDeviceKind: 1 compares feigHandHeldID, 0 enOceanHandHeldID.
    QList<int> driverLogProfiles(const ProfileSet& profiles, int deviceKind, const QString& id) const;

    QWidget* const area;
    QCheckBox* ReportDatabaseCheckBox = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* Setting1CheckBox = nullptr;
    QCheckBox* Setting2CheckBox = nullptr;
    QCheckBox* Setting3CheckBox = nullptr;
    QCheckBox* SettingsDatabaseCheckBox = nullptr;
    QPushButton* ReportPanelShowDriversButton = nullptr;
    QPushButton* ReportPanelShowConfigsButton = nullptr;
    QPushButton* ReportPanelCloseButton = nullptr;
};
