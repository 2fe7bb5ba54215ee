// The main window's group editors as the driver selection sets them after a model load, through
// the main window's host interface (WorkingStateHost).
#pragma once

#include "app/profile.h"
#include "app/workingstate.h"

#include <QString>

// From the user-choice flags of the profile (a flag other than 0 counts as set).
GroupEditorState groupEditorStateFor(const STRUCT_XML_FILE_VARIABLES& p);
