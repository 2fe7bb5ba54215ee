// A frame for an editor panel tested without the main window: it records what the panel asks of it.
// An opener is refused while openAllowed is false, as the window does while no profile is active.
#pragma once

#include "app/gui/controls.h"
#include "editors/gui/panelhost.h"

#include <QList>
#include <QWidget>
#include <utility>

class RecordingPanelHost : public PanelHost {
public:
    void showSaveButton() override { ++saveShown; }
    void repaintGraphs() override { ++repaints; }
    bool beginGroupOpen(TGroupEdit* own, std::initializer_list<QWidget*> panels) override
    {
        opened.append({own, QList<QWidget*>(panels)});
        if (!openAllowed)
            return false;
        for (QWidget* w : panels)
            w->setVisible(true);
        return true;
    }
    void endGroupOpen() override { ++openEnded; }
    void showCurrentDataPackage(int current) override { dataPackages.append(current); }
    void adjustDcLevel(int p) override { dcLevelsAdjusted.append(p); }

    bool openAllowed = true;
    int saveShown = 0;
    int repaints = 0;
    int openEnded = 0;
    QList<std::pair<TGroupEdit*, QList<QWidget*>>> opened;
    QList<int> dataPackages;
    QList<int> dcLevelsAdjusted;
};
