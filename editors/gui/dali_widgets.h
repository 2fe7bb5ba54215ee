// Small widgets and hooks of the DALI, Control Phase and lock panels.
#pragma once

#include "editors/dali_controlphase.h"

#include <QLineEdit>
#include <QObject>
#include <QToolButton>
#include <QWidget>
#include <functional>

// The old edit events on a line edit: leaving it (focus out) and every typed character (KeyPress).
// The key handler may change the character or set it to 0 to drop it; Enter arrives as 13 and
// Backspace as 8. It also tracks whether Backspace is held.
class TEditHook : public QObject {
public:
    TEditHook(QLineEdit* edit, std::function<void()> onExit, std::function<void(QChar&)> onKey);
    static TEditHook* of(QLineEdit* edit);
    bool backspaceDown() const { return backspaceDown_; }
    // While set, leaving an edit runs no check: a check's own message box takes the focus away.
    static bool suspended;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* edit_;
    std::function<void()> onExit_;
    std::function<void(QChar&)> onKey_;
    bool backspaceDown_ = false;
};

// Up-down buttons tied to an edit: each step reads the edit, tells `changing`, then writes the edit.
class TUpDown : public QWidget {
public:
    TUpDown(QLineEdit* buddy, int min, int max, int position, QWidget* parent);
    int position() const { return position_; }
    void step(int delta);
    std::function<void(bool& allow)> changing;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

private:
    QLineEdit* buddy_;
    int min_, max_, position_;
};

// A paint box that keeps the drawing steps given to it until it is erased.
class TChartBox : public QWidget {
public:
    explicit TChartBox(QWidget* parent);
    void erase();
    void draw(const dali::ChartOps& ops);
    dali::ChartOps& ops() { return ops_; }
    const dali::ChartOps& ops() const { return ops_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    dali::ChartOps ops_;
};

class QCheckBox;

// The decimal separator of the user's locale, as the fade time rows show it.
QChar regionalSeparator();
// Sets a box as the program would and lets its click handling run when the state changes.
void setTicked(QCheckBox* b, bool on);
