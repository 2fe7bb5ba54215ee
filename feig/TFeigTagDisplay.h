// The "Feig Tag Handling Window" window.
#pragma once

#include <QDialog>
#include <QPushButton>

class TFeigTagDisplay : public QDialog {
    Q_OBJECT
public:
    explicit TFeigTagDisplay(QWidget* parent = nullptr);
    QPushButton* btnFeigDevelop = nullptr;
};

extern TFeigTagDisplay* FeigTagDisplay;
