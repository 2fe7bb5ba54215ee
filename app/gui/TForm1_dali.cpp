// The main window's part of the DALI editors: it builds the panel on its areas, opens the group,
// and keeps the handler names as forwarders to the panel.
#include "app/gui/TForm1.h"

#include "app/gui/widgethelpers.h"
#include "editors/gui/DaliEditorPanel.h"

#include <algorithm>

// Gives the DALI editor panel its areas in the window and forwards the handlers to it. Opening the
// group is the part done here, in PMDEditEnter, which places PMDPanel over the graph area. The
// forwarders use daliPanel without a null test, so the build must come first.
void TForm1::buildDaliControls()
{
    const DaliEditorAreas areas{.pagesPanel = PMDPanel,
                                .powerSupplyPanel = DaliSwitchPanel,
                                .supplyCurrentsPanel = DaliSwitchExPanel,
                                .configurationPanel = DaliParameterPanel,
                                .luminairePanel = LumDataPanel,
                                .controlGearPanel = DiagMaint2Panel,
                                .lightSourcePanel = DiagMaintPanel,
                                .groupEdit = PMDEdit};
    daliPanel = new DaliEditorPanel(state(), *this, areas);
}

// The leading :: picks the free helper function; without it the method would call itself.
bool TForm1::ownEnabled(const QWidget* w) { return ::ownEnabled(w); }

void TForm1::PMDEditEnter()
{
    // Zero means that no setting is active, and the index below would become -1.
    if (activeSetting == 0)
        return;
    // activeSetting counts from 1 and the callee takes an index from 0, so setting 2 is passed as
    // 1. The call goes on to mainPanel, which must therefore be built by now.
    DC_LevelAdjust(activeSetting - 1);
    // When this returns false the opening stops here, and endGroupOpen is not called.
    if (!beginGroupOpen(PMDEdit, {PMDPanel, DaliSwitchPanel, DiagMaintPanel, DiagMaint2Panel, LumDataPanel,
                                  DaliParameterPanel}))
        return;
    // Takes over the graph's rectangle and background colour, then raises the panel so that it
    // covers what lies there.
    PMDPanel->setGeometry(GraphPanel->geometry());
    fill(PMDPanel, GraphPanel->palette().color(QPalette::Window));
    PMDPanel->raise();
    endGroupOpen();
}

void TForm1::DeactivateDALI251() { daliPanel->DeactivateDALI251(); }
void TForm1::ActivateDALI251() { daliPanel->ActivateDALI251(); }
void TForm1::btnSelNoneClick() { daliPanel->btnSelNoneClick(); }
void TForm1::btnSelAllClick() { daliPanel->btnSelAllClick(); }
void TForm1::cbxCFIDstdClick() { daliPanel->cbxCFIDstdClick(); }
void TForm1::grpContFmtIDExit() { daliPanel->grpContFmtIDExit(); }
void TForm1::btnStartCntRstClick() { daliPanel->btnStartCntRstClick(); }
void TForm1::btnUbTimeRstClick() { daliPanel->btnUbTimeRstClick(); }
void TForm1::ValueCheckErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& b) { daliPanel->ValueCheckErrorMessageBox(b); }
void TForm1::ValueCheckMaskErrorMessageBox(const STRUCT_XML_VARIABLES_STRUCTURE& b) { daliPanel->ValueCheckMaskErrorMessageBox(b); }
// The panel takes the stored week, not an index. Clamping keeps the access within entries 0 to 2:
// -1 reads entry 0 and 5 reads entry 2. The year below works the same way.
void TForm1::MfgWeekErrorMessageBox(int p) { daliPanel->MfgWeekErrorMessageBox(settingsVariablesField[std::clamp(p, 0, 2)].sub251week); }
void TForm1::MfgYearErrorMessageBox(int p) { daliPanel->MfgYearErrorMessageBox(settingsVariablesField[std::clamp(p, 0, 2)].sub251year); }
void TForm1::CalcGroups2Cbx() { daliPanel->CalcGroups2Cbx(); }
void TForm1::CalcCbx2Groups() { daliPanel->CalcCbx2Groups(); }
void TForm1::cbxUseLastLightLvlClick() { daliPanel->cbxUseLastLightLvlClick(); }
void TForm1::cbxUseActLightLvlClick() { daliPanel->cbxUseActLightLvlClick(); }
void TForm1::sbrFadeTimeChange() { daliPanel->sbrFadeTimeChange(); }
void TForm1::sbrExtFadeTimeChange() { daliPanel->sbrExtFadeTimeChange(); }
