// Helpers the tests share: the sample models, the program-wide state between tests, box texts.
#pragma once

#include "app/profile.h"
#include "app/workingstate.h"
#include "platform/messagebox.h"

#include <QStringList>

namespace testsupport {

// The working state of the windows a test makes without naming one; a test that needs a program of
// its own makes a WorkingState of its own.
WorkingState& programState();

// The sample model file beside the driver selection.
QString sampleModelFile();
// Model `index` of the sample model file as the driver selection loads it into a cleared profile,
// with the groups it offers chosen. `family` as the loader takes it.
STRUCT_XML_FILE_VARIABLES sampleModel(int index, const QString& family = QString());
// Every group the profile's model offers chosen.
void chooseOfferedGroups(STRUCT_XML_FILE_VARIABLES& p);
// The three profiles empty, profile 1 active, English.
void resetProgramState();
// Before a main window is made: no connectivity probe, no registry left by an earlier test, and
// the program state reset.
void prepareMainWindow();
// The texts of the boxes shown so far.
QStringList boxTexts(const RecordingMessageBoxes& boxes);
// Lines of a memo's text, empty lines left out.
QStringList textLines(const QString& text);
// The fields in which `got` differs from `want`, for a failure message; empty when equal.
QString profileDiff(const STRUCT_XML_FILE_VARIABLES& want, const STRUCT_XML_FILE_VARIABLES& got);

}  // namespace testsupport

// The profiles and the active one of programState(), under the program's names.
extern ProfileSet& settingsVariablesField;
inline STRUCT_XML_FILE_VARIABLES& activeProfile() { return testsupport::programState().activeProfile(); }

// Readable texts in the assertion messages.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
