/*
 * Builds a fixed-size dialog around one text memo, which starts empty, and centres it on its
 * screen the first time it is shown.
 */
#include "TProgrammedDrivers.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

TProgrammedDrivers* ProgrammedDrivers = nullptr;

TProgrammedDrivers::TProgrammedDrivers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgrammedDrivers"));
    setWindowTitle(QStringLiteral("Programmed Drivers"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(1013, 350);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    ProgrammedDriversMemo = new QPlainTextEdit(this);
    ProgrammedDriversMemo->setObjectName(QStringLiteral("ProgrammedDriversMemo"));
    // Absolute geometry tied to the fixed size: 15 + 985 leaves 13 pixels at the right of 1013,
    // and 15 + 321 leaves 14 below within 350.
    ProgrammedDriversMemo->setGeometry(15, 15, 985, 321);
    QFont mf(QStringLiteral("Tahoma"));
    mf.setPixelSize(13);
    ProgrammedDriversMemo->setFont(mf);
    ProgrammedDriversMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ProgrammedDriversMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ProgrammedDriversMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = ProgrammedDriversMemo->palette();
    // Base is the memo's text background, so it takes on the dialog's window colour.
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    ProgrammedDriversMemo->setPalette(pal);
}

void TProgrammedDrivers::showEvent(QShowEvent* e)
{
    // Later showings skip this, so a position the user has moved the window to is kept.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect a = s->availableGeometry();
            move(a.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(e);
}
