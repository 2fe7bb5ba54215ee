/*
 * Holds one pointer to the implementation in force, never null because passing null selects the
 * stderr default. A recorder installs itself on construction and puts its predecessor back on
 * destruction, so nested recorders have to end in reverse order.
 */
#include "messagebox.h"

#include <cstdio>

namespace {
class StderrMessageBoxes : public MessageBoxes {
public:
    MsgResult show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
    }
};
StderrMessageBoxes g_default;
MessageBoxes* g_current = &g_default;
}  // namespace

MessageBoxes& messageBoxes() { return *g_current; }
void setMessageBoxes(MessageBoxes* impl) { g_current = impl ? impl : &g_default; }

RecordingMessageBoxes::RecordingMessageBoxes() : previous_(&messageBoxes()) { setMessageBoxes(this); }
RecordingMessageBoxes::~RecordingMessageBoxes()
{
    // An implementation installed after this one stays in force.
    if (&messageBoxes() == this)
        setMessageBoxes(previous_ == this ? nullptr : previous_);
}

MsgResult RecordingMessageBoxes::show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon)
{
    MessageBoxCall c{text, caption, buttons, icon};
    // Recorded before the callback runs, so onShow finds the box in calls and can still queue its
    // answer.
    calls.append(c);
    if (onShow)
        onShow(c);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
}
