// DALI configuration, memory bank and fade time editors; the DALI rows of showing, storing and comparing.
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

#include <QComboBox>
#include <QLocale>
#include <QTabWidget>

using SV = STRUCT_XML_VARIABLES_STRUCTURE;
using PV = STRUCT_XML_FILE_VARIABLES;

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

    daliPanel = new DaliEditorPanel(*this);
}

bool TForm1::ownEnabled(const QWidget* w) { return w && !w->testAttribute(Qt::WA_ForceDisabled); }

namespace {

QChar regionalSeparator()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

// Sets a box as the program would and lets its click handling run when the state changes.
void setTicked(QCheckBox* b, bool on)
{
    if (b->isChecked() != on)
        b->setChecked(on);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Memory bank (parts 251 to 253)

void TForm1::DeactivateDALI251()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbxContFmtID, cbxMfgWeek, cbxMfgYear, cbxLumNomPow, cbxLumMinPow, cbxLumMinVolt, cbxLumMaxVolt,
             cbxLumLightOut, cbxCRI, cbxCCT, cbxLDT, cbxLumColor, cbxLumIdent, daliPanel->txtContFmtID, daliPanel->txtMfgWeek, daliPanel->txtMfgYear,
             daliPanel->txtLumNomPow, daliPanel->txtLumMinPow, daliPanel->txtLumMinVolt, daliPanel->txtLumMaxVolt, daliPanel->txtLumLightOut, daliPanel->txtCRI, daliPanel->txtCCT, daliPanel->txtLDT,
             daliPanel->txtLumColor, daliPanel->txtLumIdent})
        w->setEnabled(false);
}

void TForm1::ActivateDALI251()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbxContFmtID, cbxMfgWeek, cbxMfgYear, cbxLumNomPow, cbxLumMinPow, cbxLumMinVolt, cbxLumMaxVolt,
             cbxLumLightOut, cbxCRI, cbxCCT, cbxLDT, cbxLumColor, cbxLumIdent, daliPanel->txtContFmtID, daliPanel->txtMfgWeek, daliPanel->txtMfgYear,
             daliPanel->txtLumNomPow, daliPanel->txtLumMinPow, daliPanel->txtLumMinVolt, daliPanel->txtLumMaxVolt, daliPanel->txtLumLightOut, daliPanel->txtCRI, daliPanel->txtCCT, daliPanel->txtLDT,
             daliPanel->txtLumColor, daliPanel->txtLumIdent})
        w->setEnabled(true);
}

void TForm1::btnSelNoneClick()
{
    for (QCheckBox* b : {cbxGTIN, cbxLumID, cbxContFmtID, cbxMfgWeek, cbxMfgYear, cbxLumNomPow, cbxLumMinPow,
                         cbxLumMinVolt, cbxLumMaxVolt, cbxLumLightOut, cbxCRI, cbxCCT, cbxLDT, cbxLumColor, cbxLumIdent})
        setTicked(b, false);
}

void TForm1::btnSelAllClick()
{
    for (QCheckBox* b : {cbxGTIN, cbxLumID, cbxContFmtID, cbxMfgWeek, cbxMfgYear, cbxLumNomPow, cbxLumMinPow,
                         cbxLumMinVolt, cbxLumMaxVolt, cbxLumLightOut, cbxCRI, cbxCCT, cbxLDT, cbxLumColor, cbxLumIdent})
        setTicked(b, true);
}

void TForm1::cbxCFIDstdClick()
{
    if (cbxCFIDstd->isChecked()) {
        daliPanel->txtContFmtID->setReadOnly(true);
        daliPanel->txtContFmtID->setText(QStringLiteral("3"));
        daliPanel->txtContFmtID->setEnabled(false);
        ActivateDALI251();
    } else {
        daliPanel->txtContFmtID->setReadOnly(false);
        daliPanel->txtContFmtID->setText(QString());
        btnSelNoneClick();
        DeactivateDALI251();
    }
}

void TForm1::daliFieldBoxClicked(QCheckBox* b)
{
    if (!b->isChecked())
        return;
    if (b == cbxGTIN) {
        daliPanel->txtGTIN->setEnabled(true);
        return;
    }
    if (b == cbxLumID) {
        daliPanel->txtLumID->setEnabled(true);
        return;
    }
    const std::pair<QCheckBox*, QLineEdit*> fields[] = {
        {cbxMfgWeek, daliPanel->txtMfgWeek},       {cbxMfgYear, daliPanel->txtMfgYear},   {cbxLumNomPow, daliPanel->txtLumNomPow},
        {cbxLumMinPow, daliPanel->txtLumMinPow},   {cbxLumMinVolt, daliPanel->txtLumMinVolt}, {cbxLumMaxVolt, daliPanel->txtLumMaxVolt},
        {cbxLumLightOut, daliPanel->txtLumLightOut}, {cbxCRI, daliPanel->txtCRI},         {cbxCCT, daliPanel->txtCCT},
        {cbxLDT, daliPanel->txtLDT},               {cbxLumColor, daliPanel->txtLumColor}, {cbxLumIdent, daliPanel->txtLumIdent}};
    for (auto [box, edit] : fields) {
        if (box != b)
            continue;
        edit->setEnabled(true);
        setTicked(cbxContFmtID, true);
        // Without "Std." the cascade unticks the datum again: nothing of part 251 stays chosen without it.
        cbxCFIDstdClick();
        return;
    }
}

void TForm1::grpContFmtIDExit()
{
    const bool on = cbxCFIDstd->isChecked();
    for (QLineEdit* e : {daliPanel->txtMfgWeek, daliPanel->txtMfgYear, daliPanel->txtLumNomPow, daliPanel->txtLumMinPow, daliPanel->txtLumMinVolt, daliPanel->txtLumMaxVolt,
                         daliPanel->txtLumLightOut, daliPanel->txtCRI, daliPanel->txtCCT, daliPanel->txtLDT, daliPanel->txtLumColor, daliPanel->txtLumIdent})
        e->setEnabled(on);
}

void TForm1::btnStartCntRstClick()
{
    daliPanel->txtLSStartCntRst->setText(QStringLiteral("0"));
    setTicked(cbxLSStartCntRst, true);
}

void TForm1::btnUbTimeRstClick()
{
    daliPanel->txtLSOnTimeRst->setText(QStringLiteral("0"));
    setTicked(cbxLSOnTimeRst, true);
}

void TForm1::ValueCheckErrorMessageBox(const SV& block)
{
    showMessage(dali::valueCheckErrorText(tr2(invalidValueT), block.min, block.max), QStringLiteral("Info"));
}

void TForm1::ValueCheckMaskErrorMessageBox(const SV& block)
{
    showMessage(dali::valueCheckMaskErrorText(tr2(invalidValueT), block.min, block.max), QStringLiteral("Info"));
}

void TForm1::MfgWeekErrorMessageBox(int profile)
{
    const SV& b = settingsVariablesField[std::clamp(profile, 0, 2)].sub251week;
    showMessage(dali::mfgWeekErrorText(b.min, b.max), QStringLiteral("Info"));
}

void TForm1::MfgYearErrorMessageBox(int profile)
{
    const SV& b = settingsVariablesField[std::clamp(profile, 0, 2)].sub251year;
    showMessage(dali::mfgYearErrorText(b.min, b.max), QStringLiteral("Info"));
}

namespace {

enum class RangeBox { ValueCheck, MfgWeek, MfgYear, LightOut };

struct BankEditor {
    QLineEdit* DaliEditorPanel::*edit;
    QCheckBox* TForm1::*box;
    SV PV::*block;
    dali::ValueKind kind;
    dali::SkipRule rule;
    RangeBox range;
};

const BankEditor* bankEditor(const TForm1& f, const QLineEdit* e)
{
    using K = dali::ValueKind;
    using R = dali::SkipRule;
    static const BankEditor table[] = {
        {&DaliEditorPanel::txtContFmtID, &TForm1::cbxContFmtID, &PV::sub251Format, K::Int32, R::EmptyOnly, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtGTIN, &TForm1::cbxGTIN, &PV::sub251LumGtin, K::Int64, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumID, &TForm1::cbxLumID, &PV::sub251LumSN, K::UInt64, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtMfgWeek, &TForm1::cbxMfgWeek, &PV::sub251week, K::Int32, R::General, RangeBox::MfgWeek},
        {&DaliEditorPanel::txtMfgYear, &TForm1::cbxMfgYear, &PV::sub251year, K::Int32, R::General, RangeBox::MfgYear},
        {&DaliEditorPanel::txtLumNomPow, &TForm1::cbxLumNomPow, &PV::sub251InputPwr, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumMinPow, &TForm1::cbxLumMinPow, &PV::sub251minPwr, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumMinVolt, &TForm1::cbxLumMinVolt, &PV::sub251ACminVolt, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumMaxVolt, &TForm1::cbxLumMaxVolt, &PV::sub251ACmaxVolt, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumLightOut, &TForm1::cbxLumLightOut, &PV::sub251LightOut, K::Int32, R::General, RangeBox::LightOut},
        {&DaliEditorPanel::txtCRI, &TForm1::cbxCRI, &PV::sub251CRI, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtCCT, &TForm1::cbxCCT, &PV::sub251CCT, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLDT, &TForm1::cbxLDT, &PV::sub251LightType, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumColor, &TForm1::cbxLumColor, &PV::sub251color, K::TextLength, R::LengthCheck, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLumIdent, &TForm1::cbxLumIdent, &PV::sub251LumIdent, K::TextLength, R::LengthCheck, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtCGIntCGRefTemp, &TForm1::cbxCGIntCGRefTemp, &PV::sub253RefTemp, K::Int32, R::KeepOnLeave, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLSRatUseLifetime, &TForm1::cbxLSRatUseLifetime, &PV::sub253LumLifeTime, K::Int32, R::General, RangeBox::ValueCheck},
        {&DaliEditorPanel::txtLSRatUseLSStarts, &TForm1::cbxLSRatUseLSStarts, &PV::sub253UsefulStarts, K::Int32, R::General, RangeBox::ValueCheck},
    };
    for (const BankEditor& b : table)
        if (f.daliPanel->*b.edit == e)
            return &b;
    return nullptr;
}

}  // namespace

void TForm1::memoryBankEditCheck(QLineEdit* edit, bool onEnter)
{
    const BankEditor* d = bankEditor(*this, edit);
    if (!d)
        return;
    const int profile = std::clamp(activeSetting - 1, 0, 2);
    const SV& block = settingsVariablesField[profile].*d->block;
    const QString stored = block.defaultValue;
    QCheckBox* box = this->*d->box;
    const dali::BankCheck r = dali::checkBankValue(edit->text(), block.min, block.max, d->kind, d->rule, onEnter);
    if (edit == daliPanel->txtContFmtID && r.value)
        setTicked(cbxCFIDstd, *r.value == 3);
    switch (r.outcome) {
    case dali::BankCheck::Keep:
        return;
    case dali::BankCheck::Restore:
        edit->setText(stored);
        return;
    case dali::BankCheck::Refused:
        if (d->range == RangeBox::LightOut)
            showMessage(QStringLiteral("Adjusted value is out of range. Value should by between min and max value"),
                        QStringLiteral("Info"));
        if (d->range == RangeBox::MfgWeek)
            MfgWeekErrorMessageBox(profile);
        else if (d->range == RangeBox::MfgYear)
            MfgYearErrorMessageBox(profile);
        else
            ValueCheckErrorMessageBox(block);
        edit->setText(stored);
        edit->setFocus();
        break;
    case dali::BankCheck::Accepted:
        setTicked(box, true);
        break;
    case dali::BankCheck::FormatError:
        showMessage(tr2(wrongNumberFormatT), QStringLiteral("Error"));
        edit->setText(stored);
        if (edit == daliPanel->txtContFmtID && !onEnter)
            setTicked(cbxContFmtID, false);
        break;
    }
    if (edit->text() == notAvail)
        edit->setText(stored);
}

// ---------------------------------------------------------------------------------------------
// DALI configuration

void TForm1::CalcGroups2Cbx()
{
    const auto mask = dali::groupsMaskFromText(daliPanel->txtDaGroups->text());
    if (!mask) {
        showMessage(QStringLiteral("Groups value out of range!"), QStringLiteral("Error"));
        return;
    }
    // The edit holds the mask already; the boxes' own handler would rewrite it box by box.
    const dali::GroupBoxes b = dali::boxesFromMask(*mask);
    for (int n = 0; n < 16; ++n) {
        const QSignalBlocker blk(daliPanel->cbxGroupsB[size_t(n + 1)]);
        daliPanel->cbxGroupsB[size_t(n + 1)]->setChecked(b[size_t(n)]);
    }
}

void TForm1::CalcCbx2Groups()
{
    dali::GroupBoxes b{};
    for (int n = 0; n < 16; ++n)
        b[size_t(n)] = daliPanel->cbxGroupsB[size_t(n + 1)]->isChecked();
    daliPanel->txtDaGroups->setText(QString::number(dali::maskFromBoxes(b)));
}

void TForm1::daliOptionBoxChanged(QCheckBox* box, QLineEdit* edit, const SV& block)
{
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

void TForm1::daliConfigEditCheck(QLineEdit* edit, bool onEnter)
{
    PV& P = activeProfile();
    const bool isAddress = edit == daliPanel->txtDaAddress;
    const bool isGroups = edit == daliPanel->txtDaGroups;
    const bool isPowOn = edit == daliPanel->txtDaPowOnLvl;
    const bool isSysFail = edit == daliPanel->txtDaSysFailLvl;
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
    if (!block)
        return;
    const bool mask255 = isPowOn || isSysFail || scene >= 0;
    const QString stored = scene >= 0 ? dali::maskedToEdit(block->defaultValue) : block->defaultValue;
    const dali::ConfigCheck r = dali::checkConfigValue(edit->text(), block->min, block->max, mask255 || isAddress,
                                                       isAddress ? &block->defaultValue : nullptr, isGroups && onEnter);
    switch (r.outcome) {
    case dali::ConfigCheck::Empty:
        return;
    case dali::ConfigCheck::Accepted:
        if (isPowOn)
            setTicked(daliPanel->cbxUseLastLightLvl, r.value == 255);
        else if (isSysFail)
            setTicked(daliPanel->cbxUseActLightLvl, r.value == 255);
        break;
    case dali::ConfigCheck::Refused:
        if (mask255)
            ValueCheckMaskErrorMessageBox(*block);
        else
            ValueCheckErrorMessageBox(*block);
        edit->setText(isAddress ? QString() : stored);
        edit->setFocus();
        break;
    case dali::ConfigCheck::FormatError: {
        showMessage(tr2(wrongNumberFormatT), QStringLiteral("Error"));
        QString t = stored;
        if (isAddress || (isGroups && !onEnter) || (isPowOn && onEnter))
            t.clear();
        edit->setText(t);
        break;
    }
    }
    if (isGroups)
        CalcGroups2Cbx();
}

// ---------------------------------------------------------------------------------------------
// Fade times

void TForm1::setFadeRow(int p)
{
    const auto& e = dali::fadeTimeTable()[size_t(std::clamp(p, 0, dali::kFadePositions - 1))];
    daliPanel->txtDaFadeTime->setText(dali::fadeRowText(p, regionalSeparator()));
    daliPanel->lblFFTvalue->setText(QString::number(e.fastFadeCode));
    daliPanel->lblFTvalue->setText(QString::number(e.fadeCode));
}

void TForm1::setExtFadeRow(int p)
{
    const auto& e = dali::extendedFadeTimeTable()[size_t(std::clamp(p, 0, dali::kExtFadePositions - 1))];
    daliPanel->txtDaExtFadeTime->setText(dali::extFadeRowText(p, regionalSeparator()));
    daliPanel->lblDaExtFTBase->setText(QString::number(e.base));
    daliPanel->lblDaExtFTMult->setText(QString::number(e.multiplier));
}

// The two rows exclude each other: moving one puts the other at position 0.
void TForm1::sbrFadeTimeChange()
{
    {
        const QSignalBlocker b(daliPanel->sbrExtFadeTime);
        daliPanel->sbrExtFadeTime->setValue(0);
    }
    setExtFadeRow(0);
    setFadeRow(daliPanel->sbrFadeTime->value());
}

void TForm1::sbrExtFadeTimeChange()
{
    {
        const QSignalBlocker b(daliPanel->sbrFadeTime);
        daliPanel->sbrFadeTime->setValue(0);
    }
    setFadeRow(0);
    setExtFadeRow(daliPanel->sbrExtFadeTime->value());
}

void TForm1::fadeEditCheck(QLineEdit* edit)
{
    const bool ext = edit == daliPanel->txtDaExtFadeTime;
    QScrollBar* bar = ext ? daliPanel->sbrExtFadeTime : daliPanel->sbrFadeTime;
    if (edit->text().isEmpty()) {
        bar->setValue(0);
        return;
    }
    const float v = dali::fadeTextValue(edit->text());
    const int pos = v == -1.0f ? -1
                    : ext      ? dali::FindNextMatchInFloatArray(v, dali::extFadeSeconds().data(), dali::kExtFadePositions)
                               : dali::FindNextMatchInFloatArray(v, dali::fadeSeconds().data(), dali::kFadePositions);
    if (pos < 0) {
        showMessage(tr2(wrongNumberFormatT), QStringLiteral("Error"));
        edit->setText(QStringLiteral("0"));
        bar->setValue(0);
        return;
    }
    bar->setValue(pos);
    if (ext)
        edit->setText(dali::extFadeRowText(pos, regionalSeparator()));
}

// ---------------------------------------------------------------------------------------------
// Active Power Supply group

void TForm1::PMDEditEnter()
{
    if (activeSetting == 0)
        return;
    DC_LevelAdjust(activeSetting - 1);
    if (!beginGroupOpen(PMDEdit, {PMDPanel, DaliSwitchPanel, DiagMaintPanel, DiagMaint2Panel, LumDataPanel,
                                  DaliParameterPanel}))
        return;
    PMDPanel->setGeometry(GraphPanel->geometry());
    fill(PMDPanel, GraphPanel->palette().color(QPalette::Window));
    PMDPanel->raise();
    endGroupOpen();
}

// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile

void TForm1::showPowerLevelRow(PV&, SV& block, QCheckBox* box, QLineEdit* edit)
{
    // The box's handler would put the maximum into the edit; the row is set here as it derives it.
    const QSignalBlocker b(box);
    QString dv = block.defaultValue;
    if (dv == QLatin1String("255")) {
        box->setChecked(true);
        edit->setEnabled(false);
        edit->setText(QString());
        return;
    }
    box->setChecked(false);
    edit->setEnabled(true);
    if (dv.isEmpty()) {
        // Not set: the level of the profile shown before must not stay here to be saved.
        edit->setText(QString());
        return;
    }
    if (dali::intDef(dv, 0) > dali::intDef(block.max, 100))
        dv = block.max;
    if (dali::intDef(dv, 0) < dali::intDef(block.min, 0))
        dv = block.min;
    block.defaultValue = dv;
    edit->setText(QString::number(dali::intDef(dv, 0)));
}

void TForm1::showDaliPagesProfile(int p)
{
    PV& P = settingsVariablesField[std::clamp(p, 0, 2)];
    const bool S = P.daliSwitchEnable != 0, X = P.dali25xEnable != 0, D = P.daliEnable != 0;
    auto tab = [this](QWidget* page, bool enabled, int visible) {
        page->setEnabled(enabled);
        if (visible >= 0)
            daliPanel->PMDPageControl->setTabVisible(daliPanel->PMDPageControl->indexOf(page), visible != 0);
    };

    // Pages of the page control and the group edit's title.
    PMDEdit->setEnabled(P.daliSwitchEnableGlobal != 0);
    if (S) {
        // The power supply page is the only place of the switch; it must not stay hidden from a DALI profile.
        tab(daliPanel->tabDALI250, true, 1);
        daliPanel->cbxActPowSupply->setEnabled(true);
    } else {
        for (QWidget* w : {daliPanel->tabDALI250, daliPanel->tabDALI251, daliPanel->tabDALI252, daliPanel->tabDALI253, daliPanel->tabDALI})
            w->setEnabled(false);
        daliPanel->cbxActPowSupply->setEnabled(false);
    }
    PMDEdit->setEnabled(P.dali25xEnableGlobal != 0 || P.daliEnableGlobal != 0 || S);
    if (X) {
        DaliSwitchExPanel->setVisible(true);
        for (QWidget* w : {daliPanel->tabDALI251, daliPanel->tabDALI252, daliPanel->tabDALI253})
            tab(w, true, 1);
        PMDEdit->setText(tr2(advSet1T));
        if (D) {
            tab(daliPanel->tabDALI250, false, 0);
            tab(daliPanel->tabDALI, true, 1);
            PMDEdit->setText(tr2(advSet2T));
            daliPanel->PMDPageControl->setCurrentWidget(daliPanel->tabDALI);
        }
    } else if (D) {
        PMDEdit->setEnabled(true);
        DaliSwitchExPanel->setVisible(true);
        tab(daliPanel->tabDALI250, false, 0);
        for (QWidget* w : {daliPanel->tabDALI251, daliPanel->tabDALI252, daliPanel->tabDALI253})
            tab(w, false, 0);
        tab(daliPanel->tabDALI, true, 1);
        daliPanel->PMDPageControl->setCurrentWidget(daliPanel->tabDALI);
        PMDEdit->setText(tr2(advSet2T));
    } else {
        DaliSwitchExPanel->setVisible(false);
        for (QWidget* w : {daliPanel->tabDALI251, daliPanel->tabDALI252, daliPanel->tabDALI253, daliPanel->tabDALI})
            tab(w, false, 0);
        daliPanel->PMDPageControl->setCurrentIndex(0);
        PMDEdit->setText(tr2(advSet0T));
    }

    // DALI power supply.
    daliPanel->DaliSwitchComboBox->setCurrentIndex(dali::intDef(P.DaliSwitch.defaultValue, 0));
    daliPanel->cbxActPowSupply->setChecked(dali::intDef(P.DaliSwitch.defaultValue, 0) != 0);
    daliPanel->txtSub250GuarantI->setText(P.sub250guarantI.defaultValue);
    daliPanel->txtSub250MaxI->setText(P.sub250maxI.defaultValue);

    // Luminaire data.
    daliPanel->txtContFmtID->setText(P.sub251Format.defaultValue);
    const int F = dali::intDef(P.sub251Format.defaultValue, 0);
    daliPanel->txtGTIN->setText(P.sub251LumGtin.defaultValue);
    daliPanel->txtLumID->setText(P.sub251LumSN.defaultValue);
    radSN->setItemIndex(P.dali251SNcount);
    if (programmingDeviceKind > 0) {
        radSN->setEnabled(true);
    } else {
        radSN->setEnabled(false);
        radSN->setItemIndex(0);
    }
    const std::pair<QLineEdit*, const SV*> fields[] = {
        {daliPanel->txtMfgWeek, &P.sub251week},         {daliPanel->txtMfgYear, &P.sub251year},      {daliPanel->txtLumNomPow, &P.sub251InputPwr},
        {daliPanel->txtLumMinPow, &P.sub251minPwr},     {daliPanel->txtLumMinVolt, &P.sub251ACminVolt}, {daliPanel->txtLumMaxVolt, &P.sub251ACmaxVolt},
        {daliPanel->txtLumLightOut, &P.sub251LightOut}, {daliPanel->txtCRI, &P.sub251CRI},           {daliPanel->txtCCT, &P.sub251CCT},
        {daliPanel->txtLDT, &P.sub251LightType},        {daliPanel->txtLumColor, &P.sub251color},    {daliPanel->txtLumIdent, &P.sub251LumIdent}};
    if (F == 3) {
        setTicked(cbxCFIDstd, true);
        for (auto [e, b] : fields)
            e->setText(b->defaultValue);
    } else {
        setTicked(cbxCFIDstd, false);
        for (auto [e, b] : fields)
            e->setText(notAvail);
        DeactivateDALI251();
    }
    // "Std." rewrites the content format edit; it shows the stored value, so nothing looks edited.
    daliPanel->txtContFmtID->setText(P.sub251Format.defaultValue);

    // Control gear and light source.
    {
        const auto ls = dali::splitSeconds(P.sub253LedOp.defaultValue);
        daliPanel->txtLSOpTimeH->setText(ls.h);
        daliPanel->txtLSOpTimeM->setText(ls.m);
        daliPanel->txtLSOpTimeS->setText(ls.s);
        const auto cg = dali::splitSeconds(P.sub253GearOp.defaultValue);
        daliPanel->txtCGOpTimeH->setText(cg.h);
        daliPanel->txtCGOpTimeM->setText(cg.m);
        daliPanel->txtCGOpTimeS->setText(cg.s);
    }
    const std::pair<QLineEdit*, const SV*> copies[] = {
        {daliPanel->txtLSStartCnt, &P.sub253LedStart},       {daliPanel->txtLSOvFailCnt, &P.sub253LedFail},
        {daliPanel->txtLSThDeratCnt, &P.sub253LedTempDerate}, {daliPanel->txtLSThSdCnt, &P.sub253LedTempDown},
        {daliPanel->txtLSShortCircuitCnt, &P.sub253LedShort}, {daliPanel->txtLSOpenCircuitCnt, &P.sub253LedOpen},
        {daliPanel->txtLSActEnergy, &P.sub252activLed},       {daliPanel->txtLSOnTimeRst, &P.sub253LedOnTimeRes},
        {daliPanel->txtLSRatUseLifetime, &P.sub253LumLifeTime}, {daliPanel->txtLSStartCntRst, &P.sub253LedStartRes},
        {daliPanel->txtLSRatUseLSStarts, &P.sub253UsefulStarts}, {daliPanel->txtCGStartCnt, &P.sub253GearStart},
        {daliPanel->txtCGOvFailCnt, &P.sub253GearFail},       {daliPanel->txtCGThDeratCnt, &P.sub253GearTempDerate},
        {daliPanel->txtCGThSdCnt, &P.sub253GearTempDown},     {daliPanel->txtCGMainsUvCnt, &P.sub253GearUnderV},
        {daliPanel->txtCGMainsOvCnt, &P.sub253GearOverV},     {daliPanel->txtCGPowLimCnt, &P.sub253GearPwrLim},
        {daliPanel->txtCGAppEnergy, &P.sub252apparentIn},     {daliPanel->txtCGActEnergy, &P.sub252activIn},
        {daliPanel->txtCGIntCGRefTemp, &P.sub253RefTemp}};
    for (auto [e, b] : copies)
        e->setText(b->defaultValue);

    // DALI configuration.
    daliPanel->txtDaAddress->setText(dali::maskedToEdit(P.daAdress.defaultValue));
    daliPanel->cbxDaAdrCU->setChecked(P.daliAdrCount == 1);
    for (int i = 0; i < 16; ++i)
        daliPanel->txtDaScene[size_t(i)]->setText(
            dali::maskedToEdit(P.param(parameterPosition(QStringLiteral("daScene%1").arg(i))).defaultValue));
    daliPanel->txtDaMaxLightLvl->setText(P.daMaxLevel.defaultValue);
    daliPanel->txtDaMinLightLvl->setText(P.daMinLevel.defaultValue);
    showPowerLevelRow(P, P.daPowerOnLevel, daliPanel->cbxUseLastLightLvl, daliPanel->txtDaPowOnLvl);
    showPowerLevelRow(P, P.daSysFailLevel, daliPanel->cbxUseActLightLvl, daliPanel->txtDaSysFailLvl);

    // Fade time row: the labels hold the profile's codes; the bar stands where they point. An empty
    // code stays empty: the codes of the profile shown before must not be saved into this one.
    auto codeText = [](const QString& v) { return v.isEmpty() ? QString() : QString::number(dali::intDef(v, 0)); };
    daliPanel->lblFTvalue->setText(codeText(P.daFadeTime.defaultValue));
    daliPanel->lblFFTvalue->setText(codeText(P.daFastFadeTime.defaultValue));
    if (daliPanel->lblFTvalue->text().isEmpty() && daliPanel->lblFFTvalue->text().isEmpty()) {
        const QSignalBlocker b(daliPanel->sbrFadeTime);
        daliPanel->sbrFadeTime->setValue(0);
        daliPanel->txtDaFadeTime->clear();
    } else {
        const int ft = dali::intDef(daliPanel->lblFTvalue->text(), 0), fft = dali::intDef(daliPanel->lblFFTvalue->text(), 0);
        if (const auto pos = dali::fadePositionForCodes(ft, fft)) {
            const bool moved = daliPanel->sbrFadeTime->value() != *pos;
            {
                const QSignalBlocker b(daliPanel->sbrFadeTime);
                daliPanel->sbrFadeTime->setValue(*pos);
            }
            if (*pos == 0) {
                if (moved)
                    daliPanel->txtDaFadeTime->setText(QStringLiteral("0"));
            } else if (fft >= 1 && fft <= 27) {
                daliPanel->txtDaFadeTime->setText(QString::number(fft * 0.025, 'f', 1).replace(QLatin1Char('.'), regionalSeparator()));
            } else {
                daliPanel->txtDaFadeTime->setText(dali::fadeCodeSecondsText(ft, regionalSeparator()));
            }
        }
    }
    daliPanel->txtDaFadeRate->setText(P.daFadeRate.defaultValue);
    daliPanel->txtDaGroups->setText(P.daGroups.defaultValue);
    if (P.daGroups.defaultValue.isEmpty()) {
        // No group mask set: no group ticked, and nothing to complain about.
        for (int n = 1; n <= 16; ++n) {
            const QSignalBlocker blk(daliPanel->cbxGroupsB[size_t(n)]);
            daliPanel->cbxGroupsB[size_t(n)]->setChecked(false);
        }
    } else {
        CalcGroups2Cbx();
    }
    // Extended fade time row.
    daliPanel->lblDaExtFTBase->setText(P.daExtendedFadeTimeBase.defaultValue);
    daliPanel->lblDaExtFTMult->setText(P.daExtendedFadeTimeMult.defaultValue);
    if (daliPanel->lblDaExtFTBase->text().isEmpty() && daliPanel->lblDaExtFTMult->text().isEmpty()) {
        const QSignalBlocker blk(daliPanel->sbrExtFadeTime);
        daliPanel->sbrExtFadeTime->setValue(0);
        daliPanel->txtDaExtFadeTime->clear();
    } else {
        const int b = dali::intDef(daliPanel->lblDaExtFTBase->text(), 0), m = dali::intDef(daliPanel->lblDaExtFTMult->text(), 0);
        const int pos = dali::FindMatchIdxInArrays(uint8_t(b & 0xFF), uint8_t(m & 0xFF), dali::kExtFadePositions);
        {
            const QSignalBlocker blk(daliPanel->sbrExtFadeTime);
            daliPanel->sbrExtFadeTime->setValue(pos);
        }
        daliPanel->txtDaExtFadeTime->setText(dali::extFadeRowText(pos, regionalSeparator()));
    }
    {
        const QString& major = P.daFwMajor.defaultValue;
        const QString& minor = P.daFwMinor.defaultValue;
        daliPanel->lblDaFwVers->setText(QStringLiteral("V") + (major == defaultdaFwMajorDefaultValue ? QStringLiteral("-") : major) +
                             QStringLiteral(".") +
                             (minor == defaultdaFwMinorDefaultValue ? QStringLiteral("-") : minor));
    }

}

void TForm1::storeDaliPagesProfile(int k)
{
    PV& P = settingsVariablesField[std::clamp(k, 0, 2)];
    if (P.daliSwitchEnable == 1)
        P.DaliSwitch.defaultValue = QString::number(daliPanel->DaliSwitchComboBox->currentIndex());
    if (P.dali25xEnable == 1) {
        P.sub250guarantI.defaultValue = daliPanel->txtSub250GuarantI->text();
        P.sub250maxI.defaultValue = daliPanel->txtSub250MaxI->text();
        P.sub251Format.defaultValue = daliPanel->txtContFmtID->text();
        P.sub251LumGtin.defaultValue = daliPanel->txtGTIN->text();
        P.sub251LumSN.defaultValue = daliPanel->txtLumID->text();
        // The choice can only be made while a programming device that counts is in use.
        if (ownEnabled(radSN))
            P.dali251SNcount = radSN->itemIndex() == 1 ? 1 : 0;
    }
    // Luminaire data of another content format are shown as "N/A"; they keep what they hold.
    if (P.dali25xEnable == 1 && cbxCFIDstd->isChecked()) {
        P.sub251year.defaultValue = daliPanel->txtMfgYear->text();
        P.sub251week.defaultValue = daliPanel->txtMfgWeek->text();
        P.sub251InputPwr.defaultValue = daliPanel->txtLumNomPow->text();
        P.sub251minPwr.defaultValue = daliPanel->txtLumMinPow->text();
        P.sub251ACminVolt.defaultValue = daliPanel->txtLumMinVolt->text();
        P.sub251ACmaxVolt.defaultValue = daliPanel->txtLumMaxVolt->text();
        P.sub251LightOut.defaultValue = daliPanel->txtLumLightOut->text();
        P.sub251CRI.defaultValue = daliPanel->txtCRI->text();
        P.sub251CCT.defaultValue = daliPanel->txtCCT->text();
        P.sub251LightType.defaultValue = daliPanel->txtLDT->text();
        P.sub251color.defaultValue = daliPanel->txtLumColor->text();
        P.sub251LumIdent.defaultValue = daliPanel->txtLumIdent->text();
    }
    P.sub253RefTemp.defaultValue = daliPanel->txtCGIntCGRefTemp->text();
    P.sub253LumLifeTime.defaultValue = daliPanel->txtLSRatUseLifetime->text();
    P.sub253LedStartRes.defaultValue = daliPanel->txtLSStartCntRst->text();
    P.sub253UsefulStarts.defaultValue = daliPanel->txtLSRatUseLSStarts->text();
    P.sub253LedOnTimeRes.defaultValue = daliPanel->txtLSOnTimeRst->text();
    if (P.daliEnable == 1) {
        P.daAdress.defaultValue = dali::editToMasked(daliPanel->txtDaAddress->text(), P.daAdress.defaultValue);
        P.daliAdrCount = daliPanel->cbxDaAdrCU->isChecked() ? 1 : 0;
        for (int i = 0; i < 16; ++i) {
            SV& s = P.param(parameterPosition(QStringLiteral("daScene%1").arg(i)));
            s.defaultValue = dali::editToMasked(daliPanel->txtDaScene[size_t(i)]->text(), s.defaultValue);
        }
        P.daMaxLevel.defaultValue = daliPanel->txtDaMaxLightLvl->text();
        P.daMinLevel.defaultValue = daliPanel->txtDaMinLightLvl->text();
        P.daPowerOnLevel.defaultValue = daliPanel->cbxUseLastLightLvl->isChecked() ? QStringLiteral("255") : daliPanel->txtDaPowOnLvl->text();
        P.daSysFailLevel.defaultValue = daliPanel->cbxUseActLightLvl->isChecked() ? QStringLiteral("255") : daliPanel->txtDaSysFailLvl->text();
        P.daFadeTime.defaultValue = daliPanel->lblFTvalue->text();
        P.daFadeRate.defaultValue = daliPanel->txtDaFadeRate->text();
        P.daGroups.defaultValue = daliPanel->txtDaGroups->text();
        P.daFastFadeTime.defaultValue = daliPanel->lblFFTvalue->text();
        P.daExtendedFadeTimeBase.defaultValue = daliPanel->lblDaExtFTBase->text();
        P.daExtendedFadeTimeMult.defaultValue = daliPanel->lblDaExtFTMult->text();
        if (ownEnabled(daliPanel->cbxActPowSupply))
            P.DaliSwitch.defaultValue = daliPanel->cbxActPowSupply->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
}

bool TForm1::daliPagesDiffer(int k) const
{
    const PV& P = settingsVariablesField[std::clamp(k, 0, 2)];
    if (P.daliSwitchEnable != 0 && QString::number(daliPanel->DaliSwitchComboBox->currentIndex()) != P.DaliSwitch.defaultValue)
        return true;
    if (P.dali25xEnable != 0) {
        const std::pair<const QLineEdit*, const SV*> rows[] = {
            {daliPanel->txtContFmtID, &P.sub251Format},     {daliPanel->txtGTIN, &P.sub251LumGtin},       {daliPanel->txtLumID, &P.sub251LumSN},
            {daliPanel->txtCGIntCGRefTemp, &P.sub253RefTemp}, {daliPanel->txtLSRatUseLifetime, &P.sub253LumLifeTime},
            {daliPanel->txtLSRatUseLSStarts, &P.sub253UsefulStarts}, {daliPanel->txtLSStartCntRst, &P.sub253LedStartRes},
            {daliPanel->txtLSOnTimeRst, &P.sub253LedOnTimeRes}};
        for (auto [e, b] : rows)
            if (e->text() != b->defaultValue)
                return true;
        const std::pair<const QLineEdit*, const SV*> luminaire[] = {
            {daliPanel->txtMfgYear, &P.sub251year},         {daliPanel->txtMfgWeek, &P.sub251week},       {daliPanel->txtLumNomPow, &P.sub251InputPwr},
            {daliPanel->txtLumMinPow, &P.sub251minPwr},     {daliPanel->txtLumMinVolt, &P.sub251ACminVolt}, {daliPanel->txtLumMaxVolt, &P.sub251ACmaxVolt},
            {daliPanel->txtLumLightOut, &P.sub251LightOut}, {daliPanel->txtCRI, &P.sub251CRI},            {daliPanel->txtCCT, &P.sub251CCT},
            {daliPanel->txtLDT, &P.sub251LightType},        {daliPanel->txtLumColor, &P.sub251color},     {daliPanel->txtLumIdent, &P.sub251LumIdent}};
        if (cbxCFIDstd->isChecked())
            for (auto [e, b] : luminaire)
                if (e->text() != b->defaultValue)
                    return true;
    }
    if (P.daliEnable != 0) {
        if (dali::maskedEditDiffers(daliPanel->txtDaAddress->text(), P.daAdress.defaultValue))
            return true;
        for (int i = 0; i < 16; ++i)
            if (dali::maskedEditDiffers(daliPanel->txtDaScene[size_t(i)]->text(),
                                        P.param(parameterPosition(QStringLiteral("daScene%1").arg(i))).defaultValue))
                return true;
        if (daliPanel->txtDaMaxLightLvl->text() != P.daMaxLevel.defaultValue || daliPanel->txtDaMinLightLvl->text() != P.daMinLevel.defaultValue)
            return true;
        if (!daliPanel->cbxUseLastLightLvl->isChecked() && daliPanel->txtDaPowOnLvl->text() != P.daPowerOnLevel.defaultValue)
            return true;
        if (!daliPanel->cbxUseActLightLvl->isChecked() && daliPanel->txtDaSysFailLvl->text() != P.daSysFailLevel.defaultValue)
            return true;
        const std::pair<const QWidget*, const SV*> labels[] = {
            {daliPanel->lblDaExtFTBase, &P.daExtendedFadeTimeBase}, {daliPanel->lblDaExtFTMult, &P.daExtendedFadeTimeMult},
            {daliPanel->lblFTvalue, &P.daFadeTime}, {daliPanel->txtDaFadeRate, &P.daFadeRate}, {daliPanel->txtDaGroups, &P.daGroups},
            {daliPanel->lblFFTvalue, &P.daFastFadeTime}};
        for (auto [w, b] : labels) {
            const QString t = qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
                                                             : static_cast<const QLineEdit*>(w)->text();
            if (t != b->defaultValue)
                return true;
        }
        if (ownEnabled(daliPanel->cbxActPowSupply) &&
            (daliPanel->cbxActPowSupply->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) != P.DaliSwitch.defaultValue)
            return true;
    }
    return false;
}
