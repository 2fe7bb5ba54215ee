// A paint box that keeps its drawing: callers erase it and draw into it at any time, and the
// widget shows the buffer whenever Qt paints. Transparent where nothing is drawn.
#pragma once

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

    // The old library's Repaint: the drawing is gone.
    void erase()
    {
        buffer_ = QImage();
        update();
    }
    // The buffer at the box's current size; kept across calls until erase().
    QImage& canvas()
    {
        if (buffer_.size() != size()) {
            QImage next(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            next.fill(Qt::transparent);
            if (!buffer_.isNull()) {
                QPainter p(&next);
                p.drawImage(0, 0, buffer_);
            }
            buffer_ = next;
        }
        update();
        return buffer_;
    }
    bool isBlank() const
    {
        if (buffer_.isNull())
            return true;
        for (int y = 0; y < buffer_.height(); ++y)
            for (int x = 0; x < buffer_.width(); ++x)
                if (qAlpha(buffer_.pixel(x, y)) != 0)
                    return false;
        return true;
    }
    const QImage& image() const { return buffer_; }

    // Mouse y in the box and whether the left button is down.
    std::function<void(int, bool)> onMouseDown;
    std::function<void(int, bool)> onMouseMove;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (buffer_.isNull())
            return;
        QPainter p(this);
        p.drawImage(0, 0, buffer_);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (onMouseDown)
            onMouseDown(qRound(e->position().y()), e->buttons().testFlag(Qt::LeftButton));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (onMouseMove)
            onMouseMove(qRound(e->position().y()), e->buttons().testFlag(Qt::LeftButton));
    }

private:
    QImage buffer_;
};
