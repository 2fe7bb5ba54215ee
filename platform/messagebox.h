// Modal message boxes behind one interface, so tests can script the answers and record the calls.
#pragma once

#include <QString>
#include <QList>
#include <functional>

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageBoxCall {
    QString text;
    QString caption;
    MsgButtons buttons;
    MsgIcon icon;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgResult show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon) = 0;
};

// Installed implementation; without one, boxes go to stderr and answer Ok/Yes.
MessageBoxes& messageBoxes();
void setMessageBoxes(MessageBoxes* impl);  // nullptr restores the default

inline MsgResult showMessage(const QString& text, const QString& caption, MsgButtons buttons = MsgButtons::Ok,
                             MsgIcon icon = MsgIcon::None)
{
    return messageBoxes().show(text, caption, buttons, icon);
}

// For tests: records every box and answers from a queue (Ok/Yes when the queue is empty).
class RecordingMessageBoxes : public MessageBoxes {
public:
    RecordingMessageBoxes();
    ~RecordingMessageBoxes() override;
    MsgResult show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon) override;
    QList<MessageBoxCall> calls;
    QList<MsgResult> answers;
    std::function<void(const MessageBoxCall&)> onShow;

private:
    MessageBoxes* previous_;
};
