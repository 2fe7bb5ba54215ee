// The reference for the start-up benchmark: one empty window of the main window's size, shown and left
// at the same moment as the program (after its first paint).
#include "app/gui/firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setFixedSize(1424, 861);
    QuitAfterFirstPaint quit;
    w.installEventFilter(&quit);
    w.show();
    return QApplication::exec();
}
