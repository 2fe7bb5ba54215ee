// The current, CLO, NTC and DC level editors of the configuration panel: their controls, the
// profile rows they show, store and compare, their group openers, checks and graphs.
#pragma once

#include "app/gui/controls.h"
#include "app/profile.h"
#include "app/profilepanel.h"
#include "app/workingstate.h"
#include "editors/gui/panelhost.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>

class TPaintBox;

class MainEditorsPanel : public ProfilePanel {
public:
    // One row of the window's group list: the edit that opens the group and its check box.
    struct GroupRow {
        TGroupEdit* edit;
        QCheckBox* box;
    };
    // The main window's areas the controls are built on, and the group rows of the four groups.
    struct Areas {
        QWidget* graph;         // GraphPanel
        QWidget* currentTable;  // CurrentTablePanel
        QWidget* clo;           // CLO_Adjust_Panel
        QWidget* cloAdjust1;    // CLO_adjust_panel_1
        QWidget* cloAdjust2;    // CLO_adjust_panel_2
        QWidget* ntc;           // NTCPanel
        QWidget* ntcAdjust;     // NTC_adjust_Panel
        QWidget* dcLevel;       // DC_levelPanel
        GroupRow currentRow;    // CurrentEdit, CurrentCheckBox
        GroupRow cloRow;        // CLOEdit, CLOCheckBox
        GroupRow dcRow;         // DClevelEdit, DCLevelCheckBox
        GroupRow ntcRow;        // NTCEdit, NTCCheckBox
    };
    MainEditorsPanel(WorkingState& state, PanelHost& host, const Areas& areas);
    ~MainEditorsPanel() override;
    MainEditorsPanel(const MainEditorsPanel&) = delete;
    MainEditorsPanel& operator=(const MainEditorsPanel&) = delete;

    // Carries the panel's connections and watches its edits; once it is deleted the panel's
    // handlers stay quiet (the window deletes it before it tears its widgets down).
    QObject* events() const { return events_; }

    void show(STRUCT_XML_FILE_VARIABLES& P) override;
    void store(STRUCT_XML_FILE_VARIABLES& P) override;
    bool differs(const STRUCT_XML_FILE_VARIABLES& P) const override;

    // The hour labels of the CLO levels for a lifetime.
    void setHourLabels(int lifetime);
    // DC scroll bar position and range set by code: the change handler would have rewritten the edit
    // and shown Save, so that is done here when the position moved.
    void setDcPositionFromCode(int pos);
    void setDcRangeFromCode(int min, int max);
    // The DC level controls from profile p (0-based), ticked box and position included.
    void dcLevelAdjust(int p);
    // The bar's range and the limit labels of a DC level block.
    void showDcLimits(const STRUCT_XML_VARIABLES_STRUCTURE& dc);
    // "DC level active", the edit and the bar for a level text: off, or on at that level.
    void showDcLevel(const QString& level);
    // The controls of a profile just made from the model file: CLO enabled with the maximum
    // lifetime and its hour marks, the DC level ticked at the profile's level.
    void showNewProfileDefaults(const STRUCT_XML_FILE_VARIABLES& P);
    // Save's check of the NTC temperatures: numbers in order, else a message and the group opened.
    bool readyToStore();

    // Group openers.
    void CurrentEditEnter();
    void CLOEditEnter();
    void DClevelEditEnter();
    void NTCEditEnter();
    // Group check boxes: with the group offered they switch the group edit over, else they untick.
    void CurrentCheckBoxClick();
    void CLOCheckBoxClick();
    void DCLevelCheckBoxClick();
    void NTCCheckBoxClick();
    void CLO_EnableCheckBoxClick();
    // Editors: Exit on leaving the edit, KeyPress acts on Enter (13) only and leaves the key as it is.
    void NomCurrentEditExit();
    void NomCurrentEditKeyPress(QChar& key);
    void clo_LifeTimeEditExit();
    void clo_LifeTimeEditKeyPress(QChar& key);
    void clo_L_EditExit(int k);  // k = 1..5
    void clo_L_EditKeyPress(int k, QChar& key);
    void NTC_stop_editExit();
    void NTC_stop_editKeyPress(QChar& key);
    // which: 1 start, 2 stop, 3 cut-off temperature.
    void NTC_degree_editExit(int which);
    void NTC_degree_editKeyPress(int which, QChar& key);
    void DC_level_EditExit();
    void DC_level_EditKeyPress(QChar& key);
    void DC_ScrollBarChange();
    void DC_level_activeClick();
    // A CLO level text snapped to steps of 0.5 within 0..100; a text that is no number gives the fallback.
    QString CLO_LxFloatToString(const QString& text, const QString& fallback);
    void CLO_LifeTimeMaxErrorMessageBox(int p);
    void CLO_LMinMaxErrorMessageBox(int k, int p);
    // Graphs.
    void CurrentGraphRangesDraw();
    void ActualNominalCurrentLineDraw(int current);
    void GraphPaintBoxMouseDown(int y, bool leftButton);
    void GraphPaintBoxMouseMove(int y, bool leftButton);
    void CLO_GraphRangesDrawFloat();
    void NTC_GraphRangesDraw();

    // Property of each NTC temperature edit: the last value set by the program, which an unusable
    // entry returns to.
    static constexpr const char* ntcPreviousProperty = "ntcPrevious";

    QLineEdit* NomCurrentEdit = nullptr;
    QLabel* MaxCurrentLabel = nullptr;
    QLabel* MinCurrentLabel = nullptr;
    QCheckBox* CLO_EnableCheckBox = nullptr;
    QLineEdit* clo_LifeTimeEdit = nullptr;
    std::array<QLineEdit*, 6> clo_L_Edit{};     // clo_L1_Edit .. clo_L5_Edit at 1..5
    std::array<QLabel*, 6> clo_L_hour_Label{};  // clo_L1_hour_Label .. clo_L5_hour_Label at 1..5
    QLabel* clo_StartLevelLabel = nullptr;
    QLabel* clo_StopLevelLabel = nullptr;
    QCheckBox* clo_TestModeCheckBox = nullptr;
    QLineEdit* NTC_start_degree_edit = nullptr;
    QLineEdit* NTC_stop_degree_edit = nullptr;
    QLineEdit* NTC_cut_degree_edit = nullptr;
    QLineEdit* NTC_start_edit = nullptr;
    QLineEdit* NTC_stop_edit = nullptr;
    QLineEdit* NTC_cut_edit = nullptr;
    QCheckBox* DC_level_active = nullptr;
    QLineEdit* DC_level_Edit = nullptr;
    QScrollBar* DC_ScrollBar = nullptr;
    QLabel* dcLevelMinLabel = nullptr;
    QLabel* dcLevelMaxLabel = nullptr;
    // Paint boxes keep their drawing in a buffer; repaint() of the old library is erase() here.
    TPaintBox* GraphRangesPaintBox = nullptr;
    TPaintBox* GraphPaintBox = nullptr;
    TPaintBox* CLO_GraphRangesPaintBox = nullptr;
    TPaintBox* CLO_PaintBox = nullptr;
    TPaintBox* NTC_ranges_PaintBox = nullptr;
    TPaintBox* NTC_graph_PaintBox = nullptr;
    QLabel* GraphImage = nullptr;
    QLabel* CLO_Image = nullptr;
    QLabel* Image13 = nullptr;

private:
    enum class Via { Exit, Enter };
    void nominalCurrentCheck(Via via);
    void cloLifetimeCheck(Via via);
    void cloLevelCheck(int k, Via via);
    void ntcStopLevelCheck(Via via);
    void ntcTemperatureCheck(int which, Via via);
    void dcLevelCheck(Via via);
    void dragCurrent(int y, bool leftButton, bool strict);
    bool currentLimitsAreNumbers() const;
    // The DC level choice is the working state's; the box shows it.
    void setDcLevelActive(bool on);
    STRUCT_XML_FILE_VARIABLES& profile(int p) { return state_.profiles()[std::clamp(p, 0, 2)]; }
    STRUCT_XML_FILE_VARIABLES& activeProfile() { return profile(activeSetting - 1); }
    bool morvathel() const { return state_.shared().driverBrand == QLatin1String("Morvathel"); }

    WorkingState& state_;
    PanelHost& host_;
    Areas areas_;
    QPointer<QObject> events_;
};
