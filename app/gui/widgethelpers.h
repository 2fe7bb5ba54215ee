// Small helpers for building windows in code.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline void fill(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The control's own enabled flag, whatever its parents say (the old library's Enabled).
inline bool ownEnabled(const QWidget* w) { return w && !w->testAttribute(Qt::WA_ForceDisabled); }

// The highlight colour of the selected group (47867 in the old colour notation).
inline QColor brandColour() { return QColor(251, 186, 0); }
