// What the Tag Info window shows of the tag the stick last reported, and the copy into a profile.
#pragma once

#include "app/profile.h"
#include "stick/programmer.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

struct TagIdentView {
    QStringList rawRows;  // eight rows of four bytes, "AA BB CC DD "
    QString gtin, fw, hw, serial;
    int rwAdr = 0, rwSize = 0, roAdr = 0, roSize = 0;
};
TagIdentView identView(const uint8_t* ident32);

// Rows "0xAAAA  BB" of an area: the two CRC bytes and the data bytes, as far as the buffer holds them.
QStringList areaRows(int start, int size, const uint8_t* buffer, int bufferSize);

// The DALI curve value of a level byte: 0 .. 103 (only 255 gives 103).
int daliCurveValue(uint8_t n);

// Identity of the tag against the profile: exact, case-sensitive texts.
bool identMatches(const TagIdentView& v, const STRUCT_XML_FILE_VARIABLES& p);

// The "Adjusted parameters" lines. A value whose bytes lie outside the received area shows "N/A".
QStringList friendlyLines(const STRUCT_XML_FILE_VARIABLES& p, const TagIdentView& v, const uint8_t* rw, int rwBufferSize,
                          const uint8_t* ro, int roBufferSize);

extern const QString tagNotCompleteT[2];  // %1 the parts that failed
extern const QString tagChangedT[2];
// Why the tag shown (when its sequence number was `shownSequence`) must not be copied into a profile:
// a part that did not arrive whole with a good CRC, or a newer tag in the buffers. "" when it may.
QString tagCopyRefusal(const ReceivedTagStatus& now, uint32_t shownSequence);

struct TagCopyResult {
    int conversionFailures = 0;        // parameters whose texts did not convert
    std::optional<bool> dcLevelActive;  // the DC level check box, when the group was decoded
};
// Decodes the images (512 and 256 bytes, CRC bytes first) into the profile's values for the groups
// its model offers, with the inverse of what the tag image writes.
TagCopyResult copyTagToProfile(STRUCT_XML_FILE_VARIABLES& p, const TagIdentView& v, const uint8_t* rwImage512,
                               const uint8_t* roImage256);
