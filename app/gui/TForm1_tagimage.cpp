// The main window's tag image methods: one snapshot of what the calculations read, then the core.
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"

#include "app/profile.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "tagimage/lockcode.h"
#include "tagimage/summary.h"
#include "tagimage/tagimage.h"

#include <QVariant>
#include <algorithm>

namespace {

bool ticked(const QCheckBox* b) { return b && b->isChecked(); }
// Only the edit's text counts: its hint ("Insert password") is no content.
QString textOf(const QLineEdit* e) { return e ? e->text() : QString(); }
QString textOf(const QLabel* l) { return l ? l->text() : QString(); }

void appendLines(QPlainTextEdit* memo, const QStringList& lines)
{
    if (memo && !lines.isEmpty())
        memo->appendPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace

ProgrammingChoices TForm1::choicesFromControls() const
{
    ProgrammingChoices c;
    c.dcLevelActive = ticked(mainPanel->DC_level_active);
    c.pwText = textOf(pwEdit);
    c.pwNewText = textOf(pwNewEdit);
    c.radSNIndex = radSN ? radSN->itemIndex() : 0;
    auto& x = c.dali251;
    x.contFmtID = ticked(cbxContFmtID);
    x.cfidStd = ticked(cbxCFIDstd);
    x.gtin = ticked(cbxGTIN);
    x.lumID = ticked(cbxLumID);
    x.mfgYear = ticked(cbxMfgYear);
    x.mfgWeek = ticked(cbxMfgWeek);
    x.lumNomPow = ticked(cbxLumNomPow);
    x.lumMinPow = ticked(cbxLumMinPow);
    x.lumMinVolt = ticked(cbxLumMinVolt);
    x.lumMaxVolt = ticked(cbxLumMaxVolt);
    x.lumLightOut = ticked(cbxLumLightOut);
    x.cri = ticked(cbxCRI);
    x.cct = ticked(cbxCCT);
    x.ldt = ticked(cbxLDT);
    x.lumColor = ticked(cbxLumColor);
    x.lumIdent = ticked(cbxLumIdent);
    auto& y = c.dali253;
    y.ratUseLifetime = ticked(cbxLSRatUseLifetime);
    y.refTemp = ticked(cbxCGIntCGRefTemp);
    y.ratUseStarts = ticked(cbxLSRatUseLSStarts);
    y.startCntRst = ticked(cbxLSStartCntRst);
    y.onTimeRst = ticked(cbxLSOnTimeRst);
    c.dstChecked = ticked(midnightPanel->DSTCheckBox);
    return c;
}

namespace {
QList<QCheckBox*> choiceBoxes(TForm1& f)
{
    return {f.mainPanel->DC_level_active, f.cbxContFmtID, f.cbxCFIDstd, f.cbxGTIN, f.cbxLumID, f.cbxMfgYear,
            f.cbxMfgWeek,
            f.cbxLumNomPow, f.cbxLumMinPow, f.cbxLumMinVolt, f.cbxLumMaxVolt, f.cbxLumLightOut, f.cbxCRI, f.cbxCCT,
            f.cbxLDT, f.cbxLumColor, f.cbxLumIdent, f.cbxLSRatUseLifetime, f.cbxCGIntCGRefTemp, f.cbxLSRatUseLSStarts,
            f.cbxLSStartCntRst, f.cbxLSOnTimeRst, f.midnightPanel->DSTCheckBox};
}
}  // namespace

void TForm1::bindWorkingState()
{
    WorkingState& ws = WorkingState::instance();
    ws.setShared(this);
    ws.setHost(this);
    auto take = [this] {
        if (!syncingChoices_)
            WorkingState::instance().setChoices(choicesFromControls());
    };
    for (QCheckBox* b : choiceBoxes(*this))
        if (b)
            connect(b, &QCheckBox::toggled, this, take);
    for (QLineEdit* e : {pwEdit, pwNewEdit})
        if (e)
            connect(e, &QLineEdit::textChanged, this, take);
    if (radSN)
        for (QRadioButton* r : radSN->buttons)
            connect(r, &QRadioButton::toggled, this, take);
    connect(&ws, &WorkingState::choicesChanged, this, [this] { showChoices(); });
    take();
}

void TForm1::showChoices()
{
    if (syncingChoices_)
        return;
    const ProgrammingChoices c = WorkingState::instance().choices();
    if (c == choicesFromControls())
        return;
    {
        // The boxes' own handlers run as for a click (they enable the fields they program); what
        // they derive is taken back below.
        syncingChoices_ = true;
        auto set = [](QCheckBox* b, bool on) {
            if (b && b->isChecked() != on)
                b->setChecked(on);
        };
        set(mainPanel->DC_level_active, c.dcLevelActive);
        set(midnightPanel->DSTCheckBox, c.dstChecked);
        const auto& x = c.dali251;
        set(cbxCFIDstd, x.cfidStd);
        for (auto [b, on] : {std::pair{cbxContFmtID, x.contFmtID}, {cbxGTIN, x.gtin}, {cbxLumID, x.lumID},
                             {cbxMfgYear, x.mfgYear}, {cbxMfgWeek, x.mfgWeek}, {cbxLumNomPow, x.lumNomPow},
                             {cbxLumMinPow, x.lumMinPow}, {cbxLumMinVolt, x.lumMinVolt}, {cbxLumMaxVolt, x.lumMaxVolt},
                             {cbxLumLightOut, x.lumLightOut}, {cbxCRI, x.cri}, {cbxCCT, x.cct}, {cbxLDT, x.ldt},
                             {cbxLumColor, x.lumColor}, {cbxLumIdent, x.lumIdent}})
            set(b, on);
        const auto& y = c.dali253;
        for (auto [b, on] : {std::pair{cbxLSRatUseLifetime, y.ratUseLifetime}, {cbxCGIntCGRefTemp, y.refTemp},
                             {cbxLSRatUseLSStarts, y.ratUseStarts}, {cbxLSStartCntRst, y.startCntRst},
                             {cbxLSOnTimeRst, y.onTimeRst}})
            set(b, on);
        if (radSN && radSN->itemIndex() != c.radSNIndex)
            radSN->setItemIndex(c.radSNIndex);
        if (pwEdit && pwEdit->text() != c.pwText)
            pwEdit->setText(c.pwText);
        if (pwNewEdit && pwNewEdit->text() != c.pwNewText)
            pwNewEdit->setText(c.pwNewText);
        syncingChoices_ = false;
    }
    WorkingState::instance().setChoices(choicesFromControls());
}

TagImageSnapshot TForm1::tagImageSnapshot(int profileIndex) const
{
    TagImageSnapshot s;
    s.profile = settingsVariablesField[std::clamp(profileIndex, 0, 2)];
    s.activeSetting = activeSetting;
    s.language = languageIndex;
    s.driverBrand = driverBrand;
    s.midnightScheduleCase = midnightScheduleCase;
    s.midnightTimeZone = midnightTimeZone;
    s.midnightLongitude = midnightLongitude;
    s.midnightLatitude = midnightLatitude;
    static_cast<ProgrammingChoices&>(s) = WorkingState::instance().choices();
    s.levelEdit6 = textOf(midnightPanel->levelEdit[6]);
    s.timeEdit6 = textOf(midnightPanel->timeEdit[6]);
    s.speedLabel6 = textOf(midnightPanel->speedLabel[6]);
    s.tagSerialText = lastTagSerialText();
    return s;
}

bool TForm1::GenerateProgrammingData()
{
    const tagimage::GenerationResult r = tagimage::generate(tagImageSnapshot(activeSetting - 1));
    WorkingState::instance().setTagImageLines(r.lines);
    if (ProgrammedDataMemo) {
        ProgrammedDataMemo->clear();
        appendLines(ProgrammedDataMemo, r.lines);
    }
    return r.ok();
}

namespace {
template <class Calc>
int runCalc(const TForm1& w, QPlainTextEdit* memo, int profile, Calc calc)
{
    QStringList lines;
    const int r = calc(w.tagImageSnapshot(profile), lines);
    appendLines(memo, lines);
    return r;
}
}  // namespace

int TForm1::ProgrammingDataCalculation_Current(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcCurrent); }
int TForm1::ProgrammingDataCalculation_CLO(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcClo); }
int TForm1::ProgrammingDataCalculation_DClevel(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcDcLevel); }
int TForm1::ProgrammingDataCalculation_NTC(int) { return 0; }
int TForm1::ProgrammingDataCalculation_ControlPhasing(int i)
{
    return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcControlPhasing);
}
int TForm1::ProgrammingDataCalculation_DaliSwitch(int i)
{
    return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcDaliSwitch);
}
int TForm1::ProgrammingDataCalculation_Dali251(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcDali251); }
int TForm1::ProgrammingDataCalculation_Dali253(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcDali253); }
int TForm1::ProgrammingDataCalculation_Dali(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcDali); }
int TForm1::ProgrammingDataCalculation_Midnight(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcMidnight); }
int TForm1::ProgrammingDataCalculation_pwLock(int i) { return runCalc(*this, ProgrammedDataMemo, i, tagimage::calcPwLock); }

void TForm1::CurrentDataPackageMemoFill(int current)
{
    if (!DataPackageMemo)
        return;
    DataPackageMemo->clear();
    appendLines(DataPackageMemo, tagimage::currentDataPackage(current));
}

void TForm1::WriteSummaryInformation()
{
    const tagimage::Summary sum = tagimage::buildSummary(tagImageSnapshot(activeSetting - 1));
    lockSerial = sum.lockSerial;
    if (SummaryMemo) {
        SummaryMemo->clear();
        appendLines(SummaryMemo, sum.lines);
        // Opened at its header, not at the end the appending scrolled to.
        SummaryMemo->moveCursor(QTextCursor::Start);
    }
}

uint16_t TForm1::TagCRC16(uint16_t init, const uint8_t* data, uint16_t length) const
{
    return ::TagCRC16(init, data, length);
}

void TForm1::DeriveLockCode()
{
    lockCode = tagimage::deriveLockCode(textOf(pwEdit), lockSerial, lockBuffer, tagimage::lockCodeSalt());
}

QString TForm1::lastTagSerialText() const
{
    // The FEIG window keeps the serial of the tag it showed last.
    return FeigTagDisplay ? FeigTagDisplay->tagSerialText : QString();
}

void TForm1::initTagImage()
{
    if (!cbxCFIDstd) {
        cbxCFIDstd = new QCheckBox(QStringLiteral("Std."), LumDataPanel ? LumDataPanel : this);
        cbxCFIDstd->setObjectName(QStringLiteral("cbxCFIDstd"));
    }
}
