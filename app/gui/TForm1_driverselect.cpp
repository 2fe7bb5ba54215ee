// The main window's side of the "Driver select" window.
#include "app/gui/TForm1.h"

#include "editors/gui/DaliEditorPanel.h"

// Offers small services on the main window, such as its geometry, the repaint timer and the
// enabling of group edits. Widgets that may not exist yet are tested before use, and a hidden
// window reports an empty rectangle.
QRect TForm1::shownClientArea() const { return isVisible() ? geometry() : QRect(); }

void TForm1::startRepaintTimer()
{
    if (RepaintTimer)
        RepaintTimer->start();
}

void TForm1::registerRecentFile(const QString& path)
{
    if (!path.isEmpty())
        RegisterCreateWriteFunction(path);
}

void TForm1::applyGroupEditors(const GroupEditorState& s)
{
    auto enable = [](QWidget* w, bool on) {
        if (w)
            w->setEnabled(on);
    };
    enable(CurrentEdit, s.currentEdit);
    // The midnight flag governs DALIEdit, the edit that the Midnight panel is built on.
    enable(DALIEdit, s.midnightEdit);
    enable(CLOEdit, s.cloEdit);
    enable(DClevelEdit, s.dcLevelEdit);
    enable(NTCEdit, s.ntcEdit);
    enable(ControlPhaseEdit, s.controlPhaseEdit);
    if (daliPanel)
        daliPanel->showPages(s.daliPages);
}

void TForm1::showWorkArea()
{
    if (ToolBar3)
        ToolBar3->show();
    if (Panel5)
        Panel5->hide();
}
