/*
 * Drives the real application windows through creation, showing, language switching and teardown,
 * and checks what a user would see. Most tests call createApplicationWindows on a working state,
 * look at the global form pointers, and rely on the fixture to take the windows down again. The
 * language travels through the registry, so it has to be written before the windows are created.
 * Whole and quick starts are compared by turning every control into a line of text. Message boxes
 * are recorded rather than answered, and their list grows through a test until it is cleared.
 */
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"
#include "app/constants.h"
#include "app/profile.h"
#include "app/gui/smalldialogs.h"
#include "app/gui/startup.h"
#include "driverselect/gui/TForm10.h"
#include "feig/gui/TForm8.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "platform/languagemodule.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "stick/gui/TForm9.h"
#include "stick/gui/TFormTagInfo.h"

#include "tests/support/programstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTextBrowser>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The number is stored as text so that tests can also put in values that are no number, such as
// "abc". A failed ASSERT leaves this helper alone; the calling test is marked failed but runs on.
void writeLanguage(const QString& value)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), true));
    reg.WriteString(QStringLiteral("Language"), value);
}

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. The value is read as an integer although writeLanguage stores text.
int storedLanguage()
{
    TRegistry reg;
    EXPECT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), false));
    return reg.ReadInteger(QStringLiteral("Language"));
}

// What a user or the program could see of every window: each control's class, name, place, state and text.
QStringList windowsSeen()
{
    QStringList r;
    for (QWidget* w : applicationWindows()) {
        // The title is put in last, so a percent sign in it cannot be taken for a later place
        // marker.
        r << QStringLiteral("window %1 %2 visible=%3 title=%4")
                 .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                 .arg(w->isVisible())
                 .arg(w->windowTitle());
        // The search goes down through all levels in the order the children were added. Two lists
        // can be compared line by line only if both starts add their controls in the same order.
        const QList<QWidget*> controls = w->findChildren<QWidget*>();
        for (QWidget* c : controls) {
            QString text;
            // The first cast that fits decides the text; a control of some other class leaves it
            // empty but still gets its line with place and state.
            if (auto* l = qobject_cast<QLabel*>(c))
                text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(c))
                text = b->text() + QStringLiteral(" checked=") + QString::number(b->isChecked()) +
                       QStringLiteral(" icon=") + QString::number(!b->icon().isNull());
            else if (auto* e = qobject_cast<QLineEdit*>(c))
                text = e->text();
            else if (auto* g = qobject_cast<QGroupBox*>(c))
                text = g->title();
            else if (auto* m = qobject_cast<QPlainTextEdit*>(c))
                text = m->toPlainText();
            else if (auto* cb = qobject_cast<QComboBox*>(c))
                text = cb->currentText();
            // The position is relative to the control's parent, so it does not depend on where the
            // window stands on the screen.
            const QRect g = c->geometry();
            // Visibility is asked relative to the window. With isVisible() every control of a
            // hidden window would read as hidden, and a difference between two starts would go
            // unnoticed.
            r << QStringLiteral("  %1 %2 shown=%3 enabled=%4 %5,%6 %7x%8 %9")
                     .arg(QString::fromLatin1(c->metaObject()->className()), c->objectName())
                     .arg(c->isVisibleTo(w))
                     .arg(c->isEnabled())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(text);
        }
    }
    return r;
}

// Shown and left to settle: painted, the start complete, the texts of hidden windows in place.
void showAndSettle()
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QElapsedTimer t;
    t.start();
    // Waits for both the end of the start and the first paint, as either may come last. After 5000
    // ms the loop gives up, and the check below reports a start that is still pending.
    while ((applicationStartPending() || !Form1->hasBeenPainted()) && t.elapsed() < 5000)
        QTest::qWait(10);
    // Neither condition above covers the texts of the hidden windows, so events run a little
    // longer.
    QTest::qWait(50);
    ASSERT_FALSE(applicationStartPending());
}

// The message box recorder is a member, so it exists before SetUp and until after TearDown, and
// boxes raised while windows are created or destroyed are recorded too.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        languageIndex = 0;
        // Creation takes the language from the registry, so a value left by an earlier test would
        // otherwise decide the texts of this one.
        writeLanguage(QStringLiteral("0"));
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT as well. Several tests have already destroyed the windows
        // themselves, so a second call must do no harm. The index is reset afterwards, so the
        // windows do not see it change while they go down.
        destroyApplicationWindows();
        languageIndex = 0;
    }
    RecordingMessageBoxes boxes;
};

// The order of the class names is part of what is checked: a window created earlier or later than
// expected fails the test even if all fifteen exist.
TEST_F(MainWindowTest, CreatesTheFifteenWindowsInOrderAndOnlyTheSplashIsVisible)
{
    createApplicationWindows(testsupport::programState());
    const QStringList expected = {"TForm1",  "TForm3",       "TForm4",           "TForm5",  "TForm6",
                                  "TForm7",  "TForm9",       "TFormTagInfo",     "TForm10", "TProgrammedDrivers",
                                  "TForm2",  "TForm8",       "TForm11",          "TFeigTagDisplay", "TSplashScreen"};
    EXPECT_EQ(applicationWindowClasses(), expected);
    const auto windows = applicationWindows();
    // Must hold before the loop, which uses the same index for the windows and the expected names.
    ASSERT_EQ(windows.size(), 15);
    // Stops one short: indexes 0 to 13 must be hidden, and index 14 is the splash, checked on its
    // own below.
    for (int i = 0; i < windows.size() - 1; ++i)
        EXPECT_FALSE(windows[i]->isVisible()) << expected[i].toStdString();
    EXPECT_TRUE(SplashScreen->isVisible());
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("   QD ZED idadaduvuvadu zudodiva V4.3.3"));
    EXPECT_EQ(Form1->ms().programmingDeviceKind, -1);
    EXPECT_EQ(Form1->ms().developMode, 0);
    // After the creation all three profiles hold the defaults.
    for (const auto& p : settingsVariablesField)
        EXPECT_EQ(p.current.defaultValue, QStringLiteral("350"));
    EXPECT_TRUE(settingsVariablesField[0] == settingsVariablesField[2]);
}

// Every window of a start works on the state the start was given and reaches the main window as
// that state's host; a state the start was not given stays as it was.
TEST_F(MainWindowTest, EveryWindowWorksOnTheStateTheStartWasGiven)
{
    // The shared state must hold untouched profiles here, or the later check that the defaults did
    // not reach it would prove nothing.
    testsupport::resetProgramState();
    for (StartMode mode : {StartMode::Whole, StartMode::Quick}) {
        // Each mode gets a fresh state. It is local to the loop body, so the windows have to be
        // destroyed before the body ends.
        WorkingState given;
        createApplicationWindows(given, mode);
        // Makes the remaining windows without waiting for a paint. After a whole start there is
        // nothing left to make, and the count must still be fifteen.
        completeApplicationStart();
        ASSERT_EQ(applicationWindows().size(), 15);
        EXPECT_EQ(&Form1->state(), &given);
        // The host is a base class of the form, so the form pointer is converted to that base
        // before the two are compared.
        EXPECT_EQ(given.host(), static_cast<WorkingStateHost*>(Form1));
        EXPECT_EQ(&Form1->ms(), &given.shared());
        EXPECT_EQ(Form10->host(), static_cast<WorkingStateHost*>(Form1));
        EXPECT_EQ(&Form9->mainState(), &given.shared());
        EXPECT_EQ(&Form9->profiles(), &given.profiles());
        // Written through the form and read from the state: this shows that the form's member
        // stands for the state's own value and is no copy.
        Form8->selectedFeigReaderId = QStringLiteral("0x0001A2B3");
        EXPECT_EQ(given.feigReaderId(), QStringLiteral("0x0001A2B3"));
        // The defaults went into the given state's profiles only.
        EXPECT_FALSE(given.profiles()[0] == STRUCT_XML_FILE_VARIABLES{});
        EXPECT_TRUE(settingsVariablesField[0] == STRUCT_XML_FILE_VARIABLES{});
        EXPECT_TRUE(testsupport::programState().feigReaderId().isEmpty());
        EXPECT_EQ(testsupport::programState().host(), nullptr);
        destroyApplicationWindows();  // before the state they were given
        // The state outlives its windows, so their destruction must clear the host pointer or it
        // would point at a deleted form.
        EXPECT_EQ(given.host(), nullptr);
    }
}

// The program starts quickly: the main window's frame, the language dialog and the splash first (the
// splash shown at the main window's first paint), the rest after that paint. Once settled, every window and control is as after a whole start, in English
// and in German, and so are the profiles.
TEST_F(MainWindowTest, QuickStartEndsWhereAWholeStartDoes)
{
    // Each language runs a whole start and then a quick one, from the same registry value and the
    // same reset state, so that the way of starting is the one difference.
    for (const char* language : {"0", "1"}) {
        SCOPED_TRACE(language);
        writeLanguage(QString::fromLatin1(language));
        createApplicationWindows(testsupport::programState(), StartMode::Whole);
        showAndSettle();
        // Taken as plain text before the windows go, since the widgets themselves cannot be
        // compared after their destruction.
        const QStringList whole = windowsSeen();
        // Copies, because the reset below clears the shared profiles before the quick start fills
        // them again.
        const std::array<STRUCT_XML_FILE_VARIABLES, 3> wholeProfiles{settingsVariablesField[0], settingsVariablesField[1],
                                                                   settingsVariablesField[2]};
        destroyApplicationWindows();
        testsupport::resetProgramState();

        createApplicationWindows(testsupport::programState(), StartMode::Quick);
        EXPECT_EQ(applicationWindowClasses(), (QStringList{"TForm1", "TForm3", "TSplashScreen"}));
        // A null Panel9 marks the part of the main window that is not made yet; the next test
        // looks for the opposite once the start is complete.
        EXPECT_EQ(Form1->Panel9, nullptr);
        EXPECT_FALSE(Form1->isVisible());
        // Made, and shown once the main window's first paint has gone out: not before it.
        EXPECT_FALSE(SplashScreen->isVisible());
        EXPECT_TRUE(applicationStartPending());
        showAndSettle();
        EXPECT_TRUE(SplashScreen->isVisible());
        EXPECT_FALSE(SplashScreen->Image1->pixmap().isNull());
        EXPECT_EQ(applicationWindows().size(), 15);
        const QStringList quick = windowsSeen();
        EXPECT_EQ(quick.size(), whole.size());
        // Runs to the shorter length, so lists of different size are reported above without
        // reading past the end of either.
        for (qsizetype i = 0; i < std::min(quick.size(), whole.size()); ++i)
            if (quick[i] != whole[i]) {
                ADD_FAILURE() << "line " << i << "\n whole: " << whole[i].toStdString()
                              << "\n quick: " << quick[i].toStdString();
                // One extra or missing control shifts every line after it, so the first difference
                // is the useful one.
                break;
            }
        // An empty difference means equal profiles; the number of the profile is added to the
        // message on failure.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(testsupport::profileDiff(wholeProfiles[size_t(p)], settingsVariablesField[p]), QString()) << p;
        destroyApplicationWindows();
        testsupport::resetProgramState();
    }
}

// Whatever the user does before the rest is made makes it first: the handler finds every window.
TEST_F(MainWindowTest, InputBeforeTheQuickStartIsCompleteCompletesItFirst)
{
    // The actions read the global form pointers when they are called, not when the table is built,
    // so the table can stand before any window exists.
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"click on a welcome button", [] { QTest::mouseClick(Form1->LicenceButton, Qt::LeftButton); }},
        {"key in the main window", [] { QTest::keyClick(Form1, Qt::Key_Tab); }},
        {"the splash closed", [] { SplashScreen->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        createApplicationWindows(testsupport::programState(), StartMode::Quick);
        // Showing returns before the event loop has delivered a paint, so the first paint cannot
        // have completed the start before the action does.
        Form1->show();  // not yet painted
        ASSERT_TRUE(applicationStartPending());
        c.act();
        EXPECT_FALSE(applicationStartPending());
        EXPECT_EQ(applicationWindows().size(), 15);
        ASSERT_NE(Form1->Panel9, nullptr);
        EXPECT_EQ(Form1->mainPanel->clo_LifeTimeEdit->text(), QStringLiteral("127500"));
        // Form6 is not among the three windows a quick start makes first. Seeing it open proves
        // that the rest was made before the click reached its handler, and that the click was not
        // lost.
        if (std::string_view(c.what).starts_with("click"))
            EXPECT_TRUE(Form6 && Form6->isVisible());  // the licence window
        destroyApplicationWindows();
        testsupport::resetProgramState();
    }
}

// Ended before the rest was made: nothing is left and a new start is whole.
TEST_F(MainWindowTest, QuickStartEndedEarlyLeavesNothing)
{
    // The main window is never shown here, so no first paint comes to complete the start.
    createApplicationWindows(testsupport::programState(), StartMode::Quick);
    destroyApplicationWindows();
    EXPECT_FALSE(applicationStartPending());
    EXPECT_TRUE(applicationWindows().isEmpty());
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(SplashScreen, nullptr);
    testsupport::resetProgramState();
    // Called without a mode, creation makes all fifteen windows at once, so the count needs no
    // waiting.
    createApplicationWindows(testsupport::programState());
    EXPECT_EQ(applicationWindows().size(), 15);
}

TEST_F(MainWindowTest, WelcomeStateAfterShow)
{
    createApplicationWindows(testsupport::programState());
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    EXPECT_TRUE(Form1->Panel5->isVisible());
    EXPECT_FALSE(Form1->ToolBar3->isVisible());
    EXPECT_FALSE(Form1->Panel9->isVisible());
    EXPECT_EQ(Form1->size(), QSize(1424, 861));
    EXPECT_EQ(Form1->Panel5->geometry(), QRect(213, 217, 1000, 460));
    EXPECT_EQ(Form1->ms().formatSettings.decimalSeparator, QLatin1Char('.'));
    // This is the width without develop mode; DevelopModeEnable widens the window to 760, as a
    // later test checks.
    EXPECT_EQ(FormTagInfo->width(), 526);
    // The tag window itself is hidden, so isVisible() would be false in either case. Asking
    // relative to the window shows the button's own state.
    EXPECT_FALSE(FeigTagDisplay->btnFeigDevelop->isVisibleTo(FeigTagDisplay));
    EXPECT_FALSE(Form1->ProgrammedDataMemo->isVisibleTo(Form1->SummaryPanel));
}

// The switch must match exactly and stand as the first argument: "Develop", "developer" and a
// "develop" in second place all leave the mode at 0 and raise no box.
TEST_F(MainWindowTest, CommandLineSwitches)
{
    struct C {
        QStringList args;
        int develop;
        bool cloBox;
        QString box;
    } cases[] = {
        {{"prog"}, 0, false, QString()},
        {{"prog", "develop"}, 1, false, QStringLiteral("Develop mode enabled")},
        {{"prog", "showbox"}, 0, true, QStringLiteral("CLO Test Develop mode enabled")},
        {{"prog", "Develop"}, 0, false, QString()},
        {{"prog", "developer"}, 0, false, QString()},
        {{"prog", "x", "develop"}, 0, false, QString()},
    };
    createApplicationWindows(testsupport::programState());
    for (const auto& c : cases) {
        boxes.calls.clear();
        // One set of windows serves all cases, so the mode, the check box and the recorded boxes
        // are put back before each; otherwise the effect of "develop" would carry into the next
        // case.
        Form1->ms().developMode = 0;
        Form1->mainPanel->clo_TestModeCheckBox->setVisible(false);
        Form1->takeCommandLine(c.args);
        EXPECT_EQ(Form1->ms().developMode, c.develop) << c.args.join(' ').toStdString();
        EXPECT_EQ(
            Form1->mainPanel->clo_TestModeCheckBox->isVisibleTo(Form1->mainPanel->clo_TestModeCheckBox->parentWidget()),
            c.cloBox);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.calls.isEmpty());
        } else {
            ASSERT_EQ(boxes.calls.size(), 1);
            EXPECT_EQ(boxes.calls[0].text, c.box);
            EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("Info"));
        }
    }
}

TEST_F(MainWindowTest, DevelopModeShowsTheDeveloperControls)
{
    createApplicationWindows(testsupport::programState());
    Form1->ms().developMode = 1;
    // The flag alone does not change the controls; this call applies it to the main window and to
    // the other forms checked below.
    Form1->DevelopModeEnable();
    EXPECT_TRUE(Form1->ProgrammedDataMemo->isVisibleTo(Form1->SummaryPanel));
    EXPECT_TRUE(Form9->Develoop_Button->isEnabled());
    EXPECT_TRUE(FormTagInfo->ReadDriverHexDataPanel->isVisibleTo(FormTagInfo));
    EXPECT_EQ(FormTagInfo->width(), 760);
    EXPECT_TRUE(FeigTagDisplay->btnFeigDevelop->isVisibleTo(FeigTagDisplay));
}

// Only 0 and 1 are languages. A number above (5) or below (-1) and a text that is no number (abc)
// all end as index 0.
TEST_F(MainWindowTest, LanguageFromTheRegistryIsClampedAndWrittenBack)
{
    struct C {
        const char* stored;
        int index;
    } cases[] = {{"1", 1}, {"0", 0}, {"5", 0}, {"-1", 0}, {"abc", 0}};
    for (const auto& c : cases) {
        writeLanguage(QString::fromLatin1(c.stored));
        createApplicationWindows(testsupport::programState());
        EXPECT_EQ(languageIndex, c.index) << c.stored;
        if (c.index == 1)
            EXPECT_TRUE(Form1->windowTitle().startsWith(mainFormNameT[1]));
        // The registry is read after the windows are gone, when the corrected value must have
        // replaced the stored one: "5" is then 0.
        destroyApplicationWindows();
        EXPECT_EQ(storedLanguage(), c.index) << c.stored;
    }
}

TEST_F(MainWindowTest, GermanAtStartAlsoForTheCommandLineBoxes)
{
    writeLanguage(QStringLiteral("1"));
    qApp->setProperty("dummy", 0);
    createApplicationWindows(testsupport::programState());
    // Drops whatever was recorded during creation, so that the count of one below belongs to the
    // command line.
    boxes.calls.clear();
    Form1->takeCommandLine({"prog", "develop"});
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Entwicklungs Mode aktiviert"));
}

// The stored language reaches the windows hidden at start after the main window's first paint, and a
// window shown before that has its texts before it is seen.
TEST_F(MainWindowTest, GermanAtStartReachesTheHiddenWindows)
{
    writeLanguage(QStringLiteral("1"));
    createApplicationWindows(testsupport::programState());
    Form1->show();
    EXPECT_EQ(Form1->lblWelcome->text(), QStringLiteral("willkommen"));
    // No events have been processed since the main window was shown, so Form4 cannot have its
    // German texts from the step after the first paint; showing it has to bring them.
    Form4->show();
    EXPECT_EQ(Form4->windowTitle(), QStringLiteral("  Drelvan-Oskmere"));
    EXPECT_EQ(Form4->OpenWebPageButton->text(), QStringLiteral("Webseite \u00f6ffnen"));
    Form4->hide();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QElapsedTimer t;
    t.start();
    // The caption of Form7 serves as the sign that the hidden windows have been reached. The loop
    // below then checks every window but the main window and the splash.
    while (Form7->windowTitle() != QStringLiteral("  Hilfe") && t.elapsed() < 5000)
        QTest::qWait(10);
    for (QWidget* w : applicationWindows()) {
        if (w == Form1 || w == SplashScreen)
            continue;
        EXPECT_EQ(w->windowTitle(), currentLanguageModule().text(w->objectName(), QStringLiteral("Caption")))
            << w->objectName().toStdString();
    }
    EXPECT_EQ(Form5->NFCOpenWebPageButton->text(), QStringLiteral("Webseite \u00f6ffnen"));
}

TEST_F(MainWindowTest, LanguageDialogSwitchesEveryWindow)
{
    createApplicationWindows(testsupport::programState());
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // Without the module files every later text check would fail for the same reason, so the test
    // ends here with a message that names it.
    ASSERT_TRUE(currentLanguageModule().loaded()) << "language modules beside the executable";
    // Keeps the captions from the start by object name, to compare them after the switch back to
    // English.
    QMap<QString, QString> english;
    for (QWidget* w : applicationWindows())
        english[w->objectName()] = w->windowTitle();

    Form3->show();
    // The row number is the language index: row 1 must give languageIndex 1.
    Form3->ListBox1->setCurrentRow(1);
    QTest::mouseClick(Form3->LanguageOkButton, Qt::LeftButton);
    EXPECT_EQ(languageIndex, 1);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Form1->lblWelcome->text(), QStringLiteral("willkommen"));
    EXPECT_EQ(Form1->languageImageIndex, 1);
    // Every window but the main window and the splash takes a caption of its own from the module.
    for (QWidget* w : applicationWindows()) {
        if (w == Form1 || w == SplashScreen)
            continue;
        const QString de = currentLanguageModule().text(w->objectName(), QStringLiteral("Caption"));
        // A missing text is null, and QString treats null and empty as equal. Without this check a
        // window with an empty caption would pass the comparison below.
        EXPECT_FALSE(de.isNull()) << w->objectName().toStdString();
        EXPECT_EQ(w->windowTitle(), de) << w->objectName().toStdString();
    }
    EXPECT_EQ(tr2(errorT), QStringLiteral("Fehler"));

    // Nothing selected: English.
    Form3->show();
    Form3->ListBox1->setCurrentRow(-1);
    Form3->LanguageOkButtonClick();
    EXPECT_EQ(languageIndex, 0);
    EXPECT_EQ(Form1->lblWelcome->text(), QStringLiteral("welcome"));
    for (QWidget* w : applicationWindows())
        if (w != Form1 && w != SplashScreen)
            EXPECT_EQ(w->windowTitle(), english[w->objectName()]) << w->objectName().toStdString();
    destroyApplicationWindows();
    EXPECT_EQ(storedLanguage(), 0);
}

// The language dialog opens on the language in use, and German reaches Qt's own buttons and the
// licence; back in English both are English again.
TEST_F(MainWindowTest, GermanReachesQtsOwnButtonsTheLicenceAndTheLanguageDialog)
{
    createApplicationWindows(testsupport::programState());
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // German comes first, so the English pass starts from German and proves the way back, not
    // merely the state at the start.
    const struct {
        int row;
        const char* yes;
        const char* cancel;
        const char* licence;
        const char* welcome;
    } cases[] = {{1, "&Ja", "Abbrechen", "Softwarelizenzvertrag", "willkommen"},
                 {0, "&Yes", "Cancel", "Software licence agreement", "welcome"}};
    for (const auto& c : cases) {
        Form3->show();
        // In the first pass this is row 0, in the second row 1, which the German pass left in use.
        EXPECT_EQ(Form3->ListBox1->currentRow(), languageIndex);
        Form3->ListBox1->setCurrentRow(c.row);
        QTest::mouseClick(Form3->LanguageOkButton, Qt::LeftButton);
        ASSERT_EQ(languageIndex, c.row);
        // OK without a choice keeps the language in use.
        Form3->show();
        EXPECT_EQ(Form3->ListBox1->currentRow(), c.row);
        QTest::mouseClick(Form3->LanguageOkButton, Qt::LeftButton);
        EXPECT_EQ(languageIndex, c.row);
        EXPECT_EQ(Form1->lblWelcome->text(), QString::fromLatin1(c.welcome));

        // Built anew in each pass, after the switch, so its buttons take their texts from the
        // language now in use. The ampersand in "&Ja" marks the shortcut letter. The box is never
        // shown.
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromLatin1(c.yes));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromLatin1(c.cancel));
        Form6->show();
        EXPECT_TRUE(Form6->LicenceRichEdit->toPlainText().startsWith(QString::fromLatin1(c.licence)))
            << Form6->LicenceRichEdit->toPlainText().left(40).toStdString();
        Form6->close();
    }
}

// Without a browser a web link says so and gives the address, in the language in use.
TEST_F(MainWindowTest, AWebLinkThatCannotOpenSaysSo)
{
    const QByteArray path = qgetenv("PATH");
    // With no directory to search and no browser named in the environment, the desktop service
    // finds no program to open the page, and the message has to appear instead.
    qputenv("PATH", "/nonexistent");
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    createApplicationWindows(testsupport::programState());
    for (int lang : {0, 1}) {
        // Set directly, without the dialog: the message is expected to follow the index alone.
        languageIndex = lang;
        boxes.calls.clear();
        Form4->OpenWebPageButtonClick();
        ASSERT_EQ(boxes.calls.size(), 1);
        EXPECT_TRUE(boxes.calls[0].text.endsWith(QStringLiteral("\nhttps://www.example.com/")))
            << boxes.calls[0].text.toStdString();
        EXPECT_TRUE(boxes.calls[0].text.startsWith(lang ? QString::fromUtf8("Die Webseite konnte nicht")
                                                        : QStringLiteral("The web page could not be opened")));
    }
    // The environment belongs to the whole process, so later tests need the saved search path
    // back.
    qputenv("PATH", path);
}

TEST_F(MainWindowTest, MissingModuleKeepsTheLanguageAndCancelChangesNothing)
{
    createApplicationWindows(testsupport::programState());
    // Set after creation, so the start still has its texts and just the switch to German finds no
    // module.
    qputenv("NFC_LANGUAGEDIR", "/nonexistent");
    Form3->show();
    Form3->ListBox1->setCurrentRow(1);
    Form3->LanguageOkButtonClick();
    EXPECT_EQ(languageIndex, 0);
    // The dialog stays open after the failed switch, so the user can choose again or cancel.
    EXPECT_TRUE(Form3->isVisible());
    qunsetenv("NFC_LANGUAGEDIR");
    Form3->LanguageCancelButtonClick();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(languageIndex, 0);
    // Cancel leaves the chosen row as it is. The list returns to the language in use when the
    // dialog is next shown.
    EXPECT_EQ(Form3->ListBox1->currentRow(), 1);
}

TEST_F(MainWindowTest, DefaultsReachTheControls)
{
    createApplicationWindows(testsupport::programState());
    // Five even steps over the lifetime of 127500: a quarter is 31875, so the labels read 0, 1, 2,
    // 3 and 4 quarters.
    const char* hours[] = {"0", "31875", "63750", "95625", "127500"};
    // The labels count from 1 and the array from 0: label 5 takes hours[4], "127500".
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Form1->mainPanel->clo_L_hour_Label[i]->text(), QString::fromLatin1(hours[i - 1]));
    EXPECT_TRUE(Form1->mainPanel->CLO_EnableCheckBox->isChecked());
    EXPECT_EQ(Form1->mainPanel->clo_LifeTimeEdit->text(), QStringLiteral("127500"));
    EXPECT_TRUE(Form1->mainPanel->DC_level_active->isChecked());
    // The bar limits "maximum minus 100" to its own range.
    EXPECT_EQ(Form1->mainPanel->DC_ScrollBar->value(), Form1->mainPanel->DC_ScrollBar->minimum());
    EXPECT_TRUE(Form1->CurrentEdit->isEnabled());
    EXPECT_TRUE(Form1->CLOEdit->isEnabled());
    EXPECT_FALSE(Form1->NTCEdit->isEnabled());
    EXPECT_FALSE(Form1->DALIEdit->isEnabled());
    EXPECT_EQ(Form1->ms().midnightAstro, QStringLiteral("0"));
    EXPECT_TRUE(Form1->ms().midnightTimeZone.isEmpty());
}

TEST_F(MainWindowTest, DeleteProfileAndItsFailure)
{
    createApplicationWindows(testsupport::programState());
    // A value set by hand, to show that deleting keeps the tag while the family name is emptied
    // and the address is back at "262".
    settingsVariablesField[0].tag = 3;
    Form1->DeleteProfile(0, QString());
    EXPECT_TRUE(settingsVariablesField[0].familyName.isEmpty());
    EXPECT_EQ(settingsVariablesField[0].tag, 3);
    EXPECT_EQ(settingsVariablesField[0].current.address, QStringLiteral("262"));
    EXPECT_EQ(settingsVariablesField[1].familyName, QStringLiteral("DefaultFamily"));
    EXPECT_TRUE(boxes.calls.isEmpty());
    // Index 7 lies outside the three profiles, so the call must answer with a warning box and not
    // touch a profile.
    Form1->DeleteProfile(7, QString());
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, selectionProblemT[0]);
    EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Warning);
}

TEST_F(MainWindowTest, CloseFreesTheProgrammedListAndTheSplashClosesByItsTimer)
{
    createApplicationWindows(testsupport::programState());
    // The list has to exist first, or the null pointer after closing would not show that FormClose
    // released it.
    ASSERT_NE(programmedOK, nullptr);
    Form1->show();
    EXPECT_TRUE(SplashScreen->isVisible());
    EXPECT_TRUE(SplashScreen->lblSplashCopyright->text().endsWith(QDate::currentDate().toString("yyyy")));
    // The timer closes it about two seconds after creation; allow for a busy machine.
    QElapsedTimer t;
    t.start();
    while (SplashScreen->isVisible() && t.elapsed() < 8000)
        QTest::qWait(50);
    EXPECT_FALSE(SplashScreen->isVisible());
    // The handler is called directly, so the test does not depend on how a real close would be
    // delivered.
    Form1->FormClose();
    EXPECT_EQ(programmedOK, nullptr);
}

TEST_F(MainWindowTest, LicenceIsLoadedAnewAtEveryShowing)
{
    createApplicationWindows(testsupport::programState());
    Form6->show();
    const QString first = Form6->LicenceRichEdit->toPlainText();
    EXPECT_TRUE(first.contains(QStringLiteral("licence")));
    Form6->hide();
    Form6->show();
    // Equal text after the second showing means that the licence replaces the old content;
    // appended, it would stand there twice.
    EXPECT_EQ(Form6->LicenceRichEdit->toPlainText(), first);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(MainWindowTest, ConnectivityProbeDoesNotHoldTheStart)
{
    // Switched off in the tests: decided at once, no network used.
    createApplicationWindows(testsupport::programState());
    // Asked straight after creation, before any events are processed, so the result must already
    // be there and not arrive later.
    EXPECT_TRUE(Form1->probeFinished());
    EXPECT_FALSE(Form1->ms().internetAvailable);
}

}  // namespace
