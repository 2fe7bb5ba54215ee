// The settings file: its keys, the writer and the reader.
#include "settingsfile/settingsio.h"
#include "settingsfile/settingskeys.h"
#include "settingsfile_testutil.h"

#include "app/constants.h"
#include "platform/conversions.h"
#include "platform/inifile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The section name is spelled out here as a literal, so that a changed settingsSectionName() fails
// the test instead of moving along with it.
const QString kSection = QStringLiteral("settings1_variables");

// Pins the order of the key table. The writer stores keys in table order and a missing key is
// reported as the first one in that order, so inserting, dropping or moving a key shifts positions
// here and fails by name.
TEST(SettingsKeys, CountOrderAndSpotPositions)
{
    const auto& keys = settingsFileKeys();
    ASSERT_EQ(keys.size(), 1272u);
    EXPECT_EQ(settingsSectionName(), kSection);

    // A set drops repeats, so its size falls below the table's as soon as two names are equal once
    // lower-cased.
    QSet<QString> folded;
    for (const auto& k : keys)
        folded.insert(k.name.toLower());
    EXPECT_EQ(folded.size(), 1272) << "two keys differ by case alone or repeat";

    // Positions count from 1 and sit mostly at the borders of blocks, where a shift shows first.
    // Each parameter takes eleven keys: current fills 32 to 42 and lifeTime 43 to 53. The two
    // differ in the order of offset and factor: current has offset at 40 before factor at 41,
    // lifeTime has factor at 51 before offset at 52. The single keys at 274 and 693 stand between
    // such blocks of eleven.
    const std::vector<std::pair<int, const char*>> spots = {
        {1, "tag"},
        {2, "currentAdjustEnableGlobal"},
        {4, "dclevelAdjustEnableGlobal"},
        {5, "ExtNTCAdjustEnableGlobal"},
        {11, "pwLockAdjustEnableGlobal"},
        {12, "currentAdjustEnable"},
        {21, "pwLockAdjustEnable"},
        {22, "programmer_Nfc_FW"},
        {31, "memoData"},
        {32, "current.list"},
        {35, "current.defaultValue"},
        {40, "current.offset"},
        {41, "current.factor"},
        {42, "current.convform"},
        {43, "lifeTime.list"},
        {51, "lifeTime.factor"},
        {52, "lifeTime.offset"},
        {251, "DaliSwitch.convform"},
        {252, "sub251Format.list"},
        {273, "sub251LumGtin.convform"},
        {274, "dali251SNcount"},
        {275, "sub251LumSN.list"},
        {286, "sub251year.list"},
        {682, "sub250maxI.list"},
        {692, "sub250maxI.convform"},
        {693, "daliAdrCount"},
        {694, "daAdress.list"},
        {1013, "MidnightLevel1.list"},
        {1079, "MidnightTime1.list"},
        {1082, "MidnightTime1.defaultValue"},
        {1087, "MidnightTime1.offset"},
        {1088, "MidnightTime1.factor"},
        {1145, "MidnightSpeed1.list"},
        {1211, "MidnightDSTOn.list"},
        {1222, "MidnightDSTOFF.list"},
        {1243, "MidnightDSToffset.convform"},
        {1244, "MidnightAstro.defaultValue"},
        {1245, "MidnightTimeZoneDefaultValue.defaultValue"},
        {1246, "MidnightTimeZoneHoursDefaultValue.defaultValue"},
        {1247, "MidnightTimeZoneMinutesDefaultValue.defaultValue"},
        {1248, "MidnightLongitudeDefaultValue.defaultValue"},
        {1249, "MidnightLatitudeDefaultValue.defaultValue"},
        {1250, "MidnightScheduleCase.defaultValue"},
        {1251, "pwLock.list"},
        {1259, "pwLock.offset"},
        {1262, "pwLockSet.list"},
        {1272, "pwLockSet.convform"},
    };
    // The table is indexed from 0, so position 32 is read from keys[31].
    for (const auto& [pos, name] : spots)
        EXPECT_EQ(keys[static_cast<size_t>(pos - 1)].name, QLatin1String(name)) << "position " << pos;
}

// Checks the table from the side of the parameters: which of them are in the file, how many have
// offset ahead of factor, and whether each key's name and its member pointers mean the same
// member. The last point matters because a key wired to the wrong member would still survive a
// save and a load unnoticed.
TEST(SettingsKeys, StemsAndMembers)
{
    const auto& stems = settingsFileStems();
    ASSERT_EQ(stems.size(), 112u);
    int offsetFirst = 0;
    for (const auto& s : stems)
        offsetFirst += stemHasOffsetFirst(s) ? 1 : 0;
    EXPECT_EQ(offsetFirst, 24);

    // Every named parameter but the new lock code is in the file, each with all eleven members.
    QSet<QString> inFile(stems.begin(), stems.end());
    // Both sides are true or false, so this fails in two directions: when a named parameter is
    // left out of the file, and when pwLockNewPW gets into it.
    for (const auto& info : kParameterTable) {
        if (!info.named())
            continue;
        EXPECT_EQ(inFile.contains(QLatin1String(info.name)), QLatin1String(info.name) != QLatin1String("pwLockNewPW"))
            << info.name;
    }
    // Each parameter key names the member behind it.
    STRUCT_XML_FILE_VARIABLES p;
    // The totals must agree with the other counts: 112 stems with eleven members each give 1232
    // parameter keys, and 40 plain keys bring that to the 1272 of the table.
    int parameterKeys = 0, plainKeys = 0;
    for (const auto& k : settingsFileKeys()) {
        if (k.kind != SettingsKeyKind::Parameter) {
            ++plainKeys;
            continue;
        }
        ++parameterKeys;
        // The name splits at its first dot: for "current.offset" the dot is at 7, left(7) gives
        // the stem "current" and mid(8) the member "offset".
        const int dot = k.name.indexOf(QLatin1Char('.'));
        const int pos = parameterPosition(k.name.left(dot));
        ASSERT_GE(pos, 0) << k.name.toStdString();
        // Compares addresses, not values. In a fresh profile many members hold equal values, so
        // comparing contents would pass even if the key pointed to the wrong parameter.
        EXPECT_EQ(&(p.*(k.param)), &p.param(pos)) << k.name.toStdString();
        EXPECT_EQ(k.name.mid(dot + 1), QLatin1String(paramFieldName(k.field)));
    }
    EXPECT_EQ(parameterKeys, 1232);
    EXPECT_EQ(plainKeys, 40);
    int strict = 0;
    for (const auto& k : settingsFileKeys())
        strict += k.strictInteger() ? 1 : 0;
    EXPECT_EQ(strict, 13);
}

// Common ground of the file tests. Every test gets its own fixture and so its own temporary
// folder, which is deleted with it; file names need to be unique only within one test.
class SettingsFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    // Saves `p` and `s` to a new file and returns its path.
    QString save(const QString& name, STRUCT_XML_FILE_VARIABLES p, const MainState& s)
    {
        // The profile comes in by value because writeSettingsFile() stores the two edit texts into
        // the profile it is given. The caller's copy stays as it was and can be compared later.
        IniFile ini(path(name));
        // The last two arguments are the texts of the power-supply edits. Passing the profile's
        // own values makes storing them change nothing, so the file holds exactly what `p` held.
        writeSettingsFile(ini, p, s, p.sub250guarantI.defaultValue, p.sub250maxI.defaultValue);
        return path(name);
    }
    static SettingsLoadResult load(const QString& file, STRUCT_XML_FILE_VARIABLES& p, MainState& s)
    {
        // Opens the file anew, so what is read comes from the disk and not from the object that
        // wrote it.
        const IniFile ini(file);
        return readSettingsFile(ini, p, s);
    }
    // Splits at line feeds and drops a carriage return before each, so both kinds of line end give
    // the same list. Text that ends in a line break yields a last empty entry: "a\r\nb\r\n"
    // becomes "a", "b" and "".
    static QList<QByteArray> lines(const QByteArray& bytes)
    {
        QList<QByteArray> out = bytes.split('\n');
        for (auto& l : out)
            if (l.endsWith('\r'))
                l.chop(1);
        return out;
    }
};

// Fixes the bytes of a file written from the default profile. The beginning is compared literally,
// the rest by the name at the start of each line, plus a few values further down.
TEST_F(SettingsFileTest, GoldenStartFromTheDefaultProfile)
{
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    MainState s;
    applyDefaultMidnightMembers(s);
    IniFile ini(path("default.set"));
    // The two edit texts differ from each other, so the checks on sub250guarantI and sub250maxI
    // below would also notice if they were swapped.
    writeSettingsFile(ini, p, s, QStringLiteral("0"), QStringLiteral("-"));

    const QByteArray golden =
        "[settings1_variables]\r\n"
        "tag=0\r\n"
        "currentAdjustEnableGlobal=1\r\n"
        "cloAdjustEnableGlobal=1\r\n"
        "dclevelAdjustEnableGlobal=1\r\n"
        "ExtNTCAdjustEnableGlobal=0\r\n"
        "phaseControlEnableGlobal=0\r\n"
        "daliSwitchEnableGlobal=0\r\n"
        "dali25xEnableGlobal=0\r\n"
        "daliEnableGlobal=0\r\n"
        "midnightAdjustEnableGlobal=0\r\n"
        "pwLockAdjustEnableGlobal=0\r\n"
        "currentAdjustEnable=1\r\n"
        "cloAdjustEnable=1\r\n"
        "dclevelAdjustEnable=1\r\n"
        "ExtNTCAdjustEnable=0\r\n"
        "phaseControlEnable=0\r\n"
        "daliSwitchEnable=0\r\n"
        "dali25xEnable=0\r\n"
        "daliEnable=0\r\n"
        "midnightAdjustEnable=0\r\n"
        "pwLockAdjustEnable=0\r\n"
        "programmer_Nfc_FW=0.0\r\n"
        "familyName=DefaultFamily\r\n"
        "type=DefaultType\r\n"
        "ref_number=123456\r\n"
        "editGTIN=123456789012\r\n"
        "programmer=nfc\r\n"
        "editFW=0000\r\n"
        "editHW=0000\r\n"
        "editSerial=0000000000000000\r\n"
        "memoData=00E62C;00E701\r\n"
        "current.list=\r\n"
        "current.min=350\r\n"
        "current.max=700\r\n"
        "current.defaultValue=350\r\n"
        "current.unit=\r\n"
        "current.address=262\r\n"
        "current.size=\r\n"
        "current.step=\r\n"
        "current.offset=\r\n"
        "current.factor=\r\n"
        "current.convform=\r\n"
        "lifeTime.list=\r\n"
        "lifeTime.min=0\r\n"
        "lifeTime.max=127500\r\n"
        "lifeTime.defaultValue=127500\r\n"
        "lifeTime.unit=\r\n"
        "lifeTime.address=264\r\n"
        "lifeTime.size=\r\n"
        "lifeTime.step=500\r\n"
        "lifeTime.factor=\r\n"
        "lifeTime.offset=\r\n"
        "lifeTime.convform=\r\n";
    const QByteArray written = fileBytes(path("default.set"));
    // The literal covers the section line and the first 53 keys, through the end of lifeTime, so
    // only that much of the file is compared. It shows both orders of offset and factor.
    EXPECT_EQ(written.left(golden.size()), golden);
    // These three bytes are the UTF-8 byte order mark; the file must start directly with its
    // section line.
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));

    // One section line and exactly the 1,272 key lines in table order, then the closing blank line.
    const QList<QByteArray> l = lines(written);
    // The file ends in two line breaks, one for the last key and one for the blank line, and the
    // split turns them into two empty entries. Entry 0 is the section, 1 to 1272 are the keys,
    // 1273 and 1274 are empty. This has to be an ASSERT because the indexes below rely on the
    // size.
    ASSERT_EQ(l.size(), 1 + 1272 + 2);
    const auto& keys = settingsFileKeys();
    for (int i = 0; i < 1272; ++i)
        ASSERT_TRUE(l[i + 1].startsWith(keys[static_cast<size_t>(i)].name.toUtf8() + '=')) << i + 1;
    EXPECT_TRUE(l[1273].isEmpty());
    EXPECT_TRUE(l[1274].isEmpty());

    // The line breaks on both sides make this match a whole line, so neither a longer key that
    // ends the same way nor a longer value can pass.
    EXPECT_TRUE(written.contains("\r\nsub250guarantI.defaultValue=0\r\n"));
    EXPECT_TRUE(written.contains("\r\nsub250maxI.defaultValue=-\r\n"));
    EXPECT_TRUE(written.contains("\r\nMidnightAstro.defaultValue=0\r\n"));
    EXPECT_TRUE(written.contains("\r\nMidnightScheduleCase.defaultValue=0\r\n"));
}

// Saves a profile with known values and loads it over another one that is already filled. This
// shows both that every stored member arrives and that members outside the file keep what the
// target had.
TEST_F(SettingsFileTest, RoundTripGivesBackEveryMember)
{
    for (int seed : {0, 1, 2, 3, 4, 5}) {
        STRUCT_XML_FILE_VARIABLES saved;
        MainState savedState;
        fillEveryFileMember(saved, savedState, seed * 1000);
        // Members that the file does not hold are marked "saved" in the source and "kept" in the
        // target. If the reader reset or overwrote one of them, the mark would differ from the one
        // expectedAfterLoad() takes from `before`.
        fillNonFileMembers(saved, QStringLiteral("saved"));
        const QString file = save(QStringLiteral("rt%1.set").arg(seed), saved, savedState);

        STRUCT_XML_FILE_VARIABLES loaded;
        fillDefaultProfile(loaded);
        fillNonFileMembers(loaded, QStringLiteral("kept"));
        // The copy has to be taken after both fills and before the load, since the load changes
        // `loaded` in place.
        const STRUCT_XML_FILE_VARIABLES before = loaded;
        MainState state;
        // Both members start with values that tell the outcomes apart: a load sets the device kind
        // to -1 and must leave developMode at 7.
        state.programmingDeviceKind = 1;
        state.developMode = 7;
        ASSERT_TRUE(load(file, loaded, state).ok());

        const STRUCT_XML_FILE_VARIABLES expected = expectedAfterLoad(saved, before);
        // Comparing key by key first names the member that went wrong; the comparison of whole
        // profiles afterwards also covers members that have no key.
        for (const auto& k : settingsFileKeys())
            if (k.kind == SettingsKeyKind::Parameter)
                EXPECT_EQ(paramField(loaded.*(k.param), k.field), paramField(expected.*(k.param), k.field))
                    << k.name.toStdString();
        EXPECT_TRUE(loaded == expected) << "seed " << seed;

        EXPECT_EQ(state.midnightAstro, savedState.midnightAstro);
        EXPECT_EQ(state.midnightTimeZone, savedState.midnightTimeZone);
        EXPECT_EQ(state.midnightTimeZoneHours, savedState.midnightTimeZoneHours);
        EXPECT_EQ(state.midnightTimeZoneMinutes, savedState.midnightTimeZoneMinutes);
        EXPECT_EQ(state.midnightLongitude, savedState.midnightLongitude);
        EXPECT_EQ(state.midnightLatitude, savedState.midnightLatitude);
        EXPECT_EQ(state.midnightScheduleCase, savedState.midnightScheduleCase);
        EXPECT_EQ(state.programmingDeviceKind, -1);
        EXPECT_EQ(state.developMode, 7);
        // The editor's minute counts and speed bytes follow the stored values.
        for (int i = 1; i <= 6; ++i) {
            // Positions 7 to 12 of the profile are the six times and 13 to 18 the six speeds: i =
            // 1 reads param(7) and param(13). The arrays in the state are used from index 1, so
            // entry 0 is not compared.
            EXPECT_EQ(state.midnightTimeMinutes[static_cast<size_t>(i)], StrToInt(saved.param(6 + i).defaultValue));
            EXPECT_EQ(state.midnightSpeedCode[static_cast<size_t>(i)], StrToInt(saved.param(12 + i).defaultValue));
        }
    }
}

// Loading and saving again must settle at once: the second file equals the first byte for byte. If
// the reader turned a stored number into another form, the file would change each time a user
// saved it.
TEST_F(SettingsFileTest, FileSavedAfterALoadLoadsAgainUnchanged)
{
    STRUCT_XML_FILE_VARIABLES p;
    MainState s;
    fillEveryFileMember(p, s, 42);
    const QString first = save("first.set", p, s);

    STRUCT_XML_FILE_VARIABLES loaded;
    MainState state;
    ASSERT_TRUE(load(first, loaded, state).ok());
    // The twelve Midnight members keep their stored whole numbers, not display texts.
    EXPECT_EQ(loaded.MidnightTime1.defaultValue, "-90");
    EXPECT_EQ(loaded.MidnightTime2.defaultValue, "122");
    // With the seed 42 the remainder 42 % 5 is 2, so the stored speed is "242".
    EXPECT_EQ(loaded.MidnightSpeed6.defaultValue, QString::number(240 + 42 % 5));

    const QString second = save("second.set", loaded, state);
    EXPECT_EQ(fileBytes(second), fileBytes(first));
    STRUCT_XML_FILE_VARIABLES again;
    MainState againState;
    ASSERT_TRUE(load(second, again, againState).ok());
    EXPECT_TRUE(again == loaded);
}

// Bytes that are not valid UTF-8 must affect only the line they stand in. A reader that chose one
// encoding for the whole file would, for a single stray byte in a comment, garble the family name
// and the unit.
TEST_F(SettingsFileTest, OneStrayWindowsByteGarblesNoOtherText)
{
    STRUCT_XML_FILE_VARIABLES p;
    MainState s;
    fillEveryFileMember(p, s, 5);
    p.familyName = QStringLiteral("Stra\u00DFenleuchte \u20AC");
    p.current.unit = QStringLiteral("\u00B5A");
    const QByteArray saved = fileBytes(save("utf8.set", p, s));
    // The literal is split because a hex escape takes as many hex digits as follow it: without the
    // gap the "e" of "enleuchte" would become part of \x9F.
    ASSERT_TRUE(saved.contains("familyName=Stra\xC3\x9F" "enleuchte \xE2\x82\xAC"));
    // An editor on Windows adds a comment and changes one value, each with a Windows-1252 byte.
    struct C {
        // Each case is a complete edited file together with the memo text expected from it. In the
        // second case FC and DF are the Windows-1252 codes of the two umlaut letters in the memo,
        // while familyName in the same file must still be read as UTF-8. The last case ends
        // without a line break, so the final line is covered too.
        const char* where;
        QByteArray bytes;
        QString memoData;
    } cases[] = {
        {"comment", QByteArray(saved).replace("[settings1_variables]\r\n", "[settings1_variables]\r\n; caf\xE9\r\n"),
         p.memoData},
        {"one value", QByteArray(saved).replace("memoData=" + p.memoData.toUtf8(), "memoData=Gr\xFC\xDF" "e"),
         QStringLiteral("Gr\u00FC\u00DF" "e")},
        {"last line", saved + "; \xFC", p.memoData},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.where);
        putFile(path("edited.set"), c.bytes);
        STRUCT_XML_FILE_VARIABLES loaded;
        MainState state;
        ASSERT_TRUE(load(path("edited.set"), loaded, state).ok());
        // These two members hold characters outside ASCII, so a wrong choice of encoding shows in
        // them; plain ASCII text would look the same either way.
        EXPECT_EQ(loaded.familyName, p.familyName);
        EXPECT_EQ(loaded.current.unit, p.current.unit);
        EXPECT_EQ(loaded.memoData, c.memoData);
        // The next save stores every text as UTF-8, as it was written.
        IniFile again(path("edited.set"));
        // writeSettingsKeys() is followed by an explicit UpdateFile() before the bytes on disk are
        // examined. The other tests call writeSettingsFile(), after which the file is there
        // without a further step.
        writeSettingsKeys(again, loaded, state);
        again.UpdateFile();
        const QByteArray out = fileBytes(path("edited.set"));
        EXPECT_TRUE(out.contains("familyName=Stra\xC3\x9F" "enleuchte \xE2\x82\xAC"));
        // Read through a new IniFile: the memo that came in as Windows-1252 must now decode to the
        // same text from its UTF-8 form.
        EXPECT_EQ(IniFile(path("edited.set")).ReadString(settingsSectionName(), "memoData", "-"), c.memoData);
    }
}

// A model without this group leaves all its members empty. Empty means "no value" for a parameter
// member, so the load must accept it and keep it empty instead of refusing the file or filling in
// a number.
TEST_F(SettingsFileTest, ModelWithoutDcGroupSavesAndLoads)
{
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    p.dclevelAdjustEnableGlobal = p.dclevelAdjustEnable = 0;
    p.dcLevel = STRUCT_XML_VARIABLES_STRUCTURE{};
    MainState s;
    const QString file = save("nodc.set", p, s);

    STRUCT_XML_FILE_VARIABLES loaded;
    MainState state;
    ASSERT_TRUE(load(file, loaded, state).ok());
    EXPECT_TRUE(loaded.dcLevel.min.isEmpty());
    EXPECT_TRUE(loaded.dcLevel.max.isEmpty());
    EXPECT_EQ(loaded.dclevelAdjustEnableGlobal, 0);
}

// Covers what the writer does with values that could break the file's structure or stop it from
// loading again. Texts are flattened to one line, and Midnight times and speeds are written as
// whole decimal numbers.
TEST_F(SettingsFileTest, WriterValueForms)
{
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    p.tag = -1;
    p.familyName.clear();
    // Every kind of line break becomes one space, and the pair \r\n counts as one break, so the
    // result is "line1 line2 line3 [x]" with single spaces.
    p.memoData = QStringLiteral("line1\r\nline2\nline3\r[x]");
    // Written as it stands, this text would open a second section and set tag to 5. The load at
    // the end must still find the -1 from above.
    p.current.unit = QStringLiteral("mA\n[settings1_variables]\ntag=5");
    // A time that is no whole number (never written by the editor) must not make the file unloadable.
    p.MidnightTime4.defaultValue = QStringLiteral("09:00");
    p.MidnightSpeed2.defaultValue = QString();
    // A dollar sign marks a hexadecimal number: "$10" is stored as 16. The empty speed above has
    // no number to convert and is stored as 0.
    p.MidnightTime5.defaultValue = QStringLiteral("$10");
    MainState s;
    s.midnightScheduleCase = 3;
    s.midnightLongitude = QStringLiteral("8,55\n");
    p.dali25xEnable = p.dali25xEnableGlobal = 0;
    IniFile ini(path("forms.set"));
    writeSettingsFile(ini, p, s, QStringLiteral("free text"), QString());
    // The two power-supply edits reach the profile whatever the DALI 25x flags say.
    EXPECT_EQ(p.sub250guarantI.defaultValue, "free text");
    EXPECT_EQ(p.sub250maxI.defaultValue, "");

    const QByteArray b = fileBytes(path("forms.set"));
    for (const char* line :
         {"\r\ntag=-1\r\n", "\r\nfamilyName=\r\n", "\r\nmemoData=line1 line2 line3 [x]\r\n",
          "\r\ncurrent.unit=mA [settings1_variables] tag=5\r\n", "\r\nMidnightTime4.defaultValue=0\r\n",
          "\r\nMidnightSpeed2.defaultValue=0\r\n", "\r\nMidnightTime5.defaultValue=16\r\n",
          "\r\nMidnightScheduleCase.defaultValue=3\r\n", "\r\nMidnightLongitudeDefaultValue.defaultValue=8,55 \r\n",
          "\r\nsub250guarantI.defaultValue=free text\r\n", "\r\nsub250maxI.defaultValue=\r\n"})
        EXPECT_TRUE(b.contains(line)) << line;
    // The number of lines is the same as for the default profile, which proves that none of the
    // texts with line breaks added a line.
    EXPECT_EQ(lines(b).size(), 1 + 1272 + 2);

    STRUCT_XML_FILE_VARIABLES loaded;
    MainState state;
    ASSERT_TRUE(load(path("forms.set"), loaded, state).ok());
    EXPECT_EQ(loaded.tag, -1);
    EXPECT_EQ(loaded.memoData, "line1 line2 line3 [x]");
}

// Saving into a file that already has content updates keys where they stand and adds the absent
// ones after them. Other sections and unknown keys of the same section stay.
TEST_F(SettingsFileTest, SavingOntoAnExistingFileKeepsForeignContent)
{
    putFile(path("old.set"),
            "[notes]\r\nwho=me\r\n[settings1_variables]\r\nextra=keep\r\ntag=77\r\nmemoData=old\r\n");
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    p.tag = 5;
    MainState s;
    IniFile ini(path("old.set"));
    writeSettingsFile(ini, p, s, "0", "-");
    const QList<QByteArray> l = lines(fileBytes(path("old.set")));
    ASSERT_GE(l.size(), 8);
    EXPECT_EQ(l[0], "[notes]");
    EXPECT_EQ(l[1], "who=me");
    EXPECT_EQ(l[3], "[settings1_variables]");
    EXPECT_EQ(l[4], "extra=keep");
    // tag and memoData keep their old places and get new values. The next line is the first key in
    // table order that the file lacked, which is where the added ones begin.
    EXPECT_EQ(l[5], "tag=5");
    EXPECT_EQ(l[6], "memoData=00E62C;00E701");
    EXPECT_EQ(l[7], "currentAdjustEnableGlobal=1");
    // Three lines belong to the foreign section and its separator, then come the section line, the
    // foreign key, the 1272 keys and the two empty entries at the end.
    EXPECT_EQ(l.size(), 3 + 1 + 1 + 1272 + 2);
}

// A failed write must reach the caller as an exception and leave what is on the disk alone. The
// edit texts are in the profile even then, since they are stored there before the file is written.
TEST_F(SettingsFileTest, UnwritableTargetThrowsAndKeepsTheFile)
{
    QDir(dir.path()).mkdir("blocker");
    putFile(path("plain"), "keep");
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    MainState s;
    // "plain" is a file, so nothing can be created below it. This fails for every user, the
    // superuser included, which a folder without write permission would not.
    IniFile ini(path("plain/x.set"));
    EXPECT_THROW(writeSettingsFile(ini, p, s, "12", "34"), EIniFileError);
    EXPECT_EQ(p.sub250guarantI.defaultValue, "12");
    EXPECT_EQ(p.sub250maxI.defaultValue, "34");
    EXPECT_EQ(fileBytes(path("plain")), QByteArray("keep"));
}

// ---- reader ----

class SettingsReadTest : public SettingsFileTest {
protected:
    // Prepares two sides: `source` is saved and its bytes become `good`, while the target gets
    // other values and marks. The target must differ from the file, or a load that wrongly changed
    // something before refusing could not be seen.
    void SetUp() override
    {
        fillEveryFileMember(source, sourceState, 7);
        good = fileBytes(save("good.set", source, sourceState));
        fillDefaultProfile(target);
        fillNonFileMembers(target, QStringLiteral("t"));
        targetState.midnightAstro = QStringLiteral("before");
        targetState.midnightScheduleCase = 2;
        targetState.programmingDeviceKind = 1;
        targetState.midnightTimeMinutes = {0, 11, 12, 13, 14, 15, 16};
        targetState.midnightSpeedCode = {0, 21, 22, 23, 24, 25, 26};
    }
    // `good` with one key's line replaced (or removed when `value` is null).
    QByteArray withKey(const QByteArray& key, const char* value) const
    {
        // The equals sign is part of the match, so "currentAdjustEnable" does not hit the line of
        // "currentAdjustEnableGlobal". An empty `value` gives a line with nothing after the sign;
        // only a null pointer takes the line out. If no line matches, the bytes come back
        // unaltered.
        QList<QByteArray> l = lines(good);
        for (int i = 0; i < l.size(); ++i)
            if (l[i].startsWith(key + '=')) {
                if (value)
                    l[i] = key + '=' + value;
                else
                    l.removeAt(i);
                break;
            }
        return l.join("\r\n");
    }
    // Reads from memory into the fixture's target and state. A successful load stays in effect for
    // the next call in the same test, so checks for "unchanged" must copy both right before the
    // call.
    SettingsLoadResult loadBytes(const QByteArray& bytes)
    {
        const IniFile ini = IniFile::fromBytes(bytes);
        return readSettingsFile(ini, target, targetState);
    }
    // Compares the whole profile and those members of the state that SetUp() gave marks of their
    // own.
    void expectUnchanged(const STRUCT_XML_FILE_VARIABLES& before, const MainState& stateBefore)
    {
        EXPECT_TRUE(target == before);
        EXPECT_EQ(targetState.midnightAstro, stateBefore.midnightAstro);
        EXPECT_EQ(targetState.midnightScheduleCase, stateBefore.midnightScheduleCase);
        EXPECT_EQ(targetState.programmingDeviceKind, stateBefore.programmingDeviceKind);
        EXPECT_EQ(targetState.midnightTimeMinutes, stateBefore.midnightTimeMinutes);
        EXPECT_EQ(targetState.midnightSpeedCode, stateBefore.midnightSpeedCode);
    }
    // `good` with `key` set to `value` is refused as a format problem of that key, and nothing changes;
    // the result is returned for what the caller checks besides.
    SettingsLoadResult expectFormatProblem(const char* key, const char* value)
    {
        // Copied on every call and not taken from SetUp(), because earlier loads in the same test
        // may have changed the target.
        const auto before = target;
        const auto stateBefore = targetState;
        const SettingsLoadResult r = loadBytes(withKey(key, value));
        EXPECT_EQ(r.outcome, SettingsLoadResult::Outcome::FormatProblem) << key << "=" << value;
        EXPECT_EQ(r.failedKey, QLatin1String(key));
        expectUnchanged(before, stateBefore);
        return r;
    }

    // `source` is what the file holds, `target` is what the reader writes to.
    STRUCT_XML_FILE_VARIABLES source, target;
    MainState sourceState, targetState;
    QByteArray good;
};

// A file whose marker is absent or exactly "0" counts as an old version. A removed marker
// therefore gives OldVersion and not Incomplete, unlike any other key tested for absence here.
TEST_F(SettingsReadTest, OldVersionFilesAreRefusedUntouched)
{
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty file", QByteArray()},
        {"other section only", "[settings2_variables]\r\nprogrammer_Nfc_FW=1.0\r\n"},
        {"marker 0", withKey("programmer_Nfc_FW", "0")},
        {"no marker", withKey("programmer_Nfc_FW", nullptr)},
    };
    for (const auto& [name, bytes] : cases) {
        const auto before = target;
        const auto stateBefore = targetState;
        EXPECT_EQ(loadBytes(bytes).outcome, SettingsLoadResult::Outcome::OldVersion) << name;
        expectUnchanged(before, stateBefore);
    }
}

TEST_F(SettingsReadTest, MarkerTextsThatPass)
{
    // The marker is compared as text, not as a number: "00", " 0" and the empty text would all
    // pass for zero, yet only the exact text "0" is refused. The accepted text is kept as it is,
    // leading blank included.
    for (const char* marker : {"0.0", "", "00", " 0", "2.1"}) {
        ASSERT_TRUE(loadBytes(withKey("programmer_Nfc_FW", marker)).ok()) << marker;
        EXPECT_EQ(target.programmer_Nfc_FW, QLatin1String(marker));
    }
}

TEST_F(SettingsReadTest, IntegerKeysMustBeWholeNumbers)
{
    ASSERT_TRUE(loadBytes(withKey("cloAdjustEnable", "-1")).ok());
    EXPECT_EQ(target.cloAdjustEnable, -1);
    // 2147483648 is one more than a signed 32-bit integer can hold, so it is refused instead of
    // wrapping to a negative number. "1.0" is refused although its value is whole.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"cloAdjustEnable", "abc"}, {"currentAdjustEnable", "1x"}, {"daliAdrCount", ""}, {"tag", "2147483648"},
             {"dali251SNcount", "1.0"}}) {
        expectFormatProblem(key, value);
    }
}

// An unknown name throws, so a misspelt key stops the test instead of letting it check nothing.
// The result refers into the table and is valid as long as the table is.
const SettingsKey& keyNamed(const char* name)
{
    for (const SettingsKey& k : settingsFileKeys())
        if (k.name == QLatin1String(name))
            return k;
    throw std::logic_error(name);
}
// Returns a pointer to member, to be applied to a profile as in target.*(integerKey("tag")). Use
// it only for keys that hold a plain integer of the profile.
int32_t STRUCT_XML_FILE_VARIABLES::*integerKey(const char* name) { return keyNamed(name).integer; }
// Finds a member in two steps: the key's `param` selects the parameter within the profile and its
// `field` the member within that parameter.
const QString& paramByKey(const STRUCT_XML_FILE_VARIABLES& p, const char* name)
{
    const SettingsKey& k = keyNamed(name);
    return paramField(p.*(k.param), k.field);
}

// Runs every text against every kind of key, so the rule is the same wherever a number is read. A
// new number form or a new kind of key belongs in one of the two tables, and the loop then covers
// all combinations.
TEST_F(SettingsReadTest, OneNumberRuleForEveryKey)
{
    // The forms the editors accept and the program converts, and what the read-out writes.
    struct Text {
        // Leading blanks and a sign are allowed, trailing blanks and tabs are not. Hexadecimal may
        // start with $ or 0x, so "$9C40" is 40000. "16O" ends in the letter O, and exponents such
        // as "3e2" are refused. Every text accepted as a whole number is also accepted where
        // fractions are.
        const char* text;
        bool whole;     // read as a whole number
        bool fraction;  // read where fractions are allowed
    } texts[] = {
        {"600", true, true},    {"+600", true, true},   {" 650", true, true},    {"$9C40", true, true},
        {"0x10", true, true},   {"-1", true, true},     {"  -7", true, true},    {"0.0", false, true},
        {"12.5", false, true},  {"-.5", false, true},   {" 0.25", false, true},  {"abc", false, false},
        {"16O", false, false},  {" 700 ", false, false}, {"1x", false, false}, {"-", false, false},
        {"0x", false, false},   {"1,5", false, false},  {"3e2", false, false},   {"1.5.0", false, false},
        {"\t5", false, false},  {"$", false, false},    {"+", false, false},     {"5 ", false, false},
    };
    // One key of every kind that holds a number: integers of the profile, the Midnight time, speed
    // and a whole parameter member, members that allow fractions (a model's step and offset, a CLO
    // level, an energy counter), and text members, which hold any text.
    enum class Kind { Integer, Stored, Whole, Fraction, Text };
    // The kinds differ in what they accept and in what is kept. Integer is converted, Stored is
    // converted and written back as decimal text, and Whole, Fraction and Text keep the characters
    // as they were in the file.
    const std::pair<const char*, Kind> keys[] = {
        {"tag", Kind::Integer},
        {"cloAdjustEnable", Kind::Integer},
        {"daliAdrCount", Kind::Integer},
        {"MidnightTime2.defaultValue", Kind::Stored},
        {"MidnightSpeed2.defaultValue", Kind::Stored},
        {"current.defaultValue", Kind::Whole},
        {"daGroups.defaultValue", Kind::Whole},
        {"current.address", Kind::Whole},
        {"lifeTime.step", Kind::Fraction},
        {"current.offset", Kind::Fraction},
        {"Level4.defaultValue", Kind::Fraction},
        {"sub252activIn.defaultValue", Kind::Fraction},
        {"sub253RefTemp.max", Kind::Fraction},
        {"current.unit", Kind::Text},
        {"sub251LumIdent.defaultValue", Kind::Text},
    };
    for (const auto& [key, kind] : keys) {
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(key) + "=" + t.text);
            // "12.5" shows the difference: it loads for lifeTime.step, is refused for
            // current.defaultValue, and is just text for current.unit.
            const bool loads = kind == Kind::Text || (kind == Kind::Fraction ? t.fraction : t.whole);
            if (!loads) {
                // The reported value is the text exactly as it was in the file, so " 700 " keeps
                // both blanks and the user can see why it was refused.
                EXPECT_EQ(expectFormatProblem(key, t.text).failedValue, QLatin1String(t.text));
                continue;
            }
            ASSERT_TRUE(loadBytes(withKey(key, t.text)).ok());
            const QString text = QLatin1String(t.text);
            switch (kind) {
            case Kind::Integer: EXPECT_EQ(target.*(integerKey(key)), StrToInt(text)); break;
            // "$9C40" must arrive as "40000" and "+600" as "600", whereas current.defaultValue
            // would keep both texts.
            case Kind::Stored:
                // Kept in the one form the writer writes.
                EXPECT_EQ(paramByKey(target, key), IntToStr(StrToInt(text)));
                break;
            default: EXPECT_EQ(paramByKey(target, key), text); break;
            }
        }
    }
    // Empty and "N/A" are "no value" in members, never an integer.
    for (const char* v : {"", "N/A"}) {
        ASSERT_TRUE(loadBytes(withKey("current.defaultValue", v)).ok()) << v;
        ASSERT_TRUE(loadBytes(withKey("lifeTime.step", v)).ok()) << v;
        expectFormatProblem("tag", v);
        expectFormatProblem("MidnightTime2.defaultValue", v);
    }
    // Integers of the profile hold 32 bits; members are converted with 64 where they need it.
    expectFormatProblem("tag", "2147483648");
    ASSERT_TRUE(loadBytes(withKey("sub251LumSN.defaultValue", "999999999999")).ok());
}

TEST_F(SettingsReadTest, FractionsWithTheNumberFormatsSeparator)
{
    // The read-out writes the energy counters with the decimal separator of the number format.
    const QChar saved = defaultDecimalSeparator();
    // The separator is shared by the whole program. The checks up to the restoring call are
    // EXPECTs, which carry on after a failure; an ASSERT would leave the function and hand the
    // comma on to later tests.
    setDefaultDecimalSeparator(QLatin1Char(','));
    EXPECT_TRUE(loadBytes(withKey("sub252activIn.defaultValue", "12,5")).ok());
    EXPECT_TRUE(loadBytes(withKey("sub252activIn.defaultValue", "12.5")).ok());
    // The separator only matters where fractions are allowed; a key for whole numbers refuses
    // "12,5" under either setting.
    expectFormatProblem("current.defaultValue", "12,5");
    setDefaultDecimalSeparator(saved);
    // Runs after the separator is restored: the same text that loaded above is refused once the
    // comma is no longer the separator.
    expectFormatProblem("sub252activIn.defaultValue", "12,5");
}

// Times such as "09:30" are display texts and not the stored minute counts. For the schedule case
// being a whole number is not enough: 7 and -1 are out of its range and are refused like text.
TEST_F(SettingsReadTest, WholeNumberKeysThatFailChangeNothing)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"MidnightTime2.defaultValue", "09:30"}, {"MidnightTime3.defaultValue", "01:30"},
        {"MidnightTime3.defaultValue", ""},      {"MidnightTime1.defaultValue", "2147483648"},
        {"MidnightSpeed4.defaultValue", "0.5"},  {"MidnightScheduleCase.defaultValue", "x"},
        {"MidnightScheduleCase.defaultValue", ""}, {"MidnightScheduleCase.defaultValue", "7"},
        {"MidnightScheduleCase.defaultValue", "-1"},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(expectFormatProblem(key, value).failedValue, QLatin1String(value));
    }
}

TEST_F(SettingsReadTest, WholeNumberKeysThatLoad)
{
    // Times are minutes and may be negative: -1439 is one minute less than a full day of 1440. The
    // same number must arrive as text in the profile and as a count in the state.
    for (const char* v : {"-60", "0", "540", "-1439"}) {
        ASSERT_TRUE(loadBytes(withKey("MidnightTime3.defaultValue", v)).ok()) << v;
        EXPECT_EQ(target.MidnightTime3.defaultValue, QLatin1String(v));
        EXPECT_EQ(targetState.midnightTimeMinutes[3], StrToInt(v));
    }
    ASSERT_TRUE(loadBytes(withKey("MidnightScheduleCase.defaultValue", "3")).ok());
    EXPECT_EQ(targetState.midnightScheduleCase, 3);
    ASSERT_TRUE(loadBytes(withKey("MidnightSpeed5.defaultValue", "300")).ok());
    EXPECT_EQ(target.MidnightSpeed5.defaultValue, "300");
    // 300 does not fit into a byte. The load still succeeds and the profile keeps "300", while the
    // speed code in the state becomes 0.
    EXPECT_EQ(targetState.midnightSpeedCode[5], 0);
}

// Takes out one key at a time, from the start, the middle and the end of the table. Even a single
// absent key refuses the file and is named. That includes one key of the lock, because the rest of
// the lock's keys show that the file is of the version that has it.
TEST_F(SettingsReadTest, MissingKeyOfTheFilesVersionRefusesTheFile)
{
    for (const char* key : {"daScene15.list", "Level4.defaultValue", "tag", "memoData", "MidnightTime6.defaultValue",
                            "MidnightScheduleCase.defaultValue", "MidnightLatitudeDefaultValue.defaultValue",
                            "pwLock.defaultValue", "daliAdrCount"}) {
        const auto before = target;
        const auto stateBefore = targetState;
        const SettingsLoadResult r = loadBytes(withKey(key, nullptr));
        EXPECT_EQ(r.outcome, SettingsLoadResult::Outcome::Incomplete) << key;
        EXPECT_EQ(r.failedKey, QLatin1String(key));
        expectUnchanged(before, stateBefore);
    }
}

TEST_F(SettingsReadTest, OlderFileWithoutTheLockReadsItsKeysAsZero)
{
    // A file of the version before the lock: it ends with the Midnight keys.
    QList<QByteArray> l = lines(good);
    // The dot belongs to the prefix: the lines of pwLockAdjustEnable and pwLockAdjustEnableGlobal
    // must stay, since only the members of the two lock parameters may be absent.
    l.erase(std::remove_if(l.begin(), l.end(),
                           [](const QByteArray& x) { return x.startsWith("pwLock.") || x.startsWith("pwLockSet."); }),
            l.end());
    QByteArray bytes = l.join("\r\n");
    // The added key is unknown and must be ignored. The tag in the other section must not replace
    // the real one, which the check against source.tag shows.
    bytes += "\r\nunknownKey=1\r\n[another]\r\ntag=99\r\n";
    ASSERT_TRUE(loadBytes(bytes).ok());
    for (int f = 0; f < kParamFieldCount; ++f) {
        // All eleven members become the text "0", not empty, including those that hold text
        // otherwise.
        EXPECT_EQ(paramField(target.pwLock, static_cast<ParamField>(f)), "0");
        EXPECT_EQ(paramField(target.pwLockSet, static_cast<ParamField>(f)), "0");
    }
    EXPECT_EQ(target.tag, source.tag);
    EXPECT_EQ(target.daScene14, source.daScene14);
    EXPECT_EQ(targetState.midnightScheduleCase, sourceState.midnightScheduleCase);

    // Of such a file every other key is needed, and one that holds part of the lock's keys was cut.
    const auto before = target;
    // Copied after the successful load, so the refusals below are measured against that result and
    // not against SetUp().
    const auto stateBefore = targetState;
    // Splitting at the line feed alone leaves the carriage returns on the lines, so joining with a
    // line feed restores the same line ends.
    QList<QByteArray> older = bytes.split('\n');
    older.erase(std::remove_if(older.begin(), older.end(), [](const QByteArray& x) { return x.startsWith("daScene3.max="); }),
                older.end());
    SettingsLoadResult r = loadBytes(older.join('\n'));
    EXPECT_EQ(r.outcome, SettingsLoadResult::Outcome::Incomplete);
    EXPECT_EQ(r.failedKey, "daScene3.max");
    // The cut falls between the two lock parameters: all keys of pwLock are present and none of
    // pwLockSet. The first absent key in table order is therefore pwLockSet.list.
    r = loadBytes(good.left(good.indexOf("pwLockSet.list=")));
    EXPECT_EQ(r.outcome, SettingsLoadResult::Outcome::Incomplete);
    EXPECT_EQ(r.failedKey, "pwLockSet.list");
    expectUnchanged(before, stateBefore);
}

// The reader must find keys by name and not by position. The target is put back to its first state
// before the second load, so both results start from the same values.
TEST_F(SettingsReadTest, ShuffledFileLoadsLikeTheOrderedOne)
{
    const auto initial = target;
    const auto initialState = targetState;
    ASSERT_TRUE(loadBytes(good).ok());
    const auto ordered = target;
    const auto orderedState = targetState;

    QList<QByteArray> l = lines(good);
    // The section line is left out of the shuffle, because keys in front of it would belong to no
    // section. The blank entries at the end are shuffled along and must do no harm.
    QList<QByteArray> body = l.mid(1);
    std::shuffle(body.begin(), body.end(), *QRandomGenerator::global());
    target = initial;
    targetState = initialState;
    // Joined with bare line feeds, so this load also covers files without carriage returns.
    ASSERT_TRUE(loadBytes(l.first() + "\n" + body.join("\n")).ok());
    EXPECT_TRUE(target == ordered);
    EXPECT_EQ(targetState.midnightScheduleCase, orderedState.midnightScheduleCase);
    EXPECT_EQ(targetState.midnightLatitude, orderedState.midnightLatitude);
}

// However much of the end is missing, the file must be refused and the target left alone. The
// outcome itself varies: a cut before the marker gives an old version, one inside a number may
// give a format problem.
TEST_F(SettingsReadTest, TruncatedFileIsRefusedAtEveryCut)
{
    const int lastLine = good.lastIndexOf("pwLockSet.convform=");
    ASSERT_GT(lastLine, 0);
    // The name "pwLockSet.convform" has 18 characters, so the longest cut, at lastLine + 17, still
    // lacks its last letter. Beyond that the key could count as present. Steps of 97 bytes keep
    // the long first part quick; the last 200 bytes before that line and the line itself are cut
    // at every single byte.
    for (int cut = 0; cut < lastLine + 18; cut += (cut < lastLine - 200 ? 97 : 1)) {
        const auto before = target;
        const auto stateBefore = targetState;
        const SettingsLoadResult r = loadBytes(good.left(cut));
        ASSERT_FALSE(r.ok()) << "cut at " << cut;
        if (r.outcome == SettingsLoadResult::Outcome::Incomplete && cut > 0) {
            // The key named is the first that the cut file lacks.
            const auto& keys = settingsFileKeys();
            const auto missing = std::find_if(keys.begin(), keys.end(), [&](const SettingsKey& k) {
                // The leading line feed ties the match to the start of a line, which works for the
                // first key too because the section line precedes it. Since find_if goes through
                // the table in order, it yields the key the reader is expected to name.
                return !good.left(cut).contains("\n" + k.name.toUtf8() + '=');
            });
            ASSERT_NE(missing, keys.end());
            EXPECT_EQ(r.failedKey, missing->name) << "cut at " << cut;
        }
        expectUnchanged(before, stateBefore);
    }
}
}  // namespace

namespace {
// Paths that are no settings file to read: each is refused at once with what it is, and reading
// never waits (a pipe would wait for a writer) nor runs on (a device may never end).
TEST(SettingsFileOpening, SpecialPathsAreRefusedAtOnceWithWhatTheyAre)
{
    using P = SettingsFileOpening::Problem;
    QTemporaryDir dir;
    const QString d = dir.path();
    // Permissions have to be tested differently for the superuser, who may read the locked paths
    // anyway.
    const bool root = geteuid() == 0;
    // Opening a pipe for reading normally blocks until somebody opens it for writing, and nobody
    // does here.
    ASSERT_EQ(mkfifo(QFile::encodeName(d + "/pipe.set").constData(), 0600), 0);
    QDir(d).mkdir("folder.set");
    QDir(d).mkdir("closed");
    putFile(d + "/closed/inside.set", "[settings1_variables]\r\nprogrammer_Nfc_FW=1\r\n");
    // The two permission cases differ: here the file is readable but its folder may not be
    // entered, while locked.set lies in an open folder and may not be read itself.
    QFile::setPermissions(d + "/closed", QFileDevice::Permissions{});
    putFile(d + "/locked.set", "[settings1_variables]\r\nprogrammer_Nfc_FW=1\r\n");
    QFile::setPermissions(d + "/locked.set", QFileDevice::Permissions{});
    // The two links point at each other, so following them never reaches a file. The dangling link
    // below is different: it has an end, which does not exist, and counts as missing.
    QFile::link(d + "/loop-b.set", d + "/loop-a.set");
    QFile::link(d + "/loop-a.set", d + "/loop-b.set");
    QFile::link(d + "/nowhere.set", d + "/dangling.set");
    QFile::link(d + "/folder.set", d + "/link-to-folder.set");
    {
        QFile big(d + "/big.set");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte above the limit, the smallest size that must be refused.
        ASSERT_TRUE(big.resize(IniFile::kMaxBytes + 1));  // sparse: no time spent writing it
    }
    putFile(d + "/plain.set", "[settings1_variables]\r\nprogrammer_Nfc_FW=1\r\n");
    QFile::link(d + "/plain.set", d + "/link-to-plain.set");

    struct C {
        // `problem` is the expected finding. The two links to a folder and to a plain file expect
        // the same as their targets, so links are followed before the kind is judged.
        QString path;
        P problem;
        bool needsPermissions;  // permissions do not bind the superuser
    } cases[] = {
        {d + "/pipe.set", P::Special, false},
        {"/dev/zero", P::Special, false},
        {"/dev/null", P::Special, false},
        {d + "/folder.set", P::Folder, false},
        {d + "/link-to-folder.set", P::Folder, false},
        {d + "/loop-a.set", P::LinkLoop, false},
        {d + "/closed/inside.set", P::NoAccess, true},
        {d + "/locked.set", P::NoAccess, true},
        {d + "/big.set", P::TooLarge, false},
        {d + "/missing.set", P::Missing, false},
        {d + "/dangling.set", P::Missing, false},
        {d + "/plain.set", P::None, false},
        {d + "/link-to-plain.set", P::None, false},
    };
    // A temporary folder is open to its owner only. Without read and enter rights for others, the
    // child would be stopped at this folder and both cases would report missing access for the
    // wrong reason.
    if (root) {
        // The superuser passes every permission: an ordinary user, in a child, meets them.
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadOther | QFileDevice::ExeOther);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int wrong = 0;
            // The group has to change first: once the user is no longer the superuser, the process
            // may not change its group any more.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(100);
            for (const C& c : cases)
                if (c.needsPermissions && openSettingsFileForLoad(c.path).problem != c.problem)
                    ++wrong;
            // The exit code carries the number of wrong cases; there are only two, so it cannot be
            // mistaken for the 100 above. _exit() skips destructors and the test framework's
            // shutdown, so the child neither deletes the parent's temporary folder nor reports
            // results of its own.
            _exit(wrong);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "cases without permission read otherwise (100: no ordinary user)";
    }
    for (const C& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // For the superuser these cases were already checked in the child.
        if (c.needsPermissions && root)
            continue;
        QElapsedTimer t;
        t.start();
        const SettingsFileOpening o = openSettingsFileForLoad(c.path);
        // A generous bound in milliseconds for calls that should return at once, so a slow machine
        // does not fail the test.
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(o.problem, c.problem);
        EXPECT_EQ(o.ok(), c.problem == P::None);
        if (o.ok()) {
            // `ini` is used only after ok(): a refused path has a problem to report and no file to
            // read.
            EXPECT_EQ(o.ini->ReadString("settings1_variables", "programmer_Nfc_FW", "-"), "1");
            continue;
        }
        // The box says the file was refused and nothing changed, and names the path.
        const QString text = settingsOpeningRefusalText(c.path, o);
        // Entry 0 is the text for languageIndex 0, so this relies on the language being at that
        // value; tests that change it must put it back.
        EXPECT_TRUE(text.startsWith(settingsRefusedT[0] + '\n')) << text.toStdString();
        EXPECT_TRUE(text.contains(c.path));
    }
    // The rights are needed again so that the temporary folder can be removed with its contents:
    // an ordinary user cannot clear out a folder that may not be entered.
    QFile::setPermissions(d + "/closed", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(d + "/locked.set", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(SettingsFileOpening, RefusalTextsInBothLanguages)
{
    // The language is a global shared with the other tests. Everything until it is restored uses
    // EXPECT, so a failure cannot skip the restoring line.
    const int saved = languageIndex;
    // The results are put together by hand, since only the wording is tested here and no file has
    // to exist.
    SettingsFileOpening folder;
    folder.problem = SettingsFileOpening::Problem::Folder;
    SettingsLoadResult bad;
    bad.outcome = SettingsLoadResult::Outcome::FormatProblem;
    bad.failedKey = QStringLiteral("current.defaultValue");
    bad.failedValue = QStringLiteral("abc");
    SettingsLoadResult missing;
    missing.outcome = SettingsLoadResult::Outcome::Incomplete;
    missing.failedKey = QStringLiteral("pwLockSet.convform");
    for (int lang : {0, 1}) {
        languageIndex = lang;
        EXPECT_EQ(settingsOpeningRefusalText("/x/f.set", folder),
                  settingsRefusedT[lang] + '\n' + settingsPathFolderT[lang].arg("/x/f.set"));
        // The value appears in single quotes, which keeps an empty value or one with blanks at its
        // ends visible.
        EXPECT_EQ(settingsLoadRefusalText(bad),
                  settingsRefusedT[lang] + '\n' + settingsBadValueT[lang].arg("current.defaultValue", "'abc'"));
        EXPECT_EQ(settingsLoadRefusalText(missing),
                  settingsRefusedT[lang] + '\n' + settingsMissingKeyT[lang].arg("pwLockSet.convform"));
        // Nothing in it claims that anything was loaded.
        EXPECT_FALSE(settingsLoadRefusalText(bad).contains(formatProblemT[lang]));
    }
    languageIndex = saved;
    // A long value is cut, so the box stays one line per fact.
    bad.failedValue = QString(500, QLatin1Char('x'));
    // The value alone has 500 characters, so a total below 200 is only possible if it was
    // shortened.
    EXPECT_LT(settingsLoadRefusalText(bad).size(), 200);
}
}  // namespace
