// A part of the main window's configuration panel: it shows one area of a profile in its controls,
// stores the user's edits back and tells whether its controls hold edits not yet stored.
#pragma once

class ProfilePanel {
public:
    virtual ~ProfilePanel() = default;
    // Profile index 0..2 in each.
    virtual void show(int profile) = 0;
    virtual void store(int profile) = 0;
    virtual bool differs(int profile) const = 0;
};
