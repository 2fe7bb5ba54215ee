// A walk through every window and every group panel of the main window, as a user would open
// them, for the screenshots and for the look tests.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// Called while one window or panel is on screen: a name for it and the top-level window to look at.
using TourVisit = std::function<void(const QString& name, QWidget* window)>;

// Switches to the language (0 English, 1 German) through the language module, as the language
// dialog does, and shows profile 1 again when it is shown.
bool tourSwitchLanguage(int index);

// Expects the windows to exist and the main window to be shown. Visits the welcome page, loads the
// model at modelIndex of the model file through "new settings" and "Driver select" (visiting the
// dialogs that open on the way), then every group panel with its pages, the report panel and the
// summary, then every other window. Modal dialogs that open on the way are visited and closed.
// everyPage: also the pages the model hides or disables, for checks that cover every model.
void tourWindows(int modelIndex, const TourVisit& visit, bool everyPage = false);

// Number of models the "Driver select" window lists (after a tour or a "new settings").
int tourModelCount();

// The whole screen into <folder>/start.png: the splash screen over the main window at start.
bool saveStartScreenshot(const QString& folder);

// The screenshots: a tour in English and in German for each sample model; one PNG per window
// and panel in the folder. Returns the number of files written.
int saveTourScreenshots(const QString& folder);
