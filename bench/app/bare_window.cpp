// The reference for the start-up benchmark: one empty window of the main window's size, shown and left
// at the same moment as the program (after its first paint).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
struct QuitAfterFirstPaint : QObject {
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(o, e);
    }
};
}  // namespace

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
