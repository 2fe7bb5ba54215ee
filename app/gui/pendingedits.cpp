#include "app/gui/pendingedits.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

PendingEditWatch::PendingEditWatch(QWidget* area, std::function<bool()> pending, std::function<void()> showSave)
    : QObject(area), pending_(std::move(pending)), showSave_(std::move(showSave))
{
    watch(area);
    for (QWidget* w : area->findChildren<QWidget*>())
        watch(w);
}

void PendingEditWatch::watch(QWidget* w)
{
    // A change the program makes with signals open counts as well as the user's.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textChanged, this, [this] { checkSoon(); });
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        connect(b, &QAbstractButton::toggled, this, [this] { checkSoon(); });
    else if (auto* c = qobject_cast<QComboBox*>(w))
        connect(c, &QComboBox::currentIndexChanged, this, [this] { checkSoon(); });
    else if (auto* s = qobject_cast<QAbstractSlider*>(w))
        connect(s, &QAbstractSlider::valueChanged, this, [this] { checkSoon(); });
    else if (auto* n = qobject_cast<QSpinBox*>(w))
        connect(n, &QSpinBox::valueChanged, this, [this] { checkSoon(); });
    // Edits with no signal of their own (a speed set on its graph, a button that fills an edit
    // quietly) end with the user's click or key.
    w->installEventFilter(this);
}

bool PendingEditWatch::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
        checkSoon();
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

void PendingEditWatch::checkSoon()
{
    // When the handlers of this change have run: a box's click rewrites its edit after the box's
    // own signal, and a profile being shown is complete.
    if (later_)
        return;
    later_ = true;
    QTimer::singleShot(0, this, [this] {
        later_ = false;
        check();
    });
}

void PendingEditWatch::check()
{
    if (pending_())
        showSave_();
}
