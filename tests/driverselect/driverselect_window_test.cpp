// The "Driver select" window, offscreen, over the recording main-window seam.
#include "app/constants.h"
#include "app/defaults.h"
#include "driverselect/gui/TForm10.h"
#include "platform/messagebox.h"
#include "tests/driverselect/fakehost.h"
#include "tests/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString samplePath() { return sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"); }
QString edgePath() { return fixturePath(QStringLiteral("modelfile/fixtures/edge_models.xml")); }

// Drives the real window against a FakeHost and replaces its file dialog by a function. The
// helpers act on the widgets as a user would, so the tests cover the signal connections too.
class DriverSelectWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        activeSetting = 1;
        languageIndex = 0;
        for (auto& p : settingsVariablesField)
            fillDefaultProfile(p);
        // Showing the window opens this file, so the tests start with the three sample models
        // unless they set another path first.
        host.state.modelFilePath = samplePath();
        // Counts the requests and answers with nextChoice; an empty text stands for a cancelled
        // dialog. It reads nextChoice when called, so a test can change the answer between two
        // clicks.
        form.chooseModelFile = [this] {
            ++dialogs;
            return nextChoice;
        };
    }
    // Hides the window while the host is still in place to take the calls that closing makes.
    void TearDown() override { form.hide(); }

    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < form.SelectDriversComboBox->count(); ++i)
            items << form.SelectDriversComboBox->itemText(i);
        return items;
    }
    // The text has to match the spelling of the item, since findText compares with case by
    // default. A failing ASSERT here leaves this helper, not the test that called it.
    void chooseItem(const QString& text)
    {
        const int i = form.SelectDriversComboBox->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        form.SelectDriversComboBox->setCurrentIndex(i);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand; without it the filter would not run.
        emit form.SelectDriversComboBox->activated(i);
    }
    // The Rows flag widens the one cell to the whole row, so the column given does not matter.
    // select() changes the selection but leaves the current index alone.
    void selectRow(int row)
    {
        const QModelIndex idx = form.listModel()->index(row, 1);
        form.DriversListView->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    }

    RecordingMessageBoxes boxes;
    // The host has to be declared before the form: the form takes host.ws when it is built, and
    // members are destroyed in reverse order, so the host outlives the form.
    FakeHost host;
    TForm10 form{host.ws};
    int dialogs = 0;
    QString nextChoice;
};

}  // namespace

TEST_F(DriverSelectWindow, OpenFilterAndLoad)
{
    form.show();
    EXPECT_FALSE(host.mainEnabled) << "the main window is disabled while the window is open";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Driver select"));
    ASSERT_EQ(form.listModel()->rowCount(), 3);
    // "All" leads the list, followed by the sorted reference numbers, so the combo box has one
    // entry more than there are different numbers.
    EXPECT_EQ(comboItems(), (QStringList{QStringLiteral("All"), QStringLiteral("310101"), QStringLiteral("420202"),
                                        QStringLiteral("530303")}));
    EXPECT_EQ(form.SelectDriversComboBox->currentIndex(), 0);
    EXPECT_EQ(form.actualXMLFile(), samplePath());
    EXPECT_EQ(form.lblProfileNo->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogs, 0);

    chooseItem(QStringLiteral("420202"));
    ASSERT_EQ(form.listModel()->rowCount(), 1);
    // Row 0 of the filtered list is model 1 of the file. The load has to go through this hidden
    // column; by the row number it would load model 0.
    EXPECT_EQ(form.listModel()->data(form.listModel()->index(0, DriverListModel::XmlDrvIndex)).toString(),
              QStringLiteral("1"));

    selectRow(0);
    QTest::mouseClick(form.LoadSelectedModelButton, Qt::LeftButton);

    const STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    EXPECT_EQ(p.ref_number, QStringLiteral("420202"));
    EXPECT_EQ(p.editGTIN, QStringLiteral("0A1B2C000202"));
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("700"));
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Selected driver was loaded"));
    ASSERT_TRUE(host.editors);
    EXPECT_TRUE(host.editors->currentEdit);
    EXPECT_TRUE(host.editors->cloEdit);
    EXPECT_TRUE(host.editors->ntcEdit);
    EXPECT_TRUE(host.editors->daliPages.groupEditEnabled);
    // The visibility is an optional, so this comparison also fails when the page state was never
    // set.
    EXPECT_EQ(host.editors->daliPages[dali::Page::Luminaire].visible, std::optional<bool>(true));
    EXPECT_FALSE(host.editors->dcLevelEdit);
    EXPECT_FALSE(host.editors->midnightEdit);
    // The sample driver has the DALI configuration: the group reads as the main window shows it.
    EXPECT_EQ(host.editors->daliPages.groupEditText, QStringLiteral("DALI configuration"));
    EXPECT_EQ(host.recentFiles, QStringList{samplePath()});
    // A successful load closes the window, and closing enables the main window again and starts
    // its repaint timer. The reader dialog follows, as identify mode is off.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.mainEnabled);
    EXPECT_EQ(host.repaintTimerStarts, 1);
    EXPECT_EQ(host.feigDialogs, 1);

    // Shown again, the file is listed anew and "All" shows every model.
    form.show();
    EXPECT_EQ(form.listModel()->rowCount(), 3);
}

TEST_F(DriverSelectWindow, LoadWithoutSelectionAndFilteredRowIndex)
{
    host.state.modelFilePath = edgePath();
    form.show();
    ASSERT_EQ(form.listModel()->rowCount(), 5);
    // A double click takes the same way as the button: without a selected row it warns and leaves
    // the window open.
    form.DriversListViewDblClick();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("Warning"));
    EXPECT_TRUE(form.isVisible());

    // Case-differing reference numbers are one item, and the filter finds both.
    EXPECT_EQ(comboItems().size(), 4);
    chooseItem(QStringLiteral("A100"));
    ASSERT_EQ(form.listModel()->rowCount(), 3);
    // Rows 0, 1 and 2 stand for models 0, 1 and 3 here, so the last one tells a model index from a
    // row number.
    selectRow(2);
    EXPECT_EQ(form.selectedModelIndex(), 3);
    form.LoadSelectedModelButtonClick();
    EXPECT_EQ(settingsVariablesField[0].familyName, QStringLiteral("Edge Delta"));
}

// The list reads its texts as the view shows the rows: moving through a long list, filtering and
// selecting again give the model under the cursor, with its texts decoded as the file has them.
TEST_F(DriverSelectWindow, LongListFilterAndSelection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xml"));
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ModelSelection version=\"2.5\">\n";
        for (int i = 0; i < 300; ++i) {
            // Every third model is "AB" when its index is even and "ab" when odd: 0 is "AB", 3 is
            // "ab", 6 is "AB". The rest are "Z", which gives 100 models for the AB item and 200
            // for Z.
            const QByteArray ref = i % 3 != 0 ? "Z" : i % 2 ? "ab" : "AB";
            xml += "<Model familyname=\"Familie \xc3\x9c " + QByteArray::number(i) + "\" type=\"T\" ref_num=\"" + ref +
                   "\" gtin=\"G" + QByteArray::number(i) + "\" fw=\"0001\" hw=\"0002\"/>\n";
        }
        xml += "</ModelSelection>\n";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    host.state.modelFilePath = path;
    form.show();
    ASSERT_EQ(form.listModel()->rowCount(), 300);
    EXPECT_EQ(comboItems(), (QStringList{QStringLiteral("All"), QStringLiteral("AB"), QStringLiteral("Z")}));
    // Reading through the view's own model checks what the user sees. The bytes c3 9c in the file
    // are one letter in UTF-8 and must arrive as U+00DC.
    QAbstractItemModel* shown = form.DriversListView->model();
    EXPECT_EQ(shown->data(shown->index(0, DriverListModel::FamilyName)).toString(), QStringLiteral("Familie \u00dc 0"));

    form.DriversListView->setFocus();
    QCoreApplication::processEvents();  // the view lays its rows out after the reset
    QTest::keyClick(form.DriversListView, Qt::Key_End);
    EXPECT_EQ(form.selectedModelIndex(), 299);
    EXPECT_EQ(shown->data(form.DriversListView->currentIndex().siblingAtColumn(DriverListModel::Gtin)).toString(),
              QStringLiteral("G299"));

    // A new filter starts without a selection: nothing is loaded by mistake.
    chooseItem(QStringLiteral("AB"));
    ASSERT_EQ(form.listModel()->rowCount(), 100);
    // Model 299 was selected before. It is a "Z" model, so keeping it selected would let the
    // button load a driver that is no longer shown.
    EXPECT_EQ(form.selectedModelIndex(), -1);
    form.LoadSelectedModelButtonClick();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("No driver selected")));

    QCoreApplication::processEvents();
    QTest::keyClick(form.DriversListView, Qt::Key_Down);  // without a current row: the first shown
    EXPECT_EQ(form.selectedModelIndex(), 0);
    QTest::keyClick(form.DriversListView, Qt::Key_End);
    // Row 99 of the filtered list is model 99 * 3 = 297, whose odd index makes its number "ab".
    EXPECT_EQ(form.selectedModelIndex(), 297);
    EXPECT_EQ(shown->data(form.DriversListView->currentIndex().siblingAtColumn(DriverListModel::RefNo)).toString(),
              QStringLiteral("ab"));
    EXPECT_TRUE(form.DriversListView->viewport()->rect().intersects(
        form.DriversListView->visualRect(form.DriversListView->currentIndex())))
        << "the selected row is scrolled into view";
    QTest::keyClick(form.DriversListView, Qt::Key_Up);
    // One row up is row 98, model 294: neighbouring rows are three models apart under this filter.
    EXPECT_EQ(form.selectedModelIndex(), 294);
    form.LoadSelectedModelButtonClick();
    EXPECT_EQ(settingsVariablesField[0].familyName, QStringLiteral("Familie \u00dc 294"));
    EXPECT_EQ(settingsVariablesField[0].editGTIN, QStringLiteral("G294"));
}

// A file that cannot be used leaves the rows of the previous one and the file name.
TEST_F(DriverSelectWindow, BrowseToABrokenFileKeepsTheList)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<ModelSelection>\n<Model ref_num=\"1\">\n");
    }
    form.show();
    nextChoice = broken;
    QTest::mouseClick(form.browseXMLfileButton, Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    // The host is asked for profile 1 although the chosen file turns out to be unusable.
    EXPECT_EQ(host.setting1Clicks, 1) << "closing the dialog shows profile 1";
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("Wrong format of data in the XML file")));
    // The message carries the position of the XML error, not just the fact that reading failed.
    EXPECT_TRUE(boxes.calls[0].text.contains(QStringLiteral("line")));
    EXPECT_EQ(form.listModel()->rowCount(), 3);
    EXPECT_EQ(comboItems().size(), 4);
    EXPECT_EQ(form.actualXMLFile(), samplePath());
    EXPECT_TRUE(host.recentFiles.isEmpty());

    // A good file chosen in the dialog becomes the file that a later load registers.
    nextChoice = edgePath();
    form.browseXMLfileButtonClick();
    EXPECT_EQ(form.listModel()->rowCount(), 5);
    EXPECT_EQ(form.actualXMLFile(), edgePath());
    // Choosing a file in the dialog registers it at once, before any load. The broken file above
    // was not registered.
    EXPECT_EQ(host.recentFiles, QStringList{edgePath()});

    // Cancelled: nothing changes.
    nextChoice.clear();
    form.browseXMLfileButtonClick();
    EXPECT_EQ(form.listModel()->rowCount(), 5);
    EXPECT_EQ(host.recentFiles.size(), 1);
}

TEST_F(DriverSelectWindow, MissingDefaultFileAsksAndRecentFileEntry)
{
    QTemporaryDir dir;
    // The folder exists but the file does not, and the cleared nextChoice makes the user cancel
    // the dialog, so the window opens with an empty list.
    host.state.modelFilePath = dir.filePath(QStringLiteral("gone.xml"));
    nextChoice.clear();
    form.show();
    EXPECT_EQ(dialogs, 1) << "a missing model file is asked for at once";
    EXPECT_EQ(form.listModel()->rowCount(), 0);
    form.hide();

    // Opens the given path and shows the window by itself, after asking the host for the work
    // area. The result 0 means success.
    EXPECT_EQ(form.LoadModelDataFromXMLRecentUsedFile(edgePath()), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(host.workAreaShown, 1);
    EXPECT_EQ(form.listModel()->rowCount(), 5);
    EXPECT_EQ(form.actualXMLFile(), edgePath());
    EXPECT_TRUE(host.recentFiles.isEmpty()) << "an open by path registers nothing before a load";
}

TEST_F(DriverSelectWindow, IdentifyByNfc)
{
    form.show();
    // With no device chosen, the button has to bring up the reader dialog before it starts the
    // read.
    host.state.programmingDeviceKind = -1;
    QTest::mouseClick(form.btnNfcIdent, Qt::LeftButton);
    EXPECT_TRUE(host.state.identifyMode);
    // Showing the window has already recorded events such as "disable", so the comparison starts
    // at the first "feig".
    EXPECT_EQ(host.events.mid(host.events.indexOf(QStringLiteral("feig"))),
              (QStringList{QStringLiteral("feig"), QStringLiteral("read")}));

    // The tag read-out selects the matching row through the window.
    EXPECT_TRUE(form.SelectDriverByIdentity(QStringLiteral("0a1b2c000303"), QStringLiteral("0301"),
                                            QStringLiteral("0301")));
    // The GTIN was given in lower case and still matches; the last sample model is index 2.
    EXPECT_EQ(form.selectedModelIndex(), 2);
    // An identity that is not found leaves the earlier selection in place: the load that follows
    // still gets model 2.
    EXPECT_FALSE(form.SelectDriverByIdentity(QStringLiteral("FFFFFFFFFFFF"), QStringLiteral("0301"),
                                             QStringLiteral("0301")));
    form.LoadSelectedModelButtonClick();
    EXPECT_EQ(settingsVariablesField[0].familyName.left(3), QStringLiteral("ZUV"));
    // The one dialog is the one from the identify button; the load added none.
    EXPECT_EQ(host.feigDialogs, 1) << "no FEIG dialog after a load in identify mode";
    EXPECT_FALSE(host.state.identifyMode);
}
