// Paint box of the Midnight panel: keeps the lines and texts drawn into it until it is erased and
// paints them whenever Qt asks. Transparent where nothing is drawn.
#pragma once

#include "editors/midnight_chart.h"

#include <QWidget>
#include <functional>

class MidnightPaintBox : public QWidget {
public:
    explicit MidnightPaintBox(QWidget* parent);

    // The old library's Repaint: the drawing is gone.
    void erase();
    void draw(const midnight::Drawing& ops);
    const midnight::Drawing& drawing() const { return ops_; }

    // Buttons held, mouse x and y in the box.
    std::function<void(Qt::MouseButtons, int, int)> onMouseDown;
    std::function<void(Qt::MouseButtons, int, int)> onMouseMove;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    midnight::Drawing ops_;
};
