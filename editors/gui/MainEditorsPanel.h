// The current, CLO, NTC and DC level editors of the configuration panel: their controls and the
// profile rows they show, store and compare.
#pragma once

#include "app/profile.h"
#include "app/profilepanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>
#include <array>

class TForm1;
class TPaintBox;

class MainEditorsPanel : public ProfilePanel {
public:
    // The main window's areas the controls are built on; the window also supplies the Save button,
    // the palette and the driver brand.
    struct Areas {
        QWidget* graph;         // GraphPanel
        QWidget* currentTable;  // CurrentTablePanel
        QWidget* clo;           // CLO_Adjust_Panel
        QWidget* cloAdjust1;    // CLO_adjust_panel_1
        QWidget* cloAdjust2;    // CLO_adjust_panel_2
        QWidget* ntc;           // NTCPanel
        QWidget* ntcAdjust;     // NTC_adjust_Panel
        QWidget* dcLevel;       // DC_levelPanel
    };
    MainEditorsPanel(TForm1& form, const Areas& areas);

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
    TForm1& form_;
};
