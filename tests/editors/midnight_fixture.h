// The profile the Midnight editor tests start from: the defaults with the group offered and on, and
// 22:00 at 80 % in 5 ms steps, 23:30 at 50 % in 0.06 s steps, a third point at 01:00 without speed.
#pragma once

#include "app/defaults.h"
#include "app/profile.h"

inline void fillMidnightTestProfile(STRUCT_XML_FILE_VARIABLES& p)
{
    fillDefaultProfile(p);
    p.midnightAdjustEnableGlobal = 1;
    p.midnightAdjustEnable = 1;
    const char* levels[] = {"80", "50", "30", "0", "0", "0"};
    const char* times[] = {"-120", "-30", "60", "0", "0", "0"};
    const char* speeds[] = {"5", "70", "0", "0", "0", "0"};
    for (int k = 1; k <= 6; ++k) {
        p.param(k).defaultValue = levels[k - 1];
        p.param(6 + k).defaultValue = times[k - 1];
        p.param(12 + k).defaultValue = speeds[k - 1];
    }
}
