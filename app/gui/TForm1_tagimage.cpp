// The main window's tag image methods: one snapshot of what the calculations read, then the core.
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "app/profile.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "platform/conversions.h"
#include "tagimage/lockcode.h"
#include "tagimage/summary.h"
#include "tagimage/tagimage.h"

#include <QSignalBlocker>
#include <QVariant>
#include <algorithm>

namespace {

// Only the edit's text counts: its hint ("Insert password") is no content.
QString textOf(const QLineEdit* e) { return e ? e->text() : QString(); }
QString textOf(const QLabel* l) { return l ? l->text() : QString(); }

void appendLines(QPlainTextEdit* memo, const QStringList& lines)
{
    if (memo && !lines.isEmpty())
        memo->appendPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace

namespace {

// Each check box that shows a programming choice, with the choice it shows.
struct ChoiceBox {
    QCheckBox* (*box)(const TForm1&);
    bool& (*flag)(ProgrammingChoices&);
};

const ChoiceBox kChoiceBoxes[] = {
    {[](const TForm1& f) { return f.mainPanel->DC_level_active; }, [](ProgrammingChoices& c) -> bool& { return c.dcLevelActive; }},
    {[](const TForm1& f) { return f.midnightPanel->DSTCheckBox; }, [](ProgrammingChoices& c) -> bool& { return c.dstChecked; }},
};

}  // namespace

void TForm1::bindWorkingState()
{
    WorkingState& ws = state();
    ws.setHost(this);
    connect(&ws, &WorkingState::choicesChanged, this, [this] { showChoices(); });
    connect(&ws, &WorkingState::profileChanged, this, [this](ProfileChange how) {
        if (how == ProfileChange::ReadBack || how == ProfileChange::DeviceWindowClosed)
            ReloadSettings();
    });
    // The boxes as this window builds them: nothing chosen but the DC level.
    ProgrammingChoices fresh;
    fresh.dcLevelActive = true;
    ws.setChoices(fresh);
    showChoices();
}

void TForm1::setChoice(QCheckBox* box, bool on)
{
    ProgrammingChoices c = state().choices();
    for (const ChoiceBox& k : kChoiceBoxes)
        if (k.box(*this) == box)
            k.flag(c) = on;
    state().setChoices(c);
    showChoices();
}

void TForm1::setPinText(QLineEdit* edit, const QString& text) { cpLockPanel->setPinText(edit, text); }

void TForm1::startChoicesFor(int p)
{
    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(p, 0, 2)];
    ProgrammingChoices c = state().choices();
    // The same profile shown again as it was keeps what the user ticked for it; any other starts
    // from nothing ticked, as a fresh window would. The panels then put what the profile says.
    // The programming device a reader selection puts into the profile makes it no other profile.
    const auto withoutDevice = [](STRUCT_XML_FILE_VARIABLES x) {
        x.feigHandHeldID.clear();
        x.enOceanHandHeldID.clear();
        x.programmer_Nfc_FW.clear();
        return x;
    };
    if (!(choicesProfile_ && choicesProfile_->first == p && withoutDevice(choicesProfile_->second) == withoutDevice(P))) {
        c.dali251 = Dali251Boxes{};
        c.dali253 = Dali253Boxes{};
    }
    // The texts typed for the lock of the profile shown before have no say over this one.
    c.pwText.clear();
    c.pwNewText.clear();
    state().setChoices(c);
    showChoices();
}

void TForm1::showChoices()
{
    // Display only: the boxes' toggles run what they show (fields enabled), never a choice.
    const ProgrammingChoices c = state().choices();
    for (const ChoiceBox& k : kChoiceBoxes) {
        QCheckBox* b = k.box(*this);
        const bool on = k.flag(const_cast<ProgrammingChoices&>(c));
        if (b && b->isChecked() != on)
            b->setChecked(on);
    }
    daliPanel->showChoices();
    cpLockPanel->showPinTexts();
}

TagImageSnapshot TForm1::tagImageSnapshot(int profileIndex) const
{
    TagImageSnapshot s;
    s.profile = settingsVariablesField[std::clamp(profileIndex, 0, 2)];
    s.activeSetting = activeSetting;
    s.language = languageIndex;
    s.driverBrand = ms().driverBrand;
    s.midnightScheduleCase = ms().midnightScheduleCase;
    s.midnightTimeZone = ms().midnightTimeZone;
    s.midnightLongitude = ms().midnightLongitude;
    s.midnightLatitude = ms().midnightLatitude;
    static_cast<ProgrammingChoices&>(s) = state().choices();
    s.levelEdit6 = textOf(midnightPanel->levelEdit[6]);
    s.timeEdit6 = textOf(midnightPanel->timeEdit[6]);
    s.speedLabel6 = textOf(midnightPanel->speedLabel[6]);
    s.tagSerialText = lastTagSerialText();
    return s;
}

bool TForm1::GenerateProgrammingData()
{
    const tagimage::GenerationResult r = tagimage::generate(tagImageSnapshot(activeSetting - 1));
    state().setTagImageLines(r.lines);
    if (ProgrammedDataMemo) {
        ProgrammedDataMemo->clear();
        appendLines(ProgrammedDataMemo, r.lines);
    }
    return r.ok();
}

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
    ms().lockSerial = sum.lockSerial;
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

void TForm1::DeriveLockCode() { cpLockPanel->DeriveLockCode(); }

QString TForm1::lastTagSerialText() const
{
    // The FEIG window keeps the serial of the tag it showed last.
    return FeigTagDisplay ? FeigTagDisplay->tagSerialText : QString();
}
