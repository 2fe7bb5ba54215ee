// Programs tag image lines into a simulated tag memory and reads it back through TTagData.
#pragma once

#include "app/profile.h"
#include "tagimage/tagimage.h"
#include "tagimage/ttagdata.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace roundtrip {

using namespace tagimage;

// The tag as the FEIG path leaves it: every six-character line writes address + 32.
using TagMemory = std::map<int, uint8_t>;

inline TagMemory program(const QStringList& lines)
{
    TagMemory m;
    for (const QString& l : lines) {
        if (l.size() != 6)
            continue;
        m[l.left(4).toInt(nullptr, 16) + 32] = static_cast<uint8_t>(l.right(2).toInt(nullptr, 16));
    }
    return m;
}

template <size_t N>
std::array<uint8_t, N> window(const TagMemory& m, int start)
{
    std::array<uint8_t, N> img;
    img.fill(0xFF);
    for (size_t k = 0; k < N; ++k)
        if (auto it = m.find(start + static_cast<int>(k)); it != m.end())
            img[k] = it->second;
    return img;
}

inline int byteAt(const TagMemory& m, int address) { return m.at(address); }

inline int daliCode(const QString& v)
{
    const int p = v.toInt();
    return p == 0 ? 0 : p >= 101 ? 255 : daliLogCode(p);
}

inline STRUCT_XML_FILE_VARIABLES readBack(const TagImageSnapshot& s, const TagMemory& tag)
{
    STRUCT_XML_FILE_VARIABLES back = s.profile;
    for (int pos = 0; pos < kParameterCount; ++pos)
        back.param(pos).defaultValue = QStringLiteral("?");
    const auto ro = window<kTagRoImageSize>(tag, 512);
    const bool isZuv = s.profile.familyName.startsWith(QLatin1String("ZUV"));
    // The parameters lie further apart than one 512-byte image: read two windows of the tag.
    for (int start : {160, 1040}) {
        const auto rw = window<kTagRwImageSize>(tag, start);
        const TTagData td(start, 510, 512, 254);
        EXPECT_EQ(td.DecodeProfile(back, &rw, &ro, isZuv, s.driverBrand == QLatin1String("Morvathel")), 0);
    }
    if (isZuv) {
        // Values a ZUV driver reports through its registers.
        const TTagData td(160, 510, 512, 254);
        const auto& p = s.profile;
        const auto reg16 = [&](int adr, bool msbFirst) {
            const int a = byteAt(tag, adr), b = byteAt(tag, adr + 1);
            return QString::number(msbFirst ? (a << 8 | b) : (b << 8 | a));
        };
        td.WriteDataIntZUV(&back.current, reg16(p.current.address.toInt(), false));
        td.WriteDataIntZUV(&back.lifeTime, QString::number(byteAt(tag, p.lifeTime.address.toInt())));
        // The curve's first point of each run (1/20 units), as a register in the model's factor.
        for (int k = 0; k < 5; ++k) {
            const auto& b = p.param(26 + k);
            const double level = reg16(b.address.toInt(), true).toInt() / 20.0;
            const double reg = level * b.factor.toDouble() + b.offset.toDouble();
            td.WriteDataFloatZUV(&back.param(26 + k), QString::number(reg));
        }
        td.WriteDataDALIZUV(&back.dcLevel, QString::number(byteAt(tag, p.dcLevel.address.toInt())));
    }
    return back;
}

// Positions the image writes and the read-out decodes for this snapshot.
inline std::set<int> written(const TagImageSnapshot& s)
{
    std::set<int> pos;
    const auto& p = s.profile;
    if (p.currentAdjustEnable)
        pos.insert(0);
    if (p.cloAdjustEnable) {
        for (int i = 25; i <= 30; ++i)
            pos.insert(i);
        if (s.driverBrand == QLatin1String("Morvathel"))
            pos.insert(32);
    }
    if (p.dclevelAdjustEnable)
        pos.insert(33);
    if (p.phaseControlEnable)
        pos.insert({40, 41, 42});
    // Only what the image programs: the read-only values (bus power currents, counters, energies,
    // DALI firmware) never pass through it.
    if (p.daliSwitchEnable)
        pos.insert(43);
    if (p.dali25xEnable)
        for (int i = 47; i <= 66; ++i)
            pos.insert(i);
    if (p.daliEnable)
        for (int i = 88; i <= 114; ++i)
            pos.insert(i);
    if (p.midnightAdjustEnable) {
        for (int k = 1; k <= 6; ++k) {
            if (k <= s.midnightScheduleCase)
                pos.insert({k, 12 + k});  // levels and speeds of the points in use
            pos.insert(6 + k);
        }
        pos.insert({19, 20, 21});
    }
    if (p.pwLockAdjustEnable)
        pos.insert({117, 118});
    return pos;
}


// Image, tag, read-back: the values come back and program the same image again.
inline void checkRoundTrip(const char* name, const TagImageSnapshot& s)
{
    const std::set<int> daliCoded = {1, 2, 3, 4, 5, 6, 33, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100,
                                     101, 102, 103, 104, 105, 106, 107, 108};
    const GenerationResult image = generate(s);
    ASSERT_TRUE(image.ok()) << name;
    const TagMemory tag = program(image.lines);
    const STRUCT_XML_FILE_VARIABLES back = readBack(s, tag);
    for (int pos : written(s)) {
        const QString& want = s.profile.param(pos).defaultValue;
        const QString& got = back.param(pos).defaultValue;
        const char* param = kParameterTable[static_cast<size_t>(pos)].name;
        if (daliCoded.count(pos))
            EXPECT_EQ(daliCode(got), daliCode(want)) << name << " " << param << " " << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), want.toStdString()) << name << " " << param;
    }
    TagImageSnapshot again = s;
    again.profile = back;
    EXPECT_EQ(generate(again).lines, image.lines) << name;
}

}  // namespace roundtrip
