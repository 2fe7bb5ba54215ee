// The driver data set of the reader loop, built from the main window's tag image lines in two steps:
// the hand-over into the window's lists and fields, and the build of a tag object's data set from them.
#pragma once

#include "app/profile.h"
#include "feig/feigtag.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What the "Feig Tag Handling Window" shows and a developer may change before the data set is built.
struct FeigDataPackage {
    // The driver ident row: GTIN, FW, HW, serial, DALI version texts; empty when there is none.
    QStringList identRow;
    struct Row {
        int line = 0;     // index of the tag image line
        QString address;  // tag byte address, decimal
        QString data;     // byte value, decimal
    };
    QList<Row> rows;
    // Count-up fields: next luminaire serial number (decimal), its tag address (4 hex digits) and
    // size (2 hex digits); the same for the DALI short address.
    QString lumSerial, snAdr, snSize;
    QString daliAdr, daAdr, daSize;
    // The model's highest serial number and DALI address (the parameters' max texts).
    QString snMax, daMax;
    // Where the model puts the bytes of the register drivers' groups.
    ZuvLayout zuvLayout;
};

// The register layout of a profile's model: its addresses of the current, lifetime, curve and DC level.
ZuvLayout zuvLayoutOf(const STRUCT_XML_FILE_VARIABLES& profile);

enum class PackageResult {
    Taken,    // rows and count-up fields renewed
    NoLines,  // the tag image was empty: only the ident row changed
    BadLine,  // a six-character line that is not hex: rows emptied, the package is not ready
};

// Takes the profile's identity, the tag image lines and the count-up settings into the package.
PackageResult takeDataPackage(const STRUCT_XML_FILE_VARIABLES& profile, const QStringList& lines, FeigDataPackage& pkg,
                              int* badLine = nullptr);

enum class BuildResult {
    Built,
    NoIdent,          // ident row without five texts: the data set stays empty
    NoRows,           // ident set, no data pairs
    TooManyRows,      // more bytes than a data set holds: nothing built
    BadSerialNumber,  // the serial text is no whole number, or above the model's maximum: nothing built
    BadDaliAddress,   // the DALI address text is no whole number, or above its maximum: nothing built
};

// The count-up values of a package convert and lie within the model's maximum (serial number and
// DALI address counted up from tag to tag); otherwise the first that does not, as BadSerialNumber or
// BadDaliAddress.
BuildResult checkCountUpValues(const FeigDataPackage& pkg);

// The highest serial number and DALI address a package's model allows: the model's maximum where
// it gives one (a DALI short address never above 63), else the widest the fields take.
uint64_t serialMaximumOf(const FeigDataPackage& pkg);
int32_t daliAddressMaximumOf(const FeigDataPackage& pkg);
// A count-up value above the model's maximum: %1 the value, %2 the maximum.
extern const QString serialAboveMaximumT[2];
extern const QString daliAddressAboveMaximumT[2];
// What the operator is told when a package's count-up values are refused (BadSerialNumber or
// BadDaliAddress): no number, or above the model's maximum, with the value and the limit.
QString countUpRefusal(BuildResult r, const FeigDataPackage& pkg);

// Fills a new tag object's data set, count-up lists and counters from the package. Log lines go to `log`.
// Anything but Built leaves the object without a data set, so that no cycle can run on half of one.
BuildResult buildDriverData(const FeigDataPackage& pkg, Feig_Tag_Class& ft,
                            const std::function<void(const QString&, int)>& log);
