/*
 * Converts between Windows-1252 bytes and UTF-16 text. Both directions share one table for the
 * bytes 0x80 to 0x9F, the only range where byte and character code differ, so a byte decoded and
 * encoded again comes back unchanged.
 */
#include "cp1252.h"

namespace {
// 0x80..0x9F; 0 marks the five unassigned bytes, which map to the C1 control of the same value.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // U+20AC sits at index 0 and gives 0x80; U+0081 gives 0x81 because its slot is 0. U+0080 gives
    // -1, since U+20AC holds that slot.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i))
            return 0x80 + i;
    return -1;
}
}  // namespace

QString fromCp1252(const QByteArray& bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            r.append(QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(b)));
        else
            r.append(QChar(char16_t(b)));
    }
    return r;
}

// out needs room for size characters; no terminator is written.
QChar* decodeCp1252(const char* bytes, qsizetype size, QChar* out)
{
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(b));
    }
    return out + size;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray r;
    r.reserve(text.size());
    for (QChar c : text) {
        const int b = byteFor(c.unicode());
        r.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return r;
}

bool isCp1252(const QString& text)
{
    for (QChar c : text)
        if (byteFor(c.unicode()) < 0)
            return false;
    return true;
}
