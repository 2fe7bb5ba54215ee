// The handlers of the DALI configuration, memory bank and fade time editors.
#include "editors/gui/DaliEditorPanel.h"

#include "app/constants.h"
#include "app/gui/controls.h"
#include "app/gui/widgethelpers.h"
#include "app/workingstate.h"
#include "editors/dali_fade.h"
#include "editors/dali_values.h"
#include "editors/gui/dali_widgets.h"
#include "editors/gui/panelhost.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using SV = STRUCT_XML_VARIABLES_STRUCTURE;
using PV = STRUCT_XML_FILE_VARIABLES;

// ---------------------------------------------------------------------------------------------
// Memory bank (parts 251 to 253)

// The part 251 choices and their values, all at once.
static void setDali251ControlsEnabled(DaliEditorPanel& d, bool on)
{
    // GTIN and luminaire ID, with their boxes, are left out of this list, as is the "Std." box
    // itself: they keep their own state whatever "Std." says, so they can be used without it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             d.cbxContFmtID, d.cbxMfgWeek, d.cbxMfgYear, d.cbxLumNomPow, d.cbxLumMinPow, d.cbxLumMinVolt,
             d.cbxLumMaxVolt, d.cbxLumLightOut, d.cbxCRI, d.cbxCCT, d.cbxLDT, d.cbxLumColor, d.cbxLumIdent,
             d.txtContFmtID, d.txtMfgWeek, d.txtMfgYear, d.txtLumNomPow, d.txtLumMinPow, d.txtLumMinVolt,
             d.txtLumMaxVolt, d.txtLumLightOut, d.txtCRI, d.txtCCT, d.txtLDT, d.txtLumColor, d.txtLumIdent})
        w->setEnabled(on);
}

void DaliEditorPanel::DeactivateDALI251() { setDali251ControlsEnabled(*this, false); }
// This also enables txtContFmtID, so a caller that wants that edit locked has to rely on its
// read-only flag.
void DaliEditorPanel::ActivateDALI251() { setDali251ControlsEnabled(*this, true); }

namespace {
// The part 251 choices that "Select None" and "Select All" set.
void setFieldChoices(ProgrammingChoices& c, bool on)
{
    // Unlike the enabling above, this covers GTIN and luminaire ID too. cfidStd is left as it is,
    // so the caller decides about "Std." separately.
    Dali251Boxes& x = c.dali251;
    for (bool* b : {&x.gtin, &x.lumID, &x.contFmtID, &x.mfgWeek, &x.mfgYear, &x.lumNomPow, &x.lumMinPow,
                    &x.lumMinVolt, &x.lumMaxVolt, &x.lumLightOut, &x.cri, &x.cct, &x.ldt, &x.lumColor, &x.lumIdent})
        *b = on;
}
}  // namespace

void DaliEditorPanel::btnSelNoneClick()
{
    // choices() is copied into a local, so nothing changes in the working state until setChoices()
    // hands the whole set back.
    ProgrammingChoices c = state_.choices();
    setFieldChoices(c, false);
    state_.setChoices(c);
}

void DaliEditorPanel::btnSelAllClick()
{
    ProgrammingChoices c = state_.choices();
    // Without "Std." a field ticked unticks them all again, so nothing stays chosen.
    setFieldChoices(c, c.dali251.cfidStd);
    state_.setChoices(c);
}

// Unticking "Std." drops all part 251 choices, GTIN and luminaire ID included. Ticking it sets
// only cfidStd, and the fields still have to be chosen one by one or with "Select All".
void DaliEditorPanel::cbxCFIDstdClick()
{
    const bool on = cbxCFIDstd->isChecked();
    ProgrammingChoices c = state_.choices();
    c.dali251.cfidStd = on;
    if (!on)
        setFieldChoices(c, false);
    state_.setChoices(c);
    // 3 is the format ID that stands for "Std." in this panel: memoryBankEditCheck ticks the box
    // when 3 is entered by hand, so text and box have to agree here as well.
    txtContFmtID->setText(on ? QStringLiteral("3") : QString());
}

// The display half of "Std.": it only sets what can be edited and stores no choice, so it can run
// whenever the box changes, by a click or from showChoices().
void DaliEditorPanel::cbxCFIDstdShown()
{
    const bool on = cbxCFIDstd->isChecked();
    txtContFmtID->setReadOnly(on);
    if (on) {
        txtContFmtID->setEnabled(false);
        // txtContFmtID is in the enabled set too, so it ends up enabled but read-only, and the
        // read-only flag is what keeps the "3" from being typed over.
        ActivateDALI251();
    } else {
        DeactivateDALI251();
    }
}

// With "Std." on, ticking CRI leaves both cri and contFmtID chosen. With "Std." off, the same
// click ends with every part 251 field choice cleared, including a GTIN or luminaire ID ticked
// earlier. Unticking a field affects that field alone.
void DaliEditorPanel::fieldBoxClicked(QCheckBox* b)
{
    const bool on = b->isChecked();
    setChoice(b, on);
    // GTIN and luminaire ID can be programmed without the format ID, so ticking them pulls in
    // nothing else and clears nothing.
    if (!on || b == cbxGTIN || b == cbxLumID)
        return;
    // Read again after setChoice(), which has already stored the tick; a copy taken before it
    // would write the old state back.
    ProgrammingChoices c = state_.choices();
    c.dali251.contFmtID = true;
    // Without "Std." the datum is unticked again: nothing of part 251 stays chosen without it.
    if (!c.dali251.cfidStd)
        setFieldChoices(c, false);
    state_.setChoices(c);
}

void DaliEditorPanel::fieldBoxShown(QCheckBox* b)
{
    // An unticked box leaves its edit as it is. Disabling is done elsewhere, for the whole group,
    // by DeactivateDALI251() or grpContFmtIDExit().
    if (!b->isChecked())
        return;
    // The same boxes as in fieldBoxes(); a field added to one belongs in the other. cbxContFmtID
    // is absent because its edit follows "Std." instead.
    const std::pair<QCheckBox*, QLineEdit*> fields[] = {
        {cbxGTIN, txtGTIN},             {cbxLumID, txtLumID},
        {cbxMfgWeek, txtMfgWeek},       {cbxMfgYear, txtMfgYear},   {cbxLumNomPow, txtLumNomPow},
        {cbxLumMinPow, txtLumMinPow},   {cbxLumMinVolt, txtLumMinVolt}, {cbxLumMaxVolt, txtLumMaxVolt},
        {cbxLumLightOut, txtLumLightOut}, {cbxCRI, txtCRI},         {cbxCCT, txtCCT},
        {cbxLDT, txtLDT},               {cbxLumColor, txtLumColor}, {cbxLumIdent, txtLumIdent}};
    for (auto [box, edit] : fields)
        if (box == b)
            edit->setEnabled(true);
}

// Looks only at "Std.", not at the individual boxes, so with it ticked the edits of unticked
// fields become editable too. The format ID, GTIN and luminaire ID edits are not touched.
void DaliEditorPanel::grpContFmtIDExit()
{
    const bool on = cbxCFIDstd->isChecked();
    for (QLineEdit* e : {txtMfgWeek, txtMfgYear, txtLumNomPow, txtLumMinPow, txtLumMinVolt, txtLumMaxVolt,
                         txtLumLightOut, txtCRI, txtCCT, txtLDT, txtLumColor, txtLumIdent})
        e->setEnabled(on);
}

void DaliEditorPanel::btnStartCntRstClick()
{
    // A reset is an ordinary programmed field with the value 0: the button fills in the value and
    // then ticks the choice, as a user could do by hand.
    txtLSStartCntRst->setText(QStringLiteral("0"));
    setChoice(cbxLSStartCntRst, true);
}

void DaliEditorPanel::btnUbTimeRstClick()
{
    txtLSOnTimeRst->setText(QStringLiteral("0"));
    setChoice(cbxLSOnTimeRst, true);
}

void DaliEditorPanel::ValueCheckErrorMessageBox(const SV& block)
{
    // The range shown is the one in the block passed in, so callers that check against narrowed
    // limits must pass the narrowed copy, not the profile's block.
    showMessage(dali::valueCheckErrorText(tr2(invalidValueT), block.min, block.max), QStringLiteral("Info"));
}

// For fields that also accept 255 outside their normal range, which the message has to mention.
// With languageIndex 1 the German addition is appended to the plain range text; other languages
// use the mask text.
void DaliEditorPanel::ValueCheckMaskErrorMessageBox(const SV& block)
{
    // The mask value's own word in the language in use.
    showMessage(languageIndex == 1 ? dali::valueCheckErrorText(tr2(invalidValueT), block.min, block.max) +
                                         QStringLiteral(" oder 255")
                                   : dali::valueCheckMaskErrorText(tr2(invalidValueT), block.min, block.max),
                QStringLiteral("Info"));
}

void DaliEditorPanel::MfgWeekErrorMessageBox(const SV& b)
{
    showMessage(languageIndex == 1 ? dali::mfgWeekErrorText(b.min, b.max)
                                   : QStringLiteral("Invalid value entered for the week! Range: ") + b.min +
                                         QStringLiteral(" - ") + b.max,
                QStringLiteral("Info"));
}

void DaliEditorPanel::MfgYearErrorMessageBox(const SV& b)
{
    showMessage(languageIndex == 1 ? dali::mfgYearErrorText(b.min, b.max)
                                   : QStringLiteral("Invalid value entered for the year! Range: ") + b.min +
                                         QStringLiteral(" - ") + b.max,
                QStringLiteral("Info"));
}

namespace {

// Which message a refused value brings up.
enum class RangeBox { ValueCheck, MfgWeek, MfgYear, LightOut };

// One row of the memory-bank table. Edit and block are pointers to members, so the same row works
// with any panel object and with whichever profile is active.
struct BankEditor {
    QLineEdit* DaliEditorPanel::*edit;
    SV PV::*block;
    // Selects how the text is read. For TextLength, min and max bound the number of characters
    // instead of a numeric value.
    dali::ValueKind kind;
    dali::SkipRule rule;
    RangeBox range;
};

// Finds the row by comparing widget addresses. The result points into a static table and stays
// valid; an edit that is not in the table gives nullptr, which the caller takes as nothing to
// check.
const BankEditor* bankEditor(const DaliEditorPanel& d, const QLineEdit* e)
{
    using K = dali::ValueKind;
    using R = dali::SkipRule;
    static const BankEditor table[] = {
        {&DaliEditorPanel::txtContFmtID, &PV::sub251Format, K::Int32, R::EmptyOnly, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtGTIN, &PV::sub251LumGtin, K::Int64, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumID, &PV::sub251LumSN, K::UInt64, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtMfgWeek, &PV::sub251week, K::Int32, R::General, RangeBox::MfgWeek},
        {&DaliEditorPanel::txtMfgYear, &PV::sub251year, K::Int32, R::General, RangeBox::MfgYear},
        {&DaliEditorPanel::txtLumNomPow, &PV::sub251InputPwr, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumMinPow, &PV::sub251minPwr, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumMinVolt, &PV::sub251ACminVolt, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumMaxVolt, &PV::sub251ACmaxVolt, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumLightOut, &PV::sub251LightOut, K::Int32, R::General, RangeBox::LightOut},
        {&DaliEditorPanel::txtCRI, &PV::sub251CRI, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtCCT, &PV::sub251CCT, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLDT, &PV::sub251LightType, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumColor, &PV::sub251color, K::TextLength, R::LengthCheck, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumIdent, &PV::sub251LumIdent, K::TextLength, R::LengthCheck, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtCGIntCGRefTemp, &PV::sub253RefTemp, K::Int32, R::KeepOnLeave, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLSRatUseLifetime, &PV::sub253LumLifeTime, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLSRatUseLSStarts, &PV::sub253UsefulStarts, K::Int32, R::General, RangeBox::ValueCheck},
    };
    for (const BankEditor& b : table)
        if (d.*b.edit == e)
            return &b;
    return nullptr;
}

}  // namespace

// Checks the text and corrects the edit, but never writes to the profile: that is left to store().
// The text to fall back on is the active profile's stored value.
void DaliEditorPanel::memoryBankEditCheck(QLineEdit* edit, bool onEnter)
{
    const BankEditor* d = bankEditor(*this, edit);
    if (!d)
        return;
    const PV& profile = activeProfile();
    const SV& storedBlock = profile.*d->block;
    const QString stored = storedBlock.defaultValue;
    // Checked and shown against what the tag can hold of the block's range.
    SV block = storedBlock;
    // Text fields keep their limits as stored, since those count characters. Only numeric limits
    // are narrowed, and only in the local copy, so the profile's own range stays intact.
    if (d->kind != dali::ValueKind::TextLength) {
        const dali::Limits l = dali::programmableLimits(dali::ConfigField::Code, block.min, block.max, block.offset,
                                                        dali::intDef(block.size, 1));
        block.min = l.min;
        block.max = l.max;
    }
    const dali::BankCheck r = dali::checkBankValue(edit->text(), block.min, block.max, d->kind, d->rule, onEnter);
    // Done before the outcome is handled, whenever a number could be read: 3 ticks "Std.", any
    // other number unticks it. Unlike a click on the box, this changes cfidStd alone and leaves
    // the field choices standing.
    if (edit == txtContFmtID && r.value)
        setChoice(cbxCFIDstd, *r.value == 3);
    switch (r.outcome) {
    // Keep and Restore return at once and so skip the "not available" replacement at the end.
    case dali::BankCheck::Keep:
        return;
    case dali::BankCheck::Restore:
        edit->setText(stored);
        return;
    case dali::BankCheck::Refused:
        // A refused light output shows this text first and then the general range message from the
        // chain below.
        if (d->range == RangeBox::LightOut)
            showMessage(languageIndex == 1 ? QString::fromUtf8("Eingestellter Wert außerhalb des Bereichs. Der Wert muss "
                                                               "zwischen Minimal- und Maximalwert liegen")
                                           : QStringLiteral("Adjusted value is out of range. Value should by between min "
                                                            "and max value"),
                        QStringLiteral("Info"));
        if (d->range == RangeBox::MfgWeek)
            MfgWeekErrorMessageBox(profile.sub251week);
        else if (d->range == RangeBox::MfgYear)
            MfgYearErrorMessageBox(profile.sub251year);
        else
            ValueCheckErrorMessageBox(block);
        // The stored text goes back before the focus does, so a check that runs on entering the
        // edit finds the stored value and not the refused one.
        edit->setText(stored);
        edit->setFocus();
        break;
    case dali::BankCheck::Accepted:
        // The value only: whether it is programmed is the box's choice alone.
        break;
    case dali::BankCheck::FormatError:
        showMessage(tr2(wrongNumberFormatT), tr2(errorT));
        edit->setText(stored);
        break;
    }
    // The "not available" placeholder is not a value to leave in the edit, so it gives way to the
    // stored text.
    if (edit->text() == notAvail)
        edit->setText(stored);
}

// ---------------------------------------------------------------------------------------------
// DALI configuration

void DaliEditorPanel::CalcGroups2Cbx()
{
    // Text that yields no mask is reported and the boxes keep their previous ticks.
    const auto mask = dali::groupsMaskFromText(txtDaGroups->text());
    if (!mask) {
        showMessage(tr2(groupsOutOfRangeT), tr2(errorT));
        return;
    }
    // The edit holds the mask already; the boxes' own handler would rewrite it box by box.
    const dali::GroupBoxes b = dali::boxesFromMask(*mask);
    for (int n = 0; n < 16; ++n) {
        const QSignalBlocker blk(cbxGroupsB[size_t(n + 1)]);
        // cbxGroupsB is filled from index 1 and its element 0 stays null, while the mask's boxes
        // count from 0: b[0] belongs to cbxGroupsB1 and b[15] to cbxGroupsB16.
        cbxGroupsB[size_t(n + 1)]->setChecked(b[size_t(n)]);
    }
}

// The reverse of CalcGroups2Cbx(), with the same shift by one. It replaces whatever the edit holds
// with the decimal mask, so a typed text survives only if it has been turned into boxes first.
void DaliEditorPanel::CalcCbx2Groups()
{
    dali::GroupBoxes b{};
    for (int n = 0; n < 16; ++n)
        b[size_t(n)] = cbxGroupsB[size_t(n + 1)]->isChecked();
    txtDaGroups->setText(QString::number(dali::maskFromBoxes(b)));
}

// Ticked means the level comes from the option, so the edit is emptied and locked. Unticked, the
// edit starts again at the block's maximum, for example 254 for a max of "254", and not at the
// value it had before.
void DaliEditorPanel::daliOptionBoxChanged(QCheckBox* box, QLineEdit* edit, const SV& block)
{
    if (box->isChecked()) {
        edit->setEnabled(false);
        edit->setText(QString());
    } else {
        edit->setEnabled(true);
        edit->setText(QString::number(dali::intDef(block.max, 0)));
    }
}

void DaliEditorPanel::cbxUseLastLightLvlClick()
{
    daliOptionBoxChanged(cbxUseLastLightLvl, txtDaPowOnLvl, activeProfile().daPowerOnLevel);
}

void DaliEditorPanel::cbxUseActLightLvlClick()
{
    daliOptionBoxChanged(cbxUseActLightLvl, txtDaSysFailLvl, activeProfile().daSysFailLevel);
}

void DaliEditorPanel::daliConfigEditCheck(QLineEdit* edit, bool onEnter)
{
    PV& P = activeProfile();
    const bool isAddress = edit == txtDaAddress;
    const bool isGroups = edit == txtDaGroups;
    const bool isPowOn = edit == txtDaPowOnLvl;
    const bool isSysFail = edit == txtDaSysFailLvl;
    // -1 means the edit is not a scene; otherwise the scene number 0 to 15, which also builds the
    // parameter name, such as "daScene3".
    int scene = -1;
    for (int i = 0; i < 16; ++i)
        if (txtDaScene[size_t(i)] == edit)
            scene = i;
    const SV* block = nullptr;
    if (isAddress)
        block = &P.daAdress;
    else if (isGroups)
        block = &P.daGroups;
    else if (edit == txtDaMinLightLvl)
        block = &P.daMinLevel;
    else if (edit == txtDaMaxLightLvl)
        block = &P.daMaxLevel;
    else if (isPowOn)
        block = &P.daPowerOnLevel;
    else if (isSysFail)
        block = &P.daSysFailLevel;
    else if (edit == txtDaFadeRate)
        block = &P.daFadeRate;
    else if (scene >= 0)
        block = &P.param(parameterPosition(QStringLiteral("daScene%1").arg(scene)));
    // Edits without a block here, such as the fade time edits, are ignored.
    if (!block)
        return;
    // These levels accept 255 besides their range. The address takes the same path in the check
    // below, but a refusal shows it the plain range message.
    const bool mask255 = isPowOn || isSysFail || scene >= 0;
    // A scene's stored value is converted to its edit form first, so that restoring it does not
    // put the raw stored text in the edit.
    const QString stored = scene >= 0 ? dali::maskedToEdit(block->defaultValue) : block->defaultValue;
    // Checked and shown against what the tag can hold of the block's range.
    SV range = *block;
    const dali::ConfigField field = isAddress  ? dali::ConfigField::Address
                                    : isGroups ? dali::ConfigField::Groups
                                    : edit == txtDaFadeRate ? dali::ConfigField::Code
                                                                       : dali::ConfigField::Level;
    const dali::Limits limits = dali::programmableLimits(field, block->min, block->max, block->offset);
    range.min = limits.min;
    range.max = limits.max;
    const dali::ConfigCheck r = dali::checkConfigValue(edit->text(), range.min, range.max, mask255 || isAddress,
                                                       isAddress ? &block->defaultValue : nullptr, isGroups && onEnter);
    switch (r.outcome) {
    // An emptied edit is left empty without a message, and for the groups this return also leaves
    // the boxes as they were.
    case dali::ConfigCheck::Empty:
        return;
    case dali::ConfigCheck::Accepted:
        // Kept as the plain number it stands for ("+50", " 50": 50), the form the file and the tag take.
        if (edit->text() != QString::number(r.value))
            edit->setText(QString::number(r.value));
        // Text and option box are kept in step: 255 ticks "use last level" or "use actual level",
        // and any other accepted value unticks it.
        if (isPowOn)
            setTicked(cbxUseLastLightLvl, r.value == 255);
        else if (isSysFail)
            setTicked(cbxUseActLightLvl, r.value == 255);
        break;
    case dali::ConfigCheck::Refused:
        if (mask255)
            ValueCheckMaskErrorMessageBox(range);
        else
            ValueCheckErrorMessageBox(range);
        // A refused address is cleared rather than restored.
        edit->setText(isAddress ? QString() : stored);
        edit->setFocus();
        break;
    case dali::ConfigCheck::FormatError: {
        showMessage(tr2(wrongNumberFormatT), tr2(errorT));
        QString t = stored;
        // Unreadable text normally gives way to the stored value. The address is always cleared
        // instead, the groups when leaving the edit, and the power-on level when entering it.
        if (isAddress || (isGroups && !onEnter) || (isPowOn && onEnter))
            t.clear();
        edit->setText(t);
        break;
    }
    }
    // Has to follow the switch, because the groups text may just have been normalised, restored or
    // cleared and the boxes are derived from what the edit holds now.
    if (isGroups)
        CalcGroups2Cbx();
}

// ---------------------------------------------------------------------------------------------
// Fade times

void DaliEditorPanel::setFadeRow(int p)
{
    // The index is clamped to the table, so a position below 0 reads the first row's codes and one
    // past the end reads the last row's.
    const auto& e = dali::fadeTimeTable()[size_t(std::clamp(p, 0, dali::kFadePositions - 1))];
    txtDaFadeTime->setText(dali::fadeRowText(p, regionalSeparator()));
    lblFFTvalue->setText(QString::number(e.fastFadeCode));
    lblFTvalue->setText(QString::number(e.fadeCode));
}

void DaliEditorPanel::setExtFadeRow(int p)
{
    const auto& e = dali::extendedFadeTimeTable()[size_t(std::clamp(p, 0, dali::kExtFadePositions - 1))];
    txtDaExtFadeTime->setText(dali::extFadeRowText(p, regionalSeparator()));
    lblDaExtFTBase->setText(QString::number(e.base));
    lblDaExtFTMult->setText(QString::number(e.multiplier));
}

// The two rows exclude each other: moving one puts the other at position 0.
void DaliEditorPanel::sbrFadeTimeChange()
{
    {
        // Without the blocker, zeroing the other bar would run its change handler, which zeroes
        // this bar in turn and loses the position just chosen.
        const QSignalBlocker b(sbrExtFadeTime);
        sbrExtFadeTime->setValue(0);
    }
    // The blocked bar cannot refresh its own row, so its edit and labels are set to position 0
    // here.
    setExtFadeRow(0);
    setFadeRow(sbrFadeTime->value());
}

void DaliEditorPanel::sbrExtFadeTimeChange()
{
    {
        // Blocked for the same reason as in sbrFadeTimeChange(), with the roles of the bars
        // swapped.
        const QSignalBlocker b(sbrFadeTime);
        sbrFadeTime->setValue(0);
    }
    setFadeRow(0);
    setExtFadeRow(sbrExtFadeTime->value());
}

// Turns typed text into a table position and moves the bar there. The bar's change handler then
// fills in the row and puts the other fade time at 0.
void DaliEditorPanel::fadeEditCheck(QLineEdit* edit)
{
    const bool ext = edit == txtDaExtFadeTime;
    QScrollBar* bar = ext ? sbrExtFadeTime : sbrFadeTime;
    if (edit->text().isEmpty()) {
        bar->setValue(0);
        return;
    }
    const float v = dali::fadeTextValue(edit->text());
    // -1 from fadeTextValue() marks unreadable text and is passed on as position -1, so it shares
    // the error path with a value for which the search finds no row.
    const int pos = v == -1.0f ? -1
                    : ext      ? dali::FindNextMatchInFloatArray(v, dali::extFadeSeconds().data(), dali::kExtFadePositions)
                               : dali::FindNextMatchInFloatArray(v, dali::fadeSeconds().data(), dali::kFadePositions);
    if (pos < 0) {
        showMessage(tr2(wrongNumberFormatT), tr2(errorT));
        // Set before the bar moves: if the bar does change, its handler replaces this with the
        // text of row 0; if it is already at 0, no change is signalled and this text stays.
        edit->setText(QStringLiteral("0"));
        bar->setValue(0);
        return;
    }
    // A scroll bar signals only a real change. Text that matches the row already selected would
    // therefore stay as typed, so the extended row's text is written explicitly afterwards.
    bar->setValue(pos);
    if (ext)
        edit->setText(dali::extFadeRowText(pos, regionalSeparator()));
}

STRUCT_XML_FILE_VARIABLES& DaliEditorPanel::activeProfile()
{
    // activeSetting counts from 1, the profiles from 0: settings 1 to 3 give 0 to 2, and anything
    // outside is taken as the nearest of these.
    return state_.profiles()[std::clamp(activeSetting - 1, 0, 2)];
}

// ---------------------------------------------------------------------------------------------
// Programming choices

namespace {

// Each box of the panel that shows a programming choice, with the choice it shows.
struct ChoiceBox {
    QCheckBox* DaliEditorPanel::*box;
    // Returns a reference, so one function serves both reading and setting. A plain pointer to
    // member could not reach the flags, which sit inside the nested dali251 and dali253 parts.
    bool& (*flag)(ProgrammingChoices&);
};

// Both setChoice() and showChoices() work from this table, so a new choice box needs a row here.
// "Std." comes first on purpose to be kept: showing it switches the whole part 251 set on or off,
// and the field boxes shown after it can then enable their own edits.
const ChoiceBox kChoiceBoxes[] = {
    {&DaliEditorPanel::cbxCFIDstd, [](ProgrammingChoices& c) -> bool& { return c.dali251.cfidStd; }},
    {&DaliEditorPanel::cbxContFmtID, [](ProgrammingChoices& c) -> bool& { return c.dali251.contFmtID; }},
    {&DaliEditorPanel::cbxGTIN, [](ProgrammingChoices& c) -> bool& { return c.dali251.gtin; }},
    {&DaliEditorPanel::cbxLumID, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumID; }},
    {&DaliEditorPanel::cbxMfgYear, [](ProgrammingChoices& c) -> bool& { return c.dali251.mfgYear; }},
    {&DaliEditorPanel::cbxMfgWeek, [](ProgrammingChoices& c) -> bool& { return c.dali251.mfgWeek; }},
    {&DaliEditorPanel::cbxLumNomPow, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumNomPow; }},
    {&DaliEditorPanel::cbxLumMinPow, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumMinPow; }},
    {&DaliEditorPanel::cbxLumMinVolt, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumMinVolt; }},
    {&DaliEditorPanel::cbxLumMaxVolt, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumMaxVolt; }},
    {&DaliEditorPanel::cbxLumLightOut, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumLightOut; }},
    {&DaliEditorPanel::cbxCRI, [](ProgrammingChoices& c) -> bool& { return c.dali251.cri; }},
    {&DaliEditorPanel::cbxCCT, [](ProgrammingChoices& c) -> bool& { return c.dali251.cct; }},
    {&DaliEditorPanel::cbxLDT, [](ProgrammingChoices& c) -> bool& { return c.dali251.ldt; }},
    {&DaliEditorPanel::cbxLumColor, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumColor; }},
    {&DaliEditorPanel::cbxLumIdent, [](ProgrammingChoices& c) -> bool& { return c.dali251.lumIdent; }},
    {&DaliEditorPanel::cbxLSRatUseLifetime, [](ProgrammingChoices& c) -> bool& { return c.dali253.ratUseLifetime; }},
    {&DaliEditorPanel::cbxCGIntCGRefTemp, [](ProgrammingChoices& c) -> bool& { return c.dali253.refTemp; }},
    {&DaliEditorPanel::cbxLSRatUseLSStarts, [](ProgrammingChoices& c) -> bool& { return c.dali253.ratUseStarts; }},
    {&DaliEditorPanel::cbxLSStartCntRst, [](ProgrammingChoices& c) -> bool& { return c.dali253.startCntRst; }},
    {&DaliEditorPanel::cbxLSOnTimeRst, [](ProgrammingChoices& c) -> bool& { return c.dali253.onTimeRst; }},
};

}  // namespace

// The part 251 boxes whose click goes by the field rules of fieldBoxClicked(). "Std." and the
// format ID box are not among them.
QList<QCheckBox*> DaliEditorPanel::fieldBoxes() const
{
    return {cbxGTIN, cbxLumID, cbxMfgWeek, cbxMfgYear, cbxLumNomPow, cbxLumMinPow, cbxLumMinVolt,
            cbxLumMaxVolt, cbxLumLightOut, cbxCRI, cbxCCT, cbxLDT, cbxLumColor, cbxLumIdent};
}

// Changes one flag, stores the set and brings all boxes into line. It applies no rules between
// fields; those are in fieldBoxClicked() and cbxCFIDstdClick(). A box missing from the table
// changes no flag.
void DaliEditorPanel::setChoice(QCheckBox* box, bool on)
{
    ProgrammingChoices c = state_.choices();
    for (const ChoiceBox& k : kChoiceBoxes)
        if (this->*k.box == box)
            k.flag(c) = on;
    state_.setChoices(c);
    showChoices();
}

void DaliEditorPanel::setSerialCountUp(int index)
{
    ProgrammingChoices c = state_.choices();
    c.radSNIndex = index;
    state_.setChoices(c);
    showChoices();
}

void DaliEditorPanel::showChoices()
{
    // Display only: the boxes' toggles run what they show (fields enabled), never a choice.
    ProgrammingChoices c = state_.choices();
    for (const ChoiceBox& k : kChoiceBoxes) {
        QCheckBox* b = this->*k.box;
        const bool on = k.flag(c);
        // setChecked() emits toggled but not clicked, so the click handlers that set choices do
        // not run from here. Boxes not built yet are skipped, and those already right are left
        // alone.
        if (b && b->isChecked() != on)
            b->setChecked(on);
    }
    if (radSN->itemIndex() != c.radSNIndex) {
        // Blocked so that displaying the index cannot come back as a new choice through
        // setSerialCountUp(). radSN is used without a null check, so it must exist before the
        // first call.
        const QSignalBlocker b(radSN);
        radSN->setItemIndex(c.radSNIndex);
    }
}
