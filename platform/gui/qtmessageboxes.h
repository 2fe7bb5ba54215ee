#pragma once

#include "platform/messagebox.h"

// Message boxes shown as modal QMessageBox dialogs.
class QtMessageBoxes : public MessageBoxes {
public:
    MsgResult show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon) override;
};
