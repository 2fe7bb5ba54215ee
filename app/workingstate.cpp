#include "app/workingstate.h"

WorkingState& WorkingState::instance()
{
    static WorkingState state;
    return state;
}

void WorkingState::setChoices(const ProgrammingChoices& c)
{
    if (c == choices_)
        return;
    choices_ = c;
    emit choicesChanged();
}

void WorkingState::setTagImageLines(const QStringList& lines)
{
    if (lines == tagImageLines_)
        return;
    tagImageLines_ = lines;
    emit tagImageChanged();
}

void WorkingState::setFeigReaderId(const QString& id)
{
    if (id == feigReaderId_)
        return;
    feigReaderId_ = id;
    emit deviceChanged();
}
