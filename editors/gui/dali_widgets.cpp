/*
 * Turns the events of line edits into callbacks, steps a number held in an edit and replays stored
 * drawing steps. TEditHook filters its edit's events and runs the exit or key handler inside
 * guarded; the static suspended flag is shared by all hooks, so while one handler runs, no other
 * edit's exit handler starts. TUpDown reads its buddy edit before a step, and TChartBox collects
 * steps that paintEvent draws in the order they came.
 */
#include "editors/gui/dali_widgets.h"

#include "platform/errorboundary.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

bool TEditHook::suspended = false;

// The edit becomes the parent, so Qt deletes the hook along with it. It must not be null.
TEditHook::TEditHook(QLineEdit* edit, std::function<void()> onExit, std::function<void(QChar&)> onKey)
    : QObject(edit), edit_(edit), onExit_(std::move(onExit)), onKey_(std::move(onKey))
{
    setObjectName(QStringLiteral("TEditHook"));
    edit->installEventFilter(this);
}

TEditHook* TEditHook::of(QLineEdit* edit)
{
    return edit ? edit->findChild<TEditHook*>(QStringLiteral("TEditHook"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TEditHook::eventFilter(QObject* o, QEvent* e)
{
    if (o != edit_)
        return false;
    if (e->type() == QEvent::FocusOut) {
        // Switching to another window or opening a menu is no leaving of the edit.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason)
            return false;
        if (onExit_ && !suspended) {
            suspended = true;
            guarded([&] { onExit_(); });
            // Reset outside the lambda: an exception from onExit_ would skip it there, and exit
            // handlers would stay off for all edits.
            suspended = false;
        }
        return false;
    }
    if (e->type() == QEvent::KeyRelease) {
        // A held key sends auto-repeat releases too; only the real release ends the held state.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            backspaceDown_ = false;
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    QChar key;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        key = QChar(13);
    else if (ke->key() == Qt::Key_Backspace)
        key = QChar(8);
    else if (!ke->text().isEmpty() && ke->text().at(0).isPrint())
        key = ke->text().at(0);
    else
        return false;  // caret keys, Delete and the like are no characters
    // Set before the handler runs, so that backspaceDown() already answers true inside it.
    if (key.unicode() == 8)
        backspaceDown_ = true;
    if (!onKey_)
        return false;
    const QChar original = key;
    bool handled = false;
    guarded([&] {
        suspended = true;
        onKey_(key);
        suspended = false;
        handled = true;
    });
    suspended = false;
    // The handler broke off before its end, so the key is swallowed.
    if (!handled)
        return true;
    if (key.isNull())
        return true;
    // A changed character, such as '.' turned into ',', is inserted at the cursor; returning true
    // keeps the original from being typed as well.
    if (key != original) {
        edit_->insert(QString(key));
        return true;
    }
    return false;
}

TUpDown::TUpDown(QLineEdit* buddy, int min, int max, int position, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), position_(position)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setAutoRepeat(true);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    l->addWidget(up);
    l->addWidget(down);
    QObject::connect(up, &QToolButton::clicked, this, [this] { guarded([&] { step(1); }); });
    QObject::connect(down, &QToolButton::clicked, this, [this] { guarded([&] { step(-1); }); });
}

// Clamps the shown number first, then the step: with 0..100 and 150 in the edit, step(-1) goes
// from 150 to 100 to 99. Text that is no integer leaves position_ as the base. While changing
// runs, position() still gives the value before the step.
void TUpDown::step(int delta)
{
    // The edit may have been typed into; the buttons go on from what it shows.
    bool ok = false;
    const int shown = buddy_ ? buddy_->text().toInt(&ok) : position_;
    if (ok)
        position_ = qBound(min_, shown, max_);
    const int next = qBound(min_, position_ + delta, max_);
    bool allow = true;
    if (changing)
        changing(allow);
    if (!allow)
        return;
    position_ = next;
    if (buddy_)
        buddy_->setText(QString::number(position_));
}

TChartBox::TChartBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The graphs' size: the axis captions at the right edge stay inside the box.
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
}

void TChartBox::erase()
{
    ops_.clear();
    update();
}

void TChartBox::draw(const dali::ChartOps& ops)
{
    ops_ += ops;
    update();
}

void TChartBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const dali::ChartOp& o : ops_) {
        // Red is the low byte: 0x0000FF gives red, 0xFF0000 blue.
        const QColor c(int(o.color & 0xFF), int((o.color >> 8) & 0xFF), int((o.color >> 16) & 0xFF));
        if (o.kind == dali::ChartOp::Text) {
            p.setPen(Qt::black);
            // drawText expects the baseline, so adding the ascent makes y1 the top of the text.
            p.drawText(QPoint(o.x1, o.y1 + p.fontMetrics().ascent()), o.text);
            continue;
        }
        QPen pen(c, o.width, o.dotted ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(o.x1, o.y1, o.x2, o.y2);
    }
}

QChar regionalSeparator()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

void setTicked(QCheckBox* b, bool on)
{
    if (b->isChecked() != on)
        b->setChecked(on);
}
