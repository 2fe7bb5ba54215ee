// A part of the main window's configuration panel: it shows one area of a profile in its controls,
// stores the user's edits back and tells whether its controls hold edits not yet stored.
#pragma once

#include "app/profile.h"

class ProfilePanel {
public:
    virtual ~ProfilePanel() = default;
    // A show may take a value outside its limits back into them, in the profile too.
    virtual void show(STRUCT_XML_FILE_VARIABLES& profile) = 0;
    virtual void store(STRUCT_XML_FILE_VARIABLES& profile) = 0;
    virtual bool differs(const STRUCT_XML_FILE_VARIABLES& profile) const = 0;
};
