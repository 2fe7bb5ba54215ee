/*
 * Turns the raw ident bytes into fields, sorts a tag into a family and converts between bytes and
 * hex text. decodeIdent rejects nothing: it keeps the stored and the computed CRC side by side,
 * and crcOk compares them. The family follows from the GTIN being zero and the UID text.
 */
#include "feig/feigtag.h"

#include "tagimage/lockcode.h"

#include "platform/conversions.h"

int32_t verificationCnt = 0;

namespace feigmap {

bool IdentFields::gtinZero() const
{
    for (uint8_t b : gtin)
        if (b != 0)
            return false;
    return true;
}

uint64_t IdentFields::serialNumber() const
{
    uint64_t v = 0;
    for (uint8_t b : serial)
        v = (v << 8) | b;
    return v;
}

IdentFields decodeIdent(const uint8_t (&b)[kIdentSize])
{
    IdentFields f;
    f.storedCrc = uint16_t((b[0] << 8) | b[1]);
    // TagCRC16 gives the CRC with its bytes exchanged; undo that to compare with the stored order.
    const uint16_t swapped = Feig_Tag_Class::TagCRC16(b + 2, kIdentSize - 2, 0xFFFF);
    f.computedCrc = uint16_t((swapped >> 8) | (swapped << 8));
    // Low byte first, unlike the CRC above: b[2] = 0x20 and b[3] = 0x01 give 0x0120 = 288.
    f.rwAdr = b[2] | (b[3] << 8);
    f.rwSize = b[4] | (b[5] << 8);
    f.roAdr = b[6] | (b[7] << 8);
    f.roSize = b[8] | (b[9] << 8);
    std::copy(b + 10, b + 16, f.gtin);
    std::copy(b + 16, b + 18, f.fw);
    std::copy(b + 18, b + 26, f.serial);
    std::copy(b + 26, b + 28, f.hw);
    std::copy(b + 28, b + 31, f.dali);
    return f;
}

QString tagFamily(bool gtinAllZero, const QString& uidText)
{
    // Tested before the UID, so a zero GTIN gives ZUV even when characters 3-4 are 1D.
    if (gtinAllZero)
        return QStringLiteral("ZUV");
    if (uidText.mid(2, 2).compare(QLatin1String("1D"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Morvathel");
    return QStringLiteral("QD");
}

}  // namespace feigmap

Feig_Tag_Class::Feig_Tag_Class(int32_t handle, Feig_Dll_Class* dll) : readerHandle(handle), feigDll(dll)
{
    busy = false;
}

Feig_Tag_Class::~Feig_Tag_Class() = default;

uint16_t Feig_Tag_Class::TagCRC16(const uint8_t* bytes, uint16_t length, uint16_t initial)
{
    // A null pointer counts as length 0, whatever length was passed.
    return ::TagCRC16(initial, bytes, bytes ? length : 0);
}

int Feig_Tag_Class::FeigCopyStringToFieldAry(const QString& hex, uint8_t* bytes, int capacity)
{
    const int n = int(hex.size()) / 2;
    // Refused before the first write, so the buffer stays untouched. The halving above drops an
    // odd last character.
    if (n > capacity || (n > 0 && !bytes))
        return -1;
    const auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= '0' && u <= '9' ? u - '0' : u >= 'A' && u <= 'F' ? u - 'A' + 10 : u >= 'a' && u <= 'f' ? u - 'a' + 10 : -1;
    };
    for (int i = 0; i < n; ++i) {
        const int hi = digit(hex[i * 2]);
        const int lo = digit(hex[i * 2 + 1]);
        if (hi >= 0 && lo >= 0) {
            bytes[i] = uint8_t(hi << 4 | lo);
            continue;
        }
        // Anything but two plain digits takes the number parser's reading.
        bool ok = false;
        const uint v = hex.mid(i * 2, 2).toUInt(&ok, 16);
        // A bad pair neither stops the loop nor lowers the count: "1G2B" stores 00 2B and returns
        // 2.
        bytes[i] = ok ? uint8_t(v) : 0;
    }
    return n;
}

int Feig_Tag_Class::FeigCopyFieldAryToString(QString* out, const uint8_t* bytes, int n)
{
    if (!out)
        return -1;
    out->clear();
    out->reserve(std::max(0, n) * 2);
    // Null bytes leave the text empty and still return 0; only a null out gives -1.
    for (int i = 0; i < n && bytes; ++i) {
        out->append(QLatin1Char("0123456789ABCDEF"[bytes[i] >> 4]));
        out->append(QLatin1Char("0123456789ABCDEF"[bytes[i] & 0xF]));
    }
    return 0;
}

int Feig_Tag_Class::FeigCopyFieldAryToStringZUV(QString* out, const uint8_t* bytes, int n, const QString&, int start)
{
    // Null is kept null here, as adding start would hide it from the callee's check.
    return FeigCopyFieldAryToString(out, bytes ? bytes + start : nullptr, n);
}
