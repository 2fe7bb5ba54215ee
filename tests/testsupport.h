// Small helpers shared by the tests.
#pragma once

#include "app/profile.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// Folder of the repository, for fixture files.
inline QString sourceDir() { return QStringLiteral(NFC_SOURCE_DIR); }
inline QString fixturePath(const QString& rel) { return sourceDir() + QStringLiteral("/tests/") + rel; }

// Chooses every function group the model offers.
inline void chooseEveryOfferedGroup(STRUCT_XML_FILE_VARIABLES& p)
{
    p.currentAdjustEnable = p.currentAdjustEnableGlobal;
    p.cloAdjustEnable = p.cloAdjustEnableGlobal;
    p.dclevelAdjustEnable = p.dclevelAdjustEnableGlobal;
    p.phaseControlEnable = p.phaseControlEnableGlobal;
    p.daliSwitchEnable = p.daliSwitchEnableGlobal;
    p.dali25xEnable = p.dali25xEnableGlobal;
    p.daliEnable = p.daliEnableGlobal;
    p.midnightAdjustEnable = p.midnightAdjustEnableGlobal;
}
