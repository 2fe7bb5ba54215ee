// TTagData: turns the bytes read back from a driver tag into parameter texts of a profile.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"
#include "app/workingstate.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

inline constexpr int kTagRwImageSize = 512;
inline constexpr int kTagRoImageSize = 256;

// Any image of a read-write area (512 bytes) or read-only area (256 bytes): byte k is the tag byte
// at the area start + k, bytes 0 and 1 the area's CRC.
template <class T>
concept TagRwImage = std::is_trivially_copyable_v<T> && sizeof(T) == kTagRwImageSize;
template <class T>
concept TagRoImage = std::is_trivially_copyable_v<T> && sizeof(T) == kTagRoImageSize;

// What a tag tells besides its values: which groups were programmed and the choices that made their
// bytes. A field whose bytes are all FF was not programmed.
struct TagChoices {
    // The chosen-group flags (`...Enable`) of the groups the model offers and the area shows.
    std::vector<std::pair<int32_t STRUCT_XML_FILE_VARIABLES::*, bool>> groups;
    std::optional<int32_t> midnightPoints;  // the number of Midnight points in use
    std::optional<bool> dstChecked;         // daylight-saving times programmed ("Astro Based")
    std::optional<bool> dcLevelActive;
    std::optional<Dali251Boxes> dali251;
    std::optional<Dali253Boxes> dali253;
};

// Results: 0 stored, 1 stored min, 2 stored max, -1 no value there (or size 0), -2 unusable size.
class TTagData {
public:
    TTagData(int rwAdr, int rwSize, int roAdr, int roSize);
    ~TTagData() = default;

    int rwAdr() const { return rwAdr_; }
    int rwSize() const { return rwSize_; }
    int roAdr() const { return roAdr_; }
    int roSize() const { return roSize_; }

    template <TagRwImage I> int WriteDataInt(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img, int bigEndian) const
    { return writeDataInt(b, rw(img), bigEndian); }
    template <TagRoImage I> int WriteDataIntRO(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img) const
    { return writeDataIntRO(b, ro(img)); }
    int WriteDataIntZUV(STRUCT_XML_VARIABLES_STRUCTURE* b, const QString& valueText, int unused = 0) const;
    template <TagRwImage I>
    int WriteDataIntMask(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img, int bigEndian, int applyStep, int keepAllOnes) const
    { return writeDataIntMask(b, rw(img), bigEndian, applyStep, keepAllOnes); }
    template <TagRoImage I> int WriteDataIntMaskRO(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img, int bigEndian) const
    { return writeDataIntMaskRO(b, ro(img), bigEndian); }
    template <TagRwImage I> int WriteDataFloat(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img, int bigEndian) const
    { return writeDataFloat(b, rw(img), bigEndian); }
    int WriteDataFloatZUV(STRUCT_XML_VARIABLES_STRUCTURE* b, const QString& valueText, int unused = 0) const;
    template <TagRoImage I> int WriteDataFloatMaskRO(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img, int bigEndian) const
    { return writeDataFloatMaskRO(b, ro(img), bigEndian); }
    template <TagRwImage I> int WriteDataDALI(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img) const
    { return writeDataDALI(b, rw(img)); }
    int WriteDataDALIZUV(STRUCT_XML_VARIABLES_STRUCTURE* b, const QString& valueText) const;
    template <TagRwImage I> int WriteDataStr(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img) const
    { return writeDataStr(b, rw(img)); }
    // Midnight point time, written as value / step + offset: read back as (byte - offset) * step.
    template <TagRwImage I> int WriteDataMidnightTime(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img) const
    { return writeDataMidnightTime(b, rw(img)); }
    template <TagRwImage I> int WriteDataToSet(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img) const
    { return writeDataToSet(b, rw(img)); }
    template <TagRwImage I> int ReadDataIntMask(STRUCT_XML_VARIABLES_STRUCTURE* b, const I* img, int bigEndian, int unused = 0) const
    { (void)unused; return readDataIntMask(b, rw(img), bigEndian); }
    template <TagRwImage I> int ReadDataInt(STRUCT_XML_VARIABLES_STRUCTURE*, const I*) const { return 0; }
    template <TagRwImage I> int ReadDataStr(STRUCT_XML_VARIABLES_STRUCTURE*, const I*) const { return 0; }
    template <TagRoImage I> int ConvertInt2HMS(QString*, const I*) const { return 0; }

    // Decodes every parameter of the groups that the profile's model offers, each with the inverse of
    // what the tag image writes for it. With zuvRegisters the current, CLO and DC level values are
    // left to the caller, who reads them from the driver's registers; the CLO test mode is decoded
    // only with cloTestMode (the family that has one). The DALI configuration goes with the DALI
    // memory-bank group. Returns the number of parameters whose texts (step, min, ...) did not
    // convert; the others are decoded regardless.
    template <TagRwImage R, TagRoImage O>
    int DecodeProfile(STRUCT_XML_FILE_VARIABLES& p, const R* rwImg, const O* roImg, bool zuvRegisters = false,
                      bool cloTestMode = false) const
    { return decodeProfile(p, rw(rwImg), ro(roImg), zuvRegisters, cloTestMode); }

    // The choices that programmed the area as it is: with them and the decoded values the tag image
    // gives the same bytes again. With zuvRegisters the groups read from registers are left out.
    template <TagRwImage R>
    TagChoices ReadChoices(const STRUCT_XML_FILE_VARIABLES& p, const R* rwImg, bool zuvRegisters = false) const
    { return readChoices(p, rw(rwImg), zuvRegisters); }

    // The same over plain byte buffers of 512 and 256 bytes.
    struct Area {
        const uint8_t* bytes;
        int start;
        int size;
        int imageSize;
    };
    Area rwArea(const uint8_t* image512) const { return {image512, rwAdr_, rwSize_, kTagRwImageSize}; }
    Area roArea(const uint8_t* image256) const { return {image256, roAdr_, roSize_, kTagRoImageSize}; }

    int writeDataInt(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a, int bigEndian) const;
    int writeDataIntRO(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a) const;
    int writeDataIntMask(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a, int bigEndian, int applyStep, int keepAllOnes) const;
    int writeDataIntMaskRO(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a, int bigEndian) const;
    int writeDataFloat(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a, int bigEndian) const;
    int writeDataFloatMaskRO(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a, int bigEndian) const;
    // Common start of the two masked read-only decoders: a result to return, or kReadOn with `raw`.
    static constexpr int kReadOn = 1000;
    int readMaskedRO(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a, int bigEndian, uint64_t& raw) const;
    int writeDataDALI(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a) const;
    int writeDataStr(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a) const;
    int writeDataMidnightTime(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a) const;
    int writeDataToSet(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a) const;
    int readDataIntMask(STRUCT_XML_VARIABLES_STRUCTURE* b, const Area& a, int bigEndian) const;
    int decodeProfile(STRUCT_XML_FILE_VARIABLES& p, const Area& rwA, const Area& roA, bool zuvRegisters,
                      bool cloTestMode = false) const;
    TagChoices readChoices(const STRUCT_XML_FILE_VARIABLES& p, const Area& rwA, bool zuvRegisters) const;

private:
    template <class I> Area rw(const I* img) const { return rwArea(reinterpret_cast<const uint8_t*>(img)); }
    template <class I> Area ro(const I* img) const { return roArea(reinterpret_cast<const uint8_t*>(img)); }

    int rwAdr_;
    int rwSize_;
    int roAdr_;
    int roSize_;
};

// The luminaire-data boxes a profile's values stand for where no tag tells them (a settings file holds
// no boxes), derived as the read-out derives them from the tag: a field with a value (not "N/A", not
// empty) is one to write. A counter reset is never derived: it wipes what a driver counted, so it
// stays a choice made for the drivers at hand. Nothing for a model without the memory banks.
TagChoices profileChoices(const STRUCT_XML_FILE_VARIABLES& p);

// Puts read choices into the profile's group flags, the programming choices and the schedule state.
void applyTagChoices(const TagChoices& t, STRUCT_XML_FILE_VARIABLES& p, ProgrammingChoices& c, MainState& s);

// Percent of a DALI log code (the inverse curve); 255 marks a code above the curve (not set).
int daliLevelOfCode(float code);
