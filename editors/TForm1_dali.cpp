/*
 * Creates the password fields of the lock panel and the S/N choice and check boxes of the
 * luminaire data panel, and stores them in the form's members. The panels serve as parents, so
 * they must exist before buildDaliControls() runs. The remaining methods do nothing with the index
 * they get, and daliControlsDiffer() answers false for any of them.
 */
#include "app/TForm1.h"

#include "app/constants.h"
#include "app/widgethelpers.h"
#include "platform/conversions.h"

// Controls of the DALI, memory-bank, Control Phase and configuration lock panels.
void TForm1::buildDaliControls()
{
    pwEdit = named(new QLineEdit(ConfigurationLockPanel), "pwEdit");
    pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
    pwNewEdit = named(new QLineEdit(ConfigurationLockPanel), "pwNewEdit");
    pwNewEdit->setPlaceholderText(QStringLiteral("Insert new password"));
    radSN = named(new TRadioGroup(QStringLiteral("SN Handling"), {QStringLiteral("Single S/N"), QStringLiteral("S/N + 1")},
                                  LumDataPanel),
                  "radSN");
    // Holds the address of the form's pointer, not the pointer itself, so that the loop below can
    // store the new check box in the member.
    struct Box {
        QCheckBox** target;
        const char* name;
    };
    // To add a check box, add a row with the member and its name; the loop needs no change. The
    // text must be kept equal to the member's name by hand.
    const Box boxes[] = {{&cbxContFmtID, "cbxContFmtID"},     {&cbxGTIN, "cbxGTIN"},
                         {&cbxLumID, "cbxLumID"},             {&cbxMfgYear, "cbxMfgYear"},
                         {&cbxMfgWeek, "cbxMfgWeek"},         {&cbxLumNomPow, "cbxLumNomPow"},
                         {&cbxLumMinPow, "cbxLumMinPow"},     {&cbxLumMinVolt, "cbxLumMinVolt"},
                         {&cbxLumMaxVolt, "cbxLumMaxVolt"},   {&cbxLumLightOut, "cbxLumLightOut"},
                         {&cbxCRI, "cbxCRI"},                 {&cbxCCT, "cbxCCT"},
                         {&cbxLDT, "cbxLDT"},                 {&cbxLumColor, "cbxLumColor"},
                         {&cbxLumIdent, "cbxLumIdent"},       {&cbxLSRatUseLifetime, "cbxLSRatUseLifetime"},
                         {&cbxCGIntCGRefTemp, "cbxCGIntCGRefTemp"}, {&cbxLSRatUseLSStarts, "cbxLSRatUseLSStarts"},
                         {&cbxLSStartCntRst, "cbxLSStartCntRst"},   {&cbxLSOnTimeRst, "cbxLSOnTimeRst"}};
    // The boxes get no caption here. Their parent panel deletes them, so the members must not be
    // deleted separately.
    for (const Box& b : boxes)
        *b.target = named(new QCheckBox(LumDataPanel), b.name);
}

// The DALI editors fill these in.
void TForm1::showDaliProfile(int) {}
void TForm1::storeDaliProfile(int) {}
bool TForm1::daliControlsDiffer(int) const { return false; }
void TForm1::ControlPhaseEditEnter() {}
void TForm1::PMDEditEnter() {}
void TForm1::ConfigurationLockEditEnter() {}
