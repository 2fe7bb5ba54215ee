/*
 * Turns a profile and the text lines of a tag image into the data set of a tag object.
 * takeDataPackage writes them as decimal and hex texts into a FeigDataPackage, where they can
 * still be edited; buildDriverData later converts those texts back into numbers. The count-up
 * limits come from two small functions shared by the check, the refusal message and the build, so
 * that these agree. Nothing is remembered here between calls: all state travels in the package and
 * the tag object.
 */
#include "feig/feigdataset.h"

#include "app/constants.h"
#include "platform/conversions.h"

#include <cstring>

namespace {

// Tests each character first because toInt with base 16 would also accept a sign or a 0x prefix.
// An empty text passes the loop but is then refused by toInt.
bool isHexPair(const QString& s, int* value)
{
    bool ok = false;
    for (QChar c : s)
        if (c.unicode() > 0x7F || !isxdigit(c.toLatin1()))
            return false;
    *value = s.toInt(&ok, 16);
    return ok;
}

}  // namespace

PackageResult takeDataPackage(const STRUCT_XML_FILE_VARIABLES& p, const QStringList& lines, FeigDataPackage& pkg,
                              int* badLine)
{
    // Replaced before any return, so the new identity is in the package even after NoLines or
    // BadLine. The fifth text is empty but has to exist: buildDriverData insists on five.
    pkg.identRow = {p.editGTIN, p.editFW, p.editHW, p.editSerial, QString()};
    if (lines.isEmpty())
        return PackageResult::NoLines;
    // The old rows go now and the new ones collect in a local list, so a bad line leaves the
    // package with no rows at all.
    pkg.rows.clear();
    QList<FeigDataPackage::Row> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        // Lines of any other length are passed over. Rows keep the index of their source line, so
        // the indexes can have gaps.
        if (l.size() != 6)
            continue;
        int a = 0, d = 0;
        if (!isHexPair(l.left(4), &a) || !isHexPair(l.mid(4, 2), &d)) {
            // Half a data package must never be programmed.
            if (badLine)
                *badLine = i;
            return PackageResult::BadLine;
        }
        // "0010FF" becomes address 16 + 32 = 48 and data 255. The sum wraps at 16 bits: FFF0 is
        // 65520, and 65552 % 65536 gives 16.
        rows.append({i, QString::number((a + 32) % 65536), QString::number(d)});
    }
    pkg.rows = rows;
    // Fills or clears the four texts of one count-up group together. Address "300" and size "4"
    // become "012C" and "04"; a negative or unreadable number becomes zero.
    const auto group = [](bool on, const STRUCT_XML_VARIABLES_STRUCTURE& b, QString& value, QString& adr,
                          QString& size, QString& max) {
        if (!on) {
            value.clear();
            adr.clear();
            size.clear();
            max.clear();
            return;
        }
        value = b.defaultValue;
        adr = IntToHex(std::max(0, StrToIntDef(b.address, 0)), 4);
        size = IntToHex(std::max(0, StrToIntDef(b.size, 0)), 2);
        max = b.max;
    };
    group(p.dali251SNcount == 1, p.sub251LumSN, pkg.lumSerial, pkg.snAdr, pkg.snSize, pkg.snMax);
    group(p.daliAdrCount == 1, p.daAdress, pkg.daliAdr, pkg.daAdr, pkg.daSize, pkg.daMax);
    pkg.zuvLayout = zuvLayoutOf(p);
    return PackageResult::Taken;
}

ZuvLayout zuvLayoutOf(const STRUCT_XML_FILE_VARIABLES& p)
{
    // -1 stands for an address that is missing or not a number, because 0 is a valid address.
    // Hence the >= 0 tests below.
    const auto at = [](const STRUCT_XML_VARIABLES_STRUCTURE& b) { return StrToIntDef(b.address, -1); };
    const STRUCT_XML_VARIABLES_STRUCTURE* levels[5] = {&p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4};
    ZuvLayout l;
    l.current = at(p.current);
    l.lifeTime = at(p.lifeTime);
    // The size does not count towards "any": a lifetime size without an address is no layout.
    l.lifeTimeSize = std::max(0, StrToIntDef(p.lifeTime.size, 0));
    bool any = l.current >= 0 || l.lifeTime >= 0;
    for (int k = 0; k < 5; ++k) {
        l.level[k] = at(*levels[k]);
        any = any || l.level[k] >= 0;
    }
    l.dcLevel = at(p.dcLevel);
    // A profile without any of these addresses (no model loaded) keeps the common layout.
    return any || l.dcLevel >= 0 ? l : ZuvLayout{};
}

namespace {

// A group is on only while value, address and size all have text, so emptying one of them in the
// package switches the group off.
bool serialGroupOn(const FeigDataPackage& p) { return !p.lumSerial.isEmpty() && !p.snAdr.isEmpty() && !p.snSize.isEmpty(); }
bool addressGroupOn(const FeigDataPackage& p) { return !p.daliAdr.isEmpty() && !p.daAdr.isEmpty() && !p.daSize.isEmpty(); }

}  // namespace

const QString serialAboveMaximumT[2] = {
    QStringLiteral("The luminaire serial number %1 lies above the highest one of the model (%2). Please enter the "
                   "serial number of the next driver."),
    QStringLiteral("Die Leuchten-Seriennummer %1 liegt über der höchsten des Modells (%2). Bitte die Seriennummer "
                   "des nächsten Treibers eingeben."),
};
const QString daliAddressAboveMaximumT[2] = {
    QStringLiteral("The DALI address %1 lies above the highest address (%2). Please enter the address of the next "
                   "driver."),
    QStringLiteral("Die DALI-Adresse %1 liegt über der höchsten Adresse (%2). Bitte die Adresse des nächsten "
                   "Treibers eingeben."),
};

// An empty or unreadable maximum gives the same limit as the highest number: 2^64 - 2.
uint64_t serialMaximumOf(const FeigDataPackage& pkg)
{
    bool ok = false;
    const uint64_t max = pkg.snMax.trimmed().toULongLong(&ok, 10);
    // All ones is the field's "not set"; the count-up never reaches it.
    return ok ? std::min(max, ~uint64_t(0) - 1) : ~uint64_t(0) - 1;
}

// "20" gives 20 and "100" is cut to 63; an empty, unreadable or negative text gives 63.
int32_t daliAddressMaximumOf(const FeigDataPackage& pkg)
{
    bool ok = false;
    const int max = pkg.daMax.trimmed().toInt(&ok, 10);
    return ok && max >= 0 ? std::min(max, 63) : 63;
}

// A group that is off passes unchecked. The serial number comes first, so when both values are bad
// only BadSerialNumber is reported.
BuildResult checkCountUpValues(const FeigDataPackage& pkg)
{
    bool ok = true;
    if (serialGroupOn(pkg)) {
        const uint64_t serial = pkg.lumSerial.trimmed().toULongLong(&ok, 10);
        if (!ok || serial > serialMaximumOf(pkg))
            return BuildResult::BadSerialNumber;
    }
    if (addressGroupOn(pkg)) {
        const int address = pkg.daliAdr.trimmed().toInt(&ok, 10);
        if (!ok || address > daliAddressMaximumOf(pkg))
            return BuildResult::BadDaliAddress;
    }
    return BuildResult::Built;
}

// Converts the text again to tell the two causes apart: if it reads as a number, it was refused
// for being above the maximum; otherwise the number format is reported.
QString countUpRefusal(BuildResult r, const FeigDataPackage& pkg)
{
    bool ok = false;
    if (r == BuildResult::BadSerialNumber) {
        pkg.lumSerial.trimmed().toULongLong(&ok, 10);
        if (ok)
            return tr2(serialAboveMaximumT).arg(pkg.lumSerial.trimmed()).arg(serialMaximumOf(pkg));
    } else if (r == BuildResult::BadDaliAddress) {
        pkg.daliAdr.trimmed().toInt(&ok, 10);
        if (ok)
            return tr2(daliAddressAboveMaximumT).arg(pkg.daliAdr.trimmed()).arg(daliAddressMaximumOf(pkg));
    }
    return tr2(wrongNumberFormatT);
}

BuildResult buildDriverData(const FeigDataPackage& pkg, Feig_Tag_Class& ft,
                            const std::function<void(const QString&, int)>& log)
{
    const auto L = [&](const QString& t, int level) {
        if (log)
            log(t, level);
    };
    // Clears what an earlier build left in the object, so that each early return below starts from
    // an empty data set.
    std::memset(&ft.driverData, 0, sizeof ft.driverData);
    ft.serialCounter = 0;
    ft.daliAddressCounter = 0;
    ft.modDataSN.clear();
    ft.modDataAdr.clear();
    L(QStringLiteral("Class created! "), 1);
    L(QStringLiteral("Prepare DataSet ! "), 1);
    if (pkg.identRow.size() != 5) {
        L(QStringLiteral("No driver Ident available !"), 1);
        return BuildResult::NoIdent;
    }
    STRUCT_DRIVER_DATA_FIELD_STRUCTURE& d = ft.driverData;
    // Twelve hex digits fill six bytes. A text of another length is skipped without an error and
    // its field stays zero; firmware and hardware follow the same pattern with four digits and two
    // bytes.
    if (pkg.identRow[0].size() == 12) {
        Feig_Tag_Class::FeigCopyStringToFieldAry(pkg.identRow[0], d.drvGtin, 6);
        L(QStringLiteral("GTIN set to: ") + pkg.identRow[0], 1);
    }
    if (pkg.identRow[1].size() == 4) {
        Feig_Tag_Class::FeigCopyStringToFieldAry(pkg.identRow[1], d.drvFw, 2);
        L(QStringLiteral("FW set to: ") + pkg.identRow[1], 1);
    }
    if (pkg.identRow[2].size() == 4) {
        Feig_Tag_Class::FeigCopyStringToFieldAry(pkg.identRow[2], d.drvHw, 2);
        L(QStringLiteral("HW set to: ") + pkg.identRow[2], 1);
    }
    const int m = int(pkg.rows.size());
    if (m == 0) {
        L(QStringLiteral("No driver data available !"), 1);
        return BuildResult::NoRows;
    }
    if (m > STRUCT_DRIVER_DATA_FIELD_STRUCTURE::kPairs) {
        // A data set that leaves bytes out would program an incomplete driver.
        L(QStringLiteral("Too many data bytes: ") + QString::number(m) + QStringLiteral(", a data set holds ") +
              QString::number(STRUCT_DRIVER_DATA_FIELD_STRUCTURE::kPairs),
          0);
        // Takes the ident fields filled above away again, so the refused data set is empty
        // throughout.
        std::memset(&ft.driverData, 0, sizeof ft.driverData);
        return BuildResult::TooManyRows;
    }
    for (int i = 0; i < m; ++i) {
        const FeigDataPackage::Row& r = pkg.rows[i];
        int32_t a = 0;
        // The rows are texts a developer may have changed, so both numbers are converted and
        // range-checked again here.
        if (TryStrToInt(r.address, a) && a >= 0 && a <= 65535) {
            d.dataPairs[i].address = a;
            int32_t v = 0;
            const bool ok = TryStrToInt(r.data, v);
            if (ok && v >= 0 && v <= 255)
                d.dataPairs[i].data = v;
            else
                L(QStringLiteral("TAG data out of range!") + (ok ? QString::number(v) : r.data), 1);
        } else {
            L(QStringLiteral("TAG address out of range! ") + r.address, 1);
        }
    }
    d.dataPairCount = m;
    // A count-up value that does not convert would send every driver the same values.
    if (const BuildResult bad = checkCountUpValues(pkg); bad != BuildResult::Built) {
        // The message is made from the package, which still holds the refused value; only the
        // object's data set is wiped.
        L(countUpRefusal(bad, pkg), 0);
        std::memset(&ft.driverData, 0, sizeof ft.driverData);
        return bad;
    }
    ft.serialMaximum = serialMaximumOf(pkg);
    ft.daliAddressMaximum = daliAddressMaximumOf(pkg);
    // The conversions need no ok flag here because checkCountUpValues has already accepted the
    // same trimmed texts.
    if (serialGroupOn(pkg)) {
        ft.serialCounter = pkg.lumSerial.trimmed().toULongLong(nullptr, 10);
        // Address and size form one six-digit entry: "012C" and "08" give "012C08".
        ft.modDataSN.append(pkg.snAdr + pkg.snSize);
    }
    if (addressGroupOn(pkg)) {
        ft.daliAddressCounter = pkg.daliAdr.trimmed().toInt(nullptr, 10);
        ft.modDataAdr.append(pkg.daAdr + pkg.daSize);
    }
    ft.zuvLayout = pkg.zuvLayout;
    return BuildResult::Built;
}
