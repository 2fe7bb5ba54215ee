// The DALI editor panel: its Control Phase and configuration lock controls, and showing, storing and
// comparing the DALI groups of a profile.
#include "editors/gui/DaliEditorPanel.h"

#include "app/constants.h"
#include "app/gui/TForm1.h"
#include "app/gui/widgethelpers.h"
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

// Builds the DALI editing controls and carries profile values between them and a
// STRUCT_XML_FILE_VARIABLES. After the three build steps, show writes a profile into the controls
// and into state kept on the form (hold time, programming choices, stored lock code), store writes
// the controls back, and differs compares both sides without changing the profile. User input goes
// to handlers of the form, so show blocks signals where such a handler would answer a value it has
// just set. The controls themselves are the only copy of an edit in progress, so a profile has to
// be shown before store or differs is called; otherwise they work with the texts the controls were
// built with.
DaliEditorPanel::DaliEditorPanel(TForm1& form) : f_(form)
{
    buildDaliPages();
    buildControlPhasePanel();
    buildLockPanel();
}

// Places the controls at fixed coordinates on the form's PowerPhasing_Panel. The signal
// connections come last, so the initial texts and selections set while building do not reach the
// form's handlers before the controls they may need exist.
void DaliEditorPanel::buildControlPhasePanel()
{
    QWidget* P = f_.PowerPhasing_Panel;
    // The order of the items is the stored format: store writes the item index as LstMode, so
    // "Control Phase power increase" is saved as "2". Inserting or reordering items would change
    // the meaning of saved profiles. Index 0 also has a role in differs, where it relaxes the hold
    // time comparison.
    PPRadioGroup = named(new TRadioGroup(QStringLiteral("Mode"),
                                         {QStringLiteral("Control Phase deactivated"),
                                          QStringLiteral("Control Phase power reduction"),
                                          QStringLiteral("Control Phase power increase")},
                                         P),
                         "PPRadioGroup");
    PPRadioGroup->setItemIndex(1);
    PPRadioGroup->setGeometry(30, 8, 330, 116);
    signalRadioGroup = named(new TRadioGroup(QStringLiteral("Signal"),
                                             {QStringLiteral("Impulse"), QStringLiteral("Permanent Signal")}, P),
                             "signalRadioGroup");
    signalRadioGroup->setItemIndex(0);
    signalRadioGroup->setGeometry(370, 8, 220, 116);

    controlPhaseGroupBox = named(new QGroupBox(QStringLiteral("Control Phase Level"), P), "controlPhaseGroupBox");
    controlPhaseGroupBox->setGeometry(600, 8, 240, 116);
    {
        auto* l = new QHBoxLayout(controlPhaseGroupBox);
        l->setContentsMargins(6, 6, 6, 6);  // room for the whole label beside edit, arrows and unit
        l->setSpacing(4);
        l->addWidget(named(new QLabel(QStringLiteral("Control Phase Level"), controlPhaseGroupBox), "controlPhaseLabel"));
        controlPhaseEdit1 = named(new QLineEdit(QStringLiteral("50"), controlPhaseGroupBox), "controlPhaseEdit1");
        controlPhaseEdit1->setMaximumWidth(50);
        l->addWidget(controlPhaseEdit1);
        // The start value 50 repeats the edit's initial text. store and differs read the edit and
        // not the arrows, so the edit's text is the value that counts.
        UpDown2 = named(new TUpDown(controlPhaseEdit1, 0, 100, 50, controlPhaseGroupBox), "UpDown2");
        l->addWidget(UpDown2);
        l->addWidget(named(new QLabel(QStringLiteral("%"), controlPhaseGroupBox), "Label37"));
    }
    controlPhaseTimeGroupBox = named(new QGroupBox(QStringLiteral("Control Phase Hold Time"), P), "controlPhaseTimeGroupBox");
    controlPhaseTimeGroupBox->setGeometry(850, 8, 250, 116);
    {
        auto* l = new QHBoxLayout(controlPhaseTimeGroupBox);
        l->addWidget(named(new QLabel(QStringLiteral("Hold Time"), controlPhaseTimeGroupBox), "Label53"));
        Edit1 = named(new QLineEdit(controlPhaseTimeGroupBox), "Edit1");
        Edit1->setAlignment(Qt::AlignCenter);
        // A hint only: text() stays empty until something is entered, and differs takes an empty
        // hold time as no change.
        Edit1->setPlaceholderText(QStringLiteral("00:00:00"));
        Edit1->setMaximumWidth(80);
        l->addWidget(Edit1);
        l->addWidget(named(new QLabel(QStringLiteral("hh:mm:ss"), controlPhaseTimeGroupBox), "Label55"));
    }

    auto chartPanel = [P](const char* name, QRect geo) {
        auto* w = named(new QWidget(P), name);
        w->setGeometry(geo);
        fill(w, Qt::white);
        return w;
    };
    // Each chart is a white panel holding two siblings: the chart box, and a smaller paint box
    // that marks the plot area inside it. Their coordinates are relative to the panel. Here the
    // plot area starts 75 - 9 = 66 pixels right of and 34 - 11 = 23 pixels below the chart box's
    // corner, so moving one of the two without the other shifts the plot area against the chart.
    controlPhasingPanel = chartPanel("controlPhasingPanel", QRect(30, 132, 1070, 309));
    chartCPPaintBox = named(new TChartBox(controlPhasingPanel), "chartCPPaintBox");
    chartCPPaintBox->setGeometry(9, 11, 1050, 286);
    cpPaintBox = named(new QWidget(controlPhasingPanel), "cpPaintBox");
    cpPaintBox->setGeometry(75, 34, 927, 238);
    // The paint box is created after the chart box and therefore lies above it. Without this
    // attribute it would take the mouse events over the plot area, and the chart box below would
    // not get them.
    cpPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    controlPhaseSignalPanel = chartPanel("controlPhaseSignalPanel", QRect(30, 449, 1070, 168));
    signalChartPaintBox = named(new TChartBox(controlPhaseSignalPanel), "signalChartPaintBox");
    signalChartPaintBox->setGeometry(9, 16, 1050, 145);
    signalPaintBox = named(new QWidget(controlPhaseSignalPanel), "signalPaintBox");
    signalPaintBox->setGeometry(75, 26, 926, 124);
    signalPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The handlers capture the form, not this panel, and the form is also the context object, so
    // Qt drops these connections when the form is destroyed. Slots run through guarded.
    QObject::connect(PPRadioGroup, &TRadioGroup::clicked, &f_, [&f = f_] { guarded([&] { f.PPRadioGroupClick(); }); });
    QObject::connect(signalRadioGroup, &TRadioGroup::clicked, &f_, [&f = f_] { guarded([&] { f.signalRadioGroupClick(); }); });
    // allow is passed by reference, so the form's handler can refuse a step of the arrows by
    // changing it.
    UpDown2->changing = [&f = f_](bool& allow) { f.UpDown2Changing(allow); };
    // textChanged fires for setText as well as for typing, which is why show blocks Edit1 while it
    // fills in the stored time.
    QObject::connect(Edit1, &QLineEdit::textChanged, &f_, [&f = f_] { guarded([&] { f.Edit1Change(); }); });
    new TEditHook(Edit1, {}, [&f = f_](QChar& key) { f.Edit1KeyPress(key); });
    QObject::connect(f_.ControlPhaseCB, &QCheckBox::clicked, &f_, [&f = f_] { guarded([&] { f.ControlPhaseCBClick(); }); });
}

// Builds one grid row for each entry of dali::lockRows and the two password groups below. pwEdit
// and pwNewEdit are not created here: the form must already have them, and they are moved into the
// group boxes, which then own them. Both button arrays need room for kLockRowCount entries.
void DaliEditorPanel::buildLockPanel()
{
    QWidget* P = f_.ConfigurationLockPanel;
    auto* v = new QVBoxLayout(P);
    configurationSetGroupBox = named(new QGroupBox(QStringLiteral("Configuration lock setings"), P), "configurationSetGroupBox");
    auto* g = new QGridLayout(configurationSetGroupBox);
    g->addWidget(new QLabel(QStringLiteral("Configuration\nallowed"), configurationSetGroupBox), 0, 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Configuration\nrestricted"), configurationSetGroupBox), 0, 2, Qt::AlignHCenter);
    for (int row = 0; row < dali::kLockRowCount; ++row) {
        const dali::LockRow& r = dali::lockRows()[size_t(row)];
        // Grid row 0 holds the two headings, so the lock row with index 0 goes into grid row 1.
        g->addWidget(new QLabel(QString::fromLatin1(r.label), configurationSetGroupBox), row + 1, 0);
        // One panel per pair, so each pair excludes only itself.
        auto* pair = new QWidget(configurationSetGroupBox);
        auto* pl = new QHBoxLayout(pair);
        pl->setContentsMargins(0, 0, 0, 0);
        lockAllowedButton[size_t(row)] = named(new QRadioButton(pair), r.allowedName);
        lockRestrictedButton[size_t(row)] = named(new QRadioButton(pair), r.restrictedName);
        // Checked before toggled is connected, so the starting state does not count as a selection
        // and lockRadioButtonSelected is not called for it.
        lockAllowedButton[size_t(row)]->setChecked(true);
        pl->addWidget(lockAllowedButton[size_t(row)], 0, Qt::AlignHCenter);
        pl->addWidget(lockRestrictedButton[size_t(row)], 0, Qt::AlignHCenter);
        // The pair's panel spans columns 1 and 2, which puts its two buttons under the two
        // headings.
        g->addWidget(pair, row + 1, 1, 1, 2);
        // A change toggles both buttons of a pair, and only the one switched on reports it, so
        // each change gives one call. When row 2 goes from allowed to restricted, the restricted
        // button calls lockRadioButtonSelected(2, true) and the allowed button's toggled(false) is
        // ignored. Setting a button from code reports in the same way. row is captured by value
        // because the loop variable is gone when the slot runs.
        QObject::connect(lockAllowedButton[size_t(row)], &QRadioButton::toggled, &f_, [&f = f_, row](bool on) {
            if (on)
                guarded([&] { f.lockRadioButtonSelected(row, false); });
        });
        QObject::connect(lockRestrictedButton[size_t(row)], &QRadioButton::toggled, &f_, [&f = f_, row](bool on) {
            if (on)
                guarded([&] { f.lockRadioButtonSelected(row, true); });
        });
    }
    v->addWidget(configurationSetGroupBox);
    configurationPINGroupBox = named(new QGroupBox(QStringLiteral("Configuration Lock"), P), "configurationPINGroupBox");
    {
        auto* l = new QHBoxLayout(configurationPINGroupBox);
        l->addWidget(new QLabel(QStringLiteral("Password"), configurationPINGroupBox));
        // The group box becomes the parent and so deletes the edit with itself; the form keeps
        // using its pointer to it.
        f_.pwEdit->setParent(configurationPINGroupBox);
        l->addWidget(f_.pwEdit);
    }
    v->addWidget(configurationPINGroupBox);
    GroupBox2 = named(new QGroupBox(QStringLiteral("Configuration Lock - Change Password"), P), "GroupBox2");
    {
        auto* l = new QHBoxLayout(GroupBox2);
        l->addWidget(new QLabel(QStringLiteral("Change password"), GroupBox2));
        f_.pwNewEdit->setParent(GroupBox2);
        l->addWidget(f_.pwNewEdit);
    }
    v->addWidget(GroupBox2);
    v->addStretch();
    new TEditHook(f_.pwEdit, {}, [&f = f_](QChar& key) { f.pwEditKeyPress(key); });
    QObject::connect(f_.ConfigurationLockCheckBox, &QCheckBox::clicked, &f_, [&f = f_] { guarded([&] { f.ConfigurationLockCheckBoxClick(); }); });
}


// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile

namespace {

// Shows one level that is either a box or a number. "255" ticks the box and leaves the edit empty
// and disabled, and store turns a ticked box back into "255". Another value is brought into the
// block's range and written back into the block, so the profile in memory changes already when it
// is shown and differs does not report the correction as a user's edit.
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
    // With a maximum of "254" a stored "300" becomes "254"; with a minimum of "1" a stored "0"
    // becomes "1". The minimum is tested last, on the value the maximum may have lowered, so it
    // wins if the two contradict each other.
    if (dali::intDef(dv, 0) > dali::intDef(block.max, 100))
        dv = block.max;
    if (dali::intDef(dv, 0) < dali::intDef(block.min, 0))
        dv = block.min;
    block.defaultValue = dv;
    edit->setText(QString::number(dali::intDef(dv, 0)));
}

}  // namespace

// Fills the controls group by group. P is not const because the power level rows correct values
// out of range in place. The flags S, X and D select the visible pages: later branches override
// what earlier ones set, so their order is part of the result.
void DaliEditorPanel::show(PV& P)
{
    const bool S = P.daliSwitchEnable != 0, X = P.dali25xEnable != 0, D = P.daliEnable != 0;
    auto tab = [this](QWidget* page, bool enabled, int visible) {
        page->setEnabled(enabled);
        if (visible >= 0)
            PMDPageControl->setTabVisible(PMDPageControl->indexOf(page), visible != 0);
    };

    // Pages of the page control and the group edit's title.
    if (S) {
        // The power supply page is the only place of the switch; it must not stay hidden from a DALI profile.
        tab(tabDALI250, true, 1);
        cbxActPowSupply->setEnabled(true);
    } else {
        // A starting state that the branches below may lift again: with only X set, the pages 251
        // to 253 are enabled there, while tabDALI250 stays disabled.
        for (QWidget* w : {tabDALI250, tabDALI251, tabDALI252, tabDALI253, tabDALI})
            w->setEnabled(false);
        cbxActPowSupply->setEnabled(false);
    }
    // The global flags can enable the group edit even when none of the three local flags is set,
    // which lets the group be opened for a profile that does not use it yet.
    f_.PMDEdit->setEnabled(P.dali25xEnableGlobal != 0 || P.daliEnableGlobal != 0 || S);
    if (X) {
        f_.DaliSwitchExPanel->setVisible(true);
        for (QWidget* w : {tabDALI251, tabDALI252, tabDALI253})
            tab(w, true, 1);
        f_.PMDEdit->setText(tr2(advSet1T));
        if (D) {
            // With both X and D set, pages 251 to 253 stay visible beside tabDALI, but the power
            // supply page is hidden even if S showed it above. The switch is then set with
            // cbxActPowSupply, which S has enabled, and store and differs follow that box.
            tab(tabDALI250, false, 0);
            tab(tabDALI, true, 1);
            f_.PMDEdit->setText(tr2(advSet2T));
            PMDPageControl->setCurrentWidget(tabDALI);
        }
    } else if (D) {
        // Overrides the result of the global flags above: a profile with D set must be able to
        // open its group.
        f_.PMDEdit->setEnabled(true);
        f_.DaliSwitchExPanel->setVisible(true);
        tab(tabDALI250, false, 0);
        for (QWidget* w : {tabDALI251, tabDALI252, tabDALI253})
            tab(w, false, 0);
        tab(tabDALI, true, 1);
        PMDPageControl->setCurrentWidget(tabDALI);
        f_.PMDEdit->setText(tr2(advSet2T));
    } else {
        // Neither X nor D is set. tabDALI250 is left out of the list on purpose of the branch
        // above: it keeps the state that S gave it, so a profile with only the switch still shows
        // its page.
        f_.DaliSwitchExPanel->setVisible(false);
        for (QWidget* w : {tabDALI251, tabDALI252, tabDALI253, tabDALI})
            tab(w, false, 0);
        PMDPageControl->setCurrentIndex(0);
        f_.PMDEdit->setText(tr2(advSet0T));
    }

    // Control Phase.
    controlPhaseEdit1->setText(P.LstLevel.defaultValue);
    {
        // The stored hold time, shown as the charts draw it; an unusable one leaves the edit empty.
        f_.holdTimeText = dali::holdTimeTextOfStored(P.LstHold.defaultValue);
        f_.holdTimeSeconds = dali::holdTimeSecondsOf(f_.holdTimeText).value_or(0);
        // Edit1Change hangs on textChanged. Both hold time fields were just set from the stored
        // value, so the handler is kept from working on them again.
        const QSignalBlocker b(Edit1);
        Edit1->setText(f_.holdTimeText);
    }
    {
        // The mode follows the hold time because PPRadioGroupClick should find this profile's time
        // in the form and not that of the profile shown before. A mode that is not a number counts
        // as 0, and an unchanged mode does not call the handler.
        const int mode = dali::intDef(P.LstMode.defaultValue, 0);
        if (PPRadioGroup->itemIndex() != mode) {
            PPRadioGroup->setItemIndex(mode);
            f_.PPRadioGroupClick();
        }
    }


    // DALI power supply.
    DaliSwitchComboBox->setCurrentIndex(dali::intDef(P.DaliSwitch.defaultValue, 0));
    // The combo box and this check box show the same stored value: 0 leaves the box clear and
    // another number ticks it.
    cbxActPowSupply->setChecked(dali::intDef(P.DaliSwitch.defaultValue, 0) != 0);
    txtSub250GuarantI->setText(P.sub250guarantI.defaultValue);
    txtSub250MaxI->setText(P.sub250maxI.defaultValue);

    // Luminaire data.
    txtContFmtID->setText(P.sub251Format.defaultValue);
    const int F = dali::intDef(P.sub251Format.defaultValue, 0);
    txtGTIN->setText(P.sub251LumGtin.defaultValue);
    txtLumID->setText(P.sub251LumSN.defaultValue);
    // Count-up is a choice only with the FEIG reader.
    f_.radSN->setEnabled(f_.programmingDeviceKind > 0);
    // Without a programming device the argument is 0 whatever the profile holds. With one, 0 and 1
    // pass unchanged and another count, for example 2, is passed as -1. store leaves the profile's
    // count alone while radSN is disabled.
    f_.setSerialCountUp(f_.programmingDeviceKind <= 0 ? 0
                        : P.dali251SNcount == 0 || P.dali251SNcount == 1 ? P.dali251SNcount
                                                                          : -1);
    // The twelve fields that exist only in content format 3. They are filled further down, after
    // the choices have been displayed.
    const std::pair<QLineEdit*, const SV*> fields[] = {
        {txtMfgWeek, &P.sub251week},         {txtMfgYear, &P.sub251year},      {txtLumNomPow, &P.sub251InputPwr},
        {txtLumMinPow, &P.sub251minPwr},     {txtLumMinVolt, &P.sub251ACminVolt}, {txtLumMaxVolt, &P.sub251ACmaxVolt},
        {txtLumLightOut, &P.sub251LightOut}, {txtCRI, &P.sub251CRI},           {txtCCT, &P.sub251CCT},
        {txtLDT, &P.sub251LightType},        {txtLumColor, &P.sub251color},    {txtLumIdent, &P.sub251LumIdent}};
    {
        // "Std." follows the format; without it none of the fields from the year on is chosen.
        ProgrammingChoices c = f_.state().choices();
        // c is a copy, so nothing changes until setChoices. For another format the boxes are
        // rebuilt from the three named members, and those not named fall back to their defaults.
        c.dali251.cfidStd = F == 3;
        if (F != 3)
            c.dali251 = Dali251Boxes{.contFmtID = c.dali251.contFmtID, .gtin = c.dali251.gtin, .lumID = c.dali251.lumID};
        // The state is set before it is displayed. The box cbxCFIDstd matters beyond its look:
        // store and differs use it to decide whether the luminaire fields hold real values.
        f_.state().setChoices(c);
        f_.showChoices();
    }
    for (auto [e, b] : fields)
        e->setText(F == 3 ? b->defaultValue : notAvail);
    if (F != 3)
        f_.DeactivateDALI251();
    // "Std." rewrites the content format edit; it shows the stored value, so nothing looks edited.
    txtContFmtID->setText(P.sub251Format.defaultValue);

    // Control gear and light source.
    {
        // The operating times are stored in seconds and shown in three edits: 3725 seconds are 1
        // hour, 2 minutes and 5 seconds. store does not write these edits back.
        const auto ls = dali::splitSeconds(P.sub253LedOp.defaultValue);
        txtLSOpTimeH->setText(ls.h);
        txtLSOpTimeM->setText(ls.m);
        txtLSOpTimeS->setText(ls.s);
        const auto cg = dali::splitSeconds(P.sub253GearOp.defaultValue);
        txtCGOpTimeH->setText(cg.h);
        txtCGOpTimeM->setText(cg.m);
        txtCGOpTimeS->setText(cg.s);
    }
    // Of these rows store writes back only five: the reference temperature, the rated lifetime,
    // the rated starts and the two reset values. The others only display what the profile holds.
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
    // Only a count of exactly 1 ticks the box, and store writes 1 or 0 from it.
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
    // These two labels are what store saves and differs compares; the bar and the seconds text
    // only illustrate them. They are therefore set straight from the profile and not derived from
    // a bar position. A code that is present but not a number becomes "0".
    lblFTvalue->setText(codeText(P.daFadeTime.defaultValue));
    lblFFTvalue->setText(codeText(P.daFastFadeTime.defaultValue));
    if (lblFTvalue->text().isEmpty() && lblFFTvalue->text().isEmpty()) {
        // With the bar's signals blocked its handler cannot answer the move to 0 by putting codes
        // into the labels, which have to stay empty.
        const QSignalBlocker b(sbrFadeTime);
        sbrFadeTime->setValue(0);
        txtDaFadeTime->clear();
    } else {
        const int ft = dali::intDef(lblFTvalue->text(), 0), fft = dali::intDef(lblFFTvalue->text(), 0);
        if (const auto pos = dali::fadePositionForCodes(ft, fft)) {
            // Read before the bar is set, since afterwards the old position is lost.
            const bool moved = sbrFadeTime->value() != *pos;
            {
                const QSignalBlocker b(sbrFadeTime);
                sbrFadeTime->setValue(*pos);
            }
            if (*pos == 0) {
                if (moved)
                    txtDaFadeTime->setText(QStringLiteral("0"));
            } else if (fft >= 1 && fft <= 27) {
                // A fast fade code from 1 to 27 decides the text, in steps of 0.025 seconds: code
                // 20 gives 20 * 0.025 = 0.5, shown as "0,5" where the regional separator is a
                // comma. With a fast code outside that range, such as 0, the normal fade code
                // gives the text instead.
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
            // The array is used from index 1 to 16. Blocking keeps the boxes' handlers from
            // answering each cleared box while the mask text has to stay empty.
            const QSignalBlocker blk(cbxGroupsB[size_t(n)]);
            cbxGroupsB[size_t(n)]->setChecked(false);
        }
    } else {
        f_.CalcGroups2Cbx();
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
        // The lookup compares bytes, so only the low eight bits of each code count: 260 is looked
        // up as 4. The labels keep the full text, and that is what store saves.
        const int pos = dali::FindMatchIdxInArrays(uint8_t(b & 0xFF), uint8_t(m & 0xFF), dali::kExtFadePositions);
        {
            const QSignalBlocker blk(sbrExtFadeTime);
            sbrExtFadeTime->setValue(pos);
        }
        // Set here because the blocked bar does not bring its text up to date itself.
        txtDaExtFadeTime->setText(dali::extFadeRowText(pos, regionalSeparator()));
    }
    {
        const QString& major = P.daFwMajor.defaultValue;
        const QString& minor = P.daFwMinor.defaultValue;
        // A part that still has its default value is shown as a dash: a default major with minor
        // "3" reads "V-.3".
        lblDaFwVers->setText(QStringLiteral("V") + (major == defaultdaFwMajorDefaultValue ? QStringLiteral("-") : major) +
                             QStringLiteral(".") +
                             (minor == defaultdaFwMinorDefaultValue ? QStringLiteral("-") : minor));
    }

    // Configuration lock.
    f_.storedLockCode = P.pwLock.defaultValue;
}

// Writes the controls into P, mostly group by group; a group whose flag is not exactly 1 keeps
// what P holds. The order matters for DaliSwitch, which can be written twice: first from the combo
// box and later from cbxActPowSupply, so the box wins. An entry that cannot be used, such as a
// hold time out of range or an invalid PIN, leaves the stored value in place without a message.
void DaliEditorPanel::store(PV& P)
{
    if (P.pwLockAdjustEnable == 1) {
        // Only a valid PIN gives a code; without one the stored code stays (the empty text has a
        // code too, and storing it would lock the driver with a PIN nobody typed). A stored code is
        // what the drivers hold: the PIN typed then is the current one, and deriving it again with
        // the serial of another tag shown since would program a code that PIN never opens.
        if (dali::noLockStored(P.pwLock.defaultValue) && dali::checkPin(f_.state().choices().pwText) == dali::PinCheck::Ok) {
            // The result is left in f_.lockCode, so this call has to come before the copy into the
            // profile.
            f_.DeriveLockCode();
            P.pwLock.defaultValue = f_.lockCode;
        }
        // Saved independently of the PINs: the restrictions are written even if no valid password
        // was entered.
        P.pwLockSet.defaultValue = QString::number(f_.restrictedFunctionMask);
        // The new password is kept as its lock code, derived as the password's own.
        const QString newPw = f_.state().choices().pwNewText;
        // An empty or invalid new password leaves pwLockNewPW as it was.
        if (!newPw.isEmpty() && dali::checkPin(newPw) == dali::PinCheck::Ok)
            P.pwLockNewPW.defaultValue =
                tagimage::deriveLockCode(newPw, f_.lockSerial, f_.lockBuffer, tagimage::lockCodeSalt());
    }
    if (P.phaseControlEnable == 1) {
        P.LstLevel.defaultValue = controlPhaseEdit1->text();
        P.LstMode.defaultValue = QString::number(PPRadioGroup->itemIndex());
        // The edit holds hh:mm:ss but the profile holds seconds: "00:10:00" is saved as "600" if
        // that lies within the minimum and maximum of LstHold. Otherwise the old hold time stays.
        if (const auto seconds = dali::acceptedHoldTime(Edit1->text(), P.LstHold.min, P.LstHold.max))
            P.LstHold.defaultValue = QString::number(*seconds);
    }
    if (P.daliSwitchEnable == 1)
        P.DaliSwitch.defaultValue = QString::number(DaliSwitchComboBox->currentIndex());
    if (P.dali25xEnable == 1) {
        P.sub250guarantI.defaultValue = txtSub250GuarantI->text();
        P.sub250maxI.defaultValue = txtSub250MaxI->text();
        P.sub251Format.defaultValue = txtContFmtID->text();
        P.sub251LumGtin.defaultValue = txtGTIN->text();
        P.sub251LumSN.defaultValue = txtLumID->text();
        // The choice can only be made while a programming device that counts is in use.
        if (TForm1::ownEnabled(f_.radSN))
            P.dali251SNcount = f_.state().choices().radSNIndex == 1 ? 1 : 0;
    }
    // Luminaire data of another content format are shown as "N/A"; they keep what they hold.
    if (P.dali25xEnable == 1 && f_.cbxCFIDstd->isChecked()) {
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
    // These five are written whatever the flags are. show fills their edits for every profile, so
    // a value nobody touched goes back as it was shown.
    P.sub253RefTemp.defaultValue = txtCGIntCGRefTemp->text();
    P.sub253LumLifeTime.defaultValue = txtLSRatUseLifetime->text();
    P.sub253LedStartRes.defaultValue = txtLSStartCntRst->text();
    P.sub253UsefulStarts.defaultValue = txtLSRatUseLSStarts->text();
    P.sub253LedOnTimeRes.defaultValue = txtLSOnTimeRst->text();
    if (P.daliEnable == 1) {
        // The edit's text is not the stored form. The old stored value is passed along because the
        // conversion takes both, so it must not be overwritten first.
        P.daAdress.defaultValue = dali::editToMasked(txtDaAddress->text(), P.daAdress.defaultValue);
        P.daliAdrCount = cbxDaAdrCU->isChecked() ? 1 : 0;
        for (int i = 0; i < 16; ++i) {
            // A reference into P, so the assignment below changes the profile itself.
            SV& s = P.param(parameterPosition(QStringLiteral("daScene%1").arg(i)));
            s.defaultValue = dali::editToMasked(txtDaScene[size_t(i)]->text(), s.defaultValue);
        }
        P.daMaxLevel.defaultValue = txtDaMaxLightLvl->text();
        P.daMinLevel.defaultValue = txtDaMinLightLvl->text();
        // The reverse of showPowerLevelRow: while the box is ticked the edit is empty, so the
        // number 255 has to come from the box.
        P.daPowerOnLevel.defaultValue = cbxUseLastLightLvl->isChecked() ? QStringLiteral("255") : txtDaPowOnLvl->text();
        P.daSysFailLevel.defaultValue = cbxUseActLightLvl->isChecked() ? QStringLiteral("255") : txtDaSysFailLvl->text();
        // The codes in the labels are saved, not the seconds in txtDaFadeTime, which are rounded
        // for display.
        P.daFadeTime.defaultValue = lblFTvalue->text();
        P.daFadeRate.defaultValue = txtDaFadeRate->text();
        P.daGroups.defaultValue = txtDaGroups->text();
        P.daFastFadeTime.defaultValue = lblFFTvalue->text();
        P.daExtendedFadeTimeBase.defaultValue = lblDaExtFTBase->text();
        P.daExtendedFadeTimeMult.defaultValue = lblDaExtFTMult->text();
        // Replaces what the combo box may have stored above, since with the DALI configuration the
        // switch is set by this box.
        if (TForm1::ownEnabled(cbxActPowSupply))
            P.DaliSwitch.defaultValue = cbxActPowSupply->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }}

// Returns true at the first control that no longer matches P. Groups whose flag is 0 are skipped,
// because their controls are not offered for this profile. The comparisons mirror the conversions
// of show and store; a change to how a value is shown or saved needs the same change here, or an
// untouched profile would count as edited.
bool DaliEditorPanel::differs(const PV& P) const
{
    if (P.phaseControlEnable != 0) {
        if (controlPhaseEdit1->text() != P.LstLevel.defaultValue ||
            QString::number(PPRadioGroup->itemIndex()) != P.LstMode.defaultValue)
            return true;
        // A time not yet one of the range is an edit too (Save refuses it), unless the mode hides it.
        const QString t = Edit1->text();
        // An example with the half-typed text "00:1": in mode 1 or 2 it counts as an edit, in mode
        // 0 it does not, because no accepted time results from it. A complete time within the
        // range that differs from the stored one counts in every mode.
        if (!t.isEmpty() && t != dali::holdTimeTextOfStored(P.LstHold.defaultValue) &&
            (PPRadioGroup->itemIndex() != 0 || dali::acceptedHoldTime(t, P.LstHold.min, P.LstHold.max)))
            return true;
    }
    // With the DALI configuration the power supply is its box's, as Save stores it; the power supply
    // page is hidden then.
    const bool boxHoldsSwitch = P.daliEnable != 0 && TForm1::ownEnabled(cbxActPowSupply);
    // The combo box is compared only while it is the control that decides. After a change made
    // with the check box, its index would be out of date and say nothing about the user's edit.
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
        // With another content format these edits show "N/A", which would differ from the stored
        // values although nothing was edited.
        if (f_.cbxCFIDstd->isChecked())
            for (auto [e, b] : luminaire)
                if (e->text() != b->defaultValue)
                    return true;
    }
    if (P.daliEnable != 0) {
        // Compared by a helper because the edit and the profile write the same value differently;
        // a plain text comparison could report a change that is only one of notation.
        if (dali::maskedEditDiffers(txtDaAddress->text(), P.daAdress.defaultValue))
            return true;
        for (int i = 0; i < 16; ++i)
            if (dali::maskedEditDiffers(txtDaScene[size_t(i)]->text(),
                                        P.param(parameterPosition(QStringLiteral("daScene%1").arg(i))).defaultValue))
                return true;
        if (txtDaMaxLightLvl->text() != P.daMaxLevel.defaultValue || txtDaMinLightLvl->text() != P.daMinLevel.defaultValue)
            return true;
        // While the box is ticked the edit is empty, and comparing it with a stored "255" would
        // report a change nobody made.
        if (!cbxUseLastLightLvl->isChecked() && txtDaPowOnLvl->text() != P.daPowerOnLevel.defaultValue)
            return true;
        if (!cbxUseActLightLvl->isChecked() && txtDaSysFailLvl->text() != P.daSysFailLevel.defaultValue)
            return true;
        // Labels and line edits share one table through QWidget, their common base, which has no
        // text() of its own.
        const std::pair<const QWidget*, const SV*> labels[] = {
            {lblDaExtFTBase, &P.daExtendedFadeTimeBase}, {lblDaExtFTMult, &P.daExtendedFadeTimeMult},
            {lblFTvalue, &P.daFadeTime}, {txtDaFadeRate, &P.daFadeRate}, {txtDaGroups, &P.daGroups},
            {lblFFTvalue, &P.daFastFadeTime}};
        for (auto [w, b] : labels) {
            // What is not a QLabel is cast to QLineEdit unchecked, so the table above may hold
            // only these two kinds; an entry of another type would be undefined behaviour.
            const QString t = qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
                                                             : static_cast<const QLineEdit*>(w)->text();
            if (t != b->defaultValue)
                return true;
        }
        // The counterpart of boxHoldsSwitch: here the box decides, and it is compared in the "1"
        // or "0" form that store writes.
        if (TForm1::ownEnabled(cbxActPowSupply) &&
            (cbxActPowSupply->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) != P.DaliSwitch.defaultValue)
            return true;
    }
    return false;}
