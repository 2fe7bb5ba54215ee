// The one pending-edit rule of the configuration panel: the moment its controls hold an edit that
// Send and the file commands would refuse ("Data was modified"), Save is shown and Send waits for it.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

class PendingEditWatch : public QObject {
public:
    // pending: whether the controls hold an edit not stored; showSave: shows Save, Send waits.
    PendingEditWatch(QWidget* area, std::function<bool()> pending, std::function<void()> showSave);
    // Runs the rule now.
    void check();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void watch(QWidget* w);
    void checkSoon();
    std::function<bool()> pending_;
    std::function<void()> showSave_;
    bool later_ = false;
};
