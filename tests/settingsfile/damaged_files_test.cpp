// Damaged copies of saved settings files: each loads exactly what it says, shown without a
// complaint, or is refused whole with nothing changed.
#include "app/profile.h"
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "platform/conversions.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "settingswindow_testutil.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "settingsfile/settingsio.h"
#include "settingsfile_testutil.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>

namespace {
QList<QByteArray> splitLines(const QByteArray& b) { return b.split('\n'); }

// The key that a refusal box names, or an empty text when the box is no refusal of a key.
QString keyNamedIn(const QString& text)
{
    // The box text is compared with the fixed start of both key messages: the refusal line, a line
    // break and the message up to its %1. What follows up to the next blank is the key, so a box
    // that goes on with "lifeTime.step ..." after that start yields lifeTime.step.
    for (const QString* t : {&settingsBadValueT[0], &settingsMissingKeyT[0]}) {
        const QString lead = settingsRefusedT[0] + QLatin1Char('\n') + t->left(t->indexOf(QLatin1String("%1")));
        if (text.startsWith(lead))
            return text.mid(lead.size()).section(QLatin1Char(' '), 0, 0);
    }
    return QString();
}
QByteArray joinLines(const QList<QByteArray>& l) { return l.join('\n'); }

struct Damaged {
    // Label for the failure messages and key of the tally, so the texts must match those asked for
    // at the end of the test.
    std::string kind;
    QByteArray bytes;
};

// The kinds of damage, each at positions drawn from a fixed seed.
std::vector<Damaged> damagedCopies(const QByteArray& good, unsigned seed, int perKind)
{
    std::mt19937 rng(seed);
    // A count of 0 or less is raised to 1, so the remainder never divides by zero; pick(8) gives 0
    // to 7.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(std::max(n, 1))); };
    const QList<QByteArray> lines = splitLines(good);
    // The value of a line drawn at random that holds a whole number, replaced by what `with` makes of
    // its text and number.
    const auto changeWholeNumber = [&](const auto& with) {
        QList<QByteArray> l = lines;
        for (int tries = 0; tries < 200; ++tries) {
            // Splitting a saved file leaves the section header at index 0 and, after the keys, the
            // blank line and an empty rest. 1 + pick(size - 3) therefore hits key lines only: with
            // 5 lines it gives 1 or 2.
            const int n = 1 + pick(static_cast<int>(l.size()) - 3);
            QByteArray line = l[n];
            // The carriage return comes off first, otherwise a form such as "#x" would put it in
            // the middle of the value.
            const bool cr = line.endsWith('\r');
            if (cr)
                line.chop(1);
            const int eq = line.indexOf('=');
            const QByteArray value = line.mid(eq + 1);
            bool whole = false;
            const qlonglong v = value.toLongLong(&whole);
            // Without '=' eq is -1 and value is the whole line, so a line that is just a number
            // must be passed over too.
            if (eq < 0 || !whole)
                continue;
            l[n] = line.left(eq + 1) + with(value, v) + (cr ? "\r" : "");
            break;
        }
        // If 200 draws meet no whole number, the lines come back unchanged.
        return joinLines(l);
    };
    std::vector<Damaged> out;
    for (int i = 0; i < perKind; ++i) {
        out.push_back({"cut short", good.left(pick(static_cast<int>(good.size())))});

        QList<QByteArray> l = lines;
        l.removeAt(1 + pick(static_cast<int>(l.size()) - 3));
        out.push_back({"line deleted", joinLines(l)});

        l = lines;
        for (int k = 0; k < 3; ++k)
            l.removeAt(1 + pick(static_cast<int>(l.size()) - 3));
        out.push_back({"three lines deleted", joinLines(l)});

        QByteArray b = good;
        const int at = pick(static_cast<int>(b.size()));
        // Exactly one of the eight bits changes, so the byte is certain to differ.
        b[at] = static_cast<char>(b[at] ^ (1 << pick(8)));
        out.push_back({"bit flipped", b});

        b = good;
        for (int k = 0; k < 4; ++k) {
            const int a = pick(static_cast<int>(b.size()));
            b[a] = static_cast<char>(rng() & 0xFF);
        }
        out.push_back({"bytes changed", b});

        l = lines;
        const int m = 1 + pick(static_cast<int>(l.size()) - 3);
        QByteArray first = l[m];
        first.chop(first.endsWith('\r') ? 1 : 0);
        // Joins two keys: a=1 and b=2 become a=1b=2, so a gets the value 1b=2 and b is gone. On
        // the last key only the blank line is swallowed.
        l[m] = first + l[m + 1];
        l.removeAt(m + 1);
        out.push_back({"lines merged", joinLines(l)});

        // A whole number made text.
        out.push_back({"integer made text", changeWholeNumber([&](const QByteArray& value, qlonglong) {
                           // Each # stands for the old value: 350 gives 350x, O350, 350,5 or
                           // 350.350.350. pick(8) relies on there being eight forms.
                           static const char* const forms[] = {"abc", "#x", "O#", " # ", "#,5", "-", "#I", "#.#.#"};
                           return QString::fromLatin1(forms[pick(8)])
                               .replace(QLatin1Char('#'), QString::fromLatin1(value))
                               .toLatin1();
                       })});

        // A whole number changed into another: in range, out of its field's range, negative.
        out.push_back({"number changed", changeWholeNumber([&](const QByteArray&, qlonglong v) {
                           // One draw in three gives -1 to -100, the others 0 up to twice the size
                           // of the number plus 299: for 350 that is 0 to 999. The old number can
                           // come up again.
                           const qlonglong changed =
                               pick(3) == 0 ? -1 - pick(100) : pick(static_cast<int>(2 * std::llabs(v) + 300));
                           return QByteArray::number(changed);
                       })});
    }
    // Damage that changes nothing a reader sees.
    QList<QByteArray> body = lines.mid(1, lines.size() - 3);
    // The last use of the generator. How std::shuffle draws from it is left to the library, so a
    // shuffle placed earlier could move the positions of the copies after it.
    std::shuffle(body.begin(), body.end(), rng);
    out.push_back({"lines shuffled", lines.first() + '\n' + joinLines(body) + "\n\r\n"});
    QByteArray lf = good;
    out.push_back({"LF line ends", lf.replace("\r\n", "\n")});
    // A file of the version before the lock, which ends with the Midnight keys.
    QList<QByteArray> older = lines;
    // Both groups go as a whole. Such a file must load, whereas the second test deletes just
    // pwLockSet.convform and expects a refusal.
    older.erase(std::remove_if(older.begin(), older.end(),
                               [](const QByteArray& x) { return x.startsWith("pwLock.") || x.startsWith("pwLockSet."); }),
                older.end());
    out.push_back({"older version", joinLines(older)});
    return out;
}

// What a file says for each member: its text, read the way the file's rules give.
struct Expected {
    STRUCT_XML_FILE_VARIABLES profile;
    MainState main;
};
// Reads the bytes through IniFile and the key table alone, without the window, and so gives the
// values that the loader's result is held against. It starts from the state before the load, so
// members that no key covers keep their old values and the whole profile can be compared. StrToInt
// throws on text that is no integer, hence the call only after a file has loaded.
Expected whatTheFileSays(const QByteArray& bytes, const STRUCT_XML_FILE_VARIABLES& before, const MainState& mainBefore)
{
    const IniFile ini = IniFile::fromBytes(bytes);
    const QString section = settingsSectionName();
    Expected e{before, mainBefore};
    for (const SettingsKey& k : settingsFileKeys()) {
        // A missing key counts as 0, which is what the comparison of an older file without the
        // pwLock keys relies on.
        const QString t = ini.ReadString(section, k.name, QStringLiteral("0"));
        switch (k.kind) {
        case SettingsKeyKind::ProfileInteger: e.profile.*(k.integer) = StrToInt(t); break;
        case SettingsKeyKind::IdentityText: e.profile.*(k.text) = t; break;
        case SettingsKeyKind::Parameter:
            // Strict integer fields are compared in plain decimal form: $1F and 31 in the file
            // both become 31.
            paramField(e.profile.*(k.param), k.field) = k.strictInteger() ? IntToStr(StrToInt(t)) : t;
            break;
        case SettingsKeyKind::MainText: e.main.*(k.mainText) = t; break;
        case SettingsKeyKind::ScheduleCase: e.main.midnightScheduleCase = StrToInt(t); break;
        }
    }
    return e;
}

// Adds to the shared window fixture a window for each test and a source of real file bytes:
// savedSample goes through the Save As button, so the damage is done to what the program itself
// writes.
class DamagedSettingsFiles : public SettingsWindowFixture {
protected:
    void SetUp() override
    {
        SettingsWindowFixture::SetUp();
        makeWindow();
    }
    // A profile of the sample model with every offered group chosen and a Midnight schedule, saved
    // through the window's Save As.
    QByteArray savedSample(int model, const QString& brand)
    {
        const STRUCT_XML_FILE_VARIABLES p = sampleModelProfile(model, brand);
        if (p.midnightAdjustEnableGlobal == 1)
            window->ms().midnightScheduleCase = 3;
        window->ms().driverBrand = brand;
        // Slot 0 is the first profile. It is filled before the Setting 1 handler runs, the same
        // order as in both tests below.
        settingsVariablesField[0] = p;
        window->Setting1ToolButtonClick();
        const QString file = dir.filePath(QStringLiteral("sample%1.set").arg(model));
        // Queued before the click, because the click is what asks for a file name.
        dialogs->saveAnswers << file;
        RecordingMessageBoxes boxes;
        window->SaveAsToolButton->click();
        EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
        return fileBytes(file);
    }

};

TEST_F(DamagedSettingsFiles, EachLoadsWhatItSaysAndShowsQuietlyOrIsRefusedWhole)
{
    std::map<std::string, std::pair<int, int>> tally;  // kind -> loaded, refused
    int loadedWithChange = 0;
    const std::pair<int, const char*> samples[] = {{0, "QD"}, {1, "Morvathel"}, {2, "ZUV"}};
    for (const auto& [model, brand] : samples) {
        const QByteArray good = savedSample(model, QString::fromLatin1(brand));
        ASSERT_GT(good.size(), 10000);
        // Each sample has its own seed, 14, 15 or 16. 14 rounds of eight kinds, three harmless
        // copies and the untouched sample make 116 files per sample, 348 in all.
        std::vector<Damaged> copies = damagedCopies(good, 14u + static_cast<unsigned>(model), 14);
        copies.insert(copies.begin(), Damaged{"saved sample", good});
        int n = 0;
        for (const Damaged& d : copies) {
            ++n;
            const std::string where = std::string(brand) + " / " + d.kind + " #" + std::to_string(n);
            // A state that no copy holds, so any change shows.
            fillDefaultProfile(settingsVariablesField[0]);
            fillDefaultProfile(settingsVariablesField[1]);
            settingsVariablesField[0].familyName = QStringLiteral("before");
            settingsVariablesField[1].familyName = QStringLiteral("profile 2");
            window->ms().midnightAstro = QStringLiteral("before");
            window->ms().midnightTimeZone = QStringLiteral("zone before");
            window->ms().midnightScheduleCase = 5;
            window->Setting1ToolButtonClick();
            // Copied after the handler has run, so anything the click changes belongs to the state
            // that a refusal must leave alone.
            const STRUCT_XML_FILE_VARIABLES before[3] = {settingsVariablesField[0], settingsVariablesField[1],
                                                         settingsVariablesField[2]};
            const MainState mainBefore = window->ms();
            const QString file = dir.filePath(QStringLiteral("damaged.set"));
            putFile(file, d.bytes);

            // Most through the recent-files entry; every fourth through Load, which also draws the
            // graphs and the Midnight points (and writes the recent-files list).
            RecordingMessageBoxes boxes;
            if (n % 4 == 0) {
                dialogs->openAnswers << file;
                window->LoadFileToolButton->click();
            } else {
                window->LoadModelDataFromSetRecentUsedFile(file);
            }

            // A refusal is known by its first box. Any other box counts as loaded here and then
            // fails the check for no boxes.
            const bool refused = !boxes.calls.isEmpty() && (boxes.calls[0].text.startsWith(settingsRefusedT[0]) ||
                                                            boxes.calls[0].text == oldVersionFileT[0]);
            if (refused) {
                ++tally[d.kind].second;
                ASSERT_EQ(boxes.calls.size(), 1) << where;
                const QString text = boxes.calls[0].text;
                if (text != oldVersionFileT[0]) {
                    // The box names a key of the file.
                    const QString key = keyNamedIn(text);
                    EXPECT_TRUE(std::any_of(settingsFileKeys().begin(), settingsFileKeys().end(),
                                            [&](const SettingsKey& k) { return k.name == key; }))
                        << where << ": " << key.toStdString();
                }
                for (int i = 0; i < 3; ++i)
                    EXPECT_TRUE(settingsVariablesField[i] == before[i]) << where << " profile " << i + 1;
                EXPECT_EQ(window->ms().midnightAstro, mainBefore.midnightAstro) << where;
                EXPECT_EQ(window->ms().midnightTimeZone, mainBefore.midnightTimeZone) << where;
                EXPECT_EQ(window->ms().midnightScheduleCase, mainBefore.midnightScheduleCase) << where;
                continue;
            }
            ++tally[d.kind].first;
            // No file with a number made text may load. If one does, the lines not found in the
            // sample show which value got through.
            if (d.kind == "integer made text")
                for (const QByteArray& line : splitLines(d.bytes))
                    if (!good.contains(line))
                        ADD_FAILURE() << where << " loaded " << line.toStdString();
            // Loaded: not a single box, so the display did not object to anything.
            EXPECT_TRUE(boxes.calls.isEmpty()) << where << ": " << boxes.calls.value(0).text.toStdString();
            const Expected e = whatTheFileSays(d.bytes, before[0], mainBefore);
            // The whole profile is compared first; the pass over the parameter keys only names the
            // fields that differ.
            const bool same = settingsVariablesField[0] == e.profile;
            EXPECT_TRUE(same) << where;
            if (!same)
                for (const SettingsKey& k : settingsFileKeys())
                    if (k.kind == SettingsKeyKind::Parameter)
                        EXPECT_EQ(paramField(settingsVariablesField[0].*(k.param), k.field),
                                  paramField(e.profile.*(k.param), k.field))
                            << where << " " << k.name.toStdString();
            EXPECT_TRUE(settingsVariablesField[1] == before[1]) << where;
            EXPECT_EQ(window->ms().midnightAstro, e.main.midnightAstro) << where;
            EXPECT_EQ(window->ms().midnightTimeZone, e.main.midnightTimeZone) << where;
            EXPECT_EQ(window->ms().midnightLatitude, e.main.midnightLatitude) << where;
            EXPECT_EQ(window->ms().midnightScheduleCase, e.main.midnightScheduleCase) << where;
            // Counts files whose change reached the profile, as against damage that left the
            // values as they were.
            if (d.bytes != good && !(settingsVariablesField[0] == whatTheFileSays(good, before[0], mainBefore).profile))
                ++loadedWithChange;
        }
    }
    int loaded = 0, refused = 0;
    for (const auto& [kind, t] : tally) {
        std::cout << kind << ": " << t.first << " loaded, " << t.second << " refused\n";
        loaded += t.first;
        refused += t.second;
    }
    std::cout << loaded + refused << " files: " << loaded << " loaded (" << loadedWithChange
              << " with a value other than the sample's), " << refused << " refused\n";
    // The undamaged samples and the harmless kinds load.
    EXPECT_EQ(tally["saved sample"].first, 3);
    EXPECT_EQ(tally["lines shuffled"].first, 3);
    EXPECT_EQ(tally["LF line ends"].first, 3);
    EXPECT_EQ(tally["older version"].first, 3);
    EXPECT_EQ(tally["integer made text"].first, 0);
}
TEST_F(DamagedSettingsFiles, ValuesTheProgramWouldMisreadOrTheDisplayRefuseNameTheirKey)
{
    const QByteArray good = savedSample(0, QStringLiteral("QD"));
    const IniFile sample = IniFile::fromBytes(good);
    // The current and CLO cases below assume that the sample has both adjustments switched on.
    ASSERT_EQ(sample.ReadString(settingsSectionName(), "currentAdjustEnable", "-"), "1");
    ASSERT_EQ(sample.ReadString(settingsSectionName(), "cloAdjustEnable", "-"), "1");
    auto withLine = [&](const QByteArray& key, const char* value) {
        QList<QByteArray> l = splitLines(good);
        // The '=' in the comparison keeps a key from matching a longer one that starts alike. A
        // key that is not found leaves the file whole; it then loads without a box and the case
        // fails.
        for (int i = 0; i < l.size(); ++i)
            if (l[i].startsWith(key + '=')) {
                // Splitting left the carriage return on the line, so the new line needs one again.
                if (value)
                    l[i] = key + '=' + value + '\r';
                else
                    l.removeAt(i);
                break;
            }
        return joinLines(l);
    };
    struct C {
        const char* key;
        const char* value;  // nullptr: the line is deleted
    } cases[] = {
        {"Level4.defaultValue", nullptr},        // would program 00 for the saved level
        {"currentAdjustEnable", "abc"},          // would switch the current off
        {"MidnightTime1.offset", "1x"},          // would fail only when shown
        {"Level4.defaultValue", "999"},          // no CLO level byte
        {"current.defaultValue", "70000"},       // no 16-bit current
        {"lifeTime.step", "0"},                  // no lifetime code
        {"dcLevel.defaultValue", "250"},         // beyond the DC limits: showing it would change it
        {"MidnightSpeed2.defaultValue", "300"},  // no speed byte for a point in the schedule
        {"MidnightLevel2.defaultValue", "101"},  // no DALI level
        {"pwLockSet.convform", nullptr},         // the last key
    };
    // Each case starts from a fresh profile and a file with one change to the sample, so the one
    // box must be about that change.
    for (const C& c : cases) {
        fillDefaultProfile(settingsVariablesField[0]);
        settingsVariablesField[0].familyName = QStringLiteral("before");
        window->Setting1ToolButtonClick();
        const STRUCT_XML_FILE_VARIABLES before = settingsVariablesField[0];
        const QString file = dir.filePath(QStringLiteral("case.set"));
        putFile(file, withLine(c.key, c.value));
        RecordingMessageBoxes boxes;
        window->LoadModelDataFromSetRecentUsedFile(file);
        ASSERT_EQ(boxes.calls.size(), 1) << c.key;
        EXPECT_EQ(keyNamedIn(boxes.calls[0].text), QLatin1String(c.key)) << boxes.calls[0].text.toStdString();
        EXPECT_TRUE(settingsVariablesField[0] == before) << c.key;
    }
}
}  // namespace
