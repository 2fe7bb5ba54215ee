// Which DALI pages a profile offers: from the profile's group flags, the state of each page of the
// page control, of the group edit that opens them and of the controls that depend on them.
#pragma once

#include "app/profile.h"

#include <QString>
#include <array>
#include <optional>

namespace dali {

// The pages in the order the page control holds them.
enum class Page { PowerSupply, Configuration, Luminaire, ControlGear, LightSource };
inline constexpr int kPageCount = 5;

struct PageState {
    bool enabled = false;
    std::optional<bool> visible;  // unset: the tab keeps what it showed
    bool operator==(const PageState&) const = default;
};

struct Pages {
    std::array<PageState, kPageCount> page{};
    bool groupEditEnabled = false;
    QString groupEditText;
    bool supplyCurrentsVisible = false;  // the supply currents below the power supply switch
    bool powerSupplyBoxEnabled = false;  // "Activate DALI Power Supply" of the configuration page
    // The page made the current one; Keep leaves the one the user chose.
    enum class Current { Keep, First, Configuration } current = Current::Keep;
    const PageState& operator[](Page p) const { return page[size_t(p)]; }
    PageState& operator[](Page p) { return page[size_t(p)]; }
    bool operator==(const Pages&) const = default;
};

// A flag other than 0 counts as set.
Pages pagesFor(const STRUCT_XML_FILE_VARIABLES& p);

}  // namespace dali
