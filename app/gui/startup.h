// Program start: the fifteen windows in their fixed order.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

// Creates all windows in order; the main window first, the splash screen last.
void createApplicationWindows();
// Destroys them in reverse order.
void destroyApplicationWindows();
// The windows created so far, in creation order.
QList<QWidget*> applicationWindows();
// Class names of the windows in creation order.
QStringList applicationWindowClasses();
