// What an editor panel asks of the window it sits in. The panels know nothing else of the window:
// they hold their own controls, handlers and graphs and read and write the working state.
#pragma once

class PanelHost {
public:
    virtual ~PanelHost() = default;
    // An edit waits to be stored: the Save button appears.
    virtual void showSaveButton() = 0;
    // The graph of the open group is drawn again.
    virtual void repaintGraphs() = 0;
    // A page of the open group was entered: that is editing, so Send waits for Save.
    virtual void groupEdited() = 0;
};
