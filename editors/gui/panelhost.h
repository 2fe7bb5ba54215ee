// What an editor panel asks of the window it sits in. The panels know nothing else of the window:
// they hold their own controls, handlers and graphs and read and write the working state.
#pragma once

#include <initializer_list>

class QWidget;
class TGroupEdit;

class PanelHost {
public:
    virtual ~PanelHost() = default;
    // An edit waits to be stored: the Save button appears.
    virtual void showSaveButton() = 0;
    // The graph of the open group is drawn again.
    virtual void repaintGraphs() = 0;
    // A group opens: own highlighted, the given panels shown and the other parameter panels hidden.
    // False (nothing done) while no profile is active; the opener then draws and calls endGroupOpen.
    virtual bool beginGroupOpen(TGroupEdit* own, std::initializer_list<QWidget*> panels) = 0;
    // Last step of every opener: Send disabled, Save shown.
    virtual void endGroupOpen() = 0;
    // The data package of a nominal current is shown beside the graph.
    virtual void showCurrentDataPackage(int current) = 0;
    // The DC level controls from profile p (0-based), as the Control Phase opener has always set them.
    virtual void adjustDcLevel(int p) = 0;
};
