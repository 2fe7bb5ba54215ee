// Members of the main window that other windows and the core logic read and write. The working
// state holds them, so logic without widgets can take them by reference.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

class IniFile;
struct sqlite3;

struct NumberFormat {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
};

struct MainState {
    int32_t developMode = 0;
    int32_t programmingDeviceKind = -1;  // -1 none, 0 handheld via gateway, 1 FEIG reader
    bool identifyMode = false;
    IniFile* settingsIniFile = nullptr;
    int32_t settingsIniFileOpen = 0;
    sqlite3* sqliteDb = nullptr;
    NumberFormat formatSettings;
    int32_t configProfileIndex = 0;
    float resolutionSeconds = 0.0f;
    QString midnightTimeZone;
    QString midnightLongitude;
    QString midnightLatitude;
    QString midnightAstro;
    QString midnightTimeZoneHours;
    QString midnightTimeZoneMinutes;
    bool internetAvailable = false;
    std::array<uint8_t, 7> midnightSpeedCode{};
    std::array<int32_t, 7> midnightTimeMinutes{};
    int32_t timeZoneOffsetHours = 0;
    double timeZoneOffsetFraction = 0.0;
    int32_t dstOnMinutes = 0;
    int32_t dstOffMinutes = 0;
    int32_t dstOffsetMinutes = 0;
    int32_t midnightScheduleCase = 0;
    int32_t midnightScheduleLoaded = 0;
    int32_t lockCommitCount = 0;
    int32_t lockSetValue = 0;
    int32_t restrictedFunctionMask = 0;
    QString lockCode;
    QString storedLockCode;
    QString driverBrand;  // "ZUV", "Morvathel" or "QD"
    QByteArray lockSerial;
    std::array<uint8_t, 64> lockBuffer{};
    // Model file chosen for the driver-select window; empty means the default file.
    QString modelFilePath;
};
