/*
 * Keeps the shared state and signals changed choices; the tag image lines and reader id change
 * silently.
 */
#include "app/workingstate.h"

STRUCT_XML_FILE_VARIABLES& WorkingState::activeProfile() { return ::activeProfile(profiles_); }

void WorkingState::setChoices(const ProgrammingChoices& c)
{
    if (c == choices_)
        return;
    // Stored before the signal, so slots reading choices() see the new values.
    choices_ = c;
    emit choicesChanged();
}

void WorkingState::setTagImageLines(const QStringList& lines) { tagImageLines_ = lines; }

void WorkingState::setFeigReaderId(const QString& id) { feigReaderId_ = id; }
