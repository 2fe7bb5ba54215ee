// The tag image of a profile with every group chosen, the summary and the read-back, without widgets.
#include "tagimage/lockcode.h"
#include "tagimage/summary.h"
#include "tagimage/tagimage.h"
#include "tagimage/ttagdata.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

// Fills the text fields of one parameter and leaves its other fields alone. With the defaults,
// set(p.current, "500", 262, 2) stores address "262", size "2", step "1", offset "0" and factor
// "1".
void set(STRUCT_XML_VARIABLES_STRUCTURE& b, const QString& v, int address, int size = 1, const char* step = "1",
         const char* offset = "0", const char* factor = "1")
{
    b.defaultValue = v;
    b.address = QString::number(address);
    b.size = QString::number(size);
    b.min = QStringLiteral("0");
    b.max = QStringLiteral("65535");
    b.step = QLatin1String(step);
    b.offset = QLatin1String(offset);
    b.factor = QLatin1String(factor);
}

// Builds the input that the benchmarks share: the flags switch the groups on, the set calls give
// each parameter a value and an address, and the choices that are not part of the profile go
// straight into the snapshot.
TagImageSnapshot everyGroup()
{
    TagImageSnapshot s;
    auto& p = s.profile;
    p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = p.ExtNTCAdjustEnable = 1;
    p.phaseControlEnable = p.daliSwitchEnable = p.dali25xEnable = p.daliEnable = 1;
    p.midnightAdjustEnable = p.pwLockAdjustEnable = 1;
    p.currentAdjustEnableGlobal = p.cloAdjustEnableGlobal = p.dclevelAdjustEnableGlobal = 1;
    p.phaseControlEnableGlobal = p.daliSwitchEnableGlobal = p.dali25xEnableGlobal = p.daliEnableGlobal = 1;
    p.midnightAdjustEnableGlobal = p.pwLockAdjustEnableGlobal = 1;
    p.familyName = QStringLiteral("Morvathel LED Driver 75W");
    s.driverBrand = QStringLiteral("Morvathel");
    set(p.current, "500", 262, 2);
    set(p.lifeTime, "50000", 264, 1, "500");
    // Five neighbouring parameters with falling values: k = 0 puts 100 at address 265, k = 4 puts
    // 80 at address 269.
    for (int k = 0; k < 5; ++k)
        set(p.param(26 + k), QString::number(100 - 5 * k), 265 + k, 1, "1", "0", "2");
    set(p.CloTestMode, "1", 174);
    set(p.dcLevel, "80", 270);
    set(p.LstLevel, "50", 271);
    set(p.LstMode, "1", 272);
    set(p.LstHold, "300", 273, 2);
    set(p.DaliSwitch, "1", 275);
    set(p.sub251Format, "3", 310, 2);
    set(p.sub251LumGtin, "4012345678901", 312, 6);
    set(p.sub251LumSN, "123456789", 318, 8);
    // The address is 300 plus the parameter's position, so position 50 goes to 350. These have
    // size 1.
    const int one[] = {50, 51, 57, 59};
    for (int pos : one)
        set(p.param(pos), "12", 300 + pos, 1);
    // Same address rule with size 2: position 58 goes to 358.
    for (int pos : {52, 53, 54, 55, 58})
        set(p.param(pos), "220", 300 + pos, 2);
    set(p.sub251LightOut, "3000", 336, 3);
    set(p.sub251color, QStringLiteral("RAL 9016"), 343, 24);
    set(p.sub251LumIdent, QStringLiteral("Hall 3 / Row 7"), 367, 60);
    set(p.sub253LumLifeTime, "50", 427);
    set(p.sub253RefTemp, "25", 428, 1, "1", "60");
    set(p.sub253UsefulStarts, "500", 429, 2);
    set(p.sub253LedStartRes, "0", 431, 3);
    set(p.sub253LedOnTimeRes, "0", 434, 4);
    auto& x = s.dali251;
    x.contFmtID = x.cfidStd = x.gtin = x.lumID = x.mfgYear = x.mfgWeek = x.lumNomPow = x.lumMinPow = true;
    x.lumMinVolt = x.lumMaxVolt = x.lumLightOut = x.cri = x.cct = x.ldt = x.lumColor = x.lumIdent = true;
    // The flags are set by position. All five are true, so their order has no effect here.
    s.dali253 = {true, true, true, true, true};
    set(p.daAdress, "5", 276);
    // Sixteen values in steps of 6: i = 0 gives 0 at address 277, i = 15 gives 90 at address 292.
    for (int i = 0; i < 16; ++i)
        set(p.param(89 + i), QString::number(i * 6), 277 + i);
    for (int pos = 105; pos <= 112; ++pos)
        set(p.param(pos), "3", 188 + pos);
    set(p.daGroups, "258", 302, 2);
    set(p.daFastFadeTime, "0", 299);
    // Each pass fills one entry in three runs of six parameters. For k = 1 these are parameters 1,
    // 7 and 13 with 90, -180 and 10 at addresses 1080, 1086 and 1092; for k = 6 they are 6, 12 and
    // 18 with 40, 120 and 60 at 1085, 1091 and 1097. The runs therefore touch but do not overlap.
    for (int k = 1; k <= 6; ++k) {
        set(p.param(k), QString::number(100 - 10 * k), 1079 + k);
        set(p.param(6 + k), QString::number(60 * k - 240), 1085 + k, 1, "10", "54");
        set(p.param(12 + k), QString::number(10 * k), 1091 + k);
    }
    set(p.MidnightDSTOn, "90", 1098, 2);
    set(p.MidnightDSTOFF, "300", 1100, 2);
    set(p.MidnightDSToffset, "60", 1102, 2);
    // These choices belong to the snapshot, not to the profile inside it.
    s.midnightScheduleCase = 6;
    s.dstChecked = true;
    s.dcLevelActive = true;
    set(p.pwLock, "4660", 1111, 2);
    set(p.pwLockSet, "3", 1113, 2);
    set(p.pwLockNewPW, "22136", 1115, 2);
    s.pwText = QStringLiteral("123456");
    s.pwNewText = QStringLiteral("654321");
    return s;
}

void BM_GenerateEveryGroup(benchmark::State& state)
{
    const TagImageSnapshot s = everyGroup();
    size_t lines = 0;
    for (auto _ : state) {
        const auto r = tagimage::generate(s);
        lines = static_cast<size_t>(r.lines.size());
        benchmark::DoNotOptimize(r);
    }
    // Every iteration generates from the same snapshot, so the count left by the last one stands
    // for all. A change in this counter means that the times are no longer for the same amount of
    // output.
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_GenerateEveryGroup)->Unit(benchmark::kMicrosecond);

// Differs from BM_GenerateEveryGroup only by the copy inside the loop, so the gap between the two
// times is the price of the snapshot.
void BM_SnapshotCopyAndGenerate(benchmark::State& state)
{
    const TagImageSnapshot base = everyGroup();
    for (auto _ : state) {
        TagImageSnapshot s = base;  // what the window does: one snapshot per generation
        benchmark::DoNotOptimize(tagimage::generate(s));
    }
}
BENCHMARK(BM_SnapshotCopyAndGenerate)->Unit(benchmark::kMicrosecond);

void BM_Summary(benchmark::State& state)
{
    TagImageSnapshot s = everyGroup();
    for (auto _ : state)
        benchmark::DoNotOptimize(tagimage::buildSummary(s));
}
BENCHMARK(BM_Summary)->Unit(benchmark::kMicrosecond);

void BM_DecodeProfile(benchmark::State& state)
{
    const TagImageSnapshot s = everyGroup();
    std::array<uint8_t, kTagRwImageSize> rw;
    // std::array leaves its bytes unset, so both images are filled before the loop. The fixed
    // patterns give each run the same input.
    rw.fill(0x20);
    std::array<uint8_t, kTagRoImageSize> ro;
    ro.fill(0xFF);
    const TTagData td(160, 510, 512, 254);
    for (auto _ : state) {
        // A fresh copy per iteration lets each decode start from the same profile, whatever the
        // previous one stored in it. The copy is timed as well.
        STRUCT_XML_FILE_VARIABLES p = s.profile;
        benchmark::DoNotOptimize(td.DecodeProfile(p, &rw, &ro));
    }
}
BENCHMARK(BM_DecodeProfile)->Unit(benchmark::kMicrosecond);

void BM_LockCode(benchmark::State& state)
{
    // One buffer serves all iterations, and the salt is fetched once, so neither set-up is timed.
    tagimage::LockBuffer buf{};
    const auto& salt = tagimage::lockCodeSalt();
    for (auto _ : state)
        benchmark::DoNotOptimize(tagimage::deriveLockCode(QStringLiteral("123456"), "E004015012345678", buf, salt));
}
BENCHMARK(BM_LockCode);

}  // namespace

BENCHMARK_MAIN();
