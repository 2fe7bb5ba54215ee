// Program start: the fifteen windows in their fixed order.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

enum class StartMode {
    Whole,  // every window made now, the main window's work area included
    Quick,  // the main window's frame, the language dialog and the splash now; the rest once the main
            // window has been painted first, or at the first key, click or close before that
};

class WorkingState;

// Creates the windows in order, the main window first, the splash screen last, all for `state`,
// which outlives them.
void createApplicationWindows(WorkingState& state, StartMode mode = StartMode::Whole);
// Makes what a quick start left for later, into its place in the order; nothing if nothing is left.
void completeApplicationStart();
bool applicationStartPending();
// Destroys them in reverse order.
void destroyApplicationWindows();
// The windows created so far, in their fixed order.
QList<QWidget*> applicationWindows();
// Class names of those windows, in the same order.
QStringList applicationWindowClasses();
