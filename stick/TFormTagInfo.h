// The "Tag Info" window.
#pragma once

#include <QDialog>
#include <QWidget>

// Dialog with one panel, which the constructor creates as a child it owns.
class TFormTagInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormTagInfo(QWidget* parent = nullptr);
    QWidget* ReadDriverHexDataPanel = nullptr;
};

extern TFormTagInfo* FormTagInfo;
