/*
 * Lets the user pick a model file, narrow its drivers by reference number and load one into the
 * active profile. Showing the window disables the main window and opens a file; closing it enables
 * the main window again. Every successful open goes through session_ and then fillFromSession,
 * which renews the list and the combo box together. The load button and a double click both end in
 * runLoadCommand, which gets a model index rather than a row, so filtering cannot change which
 * driver is meant. Work outside this window is asked of host().
 */
#include "TForm10.h"

#include "app/constants.h"
#include "app/profile.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QShowEvent>

TForm10* Form10 = nullptr;

namespace {

// Sizes are in pixels, like the fixed geometry below, so texts keep their proportion to the
// controls.
QFont tahoma(int pixelHeight, bool bold = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

}  // namespace

TForm10::TForm10(WorkingState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Driver select"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(tahoma(11));
    resize(654, 485);
    // Outer size 670 wide, 277 to 524 high.
    setMinimumSize(654, 238);
    setMaximumSize(654, 485);
    setAutoFillBackground(true);

    // The helpers give each control this dialog as parent, which owns and deletes it.
    auto label = [this](const char* name, const QString& text, QRect r, int px, bool hidden) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        l->setFont(tahoma(px, true));
        l->setVisible(!hidden);
        return l;
    };
    auto button = [this](const char* name, const QString& text, QRect r, int px, bool bold) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(r);
        b->setFont(tahoma(px, bold));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one the user did not mean.
        b->setAutoDefault(false);
        return b;
    };

    lblDrvRef = label("lblDrvRef", QStringLiteral("Driver Ref.-No."), {100, 8, 140, 16}, 13, false);
    SelectDriversComboBox = new QComboBox(this);
    SelectDriversComboBox->setObjectName(QStringLiteral("SelectDriversComboBox"));
    SelectDriversComboBox->setGeometry(246, 5, 169, 24);
    SelectDriversComboBox->setFont(tahoma(13));
    SelectDriversComboBox->setEditable(false);
    SelectDriversComboBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    browseXMLfileButton = button("browseXMLfileButton", QStringLiteral("Browse XML file"), {458, 5, 137, 24}, 13, false);
    btnNfcIdent = button("btnNfcIdent", QStringLiteral("Identify by NFC"), {458, 35, 137, 25}, 11, false);
    btnNfcReader = button("btnNfcReader", QStringLiteral("reader"), {601, 6, 38, 24}, 11, false);
    btnNfcReader->hide();
    btnIdentDriver = button("btnIdentDriver", QStringLiteral("Ident"), {601, 36, 38, 24}, 11, false);
    btnIdentDriver->hide();

    auto picture = [this](const char* name, QRect r) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        l->setScaledContents(true);
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Image1 = picture("Image1", {8, 7, 73, 57});
    Image1->setText(QStringLiteral("1"));
    Image2 = picture("Image2", {8, 8, 73, 57});
    Image2->setText(QStringLiteral("2"));
    Image3 = picture("Image3", {25, 8, 73, 56});
    Image3->setText(QStringLiteral("3"));
    // Only the picture of profile 1 shows at first; showProfileNumber switches them later.
    Image2->hide();
    Image3->hide();

    lblProfile = label("lblProfile", QStringLiteral("Selected settings profile for download"), {87, 38, 310, 19}, 16, true);
    lblProfileNo = label("lblProfileNo", QStringLiteral("1"), {403, 38, 10, 19}, 16, true);
    lblSelDrv = label("lblSelDrv", QStringLiteral("Selected driver"), {87, 54, 123, 19}, 16, true);
    lblSelDrvName = label("lblSelDrvName", QStringLiteral("xxxx"), {246, 54, 40, 19}, 16, true);

    listModel_ = new DriverListModel(this);
    DriversListView = new QTreeView(this);
    DriversListView->setObjectName(QStringLiteral("DriversListView"));
    DriversListView->setFont(tahoma(13));
    DriversListView->setRootIsDecorated(false);
    DriversListView->setItemsExpandable(false);
    DriversListView->setUniformRowHeights(true);  // keeps thousands of rows fast
    DriversListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    DriversListView->setSelectionMode(QAbstractItemView::SingleSelection);
    DriversListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DriversListView->setModel(listModel_);
    // The visible columns add up to 620 pixels in a list 638 wide (654 - 16), which leaves 18 for
    // the frame and the vertical scroll bar.
    const int widths[DriverListModel::ColumnCount] = {80, 200, 125, 125, 45, 45, 1};
    for (int c = 0; c < DriverListModel::ColumnCount; ++c)
        DriversListView->setColumnWidth(c, widths[c]);
    DriversListView->header()->setStretchLastSection(false);
    // The model index column is for the program, not the user; the columns fit without scrolling.
    DriversListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DriversListView->setColumnHidden(DriverListModel::XmlDrvIndex, true);
    // setListing, setFilter and showAll each reset the model, and a reset makes the header set up
    // its sections anew, so the column is hidden again every time.
    connect(listModel_, &QAbstractItemModel::modelReset, this,
            [this] { DriversListView->setColumnHidden(DriverListModel::XmlDrvIndex, true); });

    // The empty rectangle is a placeholder; resizeEvent gives the button its real place.
    LoadSelectedModelButton = button("LoadSelectedModelButton", QStringLiteral("Load selected driver"), {}, 13, true);

    // activated reports user choices only, so the index changes made by fillFromSession do not
    // come back here as a filter request.
    connect(SelectDriversComboBox, &QComboBox::activated, this,
            [this](int) { guarded([&] { SelectDriversComboBoxChange(); }); });
    connect(browseXMLfileButton, &QPushButton::clicked, this, [this] { guarded([&] { browseXMLfileButtonClick(); }); });
    connect(btnNfcIdent, &QPushButton::clicked, this, [this] { guarded([&] { btnNfcIdentClick(); }); });
    connect(btnNfcReader, &QPushButton::clicked, this, [this] { guarded([&] { btnNfcReaderClick(); }); });
    connect(btnIdentDriver, &QPushButton::clicked, this, [this] { guarded([&] { btnIdentDriverClick(); }); });
    connect(LoadSelectedModelButton, &QPushButton::clicked, this,
            [this] { guarded([&] { LoadSelectedModelButtonClick(); }); });
    connect(DriversListView, &QTreeView::doubleClicked, this,
            [this](const QModelIndex&) { guarded([&] { DriversListViewDblClick(); }); });

    // Held as a replaceable function, so the file choice can come from elsewhere than this dialog
    // box. An empty result means that nothing was chosen.
    chooseModelFile = [this] {
        const bool de = languageIndex == 1;
        return QFileDialog::getOpenFileName(this, de ? QString::fromUtf8("XML-Datei öffnen") : QStringLiteral("Open xml file"),
                                            executableFolder(),
                                            de ? QStringLiteral("XML-Dateien (*.xml)") : QStringLiteral("xmli files (*.xml)"));
    };
    // Places the list and the load button before the first real resize. The null pointer is why
    // resizeEvent tests its argument.
    resizeEvent(nullptr);
}

TForm10::~TForm10() = default;

QString TForm10::executableFolder() const
{
    return QCoreApplication::applicationDirPath();
}

int TForm10::selectedModelIndex() const
{
    // The selection gives a row of the filtered list, but the loader needs the model's position in
    // the file. With shown models 4 and 9, row 1 stands for model 9. Without a selection the
    // answer is -1, which runLoadCommand turns into a message.
    const QModelIndexList sel = DriversListView->selectionModel()->selectedRows();
    if (sel.isEmpty() || sel.first().row() >= listModel_->shownCount())
        return -1;
    return listModel_->shownModel(sel.first().row());
}

void TForm10::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    // The list follows all four edges; the load button sits on the bottom edge.
    const int w = width(), h = height();
    // At the full height of 485 the button covers 449 to 482 and the list 79 to 447, so a gap of 2
    // pixels remains. A change to one height needs the matching change in the other.
    LoadSelectedModelButton->setGeometry(3, h - 36, w - 6, 33);
    DriversListView->setGeometry(8, 79, w - 16, h - 79 - 38);
}

void TForm10::showProfileNumber()
{
    lblProfileNo->setText(QString::number(activeSetting));
    // For a number outside 1 to 3 the label changes but the pictures stay as they were.
    if (activeSetting >= 1 && activeSetting <= 3) {
        Image1->setVisible(activeSetting == 1);
        Image2->setVisible(activeSetting == 2);
        Image3->setVisible(activeSetting == 3);
    }
}

void TForm10::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for instance on restoring a minimised
    // window. Going on would reload the file and lose the user's filter and selection.
    if (e->spontaneous())
        return;
    // Arms FormClose again for this showing; it acts only once until the next one.
    closing_ = false;
    // Centres the dialog over the main window: an area of 1000 x 800 at the origin has its centre
    // at 499, 399, the dialog's own is 326, 242, so it moves to 173, 157. Without a valid area the
    // position is left alone.
    if (const QRect g = host()->shownClientArea(); g.isValid())
        move(g.center() - rect().center());
    guarded([&] { FormShow(); });
}

void TForm10::closeEvent(QCloseEvent* e)
{
    guarded([&] { FormClose(); });
    QDialog::closeEvent(e);
}

void TForm10::FormShow()
{
    // Paired with FormClose, which enables the main window again. A path that shows this dialog
    // without reaching FormClose would leave the main window locked.
    host()->setMainWindowEnabled(false);
    showProfileNumber();
    btnNfcReader->setEnabled(false);
    btnIdentDriver->setEnabled(true);

    const QStringList candidates =
        defaultModelFileCandidates(state_.shared().modelFilePath, userModelFileCopy(),
                                   executableFolder() + QStringLiteral("/nfc_model.xml"));
    // The per-user copy from the update check comes first; an unusable copy falls back silently.
    for (int i = 0; i + 1 < candidates.size(); ++i) {
        if (session_.open(candidates[i]).ok) {
            fillFromSession();
            return;
        }
    }
    // Unlike the loop, this tells the user about a bad file and asks for another when the file
    // does not exist.
    OpenSelectXmlForm(candidates.last());
}

void TForm10::FormClose()
{
    // A repeated close must not enable the main window or start the timer a second time.
    if (closing_)
        return;
    closing_ = true;
    host()->setMainWindowEnabled(true);
    host()->startRepaintTimer();
}

void TForm10::fillFromSession()
{
    // setListing drops any filter, which is why the combo box must end at its first entry below:
    // both then say that all drivers are shown.
    listModel_->setListing(session_.listing());
    const QSignalBlocker block(SelectDriversComboBox);
    SelectDriversComboBox->clear();
    // Must stay at index 0, because SelectDriversComboBoxChange knows this entry by its position
    // and not by its text.
    SelectDriversComboBox->addItem(tr2(allT));
    SelectDriversComboBox->addItems(session_.referenceNumbers());
    SelectDriversComboBox->setCurrentIndex(0);
}

void TForm10::reportOpenFailure(const QString& error)
{
    showMessage(tr2(wrongFormatXMLDataT) + QStringLiteral("\n\n") + error, tr2(errorT), MsgButtons::Ok,
                MsgIcon::Warning);
}

int TForm10::OpenSelectXmlForm(const QString& path)
{
    // Returns 0 on success and 1 when the file cannot be parsed. An empty path or a missing file
    // leads to the file choice instead of an error.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        const DriverSelectSession::OpenResult r = session_.open(path);
        if (!r.ok) {
            reportOpenFailure(r.error);
            return 1;
        }
        fillFromSession();
        return 0;
    }
    return openChosenFile();
}

int TForm10::openChosenFile()
{
    const QString chosen = chooseModelFile ? chooseModelFile() : QString();
    // Runs after a cancelled choice as well, so it has to stand before the test for an empty path.
    OpenDialog1Close();
    // Cancelling is no failure: the result is 0 and the current list stays.
    if (chosen.isEmpty())
        return 0;
    const DriverSelectSession::OpenResult r = session_.open(chosen);
    if (!r.ok) {
        reportOpenFailure(r.error);
        return 1;
    }
    fillFromSession();
    // Registered only after the file has parsed, so unreadable files stay out of the recent list.
    // OpenSelectXmlForm does not register its file.
    host()->registerRecentFile(chosen);
    return 0;
}

void TForm10::OpenDialog1Close()
{
    host()->setting1ToolButtonClick();
}

void TForm10::browseXMLfileButtonClick()
{
    openChosenFile();
}

void TForm10::SelectDriversComboBoxChange()
{
    // Index 0 is the entry for all drivers, and -1 means an empty box; both show every row.
    if (SelectDriversComboBox->currentIndex() <= 0)
        listModel_->showAll();
    else
        listModel_->setFilter(SelectDriversComboBox->currentText());
}

int TForm10::LoadModelDataFromXMLFile(int profileIndex, int modelIndex)
{
    // Fills the given profile and nothing more: unlike the load button, this neither closes the
    // window, keeps reader identities nor ends identify mode.
    return loadModelDataFromXMLFile(session_, state_.profiles(), profileIndex, modelIndex,
                                    state_.shared().driverBrand);
}

void TForm10::LoadSelectedModelButtonClick()
{
    // close() runs inside the command, through closeEvent and FormClose, so the main window is
    // enabled again before the reader selection opens.
    runLoadCommand(session_, selectedModelIndex(), state_, [this] { close(); });
}

void TForm10::DriversListViewDblClick()
{
    LoadSelectedModelButtonClick();
}

int TForm10::LoadModelDataFromXMLRecentUsedFile(const QString& path)
{
    showProfileNumber();
    host()->showWorkArea();
    host()->setMainWindowEnabled(false);
    // Showing a hidden window runs FormShow first, which opens the default file. The requested
    // path is opened afterwards so that it has the last word.
    show();
    return OpenSelectXmlForm(path);
}

bool TForm10::SelectDriverByIdentity(const QString& gtin, const QString& fw, const QString& hw)
{
    // Only visible rows are searched, so an active filter can hide the driver. On failure the
    // current selection is kept.
    const int row = listModel_->findRowByIdentity(gtin, fw, hw);
    if (row < 0)
        return false;
    const QModelIndex idx = listModel_->index(row, 0);
    // The whole row has to be selected, because selectedModelIndex asks for selected rows and
    // would miss a single cell.
    DriversListView->selectionModel()->select(
        idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DriversListView->setCurrentIndex(idx);
    DriversListView->scrollTo(idx);
    return true;
}

void TForm10::btnNfcIdentClick()
{
    MainState& s = state_.shared();
    // Kind -1 first brings up the reader selection; the read below follows in either case.
    if (s.programmingDeviceKind == -1) {
        s.identifyMode = true;
        host()->showReaderSelection(true);
        btnIdentDriver->setEnabled(true);
    }
    s.identifyMode = true;
    host()->readButtonClick();
}

void TForm10::btnNfcReaderClick()
{
    state_.shared().identifyMode = true;
    host()->showReaderSelection(true);
    btnIdentDriver->setEnabled(true);
}

void TForm10::btnIdentDriverClick()
{
    const MainState& s = state_.shared();
    // Needs a device kind of 0 or higher and identify mode already on; otherwise the click does
    // nothing.
    if (s.programmingDeviceKind >= 0 && s.identifyMode)
        host()->readButtonClick();
}
