/*
 * Keeps one WorkingState for the whole test process and builds, resets and compares the profiles
 * in it or beside it. The reference at the end of the file binds to that state's profiles, so a
 * reset through it is what programState() shows next. Nothing resets the state by itself between
 * tests; a test that needs a fresh start calls resetProgramState() or prepareMainWindow() first.
 */
#include "tests/support/programstate.h"

#include "app/defaults.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "platform/registry.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

WorkingState& programState()
{
    // Built on the first call, so the namespace-scope reference to its profiles, initialized
    // before main, can't bind to an unconstructed object.
    static WorkingState state;
    return state;
}

QString sampleModelFile() { return QStringLiteral(NFC_SOURCE_DIR) + QStringLiteral("/driverselect/nfc_model.xml"); }

STRUCT_XML_FILE_VARIABLES sampleModel(int index, const QString& family)
{
    const auto doc = ModelFileDocument::loadFile(sampleModelFile());
    STRUCT_XML_FILE_VARIABLES p;
    if (!doc) {
        // Records a failure without ending the test, so the caller goes on with a profile that has
        // neither defaults nor a model.
        ADD_FAILURE() << "no sample model file";
        return p;
    }
    const TXMLModelSelectionType root(doc->root());
    fillDefaultProfile(p);
    // Cleared with the empty text, as the driver selection clears a profile: the family only decides
    // what the model load reads, and the blocks of the groups the model lacks hold no family text.
    clearProfileForModel(p, QString());
    EXPECT_TRUE(loadModelIntoProfile(root, index, p, family).loaded()) << index;
    return p;
}

void chooseOfferedGroups(STRUCT_XML_FILE_VARIABLES& p)
{
    using P = STRUCT_XML_FILE_VARIABLES;
    // Pairs of member pointers, offered flag first. The copy also clears: a group with offered 0
    // ends with chosen 0, whatever it held before. A group without a pair here keeps its chosen
    // flag.
    const std::pair<int32_t P::*, int32_t P::*> groups[] = {
        {&P::currentAdjustEnableGlobal, &P::currentAdjustEnable},   {&P::cloAdjustEnableGlobal, &P::cloAdjustEnable},
        {&P::dclevelAdjustEnableGlobal, &P::dclevelAdjustEnable},   {&P::ExtNTCAdjustEnableGlobal, &P::ExtNTCAdjustEnable},
        {&P::phaseControlEnableGlobal, &P::phaseControlEnable},     {&P::daliSwitchEnableGlobal, &P::daliSwitchEnable},
        {&P::dali25xEnableGlobal, &P::dali25xEnable},               {&P::daliEnableGlobal, &P::daliEnable},
        {&P::midnightAdjustEnableGlobal, &P::midnightAdjustEnable}, {&P::pwLockAdjustEnableGlobal, &P::pwLockAdjustEnable}};
    for (auto [offered, chosen] : groups)
        p.*chosen = p.*offered;
}

void prepareMainWindow()
{
    qputenv("NFC_CONNECTIVITYPROBE", "0");
    QFile::remove(TRegistry::storePath());
    resetProgramState();
}

void resetProgramState()
{
    // Assigned in place through a reference, so references to these profiles stay valid across a
    // reset.
    for (auto& p : settingsVariablesField)
        p = STRUCT_XML_FILE_VARIABLES{};
    activeSetting = 1;
    languageIndex = 0;
}

QStringList boxTexts(const RecordingMessageBoxes& boxes)
{
    QStringList t;
    for (const auto& c : boxes.calls)
        t << c.text;
    return t;
}

// Skipping empty parts shifts positions: "a\n\nb" gives two lines, with b at index 1.
QStringList textLines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

QString profileDiff(const STRUCT_XML_FILE_VARIABLES& want, const STRUCT_XML_FILE_VARIABLES& got)
{
    QStringList d;
    for (const auto& info : kProfileIntegers)
        if (want.*(info.member) != got.*(info.member))
            d << QStringLiteral("%1 %2->%3").arg(QLatin1String(info.name)).arg(want.*(info.member)).arg(got.*(info.member));
    // One arg() call takes all three texts, so a "%1" inside a value is printed as it stands and
    // not replaced.
    for (const auto& info : kIdentityTexts)
        if (want.*(info.member) != got.*(info.member))
            d << QStringLiteral("%1 '%2'->'%3'").arg(QLatin1String(info.name), want.*(info.member), got.*(info.member));
    for (int i = 0; i < kParameterCount; ++i) {
        const auto& a = want.param(i);
        const auto& b = got.param(i);
        if (!(a == b))
            d << QStringLiteral("%1 '%2'->'%3' (%4..%5 -> %6..%7)")
                     .arg(QLatin1String(kParameterTable[size_t(i)].name), a.defaultValue, b.defaultValue, a.min, a.max,
                          b.min, b.max);
    }
    return d.join(QStringLiteral("; "));
}

}  // namespace testsupport

ProfileSet& settingsVariablesField = testsupport::programState().profiles();
