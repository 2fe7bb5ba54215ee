// Default profile content and profile reset, without the controls of the main window.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"

// Group flags, identity texts and parameters of the default profile; `tag` is left alone.
void fillDefaultProfile(STRUCT_XML_FILE_VARIABLES& p);
// Midnight members of the main window as the defaults set them.
void applyDefaultMidnightMembers(MainState& s);
// Clears a profile before a model is loaded into it: flags 0, identity texts and most values := t.
void clearProfileForModel(STRUCT_XML_FILE_VARIABLES& p, const QString& t);
