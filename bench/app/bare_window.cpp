// The reference for the start-up benchmark: one empty window of the main window's size, shown and left
// at the same moment as the program (after its first paint).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {
// As the program does: the moment of the first paint on the output, then leave.
struct QuitAfterFirstPaint : QObject {
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, qApp, [] {
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                std::printf("shown %lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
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
