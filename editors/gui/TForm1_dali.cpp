// DALI configuration, memory bank and fade time editors.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_controlphase.h"
#include "editors/dali_fade.h"
#include "editors/dali_lock.h"
#include "editors/dali_values.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/dali_widgets.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

using SV = STRUCT_XML_VARIABLES_STRUCTURE;
using PV = STRUCT_XML_FILE_VARIABLES;

// Needs ConfigurationLockPanel and LumDataPanel to exist, since they become the parents of what is
// created here.
void TForm1::buildDaliControls()
{
    pwEdit = named(new QLineEdit(ConfigurationLockPanel), "pwEdit");
    pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
    pwNewEdit = named(new QLineEdit(ConfigurationLockPanel), "pwNewEdit");
    pwNewEdit->setPlaceholderText(QStringLiteral("Insert new password"));
    radSN = named(new TRadioGroup(QStringLiteral("SN Handling"), {QStringLiteral("Single S/N"), QStringLiteral("S/N + 1")},
                                  LumDataPanel),
                  "radSN");
    radSN->setItemIndex(0);
    // Holds the address of the form's pointer member, not the pointer itself, so that the loop
    // below can create the box and assign it to the member in one step.
    struct Box {
        QCheckBox** target;
        const char* name;
    };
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
    for (const Box& b : boxes)
        *b.target = named(new QCheckBox(LumDataPanel), b.name);

    // Comes after the loop, so the check box members are set when the panel receives the form. The
    // methods below that reach their edits through daliPanel need this to have run.
    daliPanel = new DaliEditorPanel(*this);
}

// isEnabled also turns false when a parent is disabled. Qt sets WA_ForceDisabled when the widget
// itself was disabled, so this returns the widget's own setting whatever its parents are. A null
// pointer gives false.
bool TForm1::ownEnabled(const QWidget* w) { return w && !w->testAttribute(Qt::WA_ForceDisabled); }

// ---------------------------------------------------------------------------------------------
// Memory bank (parts 251 to 253)

// The part 251 choices and their values, all at once.
static void setDali251ControlsEnabled(TForm1& f, bool on)
{
    // cbxGTIN, cbxLumID and their two edits are not in this list, so their enabled state does not
    // follow the "Std." box.
    DaliEditorPanel* d = f.daliPanel;
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.cbxContFmtID, f.cbxMfgWeek, f.cbxMfgYear, f.cbxLumNomPow, f.cbxLumMinPow, f.cbxLumMinVolt,
             f.cbxLumMaxVolt, f.cbxLumLightOut, f.cbxCRI, f.cbxCCT, f.cbxLDT, f.cbxLumColor, f.cbxLumIdent,
             d->txtContFmtID, d->txtMfgWeek, d->txtMfgYear, d->txtLumNomPow, d->txtLumMinPow, d->txtLumMinVolt,
             d->txtLumMaxVolt, d->txtLumLightOut, d->txtCRI, d->txtCCT, d->txtLDT, d->txtLumColor, d->txtLumIdent})
        w->setEnabled(on);
}

void TForm1::DeactivateDALI251() { setDali251ControlsEnabled(*this, false); }
void TForm1::ActivateDALI251() { setDali251ControlsEnabled(*this, true); }

namespace {
// The part 251 choices that "Select None" and "Select All" set.
void setFieldChoices(ProgrammingChoices& c, bool on)
{
    // Unlike the enabling list above, this covers gtin and lumID too. cfidStd is left alone, so
    // callers set it themselves. The change is made in the caller's copy and takes effect with
    // setChoices.
    Dali251Boxes& x = c.dali251;
    for (bool* b : {&x.gtin, &x.lumID, &x.contFmtID, &x.mfgWeek, &x.mfgYear, &x.lumNomPow, &x.lumMinPow,
                    &x.lumMinVolt, &x.lumMaxVolt, &x.lumLightOut, &x.cri, &x.cct, &x.ldt, &x.lumColor, &x.lumIdent})
        *b = on;
}
}  // namespace

void TForm1::btnSelNoneClick()
{
    // Copy, change, hand back: the state receives the complete new set in one call, not one field
    // after another.
    ProgrammingChoices c = state().choices();
    setFieldChoices(c, false);
    state().setChoices(c);
}

void TForm1::btnSelAllClick()
{
    ProgrammingChoices c = state().choices();
    // Without "Std." a field ticked unticks them all again, so nothing stays chosen.
    setFieldChoices(c, c.dali251.cfidStd);
    state().setChoices(c);
}

void TForm1::cbxCFIDstdClick()
{
    // Handles the choice itself, while cbxCFIDstdShown adapts the controls. Ticking chooses no
    // field by itself; unticking drops the whole set, gtin and lumID included.
    const bool on = cbxCFIDstd->isChecked();
    ProgrammingChoices c = state().choices();
    c.dali251.cfidStd = on;
    if (!on)
        setFieldChoices(c, false);
    state().setChoices(c);
    // 3 is the same number that memoryBankEditCheck ties to this box: typing 3 into the edit ticks
    // it and any other number unticks it. Changing one place without the other would let box and
    // edit disagree.
    daliPanel->txtContFmtID->setText(on ? QStringLiteral("3") : QString());
}

void TForm1::cbxCFIDstdShown()
{
    const bool on = cbxCFIDstd->isChecked();
    // Read-only is what locks the value while the box is ticked. ActivateDALI251 enables this edit
    // along with the rest of the group, so its enabled state does not hold typing back.
    daliPanel->txtContFmtID->setReadOnly(on);
    if (on) {
        daliPanel->txtContFmtID->setEnabled(false);
        ActivateDALI251();
    } else {
        DeactivateDALI251();
    }
}

void TForm1::daliFieldBoxClicked(QCheckBox* b)
{
    const bool on = b->isChecked();
    // Recorded before the copy below is taken; otherwise setChoices would hand back a set without
    // this click.
    setChoice(b, on);
    if (!on || b == cbxGTIN || b == cbxLumID)
        return;
    // A chosen part 251 field brings contFmtID with it. Ticking cbxCRI with "Std." on leaves cri
    // and contFmtID chosen; with it off the whole set is cleared, gtin and lumID included. cbxGTIN
    // and cbxLumID returned above, so they can be chosen alone.
    ProgrammingChoices c = state().choices();
    c.dali251.contFmtID = true;
    // Without "Std." the datum is unticked again: nothing of part 251 stays chosen without it.
    if (!c.dali251.cfidStd)
        setFieldChoices(c, false);
    state().setChoices(c);
}

void TForm1::daliFieldBoxShown(QCheckBox* b)
{
    // This method enables and does not disable: for a cleared box it leaves the edit as it is.
    // Disabling the part 251 edits is done by DeactivateDALI251 and grpContFmtIDExit.
    if (!b->isChecked())
        return;
    // Pairs each box with its value edit. A box without a row, such as cbxContFmtID, passes
    // through the loop without effect.
    const std::pair<QCheckBox*, QLineEdit*> fields[] = {
        {cbxGTIN, daliPanel->txtGTIN},             {cbxLumID, daliPanel->txtLumID},
        {cbxMfgWeek, daliPanel->txtMfgWeek},       {cbxMfgYear, daliPanel->txtMfgYear},   {cbxLumNomPow, daliPanel->txtLumNomPow},
        {cbxLumMinPow, daliPanel->txtLumMinPow},   {cbxLumMinVolt, daliPanel->txtLumMinVolt}, {cbxLumMaxVolt, daliPanel->txtLumMaxVolt},
        {cbxLumLightOut, daliPanel->txtLumLightOut}, {cbxCRI, daliPanel->txtCRI},         {cbxCCT, daliPanel->txtCCT},
        {cbxLDT, daliPanel->txtLDT},               {cbxLumColor, daliPanel->txtLumColor}, {cbxLumIdent, daliPanel->txtLumIdent}};
    for (auto [box, edit] : fields)
        if (box == b)
            edit->setEnabled(true);
}

void TForm1::grpContFmtIDExit()
{
    // Follows the "Std." tick alone and ignores the single boxes. It covers the edits that
    // setDali251ControlsEnabled handles except txtContFmtID, whose state is left as it is.
    const bool on = cbxCFIDstd->isChecked();
    for (QLineEdit* e : {daliPanel->txtMfgWeek, daliPanel->txtMfgYear, daliPanel->txtLumNomPow, daliPanel->txtLumMinPow, daliPanel->txtLumMinVolt, daliPanel->txtLumMaxVolt,
                         daliPanel->txtLumLightOut, daliPanel->txtCRI, daliPanel->txtCCT, daliPanel->txtLDT, daliPanel->txtLumColor, daliPanel->txtLumIdent})
        e->setEnabled(on);
}

void TForm1::btnStartCntRstClick()
{
    // A reset is programmed as the value 0, so the text and the tick that selects it are set
    // together. Without the tick the 0 would just stand in the edit.
    daliPanel->txtLSStartCntRst->setText(QStringLiteral("0"));
    setChoice(cbxLSStartCntRst, true);
}

void TForm1::btnUbTimeRstClick()
{
    daliPanel->txtLSOnTimeRst->setText(QStringLiteral("0"));
    setChoice(cbxLSOnTimeRst, true);
}

// Prints the limits of the block it is given. The edit checks below therefore pass a copy narrowed
// to the programmable range, so the message names the limits the check used.
void TForm1::ValueCheckErrorMessageBox(const SV& block)
{
    showMessage(dali::valueCheckErrorText(tr2(invalidValueT), block.min, block.max), QStringLiteral("Info"));
}

// For the fields that accept 255 besides their range: power-on level, system failure level and the
// scenes.
void TForm1::ValueCheckMaskErrorMessageBox(const SV& block)
{
    // The mask value's own word in the language in use.
    showMessage(languageIndex == 1 ? dali::valueCheckErrorText(tr2(invalidValueT), block.min, block.max) +
                                         QStringLiteral(" oder 255")
                                   : dali::valueCheckMaskErrorText(tr2(invalidValueT), block.min, block.max),
                QStringLiteral("Info"));
}

void TForm1::MfgWeekErrorMessageBox(int profile)
{
    // The profile index is 0-based and clamped to 0..2, so -1, which results when no setting is
    // active, reads the first entry and not memory before the array.
    const SV& b = settingsVariablesField[std::clamp(profile, 0, 2)].sub251week;
    showMessage(languageIndex == 1 ? dali::mfgWeekErrorText(b.min, b.max)
                                   : QStringLiteral("Invalid value entered for the week! Range: ") + b.min +
                                         QStringLiteral(" - ") + b.max,
                QStringLiteral("Info"));
}

void TForm1::MfgYearErrorMessageBox(int profile)
{
    const SV& b = settingsVariablesField[std::clamp(profile, 0, 2)].sub251year;
    showMessage(languageIndex == 1 ? dali::mfgYearErrorText(b.min, b.max)
                                   : QStringLiteral("Invalid value entered for the year! Range: ") + b.min +
                                         QStringLiteral(" - ") + b.max,
                QStringLiteral("Info"));
}

namespace {

// Chooses the message for a refused value. Week and year have texts of their own, and LightOut
// puts an extra text before the general range message.
enum class RangeBox { ValueCheck, MfgWeek, MfgYear, LightOut };

// Ties an edit to its profile block and to the way it is checked. Both are pointers to members and
// not to objects, so one static table serves whichever form and profile are in use.
struct BankEditor {
    QLineEdit* DaliEditorPanel::*edit;
    SV PV::*block;
    dali::ValueKind kind;
    dali::SkipRule rule;
    RangeBox range;
};

// Finds the row for an edit, or returns null if the edit has none, as with txtLSStartCntRst and
// txtLSOnTimeRst. The result points into a static table and stays valid after the call.
const BankEditor* bankEditor(const TForm1& f, const QLineEdit* e)
{
    using K = dali::ValueKind;
    using R = dali::SkipRule;
    // A new bank edit needs a row here, or memoryBankEditCheck ignores it. The columns are edit,
    // profile block, value kind, skip rule and message.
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
    // Compares addresses, so the edit has to be the panel's own widget; its name and text play no
    // part.
    for (const BankEditor& b : table)
        if (f.daliPanel->*b.edit == e)
            return &b;
    return nullptr;
}

}  // namespace

// Checks one memory bank edit as it is entered or left. The table row supplies block and rules,
// checkBankValue judges the text, and the switch turns its outcome into a message, a restored text
// or no change. The profile is read and not written here.
void TForm1::memoryBankEditCheck(QLineEdit* edit, bool onEnter)
{
    const BankEditor* d = bankEditor(*this, edit);
    if (!d)
        return;
    // activeSetting counts from 1, with 0 for none. The clamp turns 0 and 1 into index 0 and 3
    // into index 2, so the array access stays in range.
    const int profile = std::clamp(activeSetting - 1, 0, 2);
    const SV& storedBlock = settingsVariablesField[profile].*d->block;
    const QString stored = storedBlock.defaultValue;
    // Checked and shown against what the tag can hold of the block's range.
    SV block = storedBlock;
    // Text fields keep their limits as stored; the numeric kinds are narrowed to what can be
    // programmed. The narrowing goes into the copy, so the profile's own limits stay unchanged.
    if (d->kind != dali::ValueKind::TextLength) {
        const dali::Limits l = dali::programmableLimits(dali::ConfigField::Code, block.min, block.max, block.offset,
                                                        dali::intDef(block.size, 1));
        block.min = l.min;
        block.max = l.max;
    }
    const dali::BankCheck r = dali::checkBankValue(edit->text(), block.min, block.max, d->kind, d->rule, onEnter);
    // Runs for whatever number the check returns and before its outcome is handled: 3 ticks
    // "Std.", any other number unticks it.
    if (edit == daliPanel->txtContFmtID && r.value)
        setChoice(cbxCFIDstd, *r.value == 3);
    switch (r.outcome) {
    // Keep and Restore leave the method at once, so the notAvail test at the end does not apply to
    // them.
    case dali::BankCheck::Keep:
        return;
    case dali::BankCheck::Restore:
        edit->setText(stored);
        return;
    case dali::BankCheck::Refused:
        if (d->range == RangeBox::LightOut)
            showMessage(languageIndex == 1 ? QString::fromUtf8("Eingestellter Wert außerhalb des Bereichs. Der Wert muss "
                                                               "zwischen Minimal- und Maximalwert liegen")
                                           : QStringLiteral("Adjusted value is out of range. Value should by between min "
                                                            "and max value"),
                        QStringLiteral("Info"));
        if (d->range == RangeBox::MfgWeek)
            MfgWeekErrorMessageBox(profile);
        else if (d->range == RangeBox::MfgYear)
            MfgYearErrorMessageBox(profile);
        else
            ValueCheckErrorMessageBox(block);
        // The stored text goes in before the focus returns, so a check started by the focus change
        // finds that text and not the refused one.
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
    // Reached after Refused, Accepted and FormatError: a field that still reads as the notAvail
    // text gets the profile's text back.
    if (edit->text() == notAvail)
        edit->setText(stored);
}

// ---------------------------------------------------------------------------------------------
// DALI configuration

void TForm1::CalcGroups2Cbx()
{
    // Turns the text of txtDaGroups into a mask and shows it in the sixteen boxes. If the text
    // gives no mask, a message appears and the boxes keep their ticks.
    const auto mask = dali::groupsMaskFromText(daliPanel->txtDaGroups->text());
    if (!mask) {
        showMessage(tr2(groupsOutOfRangeT), tr2(errorT));
        return;
    }
    // The edit holds the mask already; the boxes' own handler would rewrite it box by box.
    const dali::GroupBoxes b = dali::boxesFromMask(*mask);
    // The mask array counts from 0 and cbxGroupsB from 1, so entry 0 goes to box 1 and entry 15 to
    // box 16.
    for (int n = 0; n < 16; ++n) {
        const QSignalBlocker blk(daliPanel->cbxGroupsB[size_t(n + 1)]);
        daliPanel->cbxGroupsB[size_t(n + 1)]->setChecked(b[size_t(n)]);
    }
}

void TForm1::CalcCbx2Groups()
{
    // The reverse of CalcGroups2Cbx, with the same shift by one. The number is rebuilt from all
    // sixteen boxes, so it does not matter which one changed.
    dali::GroupBoxes b{};
    for (int n = 0; n < 16; ++n)
        b[size_t(n)] = daliPanel->cbxGroupsB[size_t(n + 1)]->isChecked();
    daliPanel->txtDaGroups->setText(QString::number(dali::maskFromBoxes(b)));
}

void TForm1::daliOptionBoxChanged(QCheckBox* box, QLineEdit* edit, const SV& block)
{
    // A ticked option takes the place of a number, so the edit is emptied and locked. Unticking
    // starts from the block's maximum: with a max of "254" the edit shows 254, and with a max that
    // is not a number it shows 0.
    if (box->isChecked()) {
        edit->setEnabled(false);
        edit->setText(QString());
    } else {
        edit->setEnabled(true);
        edit->setText(QString::number(dali::intDef(block.max, 0)));
    }
}

void TForm1::cbxUseLastLightLvlClick()
{
    daliOptionBoxChanged(daliPanel->cbxUseLastLightLvl, daliPanel->txtDaPowOnLvl, activeProfile().daPowerOnLevel);
}

void TForm1::cbxUseActLightLvlClick()
{
    daliOptionBoxChanged(daliPanel->cbxUseActLightLvl, daliPanel->txtDaSysFailLvl, activeProfile().daSysFailLevel);
}

// Checks one configuration edit as it is entered or left. The edit's address selects the profile
// block, checkConfigValue judges the text against the narrowed limits, and the switch keeps,
// rewrites or restores it. As with the memory bank, the profile is not written here.
void TForm1::daliConfigEditCheck(QLineEdit* edit, bool onEnter)
{
    PV& P = activeProfile();
    const bool isAddress = edit == daliPanel->txtDaAddress;
    const bool isGroups = edit == daliPanel->txtDaGroups;
    const bool isPowOn = edit == daliPanel->txtDaPowOnLvl;
    const bool isSysFail = edit == daliPanel->txtDaSysFailLvl;
    // -1 means that the edit is not a scene. Scene 0 is valid, which is why the tests below ask
    // for >= 0.
    int scene = -1;
    for (int i = 0; i < 16; ++i)
        if (daliPanel->txtDaScene[size_t(i)] == edit)
            scene = i;
    const SV* block = nullptr;
    if (isAddress)
        block = &P.daAdress;
    else if (isGroups)
        block = &P.daGroups;
    else if (edit == daliPanel->txtDaMinLightLvl)
        block = &P.daMinLevel;
    else if (edit == daliPanel->txtDaMaxLightLvl)
        block = &P.daMaxLevel;
    else if (isPowOn)
        block = &P.daPowerOnLevel;
    else if (isSysFail)
        block = &P.daSysFailLevel;
    else if (edit == daliPanel->txtDaFadeRate)
        block = &P.daFadeRate;
    else if (scene >= 0)
        block = &P.param(parameterPosition(QStringLiteral("daScene%1").arg(scene)));
    // An edit that belongs to no block is left alone.
    if (!block)
        return;
    // These fields can hold 255 outside their range, so a refusal names it as a further valid
    // value. For the first two the tick of the matching option box follows it.
    const bool mask255 = isPowOn || isSysFail || scene >= 0;
    // Scene levels are kept in a masked form, so they are converted to the edit's form before they
    // can be put back as text.
    const QString stored = scene >= 0 ? dali::maskedToEdit(block->defaultValue) : block->defaultValue;
    // Checked and shown against what the tag can hold of the block's range.
    SV range = *block;
    const dali::ConfigField field = isAddress  ? dali::ConfigField::Address
                                    : isGroups ? dali::ConfigField::Groups
                                    : edit == daliPanel->txtDaFadeRate ? dali::ConfigField::Code
                                                                       : dali::ConfigField::Level;
    // The limits go into the copy, which the check and the messages share. The profile block keeps
    // its own.
    const dali::Limits limits = dali::programmableLimits(field, block->min, block->max, block->offset);
    range.min = limits.min;
    range.max = limits.max;
    // The address is checked with the mask flag too, although mask255 leaves it out, so a refused
    // address gets the plain range message.
    const dali::ConfigCheck r = dali::checkConfigValue(edit->text(), range.min, range.max, mask255 || isAddress,
                                                       isAddress ? &block->defaultValue : nullptr, isGroups && onEnter);
    switch (r.outcome) {
    // An empty field stays empty, and the return also skips the update of the group boxes at the
    // end.
    case dali::ConfigCheck::Empty:
        return;
    case dali::ConfigCheck::Accepted:
        // Kept as the plain number it stands for ("+50", " 50": 50), the form the file and the tag take.
        if (edit->text() != QString::number(r.value))
            edit->setText(QString::number(r.value));
        // Keeps the option box in step with the number: 255 ticks it, and any other accepted
        // value, such as 254, unticks it.
        if (isPowOn)
            setTicked(daliPanel->cbxUseLastLightLvl, r.value == 255);
        else if (isSysFail)
            setTicked(daliPanel->cbxUseActLightLvl, r.value == 255);
        break;
    case dali::ConfigCheck::Refused:
        if (mask255)
            ValueCheckMaskErrorMessageBox(range);
        else
            ValueCheckErrorMessageBox(range);
        // A refused address is cleared, while the other fields return to the profile's value.
        edit->setText(isAddress ? QString() : stored);
        edit->setFocus();
        break;
    case dali::ConfigCheck::FormatError: {
        showMessage(tr2(wrongNumberFormatT), tr2(errorT));
        QString t = stored;
        // An address ends up empty, and so do the groups when the edit is left and the power-on
        // level when it is entered. In the remaining cases the stored text comes back.
        if (isAddress || (isGroups && !onEnter) || (isPowOn && onEnter))
            t.clear();
        edit->setText(t);
        break;
    }
    }
    // Runs last, once the text has been accepted, rewritten or put back, so the boxes follow what
    // the edit finally shows.
    if (isGroups)
        CalcGroups2Cbx();
}

// ---------------------------------------------------------------------------------------------
// Fade times

void TForm1::setFadeRow(int p)
{
    // The clamp keeps the table access within 0..kFadePositions - 1. The method fills the text and
    // the two code labels but does not move the scroll bar, so callers set the bar themselves.
    const auto& e = dali::fadeTimeTable()[size_t(std::clamp(p, 0, dali::kFadePositions - 1))];
    daliPanel->txtDaFadeTime->setText(dali::fadeRowText(p, regionalSeparator()));
    daliPanel->lblFFTvalue->setText(QString::number(e.fastFadeCode));
    daliPanel->lblFTvalue->setText(QString::number(e.fadeCode));
}

void TForm1::setExtFadeRow(int p)
{
    // The counterpart for the extended time, which is shown as a base and a multiplier. Here too
    // the bar is left to the caller.
    const auto& e = dali::extendedFadeTimeTable()[size_t(std::clamp(p, 0, dali::kExtFadePositions - 1))];
    daliPanel->txtDaExtFadeTime->setText(dali::extFadeRowText(p, regionalSeparator()));
    daliPanel->lblDaExtFTBase->setText(QString::number(e.base));
    daliPanel->lblDaExtFTMult->setText(QString::number(e.multiplier));
}

// The two rows exclude each other: moving one puts the other at position 0.
void TForm1::sbrFadeTimeChange()
{
    {
        // Without the blocker, setValue(0) would start the other bar's handler, which resets this
        // bar to 0 and loses the position just chosen.
        const QSignalBlocker b(daliPanel->sbrExtFadeTime);
        daliPanel->sbrExtFadeTime->setValue(0);
    }
    // The blocked signal cannot refresh the other row, so that is done by hand. With the extended
    // bar at 5 and this one moved to 7, the extended row goes to position 0 and the fade row then
    // shows position 7.
    setExtFadeRow(0);
    setFadeRow(daliPanel->sbrFadeTime->value());
}

void TForm1::sbrExtFadeTimeChange()
{
    {
        // Blocked for the same reason, in the other direction.
        const QSignalBlocker b(daliPanel->sbrFadeTime);
        daliPanel->sbrFadeTime->setValue(0);
    }
    setFadeRow(0);
    setExtFadeRow(daliPanel->sbrExtFadeTime->value());
}

// Turns typed text into a table position and moves the matching bar there. Empty text selects
// position 0 without a message.
void TForm1::fadeEditCheck(QLineEdit* edit)
{
    const bool ext = edit == daliPanel->txtDaExtFadeTime;
    QScrollBar* bar = ext ? daliPanel->sbrExtFadeTime : daliPanel->sbrFadeTime;
    if (edit->text().isEmpty()) {
        bar->setValue(0);
        return;
    }
    // -1 marks text that gave no usable value. A float represents it exactly, so the comparison
    // with == is reliable. A search that finds no position returns a negative number and takes the
    // same error path.
    const float v = dali::fadeTextValue(edit->text());
    const int pos = v == -1.0f ? -1
                    : ext      ? dali::FindNextMatchInFloatArray(v, dali::extFadeSeconds().data(), dali::kExtFadePositions)
                               : dali::FindNextMatchInFloatArray(v, dali::fadeSeconds().data(), dali::kFadePositions);
    if (pos < 0) {
        showMessage(tr2(wrongNumberFormatT), tr2(errorT));
        // Written before the bar moves, so if the bar's handler runs, its row text replaces this
        // 0.
        edit->setText(QStringLiteral("0"));
        bar->setValue(0);
        return;
    }
    bar->setValue(pos);
    // A scroll bar sends no valueChanged when it already stands at the position, so its handler
    // would not replace the typed text. Writing the row text here covers that case for the
    // extended time.
    if (ext)
        edit->setText(dali::extFadeRowText(pos, regionalSeparator()));
}

// ---------------------------------------------------------------------------------------------
// Active Power Supply group

void TForm1::PMDEditEnter()
{
    // 0 means that no setting is active; the index passed below would then be -1.
    if (activeSetting == 0)
        return;
    // Comes before beginGroupOpen, so the adjustment takes place even if the group is not opened.
    DC_LevelAdjust(activeSetting - 1);
    // If this returns false, the panel is neither placed nor raised and endGroupOpen is not
    // called. A new early return below would break that pairing.
    if (!beginGroupOpen(PMDEdit, {PMDPanel, DaliSwitchPanel, DiagMaintPanel, DiagMaint2Panel, LumDataPanel,
                                  DaliParameterPanel}))
        return;
    // The panel takes GraphPanel's rectangle and window colour and is then raised to cover it.
    // Both are copied on each opening, so a changed layout or palette is picked up.
    PMDPanel->setGeometry(GraphPanel->geometry());
    fill(PMDPanel, GraphPanel->palette().color(QPalette::Window));
    PMDPanel->raise();
    endGroupOpen();
}
