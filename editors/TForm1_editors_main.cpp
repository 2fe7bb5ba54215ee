/*
 * Creates the input fields, labels and check boxes for current, CLO and DC level on panels that
 * must already exist, since these become the parents and owners. The form's members keep plain
 * pointers to them. The start values set here are fixed defaults, not taken from a profile.
 */
#include "app/TForm1.h"

#include "app/constants.h"
#include "app/widgethelpers.h"
#include "platform/conversions.h"

// Controls of the current, CLO, NTC and DC level panels.
void TForm1::buildMainEditorControls()
{
    NomCurrentEdit = named(new QLineEdit(GraphPanel), "NomCurrentEdit");
    MaxCurrentLabel = named(new QLabel(GraphPanel), "MaxCurrentLabel");
    MinCurrentLabel = named(new QLabel(GraphPanel), "MinCurrentLabel");
    CLO_EnableCheckBox = named(new QCheckBox(QStringLiteral("CLO enable"), CLO_Adjust_Panel), "CLO_EnableCheckBox");
    CLO_EnableCheckBox->setChecked(true);
    clo_LifeTimeEdit = named(new QLineEdit(CLO_Adjust_Panel), "clo_LifeTimeEdit");
    // Counts from 1 so that the array index equals the number in the object name: clo_L_Edit[3] is
    // "clo_L3_Edit". Element 0 is not set here.
    for (int i = 1; i <= 5; ++i) {
        clo_L_Edit[i] = new QLineEdit(CLO_Adjust_Panel);
        clo_L_Edit[i]->setObjectName(QStringLiteral("clo_L%1_Edit").arg(i));
        clo_L_hour_Label[i] = new QLabel(CLO_Adjust_Panel);
        clo_L_hour_Label[i]->setObjectName(QStringLiteral("clo_L%1_hour_Label").arg(i));
    }
    clo_TestModeCheckBox = named(new QCheckBox(QStringLiteral("CLO Test mode"), CLO_Adjust_Panel), "clo_TestModeCheckBox");
    DC_level_active =
        named(new QCheckBox(QStringLiteral("DC emergency operation enable"), DC_levelPanel), "DC_level_active");
    DC_level_active->setChecked(true);
    DC_level_Edit = named(new QLineEdit(DC_levelPanel), "DC_level_Edit");
    DC_ScrollBar = named(new QScrollBar(Qt::Vertical, DC_levelPanel), "DC_ScrollBar");
    // The limits are kept as texts; one that is no integer falls back to 50 or 100.
    DC_ScrollBar->setRange(StrToIntDef(defaultDcLevelMin, 50), StrToIntDef(defaultDcLevelMax, 100));
}
