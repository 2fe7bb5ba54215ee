// The main window's side of the current, CLO, NTC and DC level editors: the panel is built here and
// the handler names forward to it.
#include "app/gui/TForm1.h"

#include "editors/gui/MainEditorsPanel.h"
#include "platform/errorboundary.h"

// Builds the panel for the current, CLO, NTC and DC level editors and connects the buttons and
// group edits that lead into it. The handlers below are forwarders that keep the window's own
// names, while the work is done in MainEditorsPanel. The panel is created first, then handed to
// its owner, then asked for its events, and only after that are the signals connected. This way no
// connected click or focus change can arrive before mainPanel is set.
void TForm1::buildMainEditorControls()
{
    mainPanel = new MainEditorsPanel(state(), *this,
                                     {GraphPanel,
                                      CurrentTablePanel,
                                      CLO_Adjust_Panel,
                                      CLO_adjust_panel_1,
                                      CLO_adjust_panel_2,
                                      NTCPanel,
                                      NTC_adjust_Panel,
                                      DC_levelPanel,
                                      {CurrentEdit, CurrentCheckBox},
                                      {CLOEdit, CLOCheckBox},
                                      {DClevelEdit, DCLevelCheckBox},
                                      {NTCEdit, NTCCheckBox}});
    // mainPanel is a plain pointer for making calls, and mainPanelOwner_ is what holds the object.
    // Building again would delete the earlier panel here, so no copy of the old pointer may be
    // used after that.
    mainPanelOwner_.reset(mainPanel);
    // Taken from the new panel, so it has to be fetched again whenever the panel is replaced.
    editorKeys = mainPanel->events();

    auto click = [this](QAbstractButton* b, void (TForm1::*h)()) {
        // h is captured by value because the parameter is gone by the time of a click. The inner
        // lambda takes no arguments, so the checked flag of the signal is dropped and handlers
        // without parameters fit. With this as the context object, the connection ends when the
        // window is destroyed.
        connect(b, &QAbstractButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    click(OK, &TForm1::OKClick);
    click(CloseInterfaceButton, &TForm1::CloseInterfaceButtonClick);
    // Entering a group edit opens its group.
    for (const GroupOpener& g : groupOpeners())
        connect(g.edit, &TGroupEdit::entered, this, [this, open = g.open] { guarded([&] { (this->*open)(); }); });

    // The form starts with the current group marked.
    CurrentEdit->tag = 1;
}

// From here down mainPanel is used without a null test, so none of these may be called before
// buildMainEditorControls has run.
void TForm1::CurrentEditEnter() { mainPanel->CurrentEditEnter(); }
void TForm1::CLOEditEnter() { mainPanel->CLOEditEnter(); }
void TForm1::DClevelEditEnter() { mainPanel->DClevelEditEnter(); }
void TForm1::NTCEditEnter() { mainPanel->NTCEditEnter(); }
void TForm1::CurrentCheckBoxClick() { mainPanel->CurrentCheckBoxClick(); }
void TForm1::CLOCheckBoxClick() { mainPanel->CLOCheckBoxClick(); }
void TForm1::DCLevelCheckBoxClick() { mainPanel->DCLevelCheckBoxClick(); }
void TForm1::NTCCheckBoxClick() { mainPanel->NTCCheckBoxClick(); }
void TForm1::CLO_EnableCheckBoxClick() { mainPanel->CLO_EnableCheckBoxClick(); }
void TForm1::NomCurrentEditExit() { mainPanel->NomCurrentEditExit(); }
// key refers to the caller's character and is handed on as it came, as in the other key handlers
// below.
void TForm1::NomCurrentEditKeyPress(QChar& key) { mainPanel->NomCurrentEditKeyPress(key); }
void TForm1::clo_LifeTimeEditExit() { mainPanel->clo_LifeTimeEditExit(); }
void TForm1::clo_LifeTimeEditKeyPress(QChar& key) { mainPanel->clo_LifeTimeEditKeyPress(key); }
void TForm1::clo_L_EditExit(int k) { mainPanel->clo_L_EditExit(k); }
void TForm1::clo_L_EditKeyPress(int k, QChar& key) { mainPanel->clo_L_EditKeyPress(k, key); }
void TForm1::NTC_stop_editExit() { mainPanel->NTC_stop_editExit(); }
void TForm1::NTC_stop_editKeyPress(QChar& key) { mainPanel->NTC_stop_editKeyPress(key); }
// The panel has one handler for the three temperature edits and tells them apart by number: 1 for
// start, 2 for stop, 3 for cut. The key handlers below must use the same numbers.
void TForm1::NTC_start_degree_editExit() { mainPanel->NTC_degree_editExit(1); }
void TForm1::NTC_stop_degree_editExit() { mainPanel->NTC_degree_editExit(2); }
void TForm1::NTC_cut_degree_editExit() { mainPanel->NTC_degree_editExit(3); }
void TForm1::NTC_start_degree_editKeyPress(QChar& key) { mainPanel->NTC_degree_editKeyPress(1, key); }
void TForm1::NTC_stop_degree_editKeyPress(QChar& key) { mainPanel->NTC_degree_editKeyPress(2, key); }
void TForm1::NTC_cut_degree_editKeyPress(QChar& key) { mainPanel->NTC_degree_editKeyPress(3, key); }
void TForm1::DC_level_EditExit() { mainPanel->DC_level_EditExit(); }
void TForm1::DC_level_EditKeyPress(QChar& key) { mainPanel->DC_level_EditKeyPress(key); }
void TForm1::DC_ScrollBarChange() { mainPanel->DC_ScrollBarChange(); }
void TForm1::DC_level_activeClick() { mainPanel->DC_level_activeClick(); }
// p is an index from 0, not a setting number: PMDEditEnter passes activeSetting - 1, so setting 3
// arrives as 2.
void TForm1::DC_LevelAdjust(int p) { mainPanel->dcLevelAdjust(p); }
QString TForm1::CLO_LxFloatToString(const QString& text, const QString& fallback)
{
    return mainPanel->CLO_LxFloatToString(text, fallback);
}
void TForm1::CLO_LifeTimeMaxErrorMessageBox(int p) { mainPanel->CLO_LifeTimeMaxErrorMessageBox(p); }
void TForm1::CLO_LMinMaxErrorMessageBox(int k, int p) { mainPanel->CLO_LMinMaxErrorMessageBox(k, p); }
void TForm1::CurrentGraphRangesDraw() { mainPanel->CurrentGraphRangesDraw(); }
void TForm1::ActualNominalCurrentLineDraw(int current) { mainPanel->ActualNominalCurrentLineDraw(current); }
// The window passes on just the height and whether the left button is down; the horizontal
// position is not part of the call.
void TForm1::GraphPaintBoxMouseDown(int y, bool leftButton) { mainPanel->GraphPaintBoxMouseDown(y, leftButton); }
void TForm1::GraphPaintBoxMouseMove(int y, bool leftButton) { mainPanel->GraphPaintBoxMouseMove(y, leftButton); }
void TForm1::CLO_GraphRangesDrawFloat() { mainPanel->CLO_GraphRangesDrawFloat(); }
void TForm1::NTC_GraphRangesDraw() { mainPanel->NTC_GraphRangesDraw(); }
