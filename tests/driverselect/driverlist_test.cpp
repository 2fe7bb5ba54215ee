/*
 * Checks the driver selection logic without a window: listing and filtering the models of a file,
 * swapping files in a session, and loading one model into the active profile. Small XML files or
 * the fixture files go into a DriverListing or a DriverSelectSession, and runLoadCommand then
 * works on that session against a FakeHost, which records what the main window is asked to do. The
 * profiles are the global settingsVariablesField, so the fixture refills them before each test.
 */
#include "app/constants.h"
#include "app/defaults.h"
#include "driverselect/driverselectsession.h"
#include "platform/messagebox.h"
#include "tests/driverselect/fakehost.h"
#include "tests/modelfile/modelxml.h"
#include "tests/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString samplePath() { return sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"); }
QString edgePath() { return fixturePath(QStringLiteral("modelfile/fixtures/edge_models.xml")); }

// The QFile goes out of scope at the return, which flushes and closes it, so the caller can open
// the path at once.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

std::shared_ptr<const DriverListing> listingOf(std::shared_ptr<const ModelFileDocument> doc)
{
    // The root has to be taken first: the next line moves doc away and leaves this pointer empty.
    const TXMLModelSelectionType root = GetModelSelection(*doc);
    return std::make_shared<const DriverListing>(std::move(doc), root);
}

class DriverSelectCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // activeSetting counts from 1, so this makes settingsVariablesField[0] the active profile,
        // the one the load tests look at.
        activeSetting = 1;
        languageIndex = 0;
        for (auto& p : settingsVariablesField)
            fillDefaultProfile(p);
    }
    // gtest builds a new fixture object for each test, so boxes.calls holds just the message boxes
    // of the running test.
    RecordingMessageBoxes boxes;
};

}  // namespace

TEST_F(DriverSelectCore, RowsItemsAndFilter)
{
    // The edge file has five models: 0, 1 and 3 share one reference number apart from case, 2 is
    // B200 and 4 is C300.
    const std::shared_ptr<const DriverListing> rows = listingOf(ModelFileDocument::loadFile(edgePath()));
    ASSERT_EQ(rows->count(), 5);
    EXPECT_EQ(rows->text(3, DriverListing::RefNo), QStringLiteral("A100"));
    EXPECT_EQ(rows->text(3, DriverListing::Type), QStringLiteral("Two\nLines"));
    EXPECT_EQ(rows->text(4, DriverListing::XmlDrvIndex), QStringLiteral("4"));
    EXPECT_EQ(rows->text(0, DriverListing::Fw), QStringLiteral("0001"));
    EXPECT_EQ(rows->text(5, DriverListing::RefNo), QString()) << "no such model";

    // "a100" differs from the first-met "A100" only in case and is one item.
    EXPECT_EQ(rows->referenceNumbers(),
              (QStringList{QStringLiteral("A100"), QStringLiteral("B200"), QStringLiteral("C300")}));
    // The items come out sorted, not in file order, and a repeated number keeps the spelling met
    // first: "b2" of model 0 stands for "B2" of model 3 and for the second "b2" of model 4.
    const auto mixed = listingOf(ModelFileDocument::loadBytes(
        "<ModelSelection><Model ref_num=\"b2\"/><Model ref_num=\"A1\"/><Model ref_num=\"c3\"/>"
        "<Model ref_num=\"B2\"/><Model ref_num=\"b2\"/></ModelSelection>"));
    EXPECT_EQ(mixed->referenceNumbers(),
              (QStringList{QStringLiteral("A1"), QStringLiteral("b2"), QStringLiteral("c3")}));
    EXPECT_EQ(mixed->filter(QStringLiteral("b2")), (std::vector<int>{0, 3, 4}));

    // The item to filter by and the model indexes expected, in file order. An unknown item and an
    // empty one both give no rows; showing every model is a separate call, showAll.
    struct Case {
        const char* item;
        std::vector<int> shown;
    };
    // The filter compares without case, so the case-differing model can be found at all.
    const Case cases[] = {{"A100", {0, 1, 3}}, {"a100", {0, 1, 3}}, {"B200", {2}}, {"Z999", {}}, {"", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(rows->filter(QLatin1String(c.item)), c.shown) << c.item;

    DriverListModel model;
    EXPECT_EQ(model.rowCount(), 0);
    // Without a listing the search gives -1, even for three empty texts.
    EXPECT_EQ(model.findRowByIdentity(QString(), QString(), QString()), -1);
    model.setListing(rows);
    EXPECT_EQ(model.rowCount(), 5);
    model.setFilter(QStringLiteral("A100"));
    ASSERT_EQ(model.rowCount(), 3);
    // The hidden index column keeps the model's own index.
    EXPECT_EQ(model.data(model.index(2, DriverListModel::XmlDrvIndex)).toString(), QStringLiteral("3"));
    EXPECT_EQ(model.data(model.index(1, DriverListModel::RefNo)).toString(), QStringLiteral("a100"));
    EXPECT_EQ(model.headerData(DriverListModel::FamilyName, Qt::Horizontal).toString(), QStringLiteral("FamilyName"));
    // The result is the row in the filtered list, not the model index: model 3 is found at row 2,
    // because the filter leaves out model 2.
    EXPECT_EQ(model.findRowByIdentity(QStringLiteral("0A1B2C00A103"), QStringLiteral("0003"), QStringLiteral("0004")),
              2)
        << "identity compares without case";
    // This identity belongs to model 2, which the A100 filter hides.
    EXPECT_EQ(model.findRowByIdentity(QStringLiteral("0A1B2C00B200"), QStringLiteral("0002"), QStringLiteral("0001")),
              -1)
        << "only shown rows";
    model.showAll();
    EXPECT_EQ(model.rowCount(), 5);
}

// A failed open changes nothing: the previous rows, items and file name stay.
TEST_F(DriverSelectCore, OpenSwapsOnlyOnSuccess)
{
    QTemporaryDir dir;
    // One file for each outcome: the first has unclosed tags and does not parse, the second parses
    // but has another root element, the third is valid and has no models.
    const QString broken = writeFile(dir, QStringLiteral("broken.xml"), "<ModelSelection><Model>");
    const QString wrongRoot = writeFile(dir, QStringLiteral("root.xml"), "<Drivers/>");
    const QString empty = writeFile(dir, QStringLiteral("none.xml"), "<ModelSelection/>");

    DriverSelectSession s;
    EXPECT_FALSE(s.hasDocument());
    ASSERT_TRUE(s.open(samplePath()).ok);
    EXPECT_EQ(s.actualXMLFile(), samplePath());
    EXPECT_EQ(s.modelCount(), 3);
    // Keeping this pointer lets the loop compare by address that a failed open did not swap the
    // listing, and keeps the listing alive for the check after the next successful open.
    const std::shared_ptr<const DriverListing> shown = s.listing();
    for (const QString& bad : {broken, wrongRoot, dir.filePath(QStringLiteral("missing.xml"))}) {
        const DriverSelectSession::OpenResult r = s.open(bad);
        EXPECT_FALSE(r.ok) << bad.toStdString();
        EXPECT_TRUE(r.error.contains(bad)) << r.error.toStdString();
        EXPECT_EQ(s.actualXMLFile(), samplePath());
        EXPECT_EQ(s.listing(), shown);
        EXPECT_EQ(s.root()->GetCount(), 3);
    }
    // A file without models is a success: it replaces the listing and the file name, unlike the
    // three failures above.
    ASSERT_TRUE(s.open(empty).ok);
    EXPECT_EQ(s.modelCount(), 0);
    EXPECT_TRUE(s.referenceNumbers().isEmpty());
    // A list still showing the file opened before keeps its texts after the session moved on.
    EXPECT_EQ(shown->text(1, DriverListing::RefNo), QStringLiteral("420202"));
    EXPECT_EQ(s.actualXMLFile(), empty);
}

TEST_F(DriverSelectCore, DefaultModelFileCandidates)
{
    QTemporaryDir dir;
    const QString copy = writeFile(dir, QStringLiteral("copy.xml"), "<ModelSelection/>");
    const QString exe = QStringLiteral("/opt/tool/nfc_model.xml");
    // Without a chosen path the user's copy comes first, then the program's file. The copy is
    // offered just when it exists; the program's file is offered without such a check.
    EXPECT_EQ(defaultModelFileCandidates(QString(), copy, exe), (QStringList{copy, exe}));
    EXPECT_EQ(defaultModelFileCandidates(QString(), dir.filePath(QStringLiteral("absent.xml")), exe), QStringList{exe});
    EXPECT_EQ(defaultModelFileCandidates(QString(), QString(), exe), QStringList{exe});
    // A chosen path stands alone, even though nothing was written there: no other file is tried in
    // its place.
    EXPECT_EQ(defaultModelFileCandidates(QStringLiteral("/x/chosen.xml"), copy, exe),
              QStringList{QStringLiteral("/x/chosen.xml")});
    // Comparing the end alone keeps the test independent of the folder in front of it.
    EXPECT_TRUE(userModelFileCopy().endsWith(QStringLiteral("ZED idadaduvuvadu Zudodiva QD/nfc_model.xml")));
}

TEST_F(DriverSelectCore, GroupEditorState)
{
    STRUCT_XML_FILE_VARIABLES p;
    // A default constructed profile has its enable flags at 0, so no editor is open.
    GroupEditorState none = groupEditorStateFor(p);
    EXPECT_FALSE(none.currentEdit || none.daliPages.groupEditEnabled || none.daliPages.supplyCurrentsVisible);
    EXPECT_EQ(none.daliPages.groupEditText, QStringLiteral("Active Power Supply"));
    p.currentAdjustEnable = 1;
    p.midnightAdjustEnable = 2;  // any value but 0 counts
    p.daliSwitchEnable = 1;
    p.dali25xEnable = 1;
    const GroupEditorState s = groupEditorStateFor(p);
    EXPECT_TRUE(s.currentEdit && s.midnightEdit);
    EXPECT_FALSE(s.cloEdit || s.dcLevelEdit || s.ntcEdit || s.controlPhaseEdit);
    // The DALI pages follow the same rules as a profile shown in the main window; a driver just
    // loaded opens at the first page.
    EXPECT_EQ(s.daliPages.page, dali::pagesFor(p).page);
    EXPECT_EQ(s.daliPages.current, dali::Pages::Current::First);
    EXPECT_TRUE(s.daliPages.groupEditEnabled && s.daliPages.supplyCurrentsVisible);
    // The text depends on which DALI groups the driver offers: these flags give "PMD", while the
    // sample driver in the window test gives "DALI configuration".
    EXPECT_EQ(s.daliPages.groupEditText, QStringLiteral("PMD"));
}

TEST_F(DriverSelectCore, LoadCommandSuccess)
{
    DriverSelectSession s;
    ASSERT_TRUE(s.open(samplePath()).ok);
    FakeHost host;
    int closed = 0;
    // The callback runs inside the host's showReaderSelection, so it sees the value of closed at
    // that moment, which a check after the load could not tell.
    host.onFeigDialog = [&] { EXPECT_EQ(closed, 1) << "the window closes before the FEIG dialog"; };
    settingsVariablesField[0].feigHandHeldID = QStringLiteral("0x1234");

    ASSERT_TRUE(runLoadCommand(s, 1, host.ws, [&] { ++closed; }));
    const STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    EXPECT_EQ(p.ref_number, QStringLiteral("420202"));
    EXPECT_EQ(p.feigHandHeldID, QString()) << "cleared outside identify mode";
    EXPECT_EQ(p.dali25xEnable, 1);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Selected driver was loaded"));
    EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("Info"));
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Information);
    EXPECT_EQ(host.recentFiles, QStringList{samplePath()});
    ASSERT_TRUE(host.editors);
    EXPECT_EQ(*host.editors, groupEditorStateFor(p));
    EXPECT_TRUE(host.editors->ntcEdit);
    // Exact order of the host calls. No "enable" or "repaint" appears, because those come with
    // closing the real window, and the close callback here just counts.
    EXPECT_EQ(host.events, (QStringList{QStringLiteral("recent"), QStringLiteral("editors"), QStringLiteral("feig")}));
    // The lambda builds a fresh default profile, the same content that SetUp gave to the second
    // profile.
    EXPECT_EQ(settingsVariablesField[1], [] {
        STRUCT_XML_FILE_VARIABLES d;
        fillDefaultProfile(d);
        return d;
    }()) << "only the active profile changes";
}

TEST_F(DriverSelectCore, LoadCommandRefusalsKeepTheProfile)
{
    DriverSelectSession s;
    ASSERT_TRUE(s.open(samplePath()).ok);
    const STRUCT_XML_FILE_VARIABLES before = settingsVariablesField[0];
    FakeHost host;
    int closed = 0;

    // Index -1 stands for no selection: the command warns, returns false and does not call the
    // close callback.
    EXPECT_FALSE(runLoadCommand(s, -1, host.ws, [&] { ++closed; }));
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::None);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("No driver selected")));

    // The identity cannot be read: the profile stays as it was, not cleared.
    host.state.identifyMode = true;
    // The sample has models 0 to 2, so 3 is one past the end and the identity read fails. Identify
    // mode stays on, as no load ended it.
    EXPECT_FALSE(runLoadCommand(s, 3, host.ws, [&] { ++closed; }));
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[1].text, QStringLiteral("Problem while loading Model Data from XML File"));
    EXPECT_EQ(boxes.calls[1].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes.calls[1].icon, MsgIcon::Warning);
    EXPECT_EQ(settingsVariablesField[0], before);
    EXPECT_TRUE(host.state.identifyMode);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(host.events.isEmpty());

    // Without an open file even index 0 is refused.
    DriverSelectSession noFile;
    EXPECT_FALSE(runLoadCommand(noFile, 0, host.ws, [&] { ++closed; }));
    EXPECT_EQ(settingsVariablesField[0], before);
}

// A group that fails is left out and the user is warned instead of told "loaded".
TEST_F(DriverSelectCore, LoadCommandWarnsWhenAGroupFailed)
{
    DriverSelectSession s;
    ASSERT_TRUE(s.open(samplePath()).ok);
    FakeHost host;
    // The last argument is called for each attribute read, and throwing from it plays the part of
    // a failing read. The element name is null for the attributes of Model itself, hence the test
    // of el. The load still returns true, as one failed group does not stop it.
    ASSERT_TRUE(runLoadCommand(s, 0, host.ws, {}, [](const char* el, const char*) {
        if (el && qstrcmp(el, "MidnightTime4") == 0)
            throw std::runtime_error("broken");
    }));
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Warning);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Problem while loading Model Data from XML File"));
    // The failed group ends with its flag at 0 and its editor closed, while the current group
    // keeps what was loaded.
    EXPECT_EQ(settingsVariablesField[0].midnightAdjustEnable, 0);
    EXPECT_EQ(settingsVariablesField[0].currentAdjustEnable, 1);
    EXPECT_FALSE(host.editors->midnightEdit);
}

TEST_F(DriverSelectCore, LoadCommandInIdentifyModeKeepsTheDeviceIdentity)
{
    DriverSelectSession s;
    ASSERT_TRUE(s.open(samplePath()).ok);
    struct Case {
        int kind;
        const char* feig;
        const char* enOcean;
        const char* nfcFw;
    };
    // The device kind decides which identity survives the load: 1 keeps the FEIG reader ID, 0
    // keeps the EnOcean ID and the programmer firmware, -1 keeps none. The texts are set again in
    // each round, because the round before cleared some.
    const Case cases[] = {{1, "FEIG-7", "", ""}, {0, "", "0xABCD", "2.1"}, {-1, "", "", ""}};
    for (const Case& c : cases) {
        settingsVariablesField[0].feigHandHeldID = QStringLiteral("FEIG-7");
        settingsVariablesField[0].enOceanHandHeldID = QStringLiteral("0xABCD");
        settingsVariablesField[0].programmer_Nfc_FW = QStringLiteral("2.1");
        // Constructing the host resets the shared state, so identify mode and the device kind have
        // to be set after it.
        FakeHost host;
        host.state.identifyMode = true;
        host.state.programmingDeviceKind = c.kind;
        ASSERT_TRUE(runLoadCommand(s, 2, host.ws, {}));
        const STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
        EXPECT_EQ(p.feigHandHeldID, QLatin1String(c.feig)) << c.kind;
        EXPECT_EQ(p.enOceanHandHeldID, QLatin1String(c.enOcean)) << c.kind;
        EXPECT_EQ(p.programmer_Nfc_FW, QLatin1String(c.nfcFw)) << c.kind;
        EXPECT_EQ(host.feigDialogs, 0) << "no FEIG dialog in identify mode";
        EXPECT_FALSE(host.state.identifyMode);
    }
}

TEST_F(DriverSelectCore, LoaderEntryKeepsOtherProfilesAndUsesTheBrand)
{
    DriverSelectSession s;
    ASSERT_TRUE(s.open(samplePath()).ok);
    settingsVariablesField[1].CloTestMode.defaultValue = QStringLiteral("x");
    // Model 1 goes into the profile at index 1 although the first one is active: this entry takes
    // its target from the arguments. The result is 0 on success and 1 on failure.
    EXPECT_EQ(loadModelDataFromXMLFile(s, settingsVariablesField, 1, 1, QStringLiteral("Morvathel")), 0);
    EXPECT_EQ(settingsVariablesField[1].CloTestMode.address, QStringLiteral("174"));
    EXPECT_EQ(settingsVariablesField[1].CloTestMode.defaultValue, QStringLiteral("0"));
    // The first profile still has the reference number that fillDefaultProfile gave it.
    EXPECT_EQ(settingsVariablesField[0].ref_number, QStringLiteral("123456"));
    EXPECT_EQ(loadModelDataFromXMLFile(s, settingsVariablesField, 3, 1, QString()), 1);
}
