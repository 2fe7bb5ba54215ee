/*
 * Derives the state of the DALI pages from three enable flags, starting with every page disabled
 * and its visibility unset. The switch flag is applied first, then one of three branches for the
 * other two flags overwrites what it needs, so the order of the set calls decides the result.
 */
#include "editors/dali_pages.h"

#include "app/constants.h"

namespace dali {

Pages pagesFor(const STRUCT_XML_FILE_VARIABLES& p)
{
    const bool S = p.daliSwitchEnable != 0, X = p.dali25xEnable != 0, D = p.daliEnable != 0;
    Pages r;
    const auto set = [&r](std::initializer_list<Page> pages, bool enabled, std::optional<bool> visible) {
        for (Page q : pages)
            r[q] = {enabled, visible};
    };
    if (S) {
        // The power supply page is the only place of the switch; it must not stay hidden from a DALI profile.
        set({Page::PowerSupply}, true, true);
        r.powerSupplyBoxEnabled = true;
    }
    // This uses the global flags, while the branches below test the profile's own; only the branch
    // for daliEnable alone overrides it.
    r.groupEditEnabled = p.dali25xEnableGlobal != 0 || p.daliEnableGlobal != 0 || S;
    const std::initializer_list<Page> bank = {Page::Luminaire, Page::ControlGear, Page::LightSource};
    // Without daliEnable, this branch leaves the configuration page's visibility and the current
    // page as they were.
    if (X) {
        r.supplyCurrentsVisible = true;
        set(bank, true, true);
        r.groupEditText = tr2(advSet1T);
        if (D) {
            set({Page::PowerSupply}, false, false);
            set({Page::Configuration}, true, true);
            r.groupEditText = tr2(advSet2T);
            r.current = Pages::Current::Configuration;
        }
    } else if (D) {
        r.groupEditEnabled = true;
        r.supplyCurrentsVisible = true;
        set({Page::PowerSupply}, false, false);
        set(bank, false, false);
        set({Page::Configuration}, true, true);
        r.current = Pages::Current::Configuration;
        r.groupEditText = tr2(advSet2T);
    } else {
        set(bank, false, false);
        set({Page::Configuration}, false, false);
        r.current = Pages::Current::First;
        r.groupEditText = tr2(advSet0T);
    }
    return r;
}

}  // namespace dali
