/*
 * Stores drawing steps and paints them again on each paint event, and passes mouse presses and
 * moves on to optional callbacks. draw() adds to the list until erase() empties it; both schedule
 * the repaint through update().
 */
#include "editors/gui/midnight_paintbox.h"

#include "platform/errorboundary.h"

#include <QMouseEvent>
#include <QPainter>

MidnightPaintBox::MidnightPaintBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void MidnightPaintBox::erase()
{
    ops_.clear();
    update();
}

void MidnightPaintBox::draw(const midnight::Drawing& ops)
{
    ops_ += ops;
    update();
}

void MidnightPaintBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const midnight::DrawOp& op : ops_) {
        // TColor keeps red in the low byte.
        const QColor c(int(op.color & 0xFF), int((op.color >> 8) & 0xFF), int((op.color >> 16) & 0xFF));
        if (op.kind == midnight::DrawOp::Text) {
            p.setPen(Qt::black);
            const QFontMetrics fm = p.fontMetrics();
            // op.a is the top left of the text, while drawText wants the baseline.
            p.drawText(op.a + QPoint(0, fm.ascent()), op.text);
            continue;
        }
        p.setPen(QPen(c, op.width, op.style == midnight::PenStyle::Dot ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(op.a, op.b);
    }
}

void MidnightPaintBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    guarded([&] {
        if (onMouseDown)
            onMouseDown(e->buttons(), pos.x(), pos.y());
    });
}

void MidnightPaintBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    guarded([&] {
        // Without mouse tracking, which the constructor leaves off, Qt sends moves only while a
        // button is held.
        if (onMouseMove)
            onMouseMove(e->buttons(), pos.x(), pos.y());
    });
}
