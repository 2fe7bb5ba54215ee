// The DALI editor panel: its controls, and showing, storing and
// comparing the DALI groups of a profile.
#include "editors/gui/DaliEditorPanel.h"

#include "app/constants.h"
#include "app/gui/controls.h"
#include "app/gui/widgethelpers.h"
#include "app/workingstate.h"
#include "editors/dali_controlphase.h"
#include "editors/dali_fade.h"
#include "editors/dali_lock.h"
#include "editors/dali_values.h"
#include "editors/gui/dali_widgets.h"
#include "platform/errorboundary.h"
#include "tagimage/lockcode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

using SV = STRUCT_XML_VARIABLES_STRUCTURE;
using PV = STRUCT_XML_FILE_VARIABLES;

DaliEditorPanel::DaliEditorPanel(WorkingState& state, PanelHost& host, const DaliEditorAreas& areas)
    : state_(state), host_(host), areas_(areas)
{
    QWidget* lum = areas_.luminairePanel;
    radSN = named(new TRadioGroup(QStringLiteral("SN Handling"), {QStringLiteral("Single S/N"), QStringLiteral("S/N + 1")}, lum),
                  "radSN");
    radSN->setItemIndex(0);
    // Built here, placed on their pages beside their fields.
    const std::pair<QCheckBox**, const char*> boxes[] = {
        {&cbxContFmtID, "cbxContFmtID"},     {&cbxGTIN, "cbxGTIN"},
        {&cbxLumID, "cbxLumID"},             {&cbxMfgYear, "cbxMfgYear"},
        {&cbxMfgWeek, "cbxMfgWeek"},         {&cbxLumNomPow, "cbxLumNomPow"},
        {&cbxLumMinPow, "cbxLumMinPow"},     {&cbxLumMinVolt, "cbxLumMinVolt"},
        {&cbxLumMaxVolt, "cbxLumMaxVolt"},   {&cbxLumLightOut, "cbxLumLightOut"},
        {&cbxCRI, "cbxCRI"},                 {&cbxCCT, "cbxCCT"},
        {&cbxLDT, "cbxLDT"},                 {&cbxLumColor, "cbxLumColor"},
        {&cbxLumIdent, "cbxLumIdent"},       {&cbxLSRatUseLifetime, "cbxLSRatUseLifetime"},
        {&cbxCGIntCGRefTemp, "cbxCGIntCGRefTemp"}, {&cbxLSRatUseLSStarts, "cbxLSRatUseLSStarts"},
        {&cbxLSStartCntRst, "cbxLSStartCntRst"},   {&cbxLSOnTimeRst, "cbxLSOnTimeRst"}};
    for (auto [target, name] : boxes)
        *target = named(new QCheckBox(lum), name);
    buildDaliPages();
}


// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile

namespace {

void showPowerLevelRow(SV& block, QCheckBox* box, QLineEdit* edit)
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

}  // namespace

void DaliEditorPanel::show(PV& P)
{
    showPages(dali::pagesFor(P));

    // DALI power supply.
    DaliSwitchComboBox->setCurrentIndex(dali::intDef(P.DaliSwitch.defaultValue, 0));
    cbxActPowSupply->setChecked(dali::intDef(P.DaliSwitch.defaultValue, 0) != 0);
    txtSub250GuarantI->setText(P.sub250guarantI.defaultValue);
    txtSub250MaxI->setText(P.sub250maxI.defaultValue);

    // Luminaire data.
    txtContFmtID->setText(P.sub251Format.defaultValue);
    const int F = dali::intDef(P.sub251Format.defaultValue, 0);
    txtGTIN->setText(P.sub251LumGtin.defaultValue);
    txtLumID->setText(P.sub251LumSN.defaultValue);
    // Count-up is a choice only with the FEIG reader.
    const int deviceKind = state_.shared().programmingDeviceKind;
    radSN->setEnabled(deviceKind > 0);
    setSerialCountUp(deviceKind <= 0 ? 0
                     : P.dali251SNcount == 0 || P.dali251SNcount == 1 ? P.dali251SNcount
                                                                       : -1);
    const std::pair<QLineEdit*, const SV*> fields[] = {
        {txtMfgWeek, &P.sub251week},         {txtMfgYear, &P.sub251year},      {txtLumNomPow, &P.sub251InputPwr},
        {txtLumMinPow, &P.sub251minPwr},     {txtLumMinVolt, &P.sub251ACminVolt}, {txtLumMaxVolt, &P.sub251ACmaxVolt},
        {txtLumLightOut, &P.sub251LightOut}, {txtCRI, &P.sub251CRI},           {txtCCT, &P.sub251CCT},
        {txtLDT, &P.sub251LightType},        {txtLumColor, &P.sub251color},    {txtLumIdent, &P.sub251LumIdent}};
    {
        // "Std." follows the format; without it none of the fields from the year on is chosen.
        ProgrammingChoices c = state_.choices();
        c.dali251.cfidStd = F == 3;
        if (F != 3)
            c.dali251 = Dali251Boxes{.contFmtID = c.dali251.contFmtID, .gtin = c.dali251.gtin, .lumID = c.dali251.lumID};
        state_.setChoices(c);
        showChoices();
    }
    for (auto [e, b] : fields)
        e->setText(F == 3 ? b->defaultValue : notAvail);
    if (F != 3)
        DeactivateDALI251();
    // "Std." rewrites the content format edit; it shows the stored value, so nothing looks edited.
    txtContFmtID->setText(P.sub251Format.defaultValue);

    // Control gear and light source.
    {
        const auto ls = dali::splitSeconds(P.sub253LedOp.defaultValue);
        txtLSOpTimeH->setText(ls.h);
        txtLSOpTimeM->setText(ls.m);
        txtLSOpTimeS->setText(ls.s);
        const auto cg = dali::splitSeconds(P.sub253GearOp.defaultValue);
        txtCGOpTimeH->setText(cg.h);
        txtCGOpTimeM->setText(cg.m);
        txtCGOpTimeS->setText(cg.s);
    }
    const std::pair<QLineEdit*, const SV*> copies[] = {
        {txtLSStartCnt, &P.sub253LedStart},       {txtLSOvFailCnt, &P.sub253LedFail},
        {txtLSThDeratCnt, &P.sub253LedTempDerate}, {txtLSThSdCnt, &P.sub253LedTempDown},
        {txtLSShortCircuitCnt, &P.sub253LedShort}, {txtLSOpenCircuitCnt, &P.sub253LedOpen},
        {txtLSActEnergy, &P.sub252activLed},       {txtLSOnTimeRst, &P.sub253LedOnTimeRes},
        {txtLSRatUseLifetime, &P.sub253LumLifeTime}, {txtLSStartCntRst, &P.sub253LedStartRes},
        {txtLSRatUseLSStarts, &P.sub253UsefulStarts}, {txtCGStartCnt, &P.sub253GearStart},
        {txtCGOvFailCnt, &P.sub253GearFail},       {txtCGThDeratCnt, &P.sub253GearTempDerate},
        {txtCGThSdCnt, &P.sub253GearTempDown},     {txtCGMainsUvCnt, &P.sub253GearUnderV},
        {txtCGMainsOvCnt, &P.sub253GearOverV},     {txtCGPowLimCnt, &P.sub253GearPwrLim},
        {txtCGAppEnergy, &P.sub252apparentIn},     {txtCGActEnergy, &P.sub252activIn},
        {txtCGIntCGRefTemp, &P.sub253RefTemp}};
    for (auto [e, b] : copies)
        e->setText(b->defaultValue);

    // DALI configuration.
    txtDaAddress->setText(dali::maskedToEdit(P.daAdress.defaultValue));
    cbxDaAdrCU->setChecked(P.daliAdrCount == 1);
    for (int i = 0; i < 16; ++i)
        txtDaScene[size_t(i)]->setText(
            dali::maskedToEdit(P.param(parameterPosition(QStringLiteral("daScene%1").arg(i))).defaultValue));
    txtDaMaxLightLvl->setText(P.daMaxLevel.defaultValue);
    txtDaMinLightLvl->setText(P.daMinLevel.defaultValue);
    showPowerLevelRow(P.daPowerOnLevel, cbxUseLastLightLvl, txtDaPowOnLvl);
    showPowerLevelRow(P.daSysFailLevel, cbxUseActLightLvl, txtDaSysFailLvl);

    // Fade time row: the labels hold the profile's codes; the bar stands where they point. An empty
    // code stays empty: the codes of the profile shown before must not be saved into this one.
    auto codeText = [](const QString& v) { return v.isEmpty() ? QString() : QString::number(dali::intDef(v, 0)); };
    lblFTvalue->setText(codeText(P.daFadeTime.defaultValue));
    lblFFTvalue->setText(codeText(P.daFastFadeTime.defaultValue));
    if (lblFTvalue->text().isEmpty() && lblFFTvalue->text().isEmpty()) {
        const QSignalBlocker b(sbrFadeTime);
        sbrFadeTime->setValue(0);
        txtDaFadeTime->clear();
    } else {
        const int ft = dali::intDef(lblFTvalue->text(), 0), fft = dali::intDef(lblFFTvalue->text(), 0);
        if (const auto pos = dali::fadePositionForCodes(ft, fft)) {
            const bool moved = sbrFadeTime->value() != *pos;
            {
                const QSignalBlocker b(sbrFadeTime);
                sbrFadeTime->setValue(*pos);
            }
            if (*pos == 0) {
                if (moved)
                    txtDaFadeTime->setText(QStringLiteral("0"));
            } else if (fft >= 1 && fft <= 27) {
                txtDaFadeTime->setText(QString::number(fft * 0.025, 'f', 1).replace(QLatin1Char('.'), regionalSeparator()));
            } else {
                txtDaFadeTime->setText(dali::fadeCodeSecondsText(ft, regionalSeparator()));
            }
        } else {
            // Codes without a bar position: nothing of the profile shown before stays on the row.
            const QSignalBlocker b(sbrFadeTime);
            sbrFadeTime->setValue(0);
            txtDaFadeTime->clear();
        }
    }
    txtDaFadeRate->setText(P.daFadeRate.defaultValue);
    txtDaGroups->setText(P.daGroups.defaultValue);
    if (P.daGroups.defaultValue.isEmpty()) {
        // No group mask set: no group ticked, and nothing to complain about.
        for (int n = 1; n <= 16; ++n) {
            const QSignalBlocker blk(cbxGroupsB[size_t(n)]);
            cbxGroupsB[size_t(n)]->setChecked(false);
        }
    } else {
        CalcGroups2Cbx();
    }
    // Extended fade time row.
    lblDaExtFTBase->setText(P.daExtendedFadeTimeBase.defaultValue);
    lblDaExtFTMult->setText(P.daExtendedFadeTimeMult.defaultValue);
    if (lblDaExtFTBase->text().isEmpty() && lblDaExtFTMult->text().isEmpty()) {
        const QSignalBlocker blk(sbrExtFadeTime);
        sbrExtFadeTime->setValue(0);
        txtDaExtFadeTime->clear();
    } else {
        const int b = dali::intDef(lblDaExtFTBase->text(), 0), m = dali::intDef(lblDaExtFTMult->text(), 0);
        const int pos = dali::FindMatchIdxInArrays(uint8_t(b & 0xFF), uint8_t(m & 0xFF), dali::kExtFadePositions);
        {
            const QSignalBlocker blk(sbrExtFadeTime);
            sbrExtFadeTime->setValue(pos);
        }
        txtDaExtFadeTime->setText(dali::extFadeRowText(pos, regionalSeparator()));
    }
    {
        const QString& major = P.daFwMajor.defaultValue;
        const QString& minor = P.daFwMinor.defaultValue;
        lblDaFwVers->setText(QStringLiteral("V") + (major == defaultdaFwMajorDefaultValue ? QStringLiteral("-") : major) +
                             QStringLiteral(".") +
                             (minor == defaultdaFwMinorDefaultValue ? QStringLiteral("-") : minor));
    }
}

void DaliEditorPanel::store(PV& P)
{
    if (P.daliSwitchEnable == 1)
        P.DaliSwitch.defaultValue = QString::number(DaliSwitchComboBox->currentIndex());
    if (P.dali25xEnable == 1) {
        P.sub250guarantI.defaultValue = txtSub250GuarantI->text();
        P.sub250maxI.defaultValue = txtSub250MaxI->text();
        P.sub251Format.defaultValue = txtContFmtID->text();
        P.sub251LumGtin.defaultValue = txtGTIN->text();
        P.sub251LumSN.defaultValue = txtLumID->text();
        // The choice can only be made while a programming device that counts is in use.
        if (ownEnabled(radSN))
            P.dali251SNcount = state_.choices().radSNIndex == 1 ? 1 : 0;
    }
    // Luminaire data of another content format are shown as "N/A"; they keep what they hold.
    if (P.dali25xEnable == 1 && cbxCFIDstd->isChecked()) {
        P.sub251year.defaultValue = txtMfgYear->text();
        P.sub251week.defaultValue = txtMfgWeek->text();
        P.sub251InputPwr.defaultValue = txtLumNomPow->text();
        P.sub251minPwr.defaultValue = txtLumMinPow->text();
        P.sub251ACminVolt.defaultValue = txtLumMinVolt->text();
        P.sub251ACmaxVolt.defaultValue = txtLumMaxVolt->text();
        P.sub251LightOut.defaultValue = txtLumLightOut->text();
        P.sub251CRI.defaultValue = txtCRI->text();
        P.sub251CCT.defaultValue = txtCCT->text();
        P.sub251LightType.defaultValue = txtLDT->text();
        P.sub251color.defaultValue = txtLumColor->text();
        P.sub251LumIdent.defaultValue = txtLumIdent->text();
    }
    P.sub253RefTemp.defaultValue = txtCGIntCGRefTemp->text();
    P.sub253LumLifeTime.defaultValue = txtLSRatUseLifetime->text();
    P.sub253LedStartRes.defaultValue = txtLSStartCntRst->text();
    P.sub253UsefulStarts.defaultValue = txtLSRatUseLSStarts->text();
    P.sub253LedOnTimeRes.defaultValue = txtLSOnTimeRst->text();
    if (P.daliEnable == 1) {
        P.daAdress.defaultValue = dali::editToMasked(txtDaAddress->text(), P.daAdress.defaultValue);
        P.daliAdrCount = cbxDaAdrCU->isChecked() ? 1 : 0;
        for (int i = 0; i < 16; ++i) {
            SV& s = P.param(parameterPosition(QStringLiteral("daScene%1").arg(i)));
            s.defaultValue = dali::editToMasked(txtDaScene[size_t(i)]->text(), s.defaultValue);
        }
        P.daMaxLevel.defaultValue = txtDaMaxLightLvl->text();
        P.daMinLevel.defaultValue = txtDaMinLightLvl->text();
        P.daPowerOnLevel.defaultValue = cbxUseLastLightLvl->isChecked() ? QStringLiteral("255") : txtDaPowOnLvl->text();
        P.daSysFailLevel.defaultValue = cbxUseActLightLvl->isChecked() ? QStringLiteral("255") : txtDaSysFailLvl->text();
        P.daFadeTime.defaultValue = lblFTvalue->text();
        P.daFadeRate.defaultValue = txtDaFadeRate->text();
        P.daGroups.defaultValue = txtDaGroups->text();
        P.daFastFadeTime.defaultValue = lblFFTvalue->text();
        P.daExtendedFadeTimeBase.defaultValue = lblDaExtFTBase->text();
        P.daExtendedFadeTimeMult.defaultValue = lblDaExtFTMult->text();
        if (ownEnabled(cbxActPowSupply))
            P.DaliSwitch.defaultValue = cbxActPowSupply->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
}

bool DaliEditorPanel::differs(const PV& P) const
{
    // With the DALI configuration the power supply is its box's, as Save stores it; the power supply
    // page is hidden then.
    const bool boxHoldsSwitch = P.daliEnable != 0 && ownEnabled(cbxActPowSupply);
    if (P.daliSwitchEnable != 0 && !boxHoldsSwitch &&
        QString::number(DaliSwitchComboBox->currentIndex()) != P.DaliSwitch.defaultValue)
        return true;
    if (P.dali25xEnable != 0) {
        const std::pair<const QLineEdit*, const SV*> rows[] = {
            {txtContFmtID, &P.sub251Format},     {txtGTIN, &P.sub251LumGtin},       {txtLumID, &P.sub251LumSN},
            {txtCGIntCGRefTemp, &P.sub253RefTemp}, {txtLSRatUseLifetime, &P.sub253LumLifeTime},
            {txtLSRatUseLSStarts, &P.sub253UsefulStarts}, {txtLSStartCntRst, &P.sub253LedStartRes},
            {txtLSOnTimeRst, &P.sub253LedOnTimeRes}};
        for (auto [e, b] : rows)
            if (e->text() != b->defaultValue)
                return true;
        const std::pair<const QLineEdit*, const SV*> luminaire[] = {
            {txtMfgYear, &P.sub251year},         {txtMfgWeek, &P.sub251week},       {txtLumNomPow, &P.sub251InputPwr},
            {txtLumMinPow, &P.sub251minPwr},     {txtLumMinVolt, &P.sub251ACminVolt}, {txtLumMaxVolt, &P.sub251ACmaxVolt},
            {txtLumLightOut, &P.sub251LightOut}, {txtCRI, &P.sub251CRI},            {txtCCT, &P.sub251CCT},
            {txtLDT, &P.sub251LightType},        {txtLumColor, &P.sub251color},     {txtLumIdent, &P.sub251LumIdent}};
        if (cbxCFIDstd->isChecked())
            for (auto [e, b] : luminaire)
                if (e->text() != b->defaultValue)
                    return true;
    }
    if (P.daliEnable != 0) {
        if (dali::maskedEditDiffers(txtDaAddress->text(), P.daAdress.defaultValue))
            return true;
        for (int i = 0; i < 16; ++i)
            if (dali::maskedEditDiffers(txtDaScene[size_t(i)]->text(),
                                        P.param(parameterPosition(QStringLiteral("daScene%1").arg(i))).defaultValue))
                return true;
        if (txtDaMaxLightLvl->text() != P.daMaxLevel.defaultValue || txtDaMinLightLvl->text() != P.daMinLevel.defaultValue)
            return true;
        if (!cbxUseLastLightLvl->isChecked() && txtDaPowOnLvl->text() != P.daPowerOnLevel.defaultValue)
            return true;
        if (!cbxUseActLightLvl->isChecked() && txtDaSysFailLvl->text() != P.daSysFailLevel.defaultValue)
            return true;
        const std::pair<const QWidget*, const SV*> labels[] = {
            {lblDaExtFTBase, &P.daExtendedFadeTimeBase}, {lblDaExtFTMult, &P.daExtendedFadeTimeMult},
            {lblFTvalue, &P.daFadeTime}, {txtDaFadeRate, &P.daFadeRate}, {txtDaGroups, &P.daGroups},
            {lblFFTvalue, &P.daFastFadeTime}};
        for (auto [w, b] : labels) {
            const QString t = qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
                                                             : static_cast<const QLineEdit*>(w)->text();
            if (t != b->defaultValue)
                return true;
        }
        if (ownEnabled(cbxActPowSupply) &&
            (cbxActPowSupply->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) != P.DaliSwitch.defaultValue)
            return true;
    }
    return false;
}

void DaliEditorPanel::showPages(const dali::Pages& pages)
{
    const std::pair<dali::Page, QWidget*> tabs[] = {{dali::Page::PowerSupply, tabDALI250},
                                                    {dali::Page::Configuration, tabDALI},
                                                    {dali::Page::Luminaire, tabDALI251},
                                                    {dali::Page::ControlGear, tabDALI253},
                                                    {dali::Page::LightSource, tabDALI252}};
    for (auto [which, page] : tabs) {
        const dali::PageState& t = pages[which];
        page->setEnabled(t.enabled);
        if (t.visible)
            PMDPageControl->setTabVisible(PMDPageControl->indexOf(page), *t.visible);
    }
    cbxActPowSupply->setEnabled(pages.powerSupplyBoxEnabled);
    areas_.groupEdit->setEnabled(pages.groupEditEnabled);
    areas_.groupEdit->setText(pages.groupEditText);
    areas_.supplyCurrentsPanel->setVisible(pages.supplyCurrentsVisible);
    // Showing a profile is no visit of a page: nothing is edited by it.
    const QSignalBlocker b(PMDPageControl);
    if (pages.current == dali::Pages::Current::Configuration)
        PMDPageControl->setCurrentWidget(tabDALI);
    else if (pages.current == dali::Pages::Current::First)
        PMDPageControl->setCurrentIndex(0);
}
