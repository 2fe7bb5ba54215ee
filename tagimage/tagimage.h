// Tag image: the bytes of a driver tag's read-write area that a settings profile fixes, kept as
// text lines "AAAADD" (address - 32, byte), and the per-group calculations that produce them.
#pragma once

#include "app/profile.h"
#include "app/workingstate.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

// Everything the image and the summary read: the profile, the main-window members and the
// programming choices of the working state. Filled by the main window; tests and benchmarks fill
// it directly.
struct TagImageSnapshot : ProgrammingChoices {
    STRUCT_XML_FILE_VARIABLES profile;
    int32_t activeSetting = 1;
    int32_t language = 0;  // 0 English, 1 German
    QString driverBrand;   // "ZUV", "Morvathel" or "QD"
    int32_t midnightScheduleCase = 0;
    QString midnightTimeZone;
    QString midnightLongitude;
    QString midnightLatitude;

    // The summary judges Midnight point 6 by the editor's row 6.
    QString levelEdit6;
    QString timeEdit6;
    QString speedLabel6;

    QString tagSerialText;  // serial of the last tag shown in the FEIG window
};

namespace tagimage {

// A value that does not fit its tag field; the group reports it like a conversion failure.
class FieldRangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "AAAA" of a line: the address minus 32 as 32-bit hex, at least four digits.
QString addressField(int64_t address);
QString tagLine(int64_t address, uint8_t byte);
// Byte of a DALI light level of 1..100 percent (logarithmic curve, rounded to nearest).
uint8_t daliLogCode(int percent);

// The groups. Each appends its lines and returns 0, or 1 after a failure it reported with the
// conversion message (the lines it had appended stay).
int calcCurrent(const TagImageSnapshot& s, QStringList& lines);
int calcClo(const TagImageSnapshot& s, QStringList& lines);
int calcDcLevel(const TagImageSnapshot& s, QStringList& lines);
int calcNtc(const TagImageSnapshot& s, QStringList& lines);  // no tag bytes
int calcControlPhasing(const TagImageSnapshot& s, QStringList& lines);
int calcDaliSwitch(const TagImageSnapshot& s, QStringList& lines);
int calcDali251(const TagImageSnapshot& s, QStringList& lines);
int calcDali253(const TagImageSnapshot& s, QStringList& lines);
int calcDali(const TagImageSnapshot& s, QStringList& lines);
int calcMidnight(const TagImageSnapshot& s, QStringList& lines);
int calcPwLock(const TagImageSnapshot& s, QStringList& lines);

struct GenerationResult {
    QStringList lines;
    int failedGroups = 0;
    bool ok() const { return failedGroups == 0; }
};

// The whole image: the chosen groups in their fixed order; a failing group does not stop the others.
GenerationResult generate(const TagImageSnapshot& s);

// The two lines of the current-only data package.
QStringList currentDataPackage(int current);

}  // namespace tagimage
