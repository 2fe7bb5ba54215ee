// The main window's send, read and print commands with the "Feig Tag Handling Window", offscreen,
// against a simulated reader with driver tags.
#include "tests/support/programstate.h"
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"
#include "app/constants.h"
#include "app/profile.h"
#include "app/gui/startup.h"
#include "driverselect/gui/TForm10.h"
#include "driverselect/modelloader.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "feig/gui/TForm8.h"
#include "feigtesthelpers.h"
#include "modelfile/modelfile.h"
#include "platform/messagebox.h"
#include "tests/testsupport.h"

#include <QElapsedTimer>
#include <cstring>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

using namespace feigtest;

namespace {

const QString kReader = QStringLiteral("0001A2B3");
const QString kUid = QStringLiteral("E00208112233A101");

class FeigWindow : public ::testing::Test {
protected:
    // The simulated reader is installed before the windows are created, and ReloadSettings runs
    // last, once the profile, the device kind and the reader ID are in place. A test that changes
    // the profile afterwards calls ReloadSettings again.
    void SetUp() override
    {
        reader = installUsbReader(world, kReader);
        createApplicationWindows(testsupport::programState());
        ASSERT_NE(Form1, nullptr);
        ASSERT_NE(FeigTagDisplay, nullptr);
        Form1->initCommands();
        loadSampleModel(0);
        Form1->ms().programmingDeviceKind = 1;
        // Has to name the same reader as feigHandHeldID in the profile, which loadSampleModel
        // sets. Send checks both, and the refusal cases below break one at a time.
        Form8->selectedFeigReaderId = QStringLiteral("0x") + kReader;
        Form1->ReloadSettings();
    }
    // The windows go first, while the library they hold on to is still installed; the simulated
    // world is a member and outlives this function. The remaining lines put global values back
    // that would otherwise carry over into the next test.
    void TearDown() override
    {
        destroyApplicationWindows();
        feiglib::setLibrary(nullptr);
        feigtiming::pauseScalePercent = 100;
        settingsVariablesField[0] = STRUCT_XML_FILE_VARIABLES{};
    }
    // Fills profile 1, which is stored at index 0, from the model file. A failed ASSERT leaves
    // just this function, and SetUp then carries on with an incomplete profile, so the first
    // failure reported is the one to look at.
    void loadSampleModel(int model)
    {
        const auto doc = ModelFileDocument::loadFile(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"));
        ASSERT_TRUE(doc);
        STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
        p = STRUCT_XML_FILE_VARIABLES{};
        ASSERT_TRUE(loadModelIntoProfile(GetModelSelection(*doc), model, p, QStringLiteral("QD")).complete());
        // Loading the model sets the global enables; the profile's own switches are copied from
        // them here so that the profile starts with the adjustments the model permits.
        p.currentAdjustEnable = p.currentAdjustEnableGlobal;
        p.cloAdjustEnable = p.cloAdjustEnableGlobal;
        p.feigHandHeldID = QStringLiteral("0x") + kReader;
        activeSetting = 1;
    }
    // Takes GTIN, firmware and hardware from the loaded profile, because Send skips a driver whose
    // ident does not match. It therefore has to run after loadSampleModel.
    void addModelTag(const QString& uid = kUid)
    {
        const STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
        auto s = qdSpec(uid);
        s.gtin = p.editGTIN;
        s.fw = p.editFW;
        s.hw = p.editHW;
        world.addTag(reader, feiglib::SimWorld::makeTag(s));
    }
    // The data set counts the DALI address up from 5, written at tag address 300.
    void countDaliAddressFrom5()
    {
        STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
        // One driver uses one address, so the default value moves from 5 to 6 after the first.
        // Address 300 is 012C hex, which the window shows together with the size as 012C01.
        p.daliAdrCount = 1;
        p.daAdress.defaultValue = QStringLiteral("5");
        p.daAdress.address = QStringLiteral("300");
        p.daAdress.size = QStringLiteral("1");
        Form1->ReloadSettings();
    }
    // Runs `command` (which shows the window modally) and closes the window once `done` holds, or
    // after `limitMs`.
    void runModal(const std::function<void()>& command, const std::function<bool()>& done, int limitMs = 20000)
    {
        // The command blocks in the window's own event loop, so the condition has to be polled
        // from a timer that runs inside it. While the window is hidden, neither the condition nor
        // the limit is looked at. If the command returns without showing the window, the limit
        // check still passes, so a test must check its goal itself.
        QElapsedTimer t;
        t.start();
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (FeigTagDisplay->isVisible() && (done() || t.elapsed() > limitMs))
                FeigTagDisplay->close();
        });
        poll.start();
        command();
        poll.stop();
        EXPECT_LT(t.elapsed(), limitMs) << "the window did not reach its goal";
    }
    QStringList memoLines(QPlainTextEdit* m) const
    {
        // Splitting an empty text would give one empty line; an empty memo has to count as no
        // lines.
        const QString t = m->toPlainText();
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    // Looks at the tag with kUid, which must be in the field. The cast is needed because the
    // member function is const and findTag is called on a non-const world.
    uint8_t tagByte(int address) const
    {
        return uint8_t(const_cast<feiglib::SimWorld&>(world).findTag(kUid)->memory[address]);
    }

    feiglib::SimWorld world;
    feiglib::SimWorld::Reader* reader = nullptr;
    RecordingMessageBoxes boxes;
};

TEST_F(FeigWindow, SendProgramsTheTagThroughTheLoopTimer)
{
    addModelTag();
    STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    const int currentAddress = p.current.address.toInt();
    ASSERT_GT(currentAddress, 0);
    runModal([] { Form1->SendButtonClick(); },
             [&] { return FeigTagDisplay->ft && FeigTagDisplay->ft->okList.contains(kUid); });
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
    EXPECT_EQ(FeigTagDisplay->windowTitle(), QLatin1String("Write config"));
    const QStringList lines = memoLines(Form1->ProgrammedDataMemo);
    ASSERT_FALSE(lines.isEmpty());
    // A memo line starts with a four-digit hex address and ends with the two-digit value. The
    // addresses count from tag byte 32, behind the ident: 0063 is 99 and means tag byte 131.
    for (const QString& l : lines)
        EXPECT_EQ(tagByte(l.left(4).toInt(nullptr, 16) + 32), l.right(2).toInt(nullptr, 16)) << l.toStdString();
    // The last byte of block 32, the change flag block.
    EXPECT_EQ(tagByte(131), 0x55);
    EXPECT_EQ(FeigTagDisplay->labelNumberTags->text(), QLatin1String("1"));
    // The close released everything: no tag object, no wrapper, the reader closed.
    EXPECT_FALSE(FeigTagDisplay->ft);
    EXPECT_FALSE(FeigTagDisplay->fc1);
    EXPECT_EQ(FeigTagDisplay->readerHandle, -1);
    EXPECT_EQ(world.openHandleCount(), 0);
    EXPECT_FALSE(FeigTagDisplay->Timer4->isActive());
}

TEST_F(FeigWindow, ClosingHandsTheNextDaliAddressBackToTheProfile)
{
    addModelTag();
    countDaliAddressFrom5();
    const STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    runModal([] { Form1->SendButtonClick(); },
             [&] { return FeigTagDisplay->ft && FeigTagDisplay->ft->okList.contains(kUid); });
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
    // Both fields hold hex text: 300 is 012C and the size is 01.
    EXPECT_EQ(FeigTagDisplay->txtDAadr->text() + FeigTagDisplay->txtDAsize->text(), QLatin1String("012C01"));
    // The driver got 5, and closing the window wrote the next free address into the profile.
    // Without that, a later run would give the same address to a second driver.
    EXPECT_EQ(p.daAdress.defaultValue, QLatin1String("6"));
}

TEST_F(FeigWindow, LogLevelsFollowTheDeveloperMode)
{
    TFeigTagDisplay* w = FeigTagDisplay;
    w->dbgLog->clear();
    // Mode 0 lets level 0 through and drops 1 and 3. Mode 1 lets 2 and -1 through and still drops
    // 3, so level 3 appears in neither mode.
    Form1->ms().developMode = 0;
    w->WriteToLog(QStringLiteral("zero"), 0);
    w->WriteToLog(QStringLiteral("one"), 1);
    w->WriteToLog(QStringLiteral("three"), 3);
    Form1->ms().developMode = 1;
    w->WriteToLog(QStringLiteral("two"), 2);
    w->WriteToLog(QStringLiteral("minus"), -1);
    w->WriteToLog(QStringLiteral("three again"), 3);
    Form1->ms().developMode = 0;
    EXPECT_EQ(memoLines(w->dbgLog), QStringList({"zero", "two", "minus"}));
}

TEST_F(FeigWindow, LogIsSavedAsPlainTextLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    FeigTagDisplay->dbgLog->setPlainText(QStringLiteral("first\nRückmeldung"));
    // Stands in for the file dialog. The function refers to the local path, so it is taken out
    // again before the test ends.
    FeigTagDisplay->saveLogDialog = [&] { return path; };
    FeigTagDisplay->btnLogToFileClick();
    FeigTagDisplay->saveLogDialog = nullptr;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Line feeds become CR LF, the last line gets one too, and ü is written as the single Latin-1
    // byte FC. The literal is split after that byte because the following c would be read as
    // another hex digit.
    EXPECT_EQ(f.readAll(), QByteArray("first\r\nR\xFC" "ckmeldung\r\n"));
}

TEST_F(FeigWindow, IdentListShowsTheSerialInDecimalAndNoPassword)
{
    // Zeroing the structure first matters, as the memcpy calls below copy the digits without a
    // terminating zero.
    STRUCT_TAGS_FIELD_STRUCTURE t{};
    t.tagCount = 1;
    memcpy(t.tags[0].tagUid, "E00208112233A101", 16);
    memcpy(t.tags[0].tagSid, "0000123456789ABC", 16);
    memcpy(t.tags[0].tagPassword, "1A2B3C4D", 8);
    memcpy(t.tags[0].tagDaliVers, "020000", 6);
    t.tags[0].rwSize = 7;
    FeigTagDisplay->lvTagIdentShow(&t);
    ASSERT_EQ(FeigTagDisplay->lvTagIdent->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = FeigTagDisplay->lvTagIdent->topLevelItem(0);
    // 123456789ABC hex is 20015998343868, filled up with zeros to 16 digits. The hex form is kept
    // in tagSerialText, so the two must not be mixed up.
    EXPECT_EQ(row->text(3), QLatin1String("0020015998343868"));
    EXPECT_EQ(row->text(11), QLatin1String("********"));
    EXPECT_EQ(FeigTagDisplay->tagSerialText, QLatin1String("0000123456789ABC"));
    STRUCT_TAGS_RW_STRUCTURE img{};
    FeigTagDisplay->tagFamily = QStringLiteral("QD");
    FeigTagDisplay->lvTagRWShow(&t, &img, 0);
    // The row shows two bytes more than rwSize: with 7, bytes 0 to 8. Two columns come before the
    // bytes, so byte 8 is in column 10 and column 11 stays empty.
    EXPECT_EQ(FeigTagDisplay->lvTagRw->topLevelItem(0)->text(2 + 8), QLatin1String("0x00"));
    EXPECT_TRUE(FeigTagDisplay->lvTagRw->topLevelItem(0)->text(2 + 9).isEmpty());  // 9 bytes shown
    FeigTagDisplay->lvTagRWShow(&t, &img, 1);  // past the table: the row stays
    EXPECT_EQ(FeigTagDisplay->lvTagRw->topLevelItemCount(), 1);
}

// The byte lists get their byte columns when a row first goes in (or the window is first shown):
// "No", "TAG UID" and one column a byte, 60 pixels wide, and a full read-only image fills them to the
// last column. The first two captions keep the language they were given before.
TEST_F(FeigWindow, ByteListsHaveAColumnForEveryByte)
{
    // Changed before the first row goes in, so that the check below can tell whether building the
    // byte columns overwrites an existing caption.
    FeigTagDisplay->lvTagRw->headerItem()->setText(0, QStringLiteral("Nr"));
    STRUCT_TAGS_FIELD_STRUCTURE t{};
    t.tagCount = 1;
    memcpy(t.tags[0].tagUid, "E00208112233A101", 16);
    // With the two extra bytes, 253 gives 255 shown bytes, index 0 to 254. The marked byte 254
    // therefore has to land in the last column, 256.
    t.tags[0].roSize = 253;
    t.tags[0].rwSize = 7;
    STRUCT_TAGS_RO_STRUCTURE ro{};
    ro.data[254] = 0xAB;
    FeigTagDisplay->lvTagROShow(&t, &ro, 0);
    ASSERT_EQ(FeigTagDisplay->lvTagRo->topLevelItemCount(), 1);
    EXPECT_EQ(FeigTagDisplay->lvTagRo->topLevelItem(0)->text(2 + 254), QLatin1String("0xAB"));

    struct Case {
        QTreeWidget* view;
        const char* prefix;
        int bytes;
        const char* first;
    };
    for (const Case& c : {Case{FeigTagDisplay->lvTagRw, "RW_", 512, "Nr"}, Case{FeigTagDisplay->lvTagRo, "RO_", 255, "No"}}) {
        SCOPED_TRACE(c.prefix);
        ASSERT_EQ(c.view->columnCount(), c.bytes + 2);
        const QTreeWidgetItem* h = c.view->headerItem();
        EXPECT_EQ(h->text(0), QLatin1String(c.first));
        EXPECT_EQ(h->text(1), QLatin1String("TAG UID"));
        EXPECT_EQ(c.view->columnWidth(0), 30);
        EXPECT_EQ(c.view->columnWidth(1), 120);
        // Samples the start, the middle and the end instead of walking through up to 512 columns.
        // The last byte's caption is checked separately after the loop.
        for (int k : {0, 1, c.bytes / 2, c.bytes - 2}) {
            EXPECT_EQ(h->text(k + 2), QLatin1String(c.prefix) + QString::number(k));
            EXPECT_EQ(c.view->columnWidth(k + 2), 60) << k;
        }
        EXPECT_EQ(h->text(c.bytes + 1), QLatin1String(c.prefix) + QString::number(c.bytes - 1));
    }
}

TEST_F(FeigWindow, ReadDecodesTheTagIntoProfile1AndCloses)
{
    addModelTag();
    runModal([] { Form1->SendButtonClick(); },
             [&] { return FeigTagDisplay->ft && FeigTagDisplay->ft->okList.contains(kUid); });
    STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    const QString programmed = p.current.defaultValue;
    // Overwrites the programmed current so that the read-out has something to restore. The ASSERT
    // after it guards the test: if both values were equal, the final comparison would pass without
    // any reading.
    p.current.defaultValue = p.current.min;
    ASSERT_NE(programmed, p.current.min);
    boxes.calls.clear();
    // Outside developer mode the read-out starts by itself and closes the window after a valid tag.
    runModal([] { Form1->ReadButtonClick(); }, [] { return false; });
    EXPECT_EQ(FeigTagDisplay->windowTitle(), QLatin1String("Read config"));
    EXPECT_EQ(p.current.defaultValue, programmed);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(valuesCopiedT));
    EXPECT_FALSE(FeigTagDisplay->ftc);
}

TEST_F(FeigWindow, IdentifyModeSelectsTheModelRow)
{
    addModelTag();
    // The model list has to be loaded first, because identifying selects a row in it and does not
    // load anything.
    ASSERT_EQ(Form10->OpenSelectXmlForm(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml")), 0);
    Form1->ms().identifyMode = true;
    // A full copy, not a reference, since the test has to show that identifying leaves the
    // profile's values alone, unlike a normal read.
    const STRUCT_XML_FILE_VARIABLES before = settingsVariablesField[0];
    runModal([] { Form1->ReadButtonClick(); }, [] { return false; });
    Form1->ms().identifyMode = false;
    EXPECT_EQ(Form10->selectedModelIndex(), 0);
    EXPECT_EQ(FeigTagDisplay->lblInfo->text(), tr2(driverIdentifiedT));
    EXPECT_EQ(settingsVariablesField[0].current.defaultValue, before.current.defaultValue);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(FeigWindow, ResultLinePerDriverAndCountsFromZeroEachRun)
{
    addModelTag();
    const auto programmed = [&] { return FeigTagDisplay->ft && FeigTagDisplay->ft->okList.contains(kUid); };
    runModal([] { Form1->SendButtonClick(); }, programmed);
    TFeigTagDisplay& w = *FeigTagDisplay;
    ASSERT_EQ(w.lbxDriverResults->count(), 1);
    EXPECT_EQ(w.lbxDriverResults->item(0)->text(), kUid + QStringLiteral(": programmed"));
    EXPECT_EQ(w.labelNumberTags->text(), QLatin1String("1"));
    // Shown while the loop runs; the window was closed once the driver was done.
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();

    // A second run with the same data: the driver already holds it; the run counts from zero.
    runModal([] { Form1->SendButtonClick(); }, [&] {
        // The driver already being in okList is not enough here: the state label is awaited as
        // well, so that the cycle has finished its texts before the window closes.
        return programmed() && w.lblDriverState->text() == QLatin1String("Ready for next driver");
    });
    ASSERT_EQ(w.lbxDriverResults->count(), 1);
    EXPECT_EQ(w.lbxDriverResults->item(0)->text(), kUid + QStringLiteral(": programmed (already held this data set)"));
    // A driver that already holds the data gets its result line but is not counted as newly
    // programmed, so this run stays at 0 where the first one reached 1.
    EXPECT_EQ(w.labelNumberTags->text(), QLatin1String("0"));

    // A driver of another model is skipped with its reason.
    auto other = qdSpec(QStringLiteral("E00208112233A1FF"));
    // Differs from the profile in the GTIN alone, which is enough to be skipped. The first tag
    // stays in the field, so two result lines are awaited and searched without relying on their
    // order.
    other.gtin = QStringLiteral("0A1B2C009999");
    world.addTag(reader, feiglib::SimWorld::makeTag(other));
    runModal([] { Form1->SendButtonClick(); }, [&] { return w.lbxDriverResults->count() == 2; });
    QStringList texts;
    for (int i = 0; i < w.lbxDriverResults->count(); ++i)
        texts << w.lbxDriverResults->item(i)->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("E00208112233A1FF: skipped (GTIN mismatch)"))) << texts.join('|').toStdString();
}

// The result lines look the same whether a row is drawn anew or shown as the picture drawn before:
// plain rows, a line wider than the list, a selected row, the window inactive and disabled.
TEST_F(FeigWindow, ResultLinesLookAsTheListWouldDrawThem)
{
    TFeigTagDisplay& w = *FeigTagDisplay;
    w.setWriteLayout();
    w.show();
    QListWidget* list = w.lbxDriverResults;
    // Draws the same list once through a plain delegate, as the reference picture. The list does
    // not own a delegate, so its own one is put back before the local one goes out of scope.
    const auto drawnEachTime = [&] {
        QAbstractItemDelegate* own = list->itemDelegate();
        QStyledItemDelegate plain;
        list->setItemDelegate(&plain);
        const QImage image = list->grab().toImage();
        list->setItemDelegate(own);
        return image;
    };
    const QString lines[] = {
        kUid + QStringLiteral(": programmed (serial number 12345, DALI address 7)"),
        QStringLiteral("E00208112233A1FF: skipped (GTIN mismatch)"),
        QStringLiteral("E00208112233A1FE: programmiert, nicht protokolliert (enthielt diesen Datensatz bereits, "
                       "Seriennummer 18446744073709551615, DALI-Adresse 63) und noch mehr Text"),
    };
    const auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        const QImage first = list->grab().toImage();
        const QImage again = list->grab().toImage();  // every row from its picture now
        const QImage direct = drawnEachTime();
        EXPECT_EQ(first, direct);
        EXPECT_EQ(again, direct);
    };
    // Comparing after each added line covers the mix that occurs in use: older rows come from
    // their pictures while the new one is drawn for the first time.
    for (const QString& l : lines) {
        list->addItem(l);
        compare("lines added");
    }
    list->setCurrentRow(1);
    compare("a row selected");
    // Selection and current item are separate states in the list, so both are cleared before the
    // disabled look is compared.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    w.setEnabled(false);
    compare("disabled");
    w.setEnabled(true);
    compare("enabled again");
    w.close();
}

// Counts the paint events of every widget of a window.
struct PaintCounter : QObject {
    QHash<QObject*, int> paints;
    // Runs before the timer event is delivered, since an event filter sees an event ahead of its
    // receiver. That makes it the place to note the counts from before the tick.
    std::function<void()> tickStarts;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints[o];
        // Widgets receive timer events of their own as well; the cast lets through those that go
        // to a QTimer. The filter returns false so that counting does not hold anything back.
        if (e->type() == QEvent::Timer && tickStarts && qobject_cast<QTimer*>(o))
            tickStarts();
        return false;
    }
    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        // Reaches the children that exist at this moment. A widget created later would not be
        // counted.
        for (QWidget* c : w->findChildren<QWidget*>())
            c->installEventFilter(this);
    }
};

// The window shown as Send shows it: each loop tick paints a widget at most once, and only the widgets
// on what changed (with the panel and window behind the labels). A tick that finds the
// programmed driver still in the field paints nothing.
TEST_F(FeigWindow, EachLoopTickPaintsOnceAndOnlyWhatChanged)
{
    addModelTag();
    TFeigTagDisplay& w = *FeigTagDisplay;
    w.Timer4->setInterval(50);
    PaintCounter counter;
    counter.watch(&w);
    QList<QHash<QObject*, int>> ticks;
    QHash<QObject*, int> before;
    // The counts run on without a reset, so a tick's share is the difference from this snapshot.
    // With 3 before and 4 after, the widget painted once in the tick; paints between two ticks
    // fall out.
    counter.tickStarts = [&] { before = counter.paints; };
    w.Timer4->installEventFilter(&counter);
    // Connected after the window's own handler: runs when the tick, its paint included, is over.
    QObject::connect(w.Timer4, &QTimer::timeout, &w, [&] {
        QHash<QObject*, int> delta;
        for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it)
            if (const int d = it.value() - before.value(it.key()))
                delta[it.key()] = d;
        ticks << delta;
    });
    // The first tick can do the programming; waiting for four gives ticks that find the driver
    // already done and must not paint.
    runModal([] { Form1->SendButtonClick(); }, [&] { return ticks.size() >= 4; });
    ASSERT_EQ(w.lbxDriverResults->count(), 1);
    // What the programming changes; a widget painted must lie on one of them (labels are transparent:
    // the panel and the window behind them, a caption they touch).
    const QList<QWidget*> changed{w.lblDetectedTags, w.lblTagsCnt, w.labelNumberTags, w.lblDriverState,
                                  w.lbxDriverResults};
    const auto onChanged = [&](QObject* o) {
        auto* widget = qobject_cast<QWidget*>(o);
        if (!widget)
            return false;
        // Positions are compared in window coordinates because the widgets have different parents.
        // Overlap is enough, so the list's inner viewport counts as lying on the list.
        const QRect r(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        return std::any_of(changed.begin(), changed.end(),
                           [&](QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()).intersects(r); });
    };
    int ticksThatPainted = 0;
    for (qsizetype t = 0; t < ticks.size(); ++t) {
        SCOPED_TRACE(t);
        ticksThatPainted += ticks[t].isEmpty() ? 0 : 1;
        for (auto it = ticks[t].cbegin(); it != ticks[t].cend(); ++it) {
            // Delta leaves out widgets that did not paint, so a value here is at least 1 and
            // anything above it means a repeated paint in one tick.
            EXPECT_EQ(it.value(), 1) << it.key()->objectName().toStdString();
            EXPECT_TRUE(onChanged(it.key())) << it.key()->objectName().toStdString();
        }
    }
    // The tick that programmed the driver; the later ones found it done.
    EXPECT_EQ(ticksThatPainted, 1);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
}

// After Stop the loop can be started again: Start builds the data set anew and counts on from the
// next DALI address.
TEST_F(FeigWindow, StartAgainAfterStopCountsOn)
{
    addModelTag();
    countDaliAddressFrom5();
    const STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    TFeigTagDisplay& w = *FeigTagDisplay;
    w.Timer4->setInterval(50);
    const QString second = QStringLiteral("E00208112233A102");
    int step = 0;
    // Works as a small state machine called from runModal's poll. Every step returns false to keep
    // the window open, and the last one returns true once the second driver is done.
    const auto done = [&] {
        switch (step) {
        case 0:  // first driver programmed, its cycle over: Stop
            // Stop is pressed between cycles, not while a driver is being written, so the address
            // of the first driver has been used up and counted on.
            if (!w.ft || w.ft->busy || !w.ft->okList.contains(kUid))
                return false;
            w.btnStop->click();
            EXPECT_FALSE(w.btnStop->isEnabled());
            step = 1;
            return false;
        case 1:  // the stop finished: Start is there again
            // Stopping is not over when the click returns; the tag object disappearing marks its
            // end. Start is checked and pressed after that.
            if (w.ft)
                return false;
            EXPECT_TRUE(w.btnStart->isEnabled());
            EXPECT_FALSE(w.btnStop->isEnabled());
            // Swaps the drivers before starting, so the new run meets a driver without the data
            // set and has to use a new address.
            world.removeTag(kUid);
            addModelTag(second);
            w.btnStart->click();
            EXPECT_FALSE(w.btnStart->isEnabled());
            EXPECT_TRUE(w.btnStop->isEnabled());
            step = 2;
            return false;
        default:
            return w.ft && w.ft->okList.contains(second);
        }
    };
    runModal([] { Form1->SendButtonClick(); }, done);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
    // A new run: its own result lines, the address counted on from the first run's.
    ASSERT_EQ(w.lbxDriverResults->count(), 1);
    EXPECT_TRUE(w.lbxDriverResults->item(0)->text().startsWith(second + QStringLiteral(": programmed")));
    EXPECT_TRUE(w.lbxDriverResults->item(0)->text().contains(QStringLiteral("DALI address 6")))
        << w.lbxDriverResults->item(0)->text().toStdString();
    // The first driver took 5, the second 6, and 7 is left for the next run.
    EXPECT_EQ(p.daAdress.defaultValue, QLatin1String("7"));
}

// The normal write window: every result line a driver can get is readable without scrolling
// sideways, in both languages, and nothing of the developer view is inside the window.
TEST_F(FeigWindow, WriteWindowShowsWholeResultLinesAndNoDeveloperControls)
{
    TFeigTagDisplay& w = *FeigTagDisplay;
    for (int language : {0, 1}) {
        for (int develop : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", developMode " << develop);
            languageIndex = language;
            Form1->ms().developMode = develop;
            Form1->DevelopModeEnable();
            bool checked = false;
            // Used as runModal's condition so that the checks happen while the window is really
            // shown in its running state. No tag is added in this test, so the loop adds no lines
            // of its own.
            const auto check = [&] {
                // Between two cycles of the running loop (none finds a driver).
                if (!w.ft || w.ft->busy)
                    return false;
                const QRect inside(QPoint(0, 0), w.size());
                for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (!c->isVisible())
                        continue;
                    EXPECT_TRUE(inside.contains(c->geometry())) << c->objectName().toStdString();
                    const bool allowed =
                        c == w.panTagWrite || (develop == 1 && (c == w.btnFeigDevelop || c == w.cbxUseData));
                    EXPECT_TRUE(allowed) << c->objectName().toStdString();
                }
                // The list's position is relative to its panel, so the panel's position is added
                // before comparing with the window.
                EXPECT_TRUE(inside.contains(w.lbxDriverResults->geometry().translated(w.panTagWrite->pos())));
                DriverReport r;
                // The largest 64-bit number and the highest DALI short address give the longest
                // texts these two fields can add to a line.
                r.serial = QStringLiteral("18446744073709551615");
                r.daliAddress = 63;
                // Walks the results by number and relies on TagLeft being the last one. A result
                // added behind it would not be measured until this limit and the count below are
                // changed.
                for (int k = 0; k <= int(DriverResult::TagLeft); ++k) {
                    // Gives each result its own UID, E002081100000000 for the first, so that the
                    // reports stay separate lines.
                    r.uid = QStringLiteral("E0020811%1").arg(k, 8, 16, QLatin1Char('0')).toUpper();
                    r.result = DriverResult(k);
                    w.driverResult(r);
                }
                // Lets the list finish its layout before the viewport width and the scroll bar
                // range are read.
                QCoreApplication::processEvents();
                const int room = w.lbxDriverResults->viewport()->width();
                for (int i = 0; i < w.lbxDriverResults->count(); ++i) {
                    const QString line = w.lbxDriverResults->item(i)->text();
                    EXPECT_LE(w.lbxDriverResults->fontMetrics().horizontalAdvance(line) + 8, room) << line.toStdString();
                }
                EXPECT_EQ(w.lbxDriverResults->count(), int(DriverResult::TagLeft) + 1);
                EXPECT_EQ(w.lbxDriverResults->horizontalScrollBar()->maximum(), 0);
                checked = true;
                return true;
            };
            runModal([] { Form1->SendButtonClick(); }, check);
            // If Send refused and returned without showing the window, the condition would not run
            // at all and runModal would not complain. This flag catches that.
            EXPECT_TRUE(checked);
        }
    }
    languageIndex = 0;
    Form1->ms().developMode = 0;
    Form1->DevelopModeEnable();
}

// The read window at its normal sizes: the read panel, and in developer mode the developer buttons
// and the "AutoClose" box the read-out consults, each whole inside; nothing else.
TEST_F(FeigWindow, ReadWindowHoldsItsPanelAndTheDeveloperControlsWhole)
{
    TFeigTagDisplay& w = *FeigTagDisplay;
    for (int develop : {0, 1}) {
        SCOPED_TRACE(develop);
        Form1->ms().developMode = develop;
        Form1->DevelopModeEnable();
        w.setReadLayout();
        w.SetScaling();
        const QRect inside(QPoint(0, 0), w.size());
        QStringList seen;
        for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The window is not shown here, so isVisible would be false for its children.
            // isVisibleTo tells whether a child would appear with the window.
            if (!c->isVisibleTo(&w))
                continue;
            seen << c->objectName();
            EXPECT_TRUE(inside.contains(c->geometry())) << c->objectName().toStdString();
        }
        // The children come in no order the test should depend on, so the names are sorted to
        // match the sorted lists below.
        seen.sort();
        EXPECT_EQ(seen, develop == 1 ? QStringList({"btnFeigDevelop", "cbxUseData", "panTagRead"})
                                     : QStringList({"panTagRead"}));
    }
    Form1->ms().developMode = 0;
    Form1->DevelopModeEnable();
}

TEST_F(FeigWindow, IdentifyWithTwoDriversKeepsItsNoticeUntilClosed)
{
    addModelTag();
    // The second driver has the same GTIN, firmware and hardware under another UID, so both fit
    // the same model row. The row is still selected, and the notice comes in addition.
    world.addTag(reader, feiglib::SimWorld::makeTag([&] {
                     auto s = qdSpec(QStringLiteral("E00208112233A102"));
                     s.gtin = settingsVariablesField[0].editGTIN;
                     s.fw = settingsVariablesField[0].editFW;
                     s.hw = settingsVariablesField[0].editHW;
                     return s;
                 }()));
    ASSERT_EQ(Form10->OpenSelectXmlForm(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml")), 0);
    Form1->ms().identifyMode = true;
    runModal([] { Form1->ReadButtonClick(); }, [] { return false; });
    Form1->ms().identifyMode = false;
    EXPECT_EQ(Form10->selectedModelIndex(), 0);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(MoreThanOneT));
    EXPECT_EQ(boxes.calls[0].buttons, MsgButtons::Ok);
}

// The text is kept as a pointer and read when the test runs. The table is built during static
// initialisation, when strings defined in another source file may not be constructed yet.
struct RefusalCase {
    const char* name;
    std::function<void()> setUp;
    const QString* text;  // English text expected
    const char* caption;
};

// The refusal names the field, the value and the way out.
const QString kSerialCountUpRefusal = QStringLiteral(
    "Wrong number format: the luminaire serial number (S/N + 1) \"N/A\" is no whole number and cannot be counted up. "
    "Enter a number or switch the count-up off.");

class FeigWindowRefusals : public FeigWindow, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FeigWindowRefusals, SendStopsWithOneBoxInTheWriteLayout)
{
    addModelTag();
    // A copy of the memory, taken before the case makes its change, so that any byte written by a
    // wrong start shows up.
    const QByteArray before = world.findTag(kUid)->memory;
    GetParam().setUp();
    // A window that opens after all is closed again, so that the failure shows.
    QTimer::singleShot(3000, [] {
        if (FeigTagDisplay->isVisible())
            FeigTagDisplay->close();
    });
    // Called without runModal, because a refusal returns before the window opens.
    Form1->SendButtonClick();
    EXPECT_EQ(world.findTag(kUid)->memory, before);  // nothing programmed
    EXPECT_FALSE(FeigTagDisplay->dataPackageReady);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, *GetParam().text);
    EXPECT_EQ(boxes.calls[0].caption, QLatin1String(GetParam().caption));
    EXPECT_FALSE(FeigTagDisplay->isVisible());
    // The window stays hidden but has already been switched to the write layout, hence
    // isVisibleTo. The layout is set even when Send is refused.
    EXPECT_TRUE(FeigTagDisplay->panTagWrite->isVisibleTo(FeigTagDisplay));
    EXPECT_FALSE(FeigTagDisplay->panTagRead->isVisibleTo(FeigTagDisplay));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeigWindowRefusals,
    ::testing::Values(
        RefusalCase{"NoDriver", [] { settingsVariablesField[0].ref_number = QStringLiteral("0123456"); }, &noSelectedDriverT[0],
                    "Info"},
        RefusalCase{"NoFeigDevice", [] { Form1->ms().programmingDeviceKind = 0; }, &noNfcDeviceSelT[0], "Info"},
        RefusalCase{"ReaderNeverConfirmed", [] { Form8->selectedFeigReaderId.clear(); }, &noNfcDeviceSelT[0], "Info"},
        RefusalCase{"ProfileNamesNoReader", [] { settingsVariablesField[0].feigHandHeldID = QStringLiteral("0"); },
                    &noFeigDeviceSelT[0], "Feig Error"},
        RefusalCase{"PendingEdit", [] { Form1->mainPanel->NomCurrentEdit->setText(QStringLiteral("1")); },
                    &dataModifiedSendingProblemT[0], "Info"},
        // "S/N + 1" with the model's default serial "N/A": every driver would get the same values.
        RefusalCase{"SerialCountedUpIsNoNumber",
                    [] {
                        // Counting up adds 1 to the serial number, which needs a whole number to
                        // start from. The address and the size are valid, so the text N/A is what
                        // remains as the cause of the refusal.
                        STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
                        p.dali251SNcount = 1;
                        p.sub251LumSN.defaultValue = QStringLiteral("N/A");
                        p.sub251LumSN.address = QStringLiteral("318");
                        p.sub251LumSN.size = QStringLiteral("8");
                        Form1->ReloadSettings();
                    },
                    &kSerialCountUpRefusal, "Error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeigWindow, FailedImageGenerationStopsSend)
{
    STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    // A DC level outside what the group takes: the group reports its failure.
    p.dclevelAdjustEnable = 1;
    p.dcLevel.defaultValue = QStringLiteral("150");
    p.dcLevel.address = QStringLiteral("270");
    // The level is out of range but would not matter with the choice switched off; activating it
    // makes the group take part in building the image.
    Form1->setChoice(Form1->mainPanel->DC_level_active, true);
    FeigTagDisplay->dataPackageReady = true;          // left from an earlier send
    Form1->SendButtonClick();
    EXPECT_FALSE(boxes.calls.isEmpty());
    EXPECT_FALSE(FeigTagDisplay->isVisible());
    EXPECT_FALSE(FeigTagDisplay->ft);
}

TEST_F(FeigWindow, ReaderOfTheProfileNotFound)
{
    addModelTag();
    // Differs from the reader in the simulated world. The profile does name a reader, so Send gets
    // past its first checks, the window opens, and the mismatch shows when the readers are
    // searched, which is why runModal is needed here.
    settingsVariablesField[0].feigHandHeldID = QStringLiteral("0x00C0FFEE");
    Form1->ReloadSettings();
    runModal([] { Form1->SendButtonClick(); }, [&] { return !boxes.calls.isEmpty(); });
    ASSERT_FALSE(boxes.calls.isEmpty());
    EXPECT_EQ(boxes.calls[0].text, tr2(wrongFeigDeviceDetectedT));
    EXPECT_EQ(tagByte(131), 0x00);  // nothing programmed
}

TEST_F(FeigWindow, PrintSavesTheSummaryAsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("summary.txt"));
    QString initial;
    // Takes the place of the save dialog: it receives the folder the dialog would start in and
    // returns the chosen path.
    Form1->SaveTextFileDialog1 = [&](const QString& folder) {
        initial = folder;
        return path;
    };
    Form1->PrintToolButtonClick();
    EXPECT_TRUE(initial.endsWith(QLatin1String("print")) || initial.endsWith(QLatin1String("print/")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    ASSERT_TRUE(text.endsWith("\r\n"));
    QStringList saved = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so the split leaves an empty piece at the end. It is removed to
    // compare line by line with the memo.
    saved.removeLast();
    EXPECT_EQ(saved, memoLines(Form1->SummaryMemo));

    // Cancelled: no file is written.
    const QString other = dir.filePath(QStringLiteral("none.txt"));
    Form1->SaveTextFileDialog1 = [](const QString&) { return QString(); };
    Form1->PrintToolButtonClick();
    EXPECT_FALSE(QFile::exists(other));
    Form1->SaveTextFileDialog1 = nullptr;
}

}  // namespace
