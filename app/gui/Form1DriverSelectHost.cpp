/*
 * Carries calls from the driver selection window to the main window, so that window needs no
 * knowledge of TForm1. Calls go through the global Form1 and do nothing while it is null, or
 * through two hooks wired from outside, which log a warning when unset. The shared state and the
 * reader dialog are reached through WorkingState instead, so they do not depend on Form1.
 */
#include "app/gui/Form1DriverSelectHost.h"

#include "app/gui/TForm1.h"
#include "editors/gui/DaliEditorPanel.h"

#include <QDebug>

Form1DriverSelectHost& Form1DriverSelectHost::instance()
{
    static Form1DriverSelectHost host;
    return host;
}

MainState& Form1DriverSelectHost::mainState()
{
    return WorkingState::instance().shared();
}

void Form1DriverSelectHost::setMainWindowEnabled(bool enabled)
{
    if (Form1)
        Form1->setEnabled(enabled);
}

QRect Form1DriverSelectHost::mainWindowGeometry() const
{
    // geometry() leaves out the window frame. A null QRect tells the caller that there is no
    // visible main window to align with.
    return Form1 && Form1->isVisible() ? Form1->geometry() : QRect();
}

void Form1DriverSelectHost::startRepaintTimer()
{
    // The timer exists only once completeConstruction has run; before that the request is dropped.
    if (Form1 && Form1->RepaintTimer)
        Form1->RepaintTimer->start();
}

void Form1DriverSelectHost::registerRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    if (registerRecentFileHook)
        registerRecentFileHook(path);
    else
        qWarning("driver select: no recent-files list to register %s", qPrintable(path));
}

void Form1DriverSelectHost::applyGroupEditors(const GroupEditorState& s)
{
    if (!Form1)
        return;
    TForm1& f = *Form1;
    auto enable = [](QWidget* w, bool on) {
        if (w)
            w->setEnabled(on);
    };
    enable(f.CurrentEdit, s.currentEdit);
    // DALIEdit is the Midnight row of the group list, hence midnightEdit; the DALI pages go to
    // daliPanel below.
    enable(f.DALIEdit, s.midnightEdit);
    enable(f.CLOEdit, s.cloEdit);
    enable(f.DClevelEdit, s.dcLevelEdit);
    enable(f.NTCEdit, s.ntcEdit);
    enable(f.ControlPhaseEdit, s.controlPhaseEdit);
    if (f.daliPanel)
        f.daliPanel->showPages(s.daliPages);
}

void Form1DriverSelectHost::showWorkArea()
{
    if (!Form1)
        return;
    if (Form1->ToolBar3)
        Form1->ToolBar3->show();
    if (Form1->Panel5)
        Form1->Panel5->hide();
}

void Form1DriverSelectHost::setting1ToolButtonClick()
{
    if (Form1)
        Form1->Setting1ToolButtonClick();
}

void Form1DriverSelectHost::readButtonClick()
{
    if (readButtonHook)
        readButtonHook();
    else
        qWarning("driver select: the main window's read command is not available");
}

void Form1DriverSelectHost::showFeigReaderDialog()
{
    if (WorkingStateHost* host = WorkingState::instance().host())
        host->showReaderSelection(true);
}
