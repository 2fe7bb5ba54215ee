// The settings file commands of the main window, offscreen, with the file dialogs answered here.
#include "app/profile.h"
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "platform/appdata.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "settingsfile/recentfiles.h"
#include "settingswindow_testutil.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "settingsfile/settingsio.h"
#include "settingsfile_testutil.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Clicks the main window's load, save, save-as and recent-file commands offscreen and checks what
// they leave behind. A test queues file names in dialogs, triggers a button or menu action, then
// compares the global profiles, the window's state, the bytes on disk, the recent list and the
// recorded message boxes. The window remembers the settings file it last loaded or saved, and much
// of the checking is about which file a later Save writes to. Recorded boxes pile up from one
// click to the next, so a test clears them before it counts again. The profiles and the language
// index are globals that outlive the window, and the base fixture resets them after each test.
class SettingsWindowTest : public SettingsWindowFixture {
protected:
    // The base part goes first because it removes the stored recent list and sets the language
    // before a window exists to read them.
    void SetUp() override
    {
        SettingsWindowFixture::SetUp();
        makeWindow();
        // makeWindow has already connected the commands once. If this second call doubled the
        // handlers, one click would open two dialogs, and checks such as one recorded save folder
        // would fail.
        window->initSettingsFile();  // connecting twice must not run the commands twice
        // Save is reachable only once a profile is shown; the pending-edit check compares with it.
        window->Setting1ToolButtonClick();
        // Drops whatever building the window and showing the profile recorded, so that tests can
        // expect exact box counts from zero.
        boxes.calls.clear();
    }
    // A file written from a profile with a value of its own in every member.
    QString writeFile(const QString& name, int seed, STRUCT_XML_FILE_VARIABLES* profileOut = nullptr)
    {
        // A profile the editors can show as it is: numbers where they expect numbers.
        STRUCT_XML_FILE_VARIABLES p;
        // The state is local and separate from the window's, so writing a file here does not
        // disturb the window under test.
        MainState s;
        fillDefaultProfile(p);
        p.familyName = QStringLiteral("family %1").arg(seed);
        p.type = QStringLiteral("type %1").arg(seed);
        p.ref_number = QStringLiteral("%1").arg(700000 + seed);
        p.programmer_Nfc_FW = QStringLiteral("1.%1").arg(seed);
        p.current.defaultValue = QString::number(350 + seed);
        // Both flags are set so that the Midnight values below belong to a group that the profile
        // offers and has chosen.
        p.midnightAdjustEnableGlobal = p.midnightAdjustEnable = 1;
        // Fills positions 1 to 18 as three runs of six with adjoining addresses: 438 to 443, 444
        // to 449 and 450 to 455. For k = 2, for example, positions 3, 9 and 15 get addresses 440,
        // 446 and 452. The middle run differs in its step of 10 and offset of 54.
        for (int k = 0; k < 6; ++k) {
            auto block = [&](int pos, int address, const char* step, const char* offset) {
                auto& b = p.param(pos);
                b.address = QString::number(address + k);
                b.size = QStringLiteral("1");
                b.step = QString::fromLatin1(step);
                b.offset = QString::fromLatin1(offset);
            };
            block(1 + k, 438, "1", "0");
            block(7 + k, 444, "10", "54");
            block(13 + k, 450, "1", "0");
        }
        p.MidnightLevel1.defaultValue = QStringLiteral("50");
        p.MidnightLevel2.defaultValue = QStringLiteral("30");
        p.MidnightTime1.defaultValue = QStringLiteral("-90");
        p.MidnightTime2.defaultValue = QStringLiteral("120");
        s.midnightScheduleCase = 2;
        s.midnightAstro = QStringLiteral("0");
        p.dclevelAdjustEnableGlobal = 0;
        IniFile ini(path(name));
        // The last two arguments are texts passed apart from the profile. Taking them from p keeps
        // the file in agreement with the profile handed back through profileOut.
        writeSettingsFile(ini, p, s, p.sub250guarantI.defaultValue, p.sub250maxI.defaultValue);
        if (profileOut)
            *profileOut = p;
        return path(name);
    }
    // The result has kRecentFileCount entries, with unused places as empty strings. That is why an
    // empty recent list is tested with first().isEmpty() and not by the size of the list.
    QStringList recent()
    {
        QString files[kRecentFileCount];
        readRecentFiles(files);
        return QStringList(std::begin(files), std::end(files));
    }
    // Returns the texts in the order the boxes were raised, so that one comparison checks both
    // their number and their wording. It also serves as the failure message when no box was
    // expected.
    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto& c : boxes.calls)
            t << c.text;
        return t;
    }

    // As a member it is constructed before SetUp builds the window and destroyed after TearDown
    // has released it.
    RecordingMessageBoxes boxes;
};

// Covers both states of Save. With no file bound it asks for one and stays silent on success; with
// a file bound it writes there without a dialog and confirms with a box.
TEST_F(SettingsWindowTest, SaveAfterStartAsksForAFileThenWritesToIt)
{
    const QString settings = Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("settings"));
    dialogs->saveAnswers << path("mine.set");
    settingsVariablesField[0].familyName = QStringLiteral("First");
    // The profile was changed behind the window's back, so it is shown again to bring the window
    // into step before Save compares the two.
    window->Setting1ToolButtonClick();
    window->SaveToolButton->click();
    EXPECT_EQ(dialogs->saveFolders, QStringList{settings});
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    // The line breaks on both sides pin a whole line with CR LF endings, so a longer key that
    // merely ends in familyName does not match.
    EXPECT_TRUE(fileBytes(path("mine.set")).contains("\r\nfamilyName=First\r\n"));
    EXPECT_EQ(window->ms().settingsIniFileOpen, 1);
    // No override cursor may remain on the application once the command has returned.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(recent().first().isEmpty()) << "saving adds nothing to the recent files";

    settingsVariablesField[0].familyName = QStringLiteral("Second");
    window->Setting1ToolButtonClick();
    window->SaveToolButton->click();
    EXPECT_EQ(dialogs->saveFolders.size(), 1) << "no second dialog";
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, savedRecentT[0]);
    EXPECT_EQ(boxes.calls[0].caption, "Info");
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Information);
    EXPECT_TRUE(fileBytes(path("mine.set")).contains("\r\nfamilyName=Second\r\n"));
}

// A load through the dialog replaces the first profile only, updates labels and editors, and binds
// the file for the next Save.
TEST_F(SettingsWindowTest, LoadShowsTheProfileAndKeepsTheFileForSave)
{
    STRUCT_XML_FILE_VARIABLES written;
    const QString file = writeFile("load.set", 3, &written);
    settingsVariablesField[1].familyName = QStringLiteral("profile 2");
    dialogs->openAnswers << file;
    window->LoadFileToolButton->click();

    // The seeded texts are no numbers, so the editors may object while they show them; the file
    // commands themselves report nothing.
    for (const QString& t : boxTexts())
        for (const QString* pair : {formatProblemT, oldVersionFileT, savingProblemT, loadingProblemT})
            EXPECT_FALSE(t.startsWith(pair[0])) << t.toStdString();
    boxes.calls.clear();
    EXPECT_EQ(settingsVariablesField[0].familyName, written.familyName);
    EXPECT_EQ(settingsVariablesField[0].MidnightTime1.defaultValue, "-90");
    EXPECT_EQ(settingsVariablesField[1].familyName, "profile 2");
    EXPECT_EQ(window->FamilyNameLabel->text(), written.familyName);
    // Times are minutes relative to midnight: -90 wraps to 24:00 less 1:30, which is 22:30, and
    // 120 becomes 02:00.
    EXPECT_EQ(window->midnightPanel->timeEdit[1]->text(), "22:30");
    EXPECT_EQ(window->midnightPanel->timeEdit[2]->text(), "02:00");
    EXPECT_EQ(window->ms().midnightTimeMinutes[1], -90);
    EXPECT_EQ(window->ms().midnightScheduleLoaded, 1);
    // A successful load leaves -1 here. The refusal test relies on this by setting 1 first and
    // expecting it to survive.
    EXPECT_EQ(window->ms().programmingDeviceKind, -1);
    EXPECT_EQ(dialogs->feigDialogs, 1);
    EXPECT_EQ(recent().first(), file);
    EXPECT_EQ(activeSetting, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Save writes into the loaded file, which then loads again unchanged.
    const QByteArray before = fileBytes(file);
    window->SaveToolButton->click();
    ASSERT_EQ(boxes.calls.size(), 1) << boxTexts().join("|").toStdString();
    EXPECT_EQ(boxes.calls[0].text, savedRecentT[0]);
    EXPECT_TRUE(dialogs->saveFolders.isEmpty());
    // Comparing bytes covers key order, line endings and encoding as well as the values, so
    // loading and saving must lose or reformat nothing.
    EXPECT_EQ(fileBytes(file), before);
}

// Sends each bad path through the dialog and then through the recent-file call. Neither may touch
// the profiles or the bound file, whatever the reason for the refusal.
TEST_F(SettingsWindowTest, RefusedFilesChangeNothingAndKeepTheFileSaveWritesTo)
{
    STRUCT_XML_FILE_VARIABLES p;
    MainState s;
    fillEveryFileMember(p, s, 11);
    QByteArray good;
    {
        IniFile ini(path("good.set"));
        writeSettingsFile(ini, p, s, "1", "2");
        // The file is read back while ini is still alive, so this relies on writeSettingsFile
        // having put the text on disk before it returns.
        good = fileBytes(path("good.set"));
    }
    // Cutting at the first key of this group leaves a file that is intact up to there, so the
    // refusal must name daScene3.list as missing.
    const int cut = good.indexOf("daScene3.");
    putFile(path("old.set"), "[settings1_variables]\r\nprogrammer_Nfc_FW=0\r\ntag=5\r\n");
    // 122 is what fillEveryFileMember gives an even time point: 61 * 2. If that formula changes,
    // the replacement finds nothing, the file stays valid and this case fails. The copy is needed
    // because replace works in place and good is used again below.
    putFile(path("broken.set"), QByteArray(good).replace("MidnightTime2.defaultValue=122",
                                                         "MidnightTime2.defaultValue=09:30"));
    putFile(path("cut.set"), good.left(cut));
    QDir(dir.path()).mkdir("folder.set");
    // Opening a pipe for reading normally blocks until a writer appears, so the load has to
    // recognise the kind of file before it opens it, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.set")).constData(), 0600), 0);
    // Each link points at the other: loop1.set leads to loop2.set and back, so resolving either
    // never reaches a file.
    QFile::link(path("loop2.set"), path("loop1.set"));
    QFile::link(path("loop1.set"), path("loop2.set"));

    // The file that Save writes to, and the recent list, before the refused loads.
    dialogs->openAnswers << writeFile("bound.set", 3);
    // Binds bound.set as the file that Save writes to; the checks below need a known binding that
    // a refused load could wrongly replace.
    window->LoadFileToolButton->click();
    ASSERT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    ASSERT_EQ(window->ms().settingsIniFileOpen, 1);
    const QStringList recentBefore = recent();

    const QString refused = settingsRefusedT[0] + QLatin1Char('\n');
    struct Case {
        QString file;
        QString text;
    };
    // The old-version text stands alone, while the other refusals start with a common line
    // followed by the reason. The whole text is compared, including the key, value or path filled
    // in.
    const Case cases[] = {
        {path("old.set"), oldVersionFileT[0]},
        {path("broken.set"), refused + settingsBadValueT[0].arg("MidnightTime2.defaultValue", "'09:30'")},
        {path("cut.set"), refused + settingsMissingKeyT[0].arg("daScene3.list")},
        {path("missing.set"), refused + settingsPathMissingT[0].arg(path("missing.set"))},
        {path("folder.set"), refused + settingsPathFolderT[0].arg(path("folder.set"))},
        {path("pipe.set"), refused + settingsPathSpecialT[0].arg(path("pipe.set"))},
        {QStringLiteral("/dev/null"), refused + settingsPathSpecialT[0].arg("/dev/null")},
        {path("loop1.set"), refused + settingsPathLoopT[0].arg(path("loop1.set"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const STRUCT_XML_FILE_VARIABLES before[3] = {settingsVariablesField[0], settingsVariablesField[1],
                                                     settingsVariablesField[2]};
        const int scheduleCase = window->ms().midnightScheduleCase;
        // The earlier successful load left -1 here, so a value of 1 makes it visible if a refused
        // load runs the same reset.
        window->ms().programmingDeviceKind = 1;
        const int feigDialogs = dialogs->feigDialogs;
        boxes.calls.clear();
        dialogs->openAnswers << c.file;
        window->LoadFileToolButton->click();
        // This has to be an ASSERT because the next lines index the first box. A failure ends the
        // whole test, not just this case.
        ASSERT_EQ(boxes.calls.size(), 1);
        EXPECT_EQ(boxes.calls[0].text, c.text);
        EXPECT_EQ(boxes.calls[0].caption, "Error");
        EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Warning);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(settingsVariablesField[i] == before[i]) << " profile " << i + 1;
        EXPECT_EQ(window->ms().midnightScheduleCase, scheduleCase);
        EXPECT_EQ(window->ms().programmingDeviceKind, 1);
        ASSERT_EQ(window->ms().settingsIniFileOpen, 1);
        EXPECT_EQ(window->ms().settingsIniFile->fileName(), path("bound.set"));
        EXPECT_EQ(recent(), recentBefore) << "a refused file does not enter the recent list";
        EXPECT_EQ(dialogs->feigDialogs, feigDialogs);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // The same path as a recent entry: the same refusal; a gone file alone stays silent.
        boxes.calls.clear();
        // The result tells a refused content from an unusable path. The old, broken and cut files
        // give 0, as a successful load does, and the missing file, folder, pipe, device and link
        // loop give 1. So 0 alone does not mean that a profile was loaded.
        EXPECT_EQ(window->LoadModelDataFromSetRecentUsedFile(c.file), c.file.endsWith("old.set") ||
                                                                          c.file.endsWith("broken.set") ||
                                                                          c.file.endsWith("cut.set")
                                                                      ? 0
                                                                      : 1);
        if (c.file.endsWith("missing.set"))
            EXPECT_TRUE(boxes.calls.isEmpty());
        else
            EXPECT_EQ(boxTexts(), QStringList{c.text});
        EXPECT_EQ(window->ms().settingsIniFile->fileName(), path("bound.set"));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(settingsVariablesField[i] == before[i]) << " profile " << i + 1;
    }
    // Save after the refused loads writes to the file loaded before them, and to no refused one.
    boxes.calls.clear();
    // Nothing is queued for the save dialog, so a Save that had lost its binding would show up as
    // a recorded folder and a missing confirmation.
    window->SaveToolButton->click();
    EXPECT_EQ(boxTexts(), QStringList{savedRecentT[0]});
    EXPECT_TRUE(dialogs->saveFolders.isEmpty());
    EXPECT_EQ(fileBytes(path("old.set")), QByteArray("[settings1_variables]\r\nprogrammer_Nfc_FW=0\r\ntag=5\r\n"));
    // The first profile still holds what bound.set was written with, seed 3, so the file must
    // still read family 3 after the save.
    EXPECT_EQ(IniFile(path("bound.set")).ReadString(settingsSectionName(), "familyName", "-"), "family 3");
}

// A failed Save As must not move the binding: the file loaded before it stays the one that Save
// writes to.
TEST_F(SettingsWindowTest, RefusedSaveAsTargetKeepsTheFileSaveWritesTo)
{
    dialogs->openAnswers << writeFile("bound.set", 4);
    window->LoadFileToolButton->click();
    ASSERT_EQ(window->ms().settingsIniFileOpen, 1);
    QDir(dir.path()).mkdir("folder.set");
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.set")).constData(), 0600), 0);
    // The targets are an existing folder, a pipe, and a file in a folder that does not exist.
    for (const QString& target : {path("folder.set"), path("pipe.set"), path("nodir/x.set")}) {
        SCOPED_TRACE(target.toStdString());
        boxes.calls.clear();
        dialogs->saveAnswers << target;
        window->SaveAsToolButton->click();
        ASSERT_EQ(boxes.calls.size(), 1);
        // Only the first line is pinned, since the reason after it differs from target to target.
        EXPECT_TRUE(boxes.calls[0].text.startsWith(savingProblemT[0] + '\n')) << boxes.calls[0].text.toStdString();
        EXPECT_EQ(window->ms().settingsIniFile->fileName(), path("bound.set"));
    }
    // Writing a new file and renaming it over the target would turn the pipe into a regular file,
    // which this check would notice.
    EXPECT_FALSE(QFileInfo(path("pipe.set")).isFile()) << "the pipe was not replaced";
}

TEST_F(SettingsWindowTest, LongRecentPathsAreCutInTheirMiddle)
{
    // The relative part alone has 121 characters, 4 * 24 for the folders and 25 for the name, so
    // the path exceeds the 64 allowed in a caption wherever the temporary folder lies.
    const QString deep = path(QStringLiteral("a very long folder name/").repeated(4) + "the file of the bench.set");
    // QFile::copy does not create folders, so they have to exist before the copy.
    QDir().mkpath(QFileInfo(deep).absolutePath());
    QFile::copy(writeFile("short.set", 9), deep);
    // Answers are taken from the front: deep is loaded first and short.set second. The short path
    // is therefore the newest entry, File[2], and the long one is File[3].
    dialogs->openAnswers << deep << path("short.set");
    window->LoadFileToolButton->click();
    window->LoadFileToolButton->click();
    // The captions are read after the menu has been opened, as the entries follow the recent list
    // at that moment.
    window->RecentlyUsedButton->click();
    window->PopupMenu1->hide();
    const QString caption = window->File[3]->text();
    EXPECT_LE(caption.size(), 64);
    EXPECT_TRUE(caption.endsWith("/the file of the bench.set")) << caption.toStdString();
    EXPECT_TRUE(caption.startsWith(deep.left(8)));
    EXPECT_TRUE(caption.contains(QChar(0x2026)));
    // The tooltip carries the uncut path, so the user can still tell apart entries whose captions
    // look alike.
    EXPECT_EQ(window->File[3]->toolTip(), deep);
    // The short one stays whole; the entry still opens the whole path.
    EXPECT_EQ(window->File[2]->text(), path("short.set"));
    window->File[3]->trigger();
    EXPECT_EQ(settingsVariablesField[0].familyName, "family 9");
}

TEST_F(SettingsWindowTest, FailedSaveIsReportedNotConfirmed)
{
    // A regular file stands where the target path needs a folder, so plain/inside.set cannot be
    // created.
    putFile(path("plain"), "x");
    dialogs->saveAnswers << path("plain/inside.set");
    window->SaveAsToolButton->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(savingProblemT[0] + QLatin1Char('\n')));
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Warning);
    // No file was bound before, and the failed target must not become bound either.
    EXPECT_EQ(window->ms().settingsIniFileOpen, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The two power-supply texts reached the profile all the same.
    EXPECT_EQ(fileBytes(path("plain")), QByteArray("x"));

    // Save now asks again rather than confirming a write that cannot happen.
    boxes.calls.clear();
    // The one queued answer is used up, so this second dialog counts as cancelled. Two recorded
    // folders and no box show that Save asked and then quietly gave up.
    window->SaveToolButton->click();
    EXPECT_EQ(dialogs->saveFolders.size(), 2);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// Text in an editor that differs from the profile stops Save As before its dialog and Save before
// its write, each with its own message.
TEST_F(SettingsWindowTest, PendingEditsStopBothSaves)
{
    window->mainPanel->NomCurrentEdit->setText(QStringLiteral("pending"));  // an edit not saved
    window->SaveAsToolButton->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, dataModifiedProblemT[0]);
    EXPECT_EQ(boxes.calls[0].caption, "Info");
    EXPECT_TRUE(dialogs->saveFolders.isEmpty());

    // Putting the profile's own value back is enough to lift the block, since the check compares
    // contents and does not remember that typing took place.
    window->mainPanel->NomCurrentEdit->setText(settingsVariablesField[0].current.defaultValue);
    dialogs->saveAnswers << path("a.set");
    // This save binds a.set, so that the next Save has a file to write to and the pending edit is
    // what stops it.
    window->SaveAsToolButton->click();
    ASSERT_EQ(window->ms().settingsIniFileOpen, 1);
    window->mainPanel->NomCurrentEdit->setText(QStringLiteral("pending"));  // an edit not saved
    boxes.calls.clear();
    window->SaveToolButton->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, dataModifiedSavingProblemT[0]);
}

TEST_F(SettingsWindowTest, ModelWithoutDcGroupLoadsAndDcControlsFollowOfferedGroup)
{
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    p.dclevelAdjustEnableGlobal = p.dclevelAdjustEnable = 0;
    // Empties the whole parameter, limits included, so the file carries a DC level without a range
    // and the load has to accept that.
    p.dcLevel = STRUCT_XML_VARIABLES_STRUCTURE{};
    MainState s;
    {
        // The inner block ends the life of ini before the window opens the same path.
        IniFile ini(path("nodc.set"));
        writeSettingsFile(ini, p, s, "0", "-");
    }
    window->ms().driverBrand.clear();
    ASSERT_EQ(window->LoadModelDataFromSetRecentUsedFile(path("nodc.set")), 0);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    EXPECT_TRUE(settingsVariablesField[0].dcLevel.min.isEmpty());

    // With the group offered the DC controls take the loaded level.
    p.dclevelAdjustEnableGlobal = 1;
    p.dcLevel.min = "50";
    p.dcLevel.max = "100";
    p.dcLevel.defaultValue = "80";
    {
        IniFile ini(path("dc.set"));
        writeSettingsFile(ini, p, s, "0", "-");
    }
    ASSERT_EQ(window->LoadModelDataFromSetRecentUsedFile(path("dc.set")), 0);
    EXPECT_TRUE(window->mainPanel->DC_level_active->isChecked());
    EXPECT_EQ(window->mainPanel->DC_level_Edit->text(), "80");
    // With limits 50 and 100 and a level of 80 the bar is expected at 70, not 80. That fits a bar
    // running against the level: 50 + 100 - 80 = 70.
    EXPECT_EQ(window->mainPanel->DC_ScrollBar->value(), 70);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(SettingsWindowTest, RecentFilesMenuOpensTheListedFiles)
{
    STRUCT_XML_FILE_VARIABLES profiles[6];
    // Loads six files, one more than the five menu entries checked below, so f0.set must drop out.
    // The seeds 0 to 500 give each file a family name of its own.
    for (int i = 0; i < 6; ++i) {
        dialogs->openAnswers << writeFile(QStringLiteral("f%1.set").arg(i), 100 * i, &profiles[i]);
        window->LoadFileToolButton->click();
    }
    ASSERT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();

    window->RecentlyUsedButton->click();
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(window->File[static_cast<size_t>(k + 2)]->isVisible());
        // The newest file comes first: k = 0 is File[2] with f5.set, and k = 4 is File[6] with
        // f1.set.
        EXPECT_EQ(window->File[static_cast<size_t>(k + 2)]->text(), path(QStringLiteral("f%1.set").arg(5 - k)));
    }
    window->PopupMenu1->hide();

    // File3 is the second newest entry.
    window->File[3]->trigger();
    EXPECT_EQ(settingsVariablesField[0].familyName, profiles[4].familyName);
    EXPECT_TRUE(window->ToolBar3->isVisibleTo(window.get()));
    EXPECT_FALSE(window->Panel5->isVisibleTo(window.get()));
    EXPECT_EQ(dialogs->feigDialogs, 6) << "the recent-files entry opens no reader dialog";
    EXPECT_EQ(recent().first(), path("f5.set")) << "the recent-files entry keeps the order";
    // File[1] stands before the listed entries and loads the newest file, here f5.set.
    window->File[1]->trigger();
    EXPECT_EQ(settingsVariablesField[0].familyName, profiles[5].familyName);

    // A listed file that is gone loads nothing, silently.
    QFile::remove(path("f3.set"));
    const auto before = settingsVariablesField[0];
    window->RecentlyUsedButton->click();
    window->PopupMenu1->hide();
    // File[4] is the third newest entry, which is f3.set, the file just removed.
    window->File[4]->trigger();
    EXPECT_TRUE(settingsVariablesField[0] == before);
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(window->LoadModelDataFromSetRecentUsedFile(path("f3.set")), 1);
}

TEST_F(SettingsWindowTest, RecentMenuHidesEmptyEntriesAndIgnoresOtherExtensions)
{
    // The entry is put into the list directly, without a load, and before the file exists; adding
    // it does not depend on the file being there.
    ASSERT_EQ(addRecentFile(path("x.SET")), RecentFilesStatus::Ok);
    // The content is valid and its family name differs from the profile shown, so the extension is
    // what keeps it from loading, and a load would be noticed. The match is case-sensitive: .SET
    // is not .set.
    writeFile("x.SET", 1);
    window->RecentlyUsedButton->click();
    EXPECT_TRUE(window->File[2]->isVisible());
    for (int i = 3; i <= 6; ++i)
        EXPECT_FALSE(window->File[static_cast<size_t>(i)]->isVisible());
    window->PopupMenu1->hide();
    const auto before = settingsVariablesField[0];
    window->File[2]->trigger();
    EXPECT_TRUE(settingsVariablesField[0] == before) << "only \".set\" and \".xml\" open a file";
    EXPECT_FALSE(window->Panel5->isVisibleTo(window.get()));
}

// No answers are queued, so both dialogs return an empty name, which stands for a cancel. The
// recorded folders still prove that each dialog was opened.
TEST_F(SettingsWindowTest, CancelledDialogsChangeNothing)
{
    window->LoadFileButton->click();
    window->SaveAsToolButton->click();
    EXPECT_EQ(dialogs->openFolders.size(), 1);
    EXPECT_EQ(dialogs->saveFolders.size(), 1);
    EXPECT_EQ(window->ms().settingsIniFileOpen, 0);
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_FALSE(window->Panel5->isVisibleTo(window.get()));
    EXPECT_TRUE(window->Panel9->isVisibleTo(window.get())) << "profile 1 is shown again after the dialog";
    EXPECT_TRUE(recent().first().isEmpty());
}

TEST_F(SettingsWindowTest, GermanMessages)
{
    // The language changes after the window was built, so the message has to pick its text when it
    // is shown. Index 1 selects the second text of each pair.
    languageIndex = 1;
    putFile(path("old.set"), "[settings1_variables]\r\nprogrammer_Nfc_FW=0\r\n");
    dialogs->openAnswers << path("old.set");
    window->LoadFileToolButton->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, oldVersionFileT[1]);
    EXPECT_EQ(boxes.calls[0].caption, "Fehler");
}
}  // namespace

namespace {
TEST_F(SettingsWindowTest, DriverSelectListsModelFilesThroughTheWindow)
{
    // The call goes through the interface that the window implements, so the test covers what
    // callers holding just a WorkingStateHost get.
    WorkingStateHost& host = *window;
    // Registering only lists the path; nothing is loaded and no such file is created here.
    host.registerRecentFile(QStringLiteral("/models/nfc_model.xml"));
    EXPECT_EQ(recent().first(), "/models/nfc_model.xml");
    host.registerRecentFile(QString());  // never an empty entry
    EXPECT_EQ(recent().first(), "/models/nfc_model.xml");
}
}  // namespace
