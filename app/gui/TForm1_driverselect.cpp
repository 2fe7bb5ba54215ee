// The main window's side of the "Driver select" window.
#include "app/gui/TForm1.h"

#include <QTabWidget>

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
    enable(DALIEdit, s.midnightEdit);
    enable(CLOEdit, s.cloEdit);
    enable(DClevelEdit, s.dcLevelEdit);
    enable(NTCEdit, s.ntcEdit);
    enable(ControlPhaseEdit, s.controlPhaseEdit);
    enable(PMDEdit, s.pmdEdit);
    if (DaliSwitchExPanel)
        DaliSwitchExPanel->setVisible(s.daliSwitchExPanel);
    if (PMDEdit)
        PMDEdit->setText(s.pmdText);
    // The DALI page control belongs to the parameter editors; it is found by its name.
    if (auto* pages = findChild<QTabWidget*>(QStringLiteral("PMDPageControl"))) {
        auto page = [&](const char* name) { return pages->findChild<QWidget*>(QLatin1String(name)); };
        enable(page("tabDALI250"), s.tabDali250);
        for (auto [name, shown] : {std::pair{"tabDALI251", s.tabDali251}, std::pair{"tabDALI252", s.tabDali252}})
            if (QWidget* w = page(name); w && pages->indexOf(w) >= 0)
                pages->setTabVisible(pages->indexOf(w), shown);
        if (pages->count() > 0)
            pages->setCurrentIndex(0);
    }
}

void TForm1::showWorkArea()
{
    if (ToolBar3)
        ToolBar3->show();
    if (Panel5)
        Panel5->hide();
}
