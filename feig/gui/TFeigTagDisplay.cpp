/*
 * Programs driver tags through a Feig reader in a timed loop and reads a tag back into the active
 * profile. FormShow opens the reader; btnDataClick turns the data package into a Feig_Tag_Class
 * object, and Timer4 runs a cycle on it at each tick until btnStopClick and timerStop end the run.
 * What a cycle reports meanwhile waits in pending members until flushDisplays puts it on screen.
 * Closing follows the same pattern: a request made inside a handler is noted and carried out after
 * it has returned. Tag objects hold a raw pointer to the reader wrapper fc1, so they must be
 * deleted before it.
 */
#include "TFeigTagDisplay.h"

#include "app/workingstate.h"
#include "app/constants.h"
#include "editors/fieldmessages.h"
#include "app/profile.h"
#include "feig/feigreadout.h"
#include "feig/feigsettings.h"
#include "logdb/logrun.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QSaveFile>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <limits>
#include <utility>

// The constructor does not set this pointer. The destructor clears it only when it still names the
// window being destroyed, so a pointer to another window survives.
TFeigTagDisplay* FeigTagDisplay = nullptr;

// Marks a handler that may let messages be processed: a close request made meanwhile waits for it.
struct HandlerScope {
    TFeigTagDisplay* w;
    // Scopes can nest when a handler that processes messages lets another one run. The depth is
    // then 2, and only the step back to 0 may act on a close request.
    explicit HandlerScope(TFeigTagDisplay* d) : w(d) { ++w->handlerDepth_; }
    ~HandlerScope()
    {
        // The close is queued, not run from this destructor, because the frames of the handler
        // that is just ending still use the window.
        if (--w->handlerDepth_ == 0 && w->closeRequested_)
            w->requestCloseWhenIdle();
    }
};

namespace {


void errorBox(const QString (&pair)[2])
{
    showMessage(tr2(pair), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
}

// Makes a read-only table without tree branches; the parent owns it. A width of 0, or a column
// with no width given, keeps Qt's default, so the five widths of lvDriverIdent leave its sixth
// column alone.
QTreeWidget* reportView(QWidget* parent, const char* name, const QStringList& columns, const QList<int>& widths)
{
    auto* v = new QTreeWidget(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setRootIsDecorated(false);
    v->setColumnCount(int(columns.size()));
    v->setHeaderLabels(columns);
    for (int i = 0; i < widths.size() && i < columns.size(); ++i)
        if (widths[i] > 0)
            v->setColumnWidth(i, widths[i]);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt then takes the height of one row for all of them, so every row put in such a view has to
    // be equally high.
    v->setUniformRowHeights(true);
    return v;
}

// The English text stands at index 0 and the German one at index 1, in line with languageIndex
// being 1 for German.
const QString readyForNextDriverT[2] = {QStringLiteral("Ready for next driver"),
                                        QStringLiteral("Bereit für den nächsten Treiber")};
// Both languages need the %1, which showDriverState fills with the number of UIDs still open.
const QString driversNotDoneT[2] = {QStringLiteral("Not done: %1 driver(s) in the field"),
                                    QStringLiteral("Nicht fertig: %1 Treiber im Feld")};

// Shows each plain line of a list as the picture it was drawn into the first time. A line added
// repaints every row of the list, and laying out a row's text is by far the dearest part of painting it.
class DrawnOnceRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
        const QStyle::State shown = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
        // A picture holds nothing but text on the list's background. A row that is selected,
        // focused or under the mouse, or that has an icon, a check box or a brush of its own, is
        // painted the ordinary way. The features are compared for equality, so an extra flag is
        // enough to leave the cache out. An empty rectangle would give a pixmap that cannot be
        // painted on.
        if (!view || (o.state & shown) || o.features != QStyleOptionViewItem::HasDisplay ||
            o.backgroundBrush.style() != Qt::NoBrush || o.rect.isEmpty()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // The row lies on the list's own background: drawn onto that colour, the picture is the row.
        const QWidget* area = view->viewport();
        const QColor base = area->palette().color(area->backgroundRole());
        // Pictures are made in device pixels to stay sharp on scaled screens: a row of 252 by 16
        // at a ratio of 1.5 gets a pixmap of 378 by 24.
        const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        // The key gathers text, size, background, state, pixel ratio and font. A change in one of
        // them misses the cache, and the row is drawn anew instead of showing an outdated picture.
        const QString key = o.text + QLatin1Char('\n') + QString::number(o.rect.width()) + QLatin1Char('x') +
                            QString::number(o.rect.height()) + QLatin1Char(' ') + QString::number(base.rgba()) +
                            QLatin1Char(' ') + QString::number(int(o.state)) + QLatin1Char(' ') +
                            QString::number(dpr) + QLatin1Char(' ') + o.font.key();
        auto it = drawn_.constFind(key);
        if (it == drawn_.cend()) {
            QPixmap picture(o.rect.size() * dpr);
            picture.setDevicePixelRatio(dpr);
            picture.fill(base);
            {
                QPainter into(&picture);
                QStyleOptionViewItem at(option);
                // The picture has its own origin. With the row's place in the list kept, a lower
                // row would be painted outside the pixmap and come out blank.
                at.rect = QRect(QPoint(0, 0), o.rect.size());
                QStyledItemDelegate::paint(&into, at, index);
            }
            // A run shows at most a few hundred lines; a long one starts the pictures afresh.
            if (drawn_.size() >= 512)
                drawn_.clear();
            // The iterator is taken from the insert because clear() may just have invalidated the
            // one found above.
            it = drawn_.insert(key, picture);
        }
        p->drawPixmap(o.rect.topLeft(), *it);
    }

private:
    // Mutable because paint is const in Qt's interface, yet has to add the pictures it makes.
    mutable QHash<QString, QPixmap> drawn_;
};

// Timers keep their rhythm when enabled again while running.
void enable(QTimer* t)
{
    // Calling start() on a running QTimer begins its interval again. Timer2 is enabled after each
    // empty cycle, about every 2 seconds, so with its 5 second interval it would keep being put
    // off and not fire.
    if (!t->isActive())
        t->start();
}

// A count-up value past the model's range says the range; one that is no number names its field.
QString countUpRefusalText(BuildResult r, const FeigDataPackage& pkg)
{
    // Anything other than BadSerialNumber is treated as a refused DALI address, so this must be
    // called only with a refusal and not with a successful result.
    const bool serial = r == BuildResult::BadSerialNumber;
    // Text such as 12a, or none at all, fails to parse and gets the format message. A refused 300
    // does parse and gets the range message.
    bool isNumber = false;
    (serial ? pkg.lumSerial : pkg.daliAdr).trimmed().toULongLong(&isNumber, 10);
    if (isNumber)
        return countUpRefusal(r, pkg);
    return fieldmsg::countUpFormatText(serial ? fieldmsg::CountUpField::LuminaireSerial : fieldmsg::CountUpField::DaliAddress,
                                       serial ? pkg.lumSerial : pkg.daliAdr, languageIndex);
}

}  // namespace

TFeigTagDisplay::TFeigTagDisplay(WorkingState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("FeigTagDisplay"));
    setWindowTitle(QStringLiteral("Feig Tag Handling Window"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    // The font is set before the controls are made: they inherit it, and buildControls derives its
    // bold fonts from font().
    setFont(f);
    // This must run before FormCreate, which writes captions and texts into the controls made
    // here.
    buildControls();
    FormCreate();
}

TFeigTagDisplay::~TFeigTagDisplay()
{
    for (QTimer* t : {Timer4, Timer2, timerStop, TimerReadDelay})
        t->stop();
    // The log control still exists at this point, since child widgets are deleted by the base
    // class after this body has ended.
    WriteToLog(QStringLiteral("TagDisplay closed"), 1);
    if (FeigTagDisplay == this)
        FeigTagDisplay = nullptr;
}

// The log run is made at first use and then kept for the life of the window. Its lines enter the
// log at level 0, which is shown outside developer mode too. The callback captures this, so the
// run must not outlive the window.
ProgrammingLogRun& TFeigTagDisplay::logRun()
{
    if (!logRun_)
        logRun_ = std::make_unique<ProgrammingLogRun>([this](const QString& line) { WriteToLog(line, 0); });
    return *logRun_;
}

void TFeigTagDisplay::buildControls()
{
    setFixedSize(1344, 713);
    // Clicks pass through guarded because handlers may throw, as btnLogToFileClick does on a
    // failed save, and Qt does not support exceptions that cross its event loop.
    const auto button = [this](QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                               void (TFeigTagDisplay::*handler)()) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, w, h);
        // Push buttons in a QDialog are auto-default by default, so Enter typed in one of the
        // edits, say the luminaire serial, would otherwise click a button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        return b;
    };
    const auto label = [](QWidget* parent, const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        return l;
    };
    const auto edit = [](QWidget* parent, const char* name, int x, int y, int w, bool right, bool readOnly) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 21);
        if (right)
            e->setAlignment(Qt::AlignRight);
        e->setReadOnly(readOnly);
        return e;
    };
    const auto list = [](QWidget* parent, const char* name, int x, int y, int w, int h) {
        auto* l = new QListWidget(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, h);
        l->setUniformItemSizes(true);  // one UID a line: no size asked of every row
        return l;
    };

    // Log and lists.
    lblLogWin = label(this, "lblLogWin", QStringLiteral("Log Window"), 983, 10);
    dbgLog = new QPlainTextEdit(this);
    dbgLog->setObjectName(QStringLiteral("dbgLog"));
    dbgLog->setGeometry(983, 27, 346, 682);
    dbgLog->setReadOnly(true);
    dbgLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    dbgLog->setUndoRedoEnabled(false);  // a read-only log: no undo history of every line
    btnLogToFile = button(this, "btnLogToFile", QStringLiteral("Write Log to File"), 1106, 0, 103, 25,
                          &TFeigTagDisplay::btnLogToFileClick);
    btnClrMemo = button(this, "btnClrMemo", QStringLiteral("Clear Log"), 1223, 0, 106, 25, &TFeigTagDisplay::btnClrMemoClick);
    btnClrLists = button(this, "btnClrLists", QStringLiteral("Clear Lists"), 871, 0, 106, 25,
                         &TFeigTagDisplay::btnClrListsClick);
    label(this, "lblUid", QStringLiteral("Uid StringList"), 490, 10);
    lbxUid = list(this, "lbxUid", 490, 27, 121, 183);
    label(this, "lblUidOk", QStringLiteral("Uids OK"), 617, 10);
    lbxUidOK = list(this, "lbxUidOK", 617, 27, 121, 183);
    label(this, "lblUidNok", QStringLiteral("Uids NotOK"), 744, 10);
    lbxUidNOK = list(this, "lbxUidNOK", 744, 26, 121, 184);
    label(this, "lblDrvIdent", QStringLiteral("Driver Ident"), 17, 147);
    lvDriverIdent = reportView(this, "lvDriverIdent", {"No", "GTIN", "FW", "HW", "SID", "DaliVers"}, {1, 90, 40, 40, 120});
    lvDriverIdent->setGeometry(17, 164, 345, 46);
    label(this, "lblDrvData", QStringLiteral("Driver Data"), 368, 10);
    lvDriverData = reportView(this, "lvDriverData", {"No", "Adr", "Data"}, {1, 40, 40});
    lvDriverData->setGeometry(368, 27, 105, 183);
    label(this, "Label1", QStringLiteral("DALI address"), 872, 28);
    txtDaliAdr = edit(this, "txtDaliAdr", 872, 43, 106, false, false);
    label(this, "Label2", QStringLiteral("DALI Adr"), 872, 78);
    txtDAadr = edit(this, "txtDAadr", 872, 93, 55, false, false);
    label(this, "Label3", QStringLiteral("size"), 951, 78);
    txtDAsize = edit(this, "txtDAsize", 951, 93, 25, false, false);
    label(this, "lblLumSerial", QStringLiteral("Lum Serial"), 871, 128);
    txtLumSerial = edit(this, "txtLumSerial", 871, 143, 106, true, false);
    label(this, "lblLumSerAdr", QStringLiteral("LumSer Adr"), 871, 174);
    // The user cannot change this address or the size beside it, but btnDataClick still reads both
    // back with the editable fields, so they have to hold the package's values.
    txtSNAdr = edit(this, "txtSNAdr", 871, 189, 55, true, true);
    label(this, "lblLumSerSize", QStringLiteral("size"), 952, 174);
    txtSNSize = edit(this, "txtSNSize", 952, 189, 25, true, true);

    // Tag panel.
    panTDinfo = new QWidget(this);
    panTDinfo->setObjectName(QStringLiteral("panTDinfo"));
    panTDinfo->setGeometry(42, 240, 961, 493);
    lvTagIdent = reportView(panTDinfo, "lvTagIdent",
                            {"Number", "Tag UID", "Tag GTIN", "Tag SID", "FW", "HW", "DaliVers", "RW adr", "RW size",
                             "RO adr", "RO size", "Tag Password"},
                            {0, 120, 100, 120, 0, 0, 0, 0, 0, 0, 0, 100});
    lvTagIdent->setGeometry(0, 0, 959, 127);
    label(panTDinfo, "Label10", QStringLiteral("RW data:"), 2, 150);
    // The view starts without columns. FormCreate gives it the first two, and ensureByteColumns
    // adds one for each byte.
    lvTagRw = reportView(panTDinfo, "lvTagRw", {}, {});
    lvTagRw->setGeometry(2, 165, 959, 150);
    btnClrTag = button(panTDinfo, "btnClrTag", QStringLiteral("Clear Tag Display"), 792, 134, 169, 25,
                       &TFeigTagDisplay::btnClrTagClick);
    label(panTDinfo, "Label9", QStringLiteral("RO data:"), 2, 325);
    lvTagRo = reportView(panTDinfo, "lvTagRo", {}, {});
    lvTagRo->setGeometry(0, 343, 959, 150);

    // Write panel.
    panTagWrite = new QWidget(this);
    panTagWrite->setObjectName(QStringLiteral("panTagWrite"));
    panTagWrite->setGeometry(1009, 232, 266, 122);
    btnStart = button(panTagWrite, "btnStart", QStringLiteral("Start"), 9, 8, 75, 25, &TFeigTagDisplay::btnStartClick);
    btnStop = button(panTagWrite, "btnStop", QStringLiteral("Stop"), 90, 8, 75, 25, &TFeigTagDisplay::btnStopClick);
    btnData = button(panTagWrite, "btnData", QStringLiteral("Send Data"), 171, 8, 82, 25, &TFeigTagDisplay::btnDataClick);
    btnData->setVisible(false);
    lblLoopState = label(panTagWrite, "lblLoopState", QStringLiteral("None"), 7, 45);
    // Room for the longer state texts set later ("running", "stopped", German ones).
    lblLoopState->setMinimumWidth(135);
    lblLoopState->adjustSize();
    QFont bold = font();
    bold.setBold(true);
    QFont big = bold;
    big.setPointSize(14);
    lblTagOkCnt = label(panTagWrite, "lblTagOkCnt", QStringLiteral("Updated TAGs:"), 7, 64);
    lblTagsCnt = label(panTagWrite, "lblTagsCnt", QStringLiteral("0"), 90, 60);
    labelTotalUpdatedTags = label(panTagWrite, "labelTotalUpdatedTags", QStringLiteral("Total updated TAGs:"), 7, 84);
    labelNumberTags = label(panTagWrite, "labelNumberTags", QStringLiteral("0"), 120, 80);
    lblDetTag = label(panTagWrite, "lblDetTag", QStringLiteral("Detected TAGs"), 150, 45);
    lblDetectedTags = label(panTagWrite, "lblDetectedTags", QString(), 230, 40);
    lblMaxTagCnt = label(panTagWrite, "lblMaxTagCnt", QString(), 7, 104);
    // Below the developer controls' column (265..368, down to 153), which may be shown beside.
    lblDriverState = label(panTagWrite, "lblDriverState", QString(), 7, 140);
    lblDriverState->setMinimumWidth(252);
    lblDriverState->setFont(bold);
    lbxDriverResults = new QListWidget(panTagWrite);
    lbxDriverResults->setObjectName(QStringLiteral("lbxDriverResults"));
    lbxDriverResults->setGeometry(7, 158, 252, 112);
    lbxDriverResults->setUniformItemSizes(true);  // a run may hold hundreds of lines
    // setItemDelegate does not take ownership, so the list is also passed as the delegate's parent
    // and deletes it.
    lbxDriverResults->setItemDelegate(new DrawnOnceRows(lbxDriverResults));
    // The window is made wide enough for every line; no line needs scrolling sideways.
    lbxDriverResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The result list ends at 158 + 112 = 270, beyond the height of 122 the panel was given above.
    panTagWrite->resize(266, 270);
    for (QLabel* l : {lblTagOkCnt, labelTotalUpdatedTags, lblDetTag})
        l->setFont(bold);
    for (QLabel* l : {lblTagsCnt, labelNumberTags, lblDetectedTags}) {
        l->setFont(big);
        l->setAlignment(Qt::AlignRight);
        l->setMinimumWidth(30);
    }

    // Read panel.
    panTagRead = new QWidget(this);
    panTagRead->setObjectName(QStringLiteral("panTagRead"));
    panTagRead->setGeometry(1009, 376, 265, 122);
    lblReadHeadline = label(panTagRead, "lblReadHeadline", QStringLiteral("Hold the tag to the reader; it is read at once."), 8, 16);
    btnReadTag = button(panTagRead, "btnReadTag", QStringLiteral("Readout the TAG"), 73, 47, 121, 25,
                        &TFeigTagDisplay::btnReadTagClick);
    lblReadState = label(panTagRead, "lblReadState", QString(), 8, 80);
    lblReadState->setFont(bold);
    lblInfo = new QLabel(panTagRead);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(0, 95, 265, 20);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setFont(bold);

    // Developer controls.
    btnFeigDevelop = button(this, "btnFeigDevelop", QStringLiteral("Develop"), 280, 39, 82, 25,
                            &TFeigTagDisplay::btnFeigDevelopClick);
    btnFeigDevelop->setEnabled(false);
    btnFeigDevelop->setVisible(false);
    btnSingleLoop = button(this, "btnSingleLoop", QStringLiteral("Single Start"), 280, 70, 82, 25,
                           &TFeigTagDisplay::btnSingleLoopClick);
    btnSingleLoop->setVisible(false);
    btnExData = button(this, "btnExData", QStringLiteral("ExData"), 280, 99, 82, 25, &TFeigTagDisplay::btnExDataClick);
    btnExData->setVisible(false);
    cbxUseData = new QCheckBox(QStringLiteral("AutoClose"), this);
    cbxUseData->setObjectName(QStringLiteral("cbxUseData"));
    cbxUseData->setGeometry(265, 136, 103, 17);
    cbxUseData->setChecked(true);
    // Gathers the window's direct children that are seen only at the developer size. A control
    // made before this loop is hidden with them unless it is excluded here; one made after it
    // would be missed and stay on view.
    for (QWidget* c : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c != panTagWrite && c != panTagRead && c != btnFeigDevelop && c != btnSingleLoop && c != btnExData &&
            c != cbxUseData)
            developerArea_.push_back(c);

    // The timers are created stopped and are not single-shot. A handler that should run once, such
    // as TimerReadDelayTimer, has to stop its own timer.
    const auto timer = [this](const char* name, int ms, void (TFeigTagDisplay::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        return t;
    };
    // Timer4 runs the programming cycles, and Timer2 clears the lists after a spell without tags.
    // timerStop checks every half second whether a stopped loop has come to rest, and
    // TimerReadDelay begins a read-out by itself after the window is shown.
    Timer4 = timer("Timer4", 2000, &TFeigTagDisplay::Timer4Timer);
    Timer2 = timer("Timer2", 5000, &TFeigTagDisplay::Timer2Timer);
    timerStop = timer("timerStop", 500, &TFeigTagDisplay::timerStopTimer);
    TimerReadDelay = timer("TimerReadDelay", 500, &TFeigTagDisplay::TimerReadDelayTimer);
}

void TFeigTagDisplay::FormCreate()
{
    for (QTreeWidget* v : {lvTagRw, lvTagRo}) {
        v->setHeaderLabels({QStringLiteral("No"), QStringLiteral("TAG UID")});
        v->setColumnWidth(0, 30);
        v->setColumnWidth(1, 120);
    }
    lblInfo->setText(tr2(waitingForActionT));
}

// Hundreds of byte columns, added when the window is first shown or a row first goes in: a hidden
// list with them is still laid out at start. One header item and a default width, as a width set
// column by column lays the header out again each time. The first two captions are kept as they
// are, in the language they were given.
void TFeigTagDisplay::ensureByteColumns()
{
    if (byteColumnsMade_)
        return;
    // Showing the window and rendering a row both lead here; the flag lets the columns be built by
    // whichever comes first.
    byteColumnsMade_ = true;
    const auto byteColumns = [](QTreeWidget* v, const QString& prefix, int count) {
        QStringList labels{v->headerItem()->text(0), v->headerItem()->text(1)};
        for (int k = 0; k < count; ++k)
            labels << prefix + QString::number(k);
        // The default width is set before the new header item brings in the byte columns, so that
        // they arrive 60 wide. The first two get their own widths back afterwards.
        v->header()->setDefaultSectionSize(60);
        v->setHeaderItem(new QTreeWidgetItem(labels));
        v->setColumnWidth(0, 30);
        v->setColumnWidth(1, 120);
    };
    // Captions count from 0 like the image bytes, after two leading columns: RW_5 is column 7 and
    // shows image.data[5].
    byteColumns(lvTagRw, QStringLiteral("RW_"), feigmap::kRwImageSize);
    // Gives RO_0 to RO_254. The count has to agree with the limit of 255 in lvTagROShow, or cells
    // would lie beyond the last column.
    byteColumns(lvTagRo, QStringLiteral("RO_"), 255);
}

void TFeigTagDisplay::showEvent(QShowEvent* e)
{
    ensureByteColumns();
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. It must not run FormShow again, which would reset the loop flags of a run in
    // progress.
    if (e->spontaneous())
        return;
    // After the window is up: the show's message boxes and the loop run inside its modal loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // With the scope held, a close asked for while one of FormShow's message boxes is open
            // waits until FormShow has returned.
            HandlerScope scope(this);
            guarded([&] { FormShow(); });
        },
        Qt::QueuedConnection);
}

// ---- layouts and size ----

void TFeigTagDisplay::setWriteLayout()
{
    // SetScaling takes the visibility of the write panel as the sign of the mode, so the layout
    // has to be chosen before the window is sized.
    lblTagOkCnt->setVisible(true);
    panTagRead->setVisible(false);
    // The panels were built at their places in the large developer window. At the small size only
    // the top left corner is seen, so the active panel is moved there.
    panTagWrite->move(0, 0);
    panTagWrite->setVisible(true);
    for (QPushButton* b : {btnStart, btnStop, btnData})
        b->setVisible(true);
}

void TFeigTagDisplay::setReadLayout()
{
    lblTagOkCnt->setVisible(false);
    panTagRead->move(0, 0);
    panTagWrite->setVisible(false);
    panTagRead->setVisible(true);
    for (QPushButton* b : {btnStart, btnStop, btnData})
        b->setVisible(false);
}

// Converts a size designed for 96 DPI to the primary screen's DPI. At 120 DPI, 370 gives 44400,
// and (44400 + 48) / 96 is 463, where plain division would give 462. Half the divisor is
// subtracted for negative sizes, so they round away from zero too. Without a screen the size stays
// as it is.
int TFeigTagDisplay::ScaleDimension(int size) const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const int screenDpi = s ? int(std::lround(s->logicalDotsPerInch())) : 96;
    const int formDpi = 96;
    // Multiply, then divide with rounding, as the Windows MulDiv does.
    const int64_t p = int64_t(size) * screenDpi;
    return int((p + (p >= 0 ? formDpi / 2 : -formDpi / 2)) / formDpi);
}

void TFeigTagDisplay::SetScaling()
{
    // This asks isHidden and not isVisible because no child counts as visible before the dialog
    // itself is shown, while the hidden flag already tells which layout was set.
    const bool write = !panTagWrite->isHidden();
    int w = 280, h = write ? 280 : 140;
    const int dev = developMode();
    // The full developer window needs level 1 and the switched-on Develop button. Any other level
    // except 0 only widens the window to 370, enough for the developer controls, whose column ends
    // at 265 + 103 = 368.
    if (dev == 1 && btnFeigDevelopTag == 1) {
        btnFeigDevelop->setEnabled(true);
        w = 1350;
        h = 740;
    } else if (dev != 0) {
        btnFeigDevelop->setEnabled(true);
        w = 370;
    }
    if (write && w < 1350) {
        // The list keeps 7 pixels free on either side, hence the 14 added here and taken off again
        // when the list is resized.
        w = std::max(w, resultLinesWidth() + 14);
        panTagWrite->resize(w, h - 10);
        lbxDriverResults->resize(w - 14, lbxDriverResults->height());
    }
    // The check box reaches down to 136 + 17 - 1 = 152, so when it is shown the read-out's height
    // of 140 grows to 157 below.
    cbxUseData->setVisible(dev != 0);
    // The read-out's "AutoClose" box stays whole below the read panel.
    if (dev != 0 && w < 1350)
        h = std::max(h, cbxUseData->geometry().bottom() + 5);
    showDeveloperArea();
    setFixedSize(ScaleDimension(w), ScaleDimension(h));
    // Centring comes last because it works from the window's new width and height.
    CenterForm();
}

void TFeigTagDisplay::showDeveloperArea()
{
    const bool on = btnFeigDevelopTag == 1;
    for (QWidget* c : developerArea_)
        c->setVisible(on);
}

int TFeigTagDisplay::resultLinesWidth() const
{
    const QFontMetrics fm(lbxDriverResults->font());
    // In a proportional font the hex digits differ in width, so the widest one is found by
    // measuring and then stands for all 16 characters of the UID.
    QChar widest = QLatin1Char('0');
    for (QChar c : QStringLiteral("0123456789ABCDEF"))
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(widest))
            widest = c;
    // The largest serial number the data set's field holds (all 8 bytes when it names no size).
    bool ok = false;
    // The size text is read as hexadecimal and held to 1 to 8 bytes, so that the shift below stays
    // in range.
    const int bytes = std::clamp(package.snSize.toInt(&ok, 16), 1, 8);
    // A size of 4 gives 2^32 - 1 = 4294967295. Eight bytes take the type's maximum instead,
    // because shifting a 64-bit value by 64 is undefined.
    const uint64_t largest = ok && bytes < 8 ? (uint64_t(1) << (8 * bytes)) - 1 : std::numeric_limits<uint64_t>::max();
    DriverReport r;
    r.uid = QString(16, widest);
    r.serial = QString::number(largest);
    // DALI short addresses run from 0 to 63, so two digits are the longest an address gets.
    r.daliAddress = 63;
    int width = 0;
    // Tries the line of every result up to TagLeft, which must stay the last enumerator; a result
    // added after it would not be measured.
    for (int k = 0; k <= int(DriverResult::TagLeft); ++k) {
        r.result = DriverResult(k);
        width = std::max(width, fm.horizontalAdvance(driverResultLine(r)));
    }
    // The item's margins, the frame and the vertical scroll bar.
    return width + 12 + 2 * lbxDriverResults->frameWidth() +
           lbxDriverResults->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TFeigTagDisplay::CenterForm()
{
    // Without a host there is no main window to centre on, and the dialog stays where it is.
    const WorkingStateHost* host = state_.host();
    if (!host)
        return;
    const QRect m = host->mainWindowGeometry();
    // Keeps a dialog larger than the main window from starting left of or above 0. With the main
    // window at x 100 and 800 wide, a dialog of 1350 would begin at 100 - 275 = -175, so it is
    // placed at 0.
    const int left = std::max(0, m.x() + (m.width() - width()) / 2);
    const int top = std::max(0, m.y() + (m.height() - height()) / 2);
    move(left, top);
}

void TFeigTagDisplay::btnFeigDevelopClick()
{
    if (btnFeigDevelopTag != 0) {
        btnFeigDevelopTag = 0;
        SetScaling();
        return;
    }
    // Must be set before flushDisplays below, which renders the waiting ident and tag image only
    // while this is 1.
    btnFeigDevelopTag = 1;
    btnSingleLoop->setVisible(true);
    showDeveloperArea();
    setFixedSize(ScaleDimension(1350), ScaleDimension(740));
    flushDisplays();
    CenterForm();
}

// ---- reader connection ----

void TFeigTagDisplay::FormShow()
{
    // The same window object can be shown again, so what the last showing left in these flags is
    // reset first.
    closeRequested_ = false;
    programmedThisShowing_ = false;
    loopActive = false;
    lblInfo->setText(tr2(waitingForActionT));
    // FormClose deletes the wrapper, so a window shown again makes a new one here and connects its
    // log.
    if (!fc1) {
        fc1 = std::make_unique<Feig_Dll_Class>();
        fc1->logger = [this](const QString& t, int level) { WriteToLog(t, level); };
    }
    // A handle of -1 means no reader is open, and -2 means the chosen reader was not found. Only
    // then are the readers searched; a reader that is still open is used as it is.
    if (readerHandle == -1 || readerHandle == -2) {
        const QString text = state_.activeProfile().feigHandHeldID.trimmed();
        uint32_t id = 0;
        bool ok = false;
        // The profile may hold the reader's ID in either notation: 0x1F and 31 name the same
        // reader.
        if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            id = text.mid(2).toUInt(&ok, 16);
        else
            id = text.toUInt(&ok, 10);
        if (!ok)
            id = 0;
        const QString chosen = state_.feigReaderId();
        // An index of 0 or more is the reader's place in the device table. With -1 detection
        // itself has failed and readerHandle stays as it was, while -2 says that readers were
        // searched but none has this ID.
        const int index = CheckFeigReaderAvailable(id);
        if (index >= 0) {
            OpenFeigDevice(index);
            WriteToLog(QStringLiteral("Reader '") + chosen + QStringLiteral("' opened !"), 1);
            readerIndex = index;
        } else if (index == -2) {
            WriteToLog(QStringLiteral("Reader '") + chosen + QStringLiteral("' not found !"), 1);
            readerHandle = -2;
            readerIndex = -2;
        }
    }
    if (readerHandle == -2) {
        errorBox(wrongFeigDeviceDetectedT);
        return;
    }
    if (readerHandle == -1) {
        errorBox(noFeigDeviceSelT);
        return;
    }
    WriteToLog(QStringLiteral("Reader available !"), 1);
    if (btnFeigDevelopTag != 1) {
        btnSingleLoop->setEnabled(false);
        btnExData->setEnabled(false);
        btnReadTag->setEnabled(true);
    }
    if (dataPackageReady) {
        // Builds ft from the package, which has to exist before Start can arm the loop timer.
        btnDataClick();
        btnStartClick();
    } else if (state_.shared().identifyMode || (!btnReadTag->isHidden() && developMode() == 0)) {
        enable(TimerReadDelay);
    }
}

// Looks the ID up among the readers detected just now and returns its table index, -2 when none
// matches, or -1 when detection fails or throws. The user has already been told about a -1 here,
// but not about a -2.
int TFeigTagDisplay::CheckFeigReaderAvailable(uint32_t deviceId)
{
    try {
        if (fc1->Feig_FeigDevicesDetect() < 0) {
            showMessage(tr2(noFeigDeviceDetectedT), QStringLiteral("Feig Error"), MsgButtons::Ok, MsgIcon::None);
            return -1;
        }
        const bool bt = feigConnectionKind == QLatin1String("FeigBT");
        // The reported count is held to the size of the table, so the loop cannot read past its
        // end.
        const int n = std::clamp(fc1->deviceCount, 0, Feig_Dll_Class::kDeviceTableSize);
        for (int i = 0; i < n; ++i) {
            const FeigDeviceEntry& e = fc1->devices[size_t(i)];
            // A Bluetooth reader is matched by its own ID field, because an entry keeps separate
            // IDs for the two kinds of connection.
            if ((bt ? e.btDeviceId : e.deviceId) == deviceId)
                return i;
        }
        return -2;
    } catch (const std::exception&) {
        showMessage(languageIndex == 1 ? QString::fromUtf8("Fehler beim Verbinden mit dem Gerät")
                                       : QStringLiteral("Some exception during connect to device"),
                    tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return -1;
    }
}

void TFeigTagDisplay::OpenFeigDevice(int index)
{
    // On failure readerHandle keeps its negative value, which FormShow tests next to end the
    // showing with a message.
    if (fc1->Feig_OpenFeigDevice(index, feigConnectionKind) < 0) {
        errorBox(errorFeigReaderT);
        return;
    }
    const FeigDeviceEntry& e = fc1->devices[size_t(index)];
    if (feigConnectionKind == QLatin1String("FeigBT")) {
        readerHandle = e.btFeiscHandle;
        readerIdTextValue = e.btDeviceIdHex;
    } else {
        readerHandle = e.usbFeiscHandle;
        readerIdTextValue = QString::fromLatin1(e.deviceIdHex);
    }
    WriteToLog(QStringLiteral("Reader connected "), 1);
}

void TFeigTagDisplay::CloseFeigDevice(int index)
{
    if (!fc1)
        return;
    // Closing names the connection Bluetooth or USB, while opening passes feigConnectionKind as it
    // is; the two forms are not interchangeable here.
    const QString kind = feigConnectionKind == QLatin1String("FeigBT") ? QStringLiteral("Bluetooth") : QStringLiteral("USB");
    // Only a successful close resets the handle. After a failed one it stays set until FormClose
    // has deleted the wrapper.
    if (fc1->Feig_CloseFeigDevice(index, kind) >= 0)
        readerHandle = -1;
    else
        errorBox(errorFeigReaderT);
}

// ---- log and clear buttons ----

bool TFeigTagDisplay::showsLevel(int level) const { return level == 0 || (level <= 2 && developMode() > 0); }

// Level 0 is shown to everyone, levels 1 and 2 only in developer mode, and higher levels are
// dropped. Lines written during a cycle are collected, so the log control is not repainted for
// each of them.
void TFeigTagDisplay::WriteToLog(const QString& text, int level)
{
    if (!showsLevel(level))
        return;
    if (inCycle()) {
        pendingLog_.append(text);
        return;
    }
    // Lines still waiting from a cycle are older than this one, so they go in first to keep the
    // log in order.
    flushDisplays();
    dbgLog->appendPlainText(text);
}

// During a cycle only the last text for a label is kept. Outside one it is set at once, but only
// if it differs, which spares a repaint.
void TFeigTagDisplay::showText(QLabel* label, const QString& text)
{
    if (inCycle())
        pendingTexts_.insert(label, text);
    else if (label->text() != text)
        label->setText(text);
}

// Gives the text a label will have after the next flush. countTotalUpdated relies on this: two
// drivers counted in one cycle from 5 would otherwise both read 5 and end at 6 instead of 7.
QString TFeigTagDisplay::shownText(QLabel* label) const { return pendingTexts_.value(label, label->text()); }

// The end of a cycle (and any display the user asks for): what the cycle left waiting goes on screen.
void TFeigTagDisplay::flushDisplays()
{
    if (!pendingLog_.isEmpty()) {
        // The collected lines go in as one joined text, so the log control is updated once and not
        // line by line.
        dbgLog->appendPlainText(pendingLog_.join(QLatin1Char('\n')));
        pendingLog_.clear();
    }
    for (auto it = pendingTexts_.cbegin(); it != pendingTexts_.cend(); ++it)
        if (it.key()->text() != it.value())
            it.key()->setText(it.value());
    pendingTexts_.clear();
    if (pendingLists_) {
        // The waiting lists are moved out before they are rendered, so the member is already empty
        // should the rendering lead back here.
        const std::unique_ptr<PendingLists> p = std::move(pendingLists_);
        renderLists(*p);
    }
    // The results are swapped out first and the loop runs over the detached list, so a report
    // added meanwhile cannot disturb it.
    for (const DriverReport& r : std::exchange(pendingResults_, {}))
        renderResult(r);
    // The tag panel is seen only at the developer size; until then the last ident and image wait.
    if (btnFeigDevelopTag == 1) {
        if (pendingIdent_) {
            const std::unique_ptr<STRUCT_TAGS_FIELD_STRUCTURE> p = std::move(pendingIdent_);
            renderIdent(*p);
        }
        if (pendingRw_) {
            const std::unique_ptr<PendingRw> p = std::move(pendingRw_);
            renderRw(p->entry, p->image, p->number, p->family);
        }
    }
}

void TFeigTagDisplay::btnLogToFileClick()
{
    QString path;
    // A function set here takes the place of the file dialog; an empty path from either one means
    // cancelled.
    if (saveLogDialog)
        path = saveLogDialog();
    else
        path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2").arg(path, f.errorString()).toStdString());
    flushDisplays();
    // Plain text in the 8-bit code page, one line per log line.
    QByteArray text;
    const QString all = dbgLog->toPlainText();
    // Splitting an empty text still yields one empty line, so without this test an empty log would
    // be saved as a blank line.
    if (!all.isEmpty())
        for (const QString& l : all.split(QLatin1Char('\n')))
            text += toCp1252(l) + "\r\n";
    // The return value is not needed here, because QSaveFile remembers a write error and commit
    // then fails.
    f.write(text);
    if (!f.commit())
        throw std::runtime_error(QStringLiteral("Cannot write file \"%1\". %2").arg(path, f.errorString()).toStdString());
}

void TFeigTagDisplay::btnClrMemoClick()
{
    // Lines still waiting have to go as well, or the next flush would bring them back into the
    // cleared log.
    pendingLog_.clear();
    dbgLog->clear();
}

void TFeigTagDisplay::btnClrTagClick()
{
    lvTagIdent->clear();
    lvTagRw->clear();
    lvTagRo->clear();
}

void TFeigTagDisplay::btnClrListsClick()
{
    // The lists are left alone while a cycle is working with them.
    if (ft && !ft->busy)
        ft->ClearList();
}

// ---- tag displays ----

void TFeigTagDisplay::CheckZUVDriver(const QString& family)
{
    // The family is kept for the tag image display, where renderRw leaves out the bytes of a ZUV
    // tag, and is passed on through the shared state.
    tagFamily = family;
    state_.shared().driverBrand = family;
}

void TFeigTagDisplay::lvTagIdentShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags)
{
    if (!tags) {
        // An ident still waiting must be dropped too, or the next flush would fill the cleared
        // view again.
        pendingIdent_.reset();
        lvTagIdent->clear();
        return;
    }
    const int n = std::clamp(tags->tagCount, 0, STRUCT_TAGS_FIELD_STRUCTURE::kEntries);
    // The main window's summary reads the serial at once; the rows can wait for the developer size.
    if (n > 0)
        tagSerialText = tags->tags[n - 1].sidText();
    if (inCycle()) {
        // The table is copied because the caller's own may have changed by the time the cycle's
        // displays are flushed.
        pendingIdent_ = std::make_unique<STRUCT_TAGS_FIELD_STRUCTURE>(*tags);
        return;
    }
    renderIdent(*tags);
}

void TFeigTagDisplay::renderIdent(const STRUCT_TAGS_FIELD_STRUCTURE& table)
{
    const STRUCT_TAGS_FIELD_STRUCTURE* tags = &table;
    lvTagIdent->clear();
    const int n = std::clamp(tags->tagCount, 0, STRUCT_TAGS_FIELD_STRUCTURE::kEntries);
    for (int i = 0; i < n; ++i) {
        const STRUCT_TAG_ENTRY_STRUCTURE& e = tags->tags[i];
        QString gtin, fw, hw;
        Feig_Tag_Class::FeigCopyFieldAryToString(&gtin, e.tagGtin, 6);
        Feig_Tag_Class::FeigCopyFieldAryToString(&fw, e.tagFw, 2);
        Feig_Tag_Class::FeigCopyFieldAryToString(&hw, e.tagHw, 2);
        bool ok = false;
        // The serial is read as hexadecimal and shown as a decimal padded to 16 places: 1F becomes
        // 0000000000000031. Text that does not fit a signed 64-bit number is shown as 16 zeros.
        const qint64 sid = e.sidText().toLongLong(&ok, 16);
        const QString sidText = ok ? QStringLiteral("%1").arg(sid, 16, 10, QLatin1Char('0')) : QStringLiteral("0000000000000000");
        tagSerialText = e.sidText();
        // The cells follow the order of the twelve headings given in buildControls. The last one
        // is a constant mask and not data from the entry.
        auto* row = new QTreeWidgetItem(QStringList{QString::number(i), e.uidText(), gtin, sidText, fw, hw,
                                                    e.daliVersText(), QString::number(e.rwAdr), QString::number(e.rwSize),
                                                    QString::number(e.roAdr), QString::number(e.roSize),
                                                    QStringLiteral("********")});
        lvTagIdent->addTopLevelItem(row);
    }
}

void TFeigTagDisplay::lvTagRWShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags, const STRUCT_TAGS_RW_STRUCTURE* image,
                                  int entry)
{
    // The entry has to lie within both the reported tag count and the fixed table, since the count
    // alone does not bound the array.
    if (!tags || !image || tags->tagCount == 0 || entry < 0 || entry >= tags->tagCount ||
        entry >= STRUCT_TAGS_FIELD_STRUCTURE::kEntries)
        return;
    if (inCycle()) {
        // The family is stored with the image because tagFamily may name another tag by the time
        // this is rendered.
        pendingRw_ = std::make_unique<PendingRw>(PendingRw{tags->tags[entry], *image, entry, tagFamily});
        return;
    }
    renderRw(tags->tags[entry], *image, entry, tagFamily);
}

void TFeigTagDisplay::renderRw(const STRUCT_TAG_ENTRY_STRUCTURE& e, const STRUCT_TAGS_RW_STRUCTURE& image, int entry,
                               const QString& family)
{
    ensureByteColumns();
    lvTagRw->clear();
    QStringList cells{QString::number(entry), e.uidText()};
    // For the ZUV family the row ends after the number and the UID.
    if (family != QLatin1String("ZUV")) {
        // Shows two bytes more than the size the tag states, but not more than the image holds: a
        // size of 60 fills RW_0 to RW_61. A negative sum shows none.
        const int n = std::clamp(e.rwSize + 2, 0, feigmap::kRwImageSize);
        for (int k = 0; k < n; ++k)
            cells << QStringLiteral("0x") + IntToHex(image.data[k], 2);
    }
    lvTagRw->addTopLevelItem(new QTreeWidgetItem(cells));
}

void TFeigTagDisplay::lvTagROShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags, const STRUCT_TAGS_RO_STRUCTURE* image,
                                  int entry)
{
    if (!tags || !image || tags->tagCount == 0 || entry < 0 || entry >= tags->tagCount ||
        entry >= STRUCT_TAGS_FIELD_STRUCTURE::kEntries)
        return;
    // This display is drawn at once, even during a cycle, so it cannot count on the window having
    // made the columns already.
    ensureByteColumns();
    lvTagRo->clear();
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tags->tags[entry];
    QStringList cells{QString::number(entry), e.uidText()};
    const int n = std::clamp(e.roSize + 2, 0, 255);  // the view has 255 byte columns
    for (int k = 0; k < n; ++k)
        cells << QStringLiteral("0x") + IntToHex(image->data[k], 2);
    lvTagRo->addTopLevelItem(new QTreeWidgetItem(cells));
}

void TFeigTagDisplay::showLists(const QStringList& uids, const QStringList& ok, const QStringList& notSupported)
{
    // The counter label always follows the length of the list of finished UIDs and is not counted
    // separately.
    showText(lblTagsCnt, QString::number(ok.size()));
    if (inCycle()) {
        // A newer set replaces one still waiting, since only the last state of a cycle needs to be
        // seen.
        pendingLists_ = std::make_unique<PendingLists>(PendingLists{uids, ok, notSupported});
        return;
    }
    renderLists({uids, ok, notSupported});
}

void TFeigTagDisplay::renderLists(const PendingLists& lists)
{
    // Only what changed: a list as it was is not touched (nor painted), a grown one gets its new lines.
    const auto fill = [](QListWidget* l, const QStringList& items) {
        const int shown = l->count();
        // Counts the leading lines that are unchanged. With A, B, C shown and A, B, D, E wanted,
        // this gives 2: C is removed, then D and E are added.
        int same = 0;
        while (same < shown && same < items.size() && l->item(same)->text() == items[same])
            ++same;
        if (same == shown && same == items.size())
            return;
        if (same == 0) {
            l->clear();
        } else {
            // Removal runs from the end so that the remaining row numbers stay valid. takeItem
            // hands the item over to the caller, hence the delete.
            for (int k = shown - 1; k >= same; --k)
                delete l->takeItem(k);
        }
        l->addItems(items.mid(same));
    };
    fill(lbxUid, lists.uids);
    fill(lbxUidOK, lists.ok);
    fill(lbxUidNOK, lists.notSupported);
}

void TFeigTagDisplay::showDetectedTags(int count) { showText(lblDetectedTags, QString::number(count)); }
void TFeigTagDisplay::showMaxTagCount(const QString& text) { showText(lblMaxTagCnt, text); }
void TFeigTagDisplay::countTotalUpdated()
{
    showText(labelNumberTags, QString::number(shownText(labelNumberTags).toInt() + 1));
}
void TFeigTagDisplay::showDaliAddress(int32_t address) { txtDaliAdr->setText(QString::number(address)); }
void TFeigTagDisplay::showLuminaireSerial(uint64_t serial) { txtLumSerial->setText(QString::number(serial)); }
void TFeigTagDisplay::stopLoopTimer() { Timer4->stop(); }
void TFeigTagDisplay::stopClearTimer() { Timer2->stop(); }
void TFeigTagDisplay::setReadActive(bool active) { readActive = active; }

QList<int> TFeigTagDisplay::driverLogProfiles(const QString& readerText) const
{
    const WorkingStateHost* host = state_.host();
    return host ? host->driverLogProfiles(1, readerText) : QList<int>();
}

// Reports made during a cycle are queued in order, so several reports on one driver end with the
// latest on screen.
void TFeigTagDisplay::driverResult(const DriverReport& report)
{
    if (inCycle())
        pendingResults_.append(report);
    else
        renderResult(report);
}

void TFeigTagDisplay::renderResult(const DriverReport& report)
{
    const QString line = driverResultLine(report);
    // A line longer than any foreseen (another language, say) widens the window rather than be cut.
    const int need = lbxDriverResults->fontMetrics().horizontalAdvance(line) + 12 +
                     lbxDriverResults->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (need > lbxDriverResults->viewport()->width() && btnFeigDevelopTag != 1 && !panTagWrite->isHidden()) {
        // List, panel and window grow by the same amount: a line needing 300 in a view 230 wide
        // adds 70 to each of them.
        const int grow = need - lbxDriverResults->viewport()->width();
        panTagWrite->resize(panTagWrite->width() + grow, panTagWrite->height());
        lbxDriverResults->resize(lbxDriverResults->width() + grow, lbxDriverResults->height());
        setFixedSize(width() + grow, height());
        CenterForm();
    }
    // There is one line for each UID. A later report on the same driver rewrites its line in place
    // instead of adding another.
    if (QListWidgetItem* item = resultItems_.value(report.uid)) {
        if (item->text() != line) {
            item->setText(line);
            item->setToolTip(line);
        }
        return;
    }
    // Creating the item with the list as its parent also appends it, and the list then owns it.
    auto* item = new QListWidgetItem(line, lbxDriverResults);
    item->setToolTip(line);
    resultItems_.insert(report.uid, item);
}

void TFeigTagDisplay::startRun()
{
    // Texts and results still waiting belong to the previous run; kept, they would reappear in the
    // emptied display at the next flush.
    pendingTexts_.clear();
    pendingResults_.clear();
    lblTagsCnt->setText(QStringLiteral("0"));
    labelNumberTags->setText(QStringLiteral("0"));
    lblDetectedTags->clear();
    lblMaxTagCnt->clear();
    lblDriverState->clear();
    // The map points to items owned by the list, so it is emptied before clear() deletes them and
    // no stale pointer can be looked up.
    resultItems_.clear();
    lbxDriverResults->clear();
}

void TFeigTagDisplay::showDriverState()
{
    if (!ft || !loopActive) {
        showText(lblDriverState, QString());
        return;
    }
    // An empty UID list means that no driver in the field is waiting any more; with three entries
    // the text reports 3 drivers not done.
    showText(lblDriverState, ft->uidList.isEmpty() ? tr2(readyForNextDriverT)
                                                   : tr2(driversNotDoneT).arg(ft->uidList.size()));
    lbxDriverResults->scrollToBottom();
}

FeigTagHost::DriverLogged TFeigTagDisplay::logDriverRows(const QString& readerText, const QString& serialText,
                                                         const QString& luminaireSerial, const QList<int>& profiles,
                                                         bool alreadyHeld)
{
    if (!state_.host())
        return {};
    MainState& shared = state_.shared();
    // The index comes from shared state and is held to 0 to 2 before it selects a profile.
    const int lock = std::clamp(shared.configProfileIndex, 0, 2);
    const ProgrammingLogRun::DriverLogged r =
        logRun().logProgrammedDriver(shared, state_.profiles()[lock],
                                     FeigDriverTag{readerText, serialText, luminaireSerial}, int(profiles.size()),
                                     alreadyHeld);
    return {r.logged, r.goOn};
}

// ---- driver data set ----

int TFeigTagDisplay::FeigCopyStringToField(const QString& text, unsigned char* field, int capacity)
{
    return Feig_Dll_Class::FeigCopyStringToField(text, field, capacity);
}

int TFeigTagDisplay::FeigCopyFieldToString(QString* text, const unsigned char* field, int n)
{
    return Feig_Dll_Class::FeigCopyFieldToString(text, field, n);
}

int TFeigTagDisplay::FeigCopyStringToFieldAry(const QString& hex, unsigned char* field, int capacity)
{
    return Feig_Tag_Class::FeigCopyStringToFieldAry(hex, field, capacity);
}

int TFeigTagDisplay::FeigCopyFieldAryToString(QString* text, const unsigned char* field, int n)
{
    return Feig_Tag_Class::FeigCopyFieldAryToString(text, field, n);
}

// Turns the tag image lines and the active profile into the package and fills the edits with it.
// dataPackageReady, set only after all checks have passed, is what lets FormShow start the loop by
// itself and Start rebuild the data set after a stop.
void TFeigTagDisplay::FeigSendCurrentDataPackage()
{
    const QStringList lines = state_.tagImageLines();
    const STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    int bad = -1;
    const PackageResult r = takeDataPackage(p, lines, package, &bad);
    lvDriverIdent->clear();
    lvDriverIdent->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("0")} + package.identRow));
    if (r == PackageResult::NoLines)
        return;
    lvDriverData->clear();
    if (r == PackageResult::BadLine) {
        // No half package may be programmed, nor an older one in its place.
        dataPackageReady = false;
        showMessage(tr2(errorDisplayTagIdentT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(package.rows.size());
    for (const FeigDataPackage::Row& row : package.rows)
        items << new QTreeWidgetItem(QStringList{QString::number(row.line), row.address, row.data});
    lvDriverData->addTopLevelItems(items);
    // These edits are more than a display: btnDataClick takes the serial and address values from
    // them, not from the package.
    txtLumSerial->setText(package.lumSerial);
    txtSNAdr->setText(package.snAdr);
    txtSNSize->setText(package.snSize);
    txtDaliAdr->setText(package.daliAdr);
    txtDAadr->setText(package.daAdr);
    txtDAsize->setText(package.daSize);
    if (const BuildResult counts = checkCountUpValues(package); counts != BuildResult::Built) {
        // Every driver would receive the same serial number or address, or one past the model's range.
        dataPackageReady = false;
        showMessage(countUpRefusalText(counts, package), tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    WriteToLog(QStringLiteral("Datapackage sent to FeigDisplay."), 1);
    dataPackageReady = true;
}

// Builds the tag object that the loop works on from the package and the edits. When the build is
// refused ft stays empty, and loopCanStart then keeps the loop from running.
void TFeigTagDisplay::btnDataClick()
{
    if (readerHandle == -1) {
        showMessage(tr2(noFeigDeviceSelT), tr2(warningT), MsgButtons::Ok, MsgIcon::None);
        return;
    }
    // A cycle still running on the old object keeps it until the cycle has returned.
    if (ft && ft->busy) {
        WriteToLog(QStringLiteral("Reader loop already runnig!"), 1);
        return;
    }
    // Built in a local pointer first, so ft is given the new object only after every check below
    // has passed.
    auto built = std::make_unique<Feig_Tag_Class>(readerHandle, fc1.get());
    built->setHost(this);
    // The edits are the hand-over point: a developer may have changed the counters.
    FeigDataPackage pkg = package;
    // The edits go into a copy, so the package itself keeps the values it was sent with.
    pkg.lumSerial = txtLumSerial->text();
    pkg.snAdr = txtSNAdr->text();
    pkg.snSize = txtSNSize->text();
    pkg.daliAdr = txtDaliAdr->text();
    pkg.daAdr = txtDAadr->text();
    pkg.daSize = txtDAsize->text();
    const BuildResult r = buildDriverData(pkg, *built, [this](const QString& t, int l) { WriteToLog(t, l); });
    // Only a data set built whole may reach the loop; an older one is no stand-in for it.
    ft.reset();
    if (r == BuildResult::NoIdent || r == BuildResult::NoRows)
        return;
    if (r == BuildResult::TooManyRows) {
        showMessage(tr2(errorDataSetT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (r == BuildResult::BadSerialNumber || r == BuildResult::BadDaliAddress) {
        showMessage(countUpRefusalText(r, pkg), tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    ft = std::move(built);
    // Clears counters and results only now that a new data set exists, so a refused build leaves
    // the last run's results readable.
    startRun();
    logRun().startDataSet();
    if (const WorkingStateHost* host = state_.host(); host && host->settingsLogOn())
        logRun().logSettings(state_.activeProfile(), state_.shared());
    btnStart->setEnabled(true);
    btnSingleLoop->setEnabled(true);
    btnReadTag->setEnabled(true);
}

void TFeigTagDisplay::lvDriverIdentShow(const STRUCT_DRIVER_DATA_FIELD_STRUCTURE* d)
{
    if (!d)
        return;
    QString gtin, fw, hw, sid, dali;
    FeigCopyFieldAryToString(&gtin, d->drvGtin, 6);
    FeigCopyFieldAryToString(&fw, d->drvFw, 2);
    FeigCopyFieldAryToString(&hw, d->drvHw, 2);
    FeigCopyFieldAryToString(&sid, d->drvSid, 8);
    FeigCopyFieldToString(&dali, d->drvDaliVers, 6);
    lvDriverIdent->clear();
    lvDriverIdent->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("0"), gtin, fw, hw, sid, dali}));
    lvDriverData->clear();
    // The stated count is held to the size of the pair table before it is used as the loop's
    // limit.
    const int n = std::clamp(d->dataPairCount, 0, STRUCT_DRIVER_DATA_FIELD_STRUCTURE::kPairs);
    for (int i = 0; i < n; ++i)
        lvDriverData->addTopLevelItem(new QTreeWidgetItem(QStringList{
            QString::number(i), QString::number(d->dataPairs[i].address), QString::number(d->dataPairs[i].data)}));
}

// Lets a developer run the loop without a package by filling a new tag object with fixed values.
// Like btnDataClick, it must not replace an object whose cycle is still running.
void TFeigTagDisplay::btnExDataClick()
{
    if (readerHandle == -2 || readerHandle == -1) {
        errorBox(readerHandle == -2 ? wrongFeigDeviceDetectedT : noFeigDeviceSelT);
        close();
        return;
    }
    if (ft && ft->busy)
        return;
    ft = std::make_unique<Feig_Tag_Class>(readerHandle, fc1.get());
    ft->setHost(this);
    WriteToLog(QStringLiteral("Class created! "), 1);
    WriteToLog(QStringLiteral("Prepare DataSet ! "), 1);
    STRUCT_DRIVER_DATA_FIELD_STRUCTURE& d = ft->driverData;
    const QString gtin = gtinCompanyPrefix() + QStringLiteral("000101");
    FeigCopyStringToFieldAry(gtin, d.drvGtin, 6);
    WriteToLog(QStringLiteral("GTIN set to: ") + gtin, 1);
    d.drvFw[0] = 0x01;
    d.drvFw[1] = 0x02;
    WriteToLog(QStringLiteral("FW set to: 0102"), 1);
    d.drvHw[0] = 0x01;
    d.drvHw[1] = 0x00;
    WriteToLog(QStringLiteral("HW set to: 0100"), 1);
    // Each pair is an address and its byte value, here for the nine consecutive addresses 262 to
    // 270. The array size, the loop limit and dataPairCount have to change together.
    const int pairs[9][2] = {{262, 0x90}, {263, 0x01}, {264, 0xFF}, {265, 0xC8}, {266, 0xC8},
                             {267, 0xC8}, {268, 0xC8}, {269, 0xC8}, {270, 0xB9}};
    for (int i = 0; i < 9; ++i)
        d.dataPairs[i] = {pairs[i][0], pairs[i][1]};
    d.dataPairCount = 9;
    lvDriverIdentShow(&d);
    btnStart->setEnabled(true);
    btnSingleLoop->setEnabled(true);
}

// ---- reader loop ----

// A data set built and no cycle running on it; otherwise logs why not.
bool TFeigTagDisplay::loopCanStart()
{
    if (!ft) {
        WriteToLog(QStringLiteral("Dataset is not created! SetData first."), 1);
        return false;
    }
    if (ft->busy) {
        WriteToLog(QStringLiteral("Reader loop already runnig!"), 1);
        return false;
    }
    return true;
}

void TFeigTagDisplay::btnStartClick()
{
    // After a stop the data set is gone: Start builds it again from the package, counting on from
    // the edits.
    if (btnFeigDevelopTag == 1 || (!ft && dataPackageReady))
        btnDataClick();
    if (!loopCanStart())
        return;
    btnStop->setEnabled(true);
    // These buttons would use the reader or replace ft while the loop works with it, so they stay
    // off until finishStop.
    for (QPushButton* b : {btnReadTag, btnStart, btnData, btnExData, btnSingleLoop})
        b->setEnabled(false);
    // loopActive is the window's own record that a loop is wanted, while loopRun is the flag in
    // the tag object. btnStopClick has to clear both.
    loopActive = true;
    // Tells FormClose to carry the count-up values from the edits back into the profile.
    programmedThisShowing_ = true;
    ft->loopRun = true;
    WriteToLog(QStringLiteral("Start Timer Loop"), 1);
    enable(Timer4);
    WriteToLog(QStringLiteral("Timer 4 started"), 1);
    // A clear timer left over from an earlier spell without tags could otherwise empty the lists
    // early in the new run.
    Timer2->stop();
    WriteToLog(QStringLiteral("Timer 2 stopped"), 1);
    lblLoopState->setText(tr2(loopRunningT));
    showDriverState();
}

void TFeigTagDisplay::Timer4Timer()
{
    HandlerScope scope(this);
    WriteToLog(QStringLiteral("Timer 4 triggered! "), 1);
    if (!ft) {
        WriteToLog(QStringLiteral("Dataset is not created! SetData first."), 0);
        Timer4->stop();
        WriteToLog(QStringLiteral("Timer 4 stopped"), 1);
        return;
    }
    // Messages may be processed inside a cycle, so the timer can fire again before the cycle has
    // returned. That tick is skipped; a second cycle must not start on the same object.
    if (ft->busy)
        return;
    Feig_Tag_Class* const cycleObject = ft.get();
    // A negative result ends the loop, a positive one means no tag was in range, and 0 means that
    // tags were handled.
    const int r = cycleObject->FeigHandlingSeq();
    // Flushed before the result is looked at, so the cycle's own lines stand in the log ahead of
    // the messages about it.
    flushDisplays();
    if (r < 0) {
        Timer4->stop();
        WriteToLog(QStringLiteral("Timer 4 stopped"), 1);
        WriteToLog(QStringLiteral("Error: Loop stops automatically "), 0);
        btnStopClick();
        return;
    }
    if (r > 0) {
        WriteToLog(QStringLiteral("No Tags in Reader Range to handle! "), 1);
        // Starts the countdown to clearing the lists; a countdown already running is not begun
        // again by further empty cycles.
        enable(Timer2);
        WriteToLog(QStringLiteral("Timer 2 started"), 1);
    } else if (ft && !ft->uidList.isEmpty()) {
        WriteToLog(QStringLiteral("Still ") + QString::number(ft->uidList.size()) +
                       QStringLiteral(" Tags in Reader Range to handle"),
                   1);
    }
    if (ft)
        showText(lblTagsCnt, QString::number(ft->okList.size()));
    showDriverState();
    // Keeps a long run from growing the log without limit: above 800 lines it starts afresh.
    if (dbgLog->document()->blockCount() > 800)
        dbgLog->clear();
    pause(100);
    // A stop or a close may arrive during the pause, so both flags are tested after it. The call
    // has an effect only if the timer was stopped in the meantime, for instance through
    // stopLoopTimer.
    if (loopActive && !closeRequested_)
        enable(Timer4);
}

void TFeigTagDisplay::Timer2Timer()
{
    WriteToLog(QStringLiteral("Timer 2 triggered! "), 1);
    if (!ft) {
        WriteToLog(QStringLiteral("Error: Can not clear List "), 1);
        return;
    }
    // The lists belong to the running cycle; the timer repeats, so the next tick tries again.
    if (ft->busy)
        return;
    ft->ClearList();
    showText(lblTagsCnt, QString::number(ft->okList.size()));
}

void TFeigTagDisplay::btnStopClick()
{
    if (!ft)
        return;
    // This only asks for the stop. A cycle may still be running on ft, so the object is left to
    // timerStop, which deletes it through finishStop once the cycle is over.
    ft->loopRun = false;
    loopActive = false;
    enable(timerStop);
    WriteToLog(QStringLiteral("Start Stop Timer"), 1);
    Timer4->stop();
    WriteToLog(QStringLiteral("Stop Loop Timer"), 1);
    Timer2->stop();
    WriteToLog(QStringLiteral("Stop Clear Timer"), 1);
    btnStop->setEnabled(false);
}

// Completes a stop and deletes the data set. It needs ft to exist with no cycle running on it,
// which both timerStopTimer and FormClose check before they call it.
void TFeigTagDisplay::finishStop()
{
    btnStop->setEnabled(false);
    // The user can start again as long as there is a package to build the data set from.
    btnStart->setEnabled(dataPackageReady);
    for (QPushButton* b : {btnReadTag, btnExData, btnData})
        b->setEnabled(true);
    btnSingleLoop->setEnabled(false);
    Timer2->stop();
    WriteToLog(QStringLiteral("Timer 2 stopped"), 1);
    ft->ClearList();
    // The counter must be read before ft is deleted. Start later rebuilds the data set from this
    // edit, so numbering goes on from here.
    txtLumSerial->setText(QString::number(ft->serialCounter));
    ft.reset();
    WriteToLog(QStringLiteral("Class deleted! "), 1);
    timerStop->stop();
    lblLoopState->setText(tr2(loopStoppedT));
    showDriverState();
    logRun().endRun();
    STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    // When the profile counts serial numbers up, the next number becomes its default, so the count
    // also carries on beyond this window.
    if (p.dali251SNcount == 1)
        p.sub251LumSN.defaultValue = txtLumSerial->text();
}

void TFeigTagDisplay::timerStopTimer()
{
    Timer4->stop();
    if (!ft) {
        WriteToLog(QStringLiteral("CLASS 'ft' ALREADY deleted!"), 1);
        timerStop->stop();
        return;
    }
    ft->loopRun = false;
    // The cycle has not returned yet. The timer is left running and looks again half a second
    // later.
    if (ft->busy) {
        WriteToLog(QStringLiteral("Waiting for Loop End"), 1);
        processMessages();
        return;
    }
    if (loopActive)
        WriteToLog(QStringLiteral("Stop not accepted!"), 1);
    loopActive = false;
    finishStop();
}

void TFeigTagDisplay::btnSingleLoopClick()
{
    // The cycle runs directly in this handler, without Timer4 or loopActive, so the scope is what
    // holds back a close until it has returned.
    HandlerScope scope(this);
    if (!loopCanStart())
        return;
    btnStop->setEnabled(true);
    btnStart->setEnabled(false);
    programmedThisShowing_ = true;
    ft->loopRun = true;
    const int r = ft->FeigHandlingSeq();
    flushDisplays();
    if (r != 0)
        WriteToLog(QStringLiteral("Error: Loop stops automatically "), 1);
    if (ft && !ft->uidList.isEmpty())
        WriteToLog(QStringLiteral("Still ") + QString::number(ft->uidList.size()) +
                       QStringLiteral(" Tags in Reader Range to handle"),
                   1);
    if (ft) {
        showText(lblTagsCnt, QString::number(ft->okList.size()));
        ft->loopRun = false;
    }
    pause(100);
}

void TFeigTagDisplay::TimerReadDelayTimer()
{
    // The timer repeats, so it is stopped before the read-out; otherwise it would start another
    // one every half second.
    TimerReadDelay->stop();
    btnReadTagClick();
}

// ---- read-out ----

void TFeigTagDisplay::btnReadTagClick()
{
    // Because of this scope the close() calls further down do not close the window at once. done()
    // notes the request, and the close follows when this handler has returned.
    HandlerScope scope(this);
    btnReadTag->setEnabled(false);
    lblInfo->setText(tr2(readingInProgressT));
    if (readerHandle == -2) {
        errorBox(wrongFeigDeviceDetectedT);
        close();
        if (WorkingStateHost* host = state_.host())
            host->showReaderSelection(false);
        return;
    }
    if (readerHandle == -1) {
        errorBox(noFeigDeviceSelT);
        close();
        return;
    }
    const auto L = [this](const QString& t) { WriteToLog(t, 1); };
    ftc = std::make_unique<Feig_Tag_Class>(readerHandle, fc1.get());
    ftc->setHost(this);
    L(QStringLiteral("Class created! "));
    const bool identify = state_.shared().identifyMode;
    // A close asked for before this point keeps the read from starting; one that comes later
    // clears readGo in done() to break it off.
    ftc->readGo = !closeRequested_;
    // A result of 0 is a successful read, -2 is a timeout, and anything else counts as a read
    // error.
    const int r = ftc->ReadTag(100, identify ? 1 : 0);
    ftc->readGo = false;
    // Used for the exits that leave the window open: the tag object goes, and the button is
    // enabled for another try.
    const auto endReadOut = [&] {
        ftc.reset();
        L(QStringLiteral("Class deleted! "));
        btnReadTag->setEnabled(true);
    };
    if (r != 0) {
        if (r == -2) {
            L(tr2(readingTimeoutT));
            lblInfo->setText(tr2(readingTimeoutT));
        } else {
            L(QStringLiteral("Read Error"));
            lblInfo->setText(QStringLiteral("Read Error ! Try Again!"));
        }
        endReadOut();
        return;
    }
    const int n = ftc->tagTable.tagCount;
    lblInfo->setText(n >= 2 && identify ? tr2(MoreThanOneT) : tr2(readingSuccessfulT));
    // Only the first tag in the table is identified, even when several were in the field.
    const TagIdentity id = tagIdentity(ftc->tagTable.tags[0]);
    L(QStringLiteral("Tag read! "));
    L(QStringLiteral("GTIN: ") + id.gtin);
    L(QStringLiteral("FW: ") + id.fw);
    L(QStringLiteral("HW: ") + id.hw);
    if (n == 0 || ftc->uidList.isEmpty() || !hasCompanyGtin(id.gtin, gtinCompanyPrefix())) {
        WriteToLog(QStringLiteral("No valid QD GTIN detected!"), 0);
        endReadOut();
        return;
    }
    L(QStringLiteral("First valid QD GTIN detected! GTIN: ") + id.gtin);
    if (identify) {
        WorkingStateHost* host = state_.host();
        // In identify mode the host looks for a driver with this GTIN, FW and HW. The tag's
        // settings are not decoded into the profile in this branch.
        if (host && host->selectDriverByIdentity(id.gtin, id.fw, id.hw)) {
            if (n == 1)
                lblInfo->setText(tr2(driverIdentifiedT));
            else
                // The window closes at once: the notice stays until the user has read it.
                showMessage(tr2(MoreThanOneT), QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
        } else {
            const QString text = QStringLiteral("GTIN '") + id.gtin + QStringLiteral("', FW: ") + id.fw +
                                 QStringLiteral(" , HW: ") + id.hw + tr2(tagNotInListT);
            L(text);
            showMessage(text, tr2(warningT), MsgButtons::Ok, MsgIcon::Warning);
        }
    } else {
        try {
            STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
            // The tag is decoded only if its identity fits the loaded profile, so values from a
            // different driver do not end up in it.
            if (!identityMatchesProfile(id, p)) {
                const bool de = languageIndex == 1;
                showMessage((de ? QString::fromUtf8("GTIN, FW oder HW des Treibers passen nicht zu den Profildaten!\n "
                                                    "Gelesene Daten: GTIN: ")
                                : QStringLiteral("GTIN, FW or HW of driver doesn't march the profile data!\n Data read: GTIN: ")) +
                                id.gtin + QStringLiteral(" FW: ") + id.fw + QStringLiteral(" HW: ") + id.hw +
                                (de ? QString::fromUtf8("\nBitte zuerst ein passendes Profil laden oder den Treiber prüfen!")
                                    : QStringLiteral("\nPlease load profile which match these data first or check for correct driver!")),
                            tr2(warningT), MsgButtons::Ok, MsgIcon::Information);
            } else {
                L(QStringLiteral("TDH Class created! "));
                int unread = 0;
                QString notHeld;
                TagChoices read;
                const int failures = decodeReadOut(p, *ftc, ftc->familyOf(0), readerHandle,
                                                   [this](const QString& t, int l) { WriteToLog(t, l); }, &unread,
                                                   &notHeld, &read);
                // Failed conversions are thrown so that they end in the same error message as any
                // other exception of the read-out.
                if (failures > 0)
                    throw EConvertError(QStringLiteral("decoding"));
                // With values missing, no choices are taken over and no ReadBack change is
                // announced; the user is told how many could not be read.
                if (unread > 0) {
                    lblInfo->setText(QStringLiteral("Read Error ! Try Again!"));
                    showMessage(tr2(readOutIncompleteT).arg(unread), tr2(warningT), MsgButtons::Ok, MsgIcon::Warning);
                } else {
                    // The groups and choices that programmed the driver, so that it programs the same again.
                    const auto takeChoices = [&] {
                        // The choices are changed in a local copy and set back as a whole, so the
                        // state does not see a half-applied set.
                        ProgrammingChoices c = state_.choices();
                        applyTagChoices(read, p, c, state_.shared());
                        state_.setChoices(c);
                    };
                    takeChoices();
                    lblInfo->setText(tr2(readingSuccessfulT));
                    state_.profileChange(ProfileChange::ReadBack);
                    // Again after the reload, which starts the changed profile with no write box ticked.
                    takeChoices();
                    showMessage(notHeld.isEmpty() ? tr2(valuesCopiedT) : tr2(valuesCopiedT) + QLatin1Char('\n') + notHeld,
                                QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
                }
            }
        } catch (const std::exception&) {
            errorBox(unexpectedErrorT);
        }
    }
    ftc.reset();
    L(QStringLiteral("Class deleted! "));
    btnReadTag->setEnabled(true);
    const int dev = developMode();
    if (dev == 0 || (dev == 1 && !cbxUseData->isChecked()))
        close();
}

// ---- closing ----

void TFeigTagDisplay::done(int r)
{
    // FormClose may process messages while it waits for the loop, and a second close arriving then
    // must not run it again.
    if (closing_)
        return;
    // A close request made while a cycle or a read-out runs takes effect when it has returned.
    if (handlerDepth_ > 0 || readActive || (ft && ft->busy)) {
        // From here the request is only remembered, and clearing the run flags tells the cycle or
        // the read-out to end soon.
        closeRequested_ = true;
        if (ftc)
            ftc->readGo = false;
        if (ft)
            ft->loopRun = false;
        return;
    }
    closing_ = true;
    guarded([&] { FormClose(); });
    closing_ = false;
    // Cleared before the dialog ends, so a closeNow still in the queue finds nothing left to do.
    closeRequested_ = false;
    QDialog::done(r);
}

void TFeigTagDisplay::requestCloseWhenIdle()
{
    // With this as the context object, Qt drops the queued call if the window is destroyed before
    // it runs.
    QMetaObject::invokeMethod(this, [this] { closeNow(); }, Qt::QueuedConnection);
}

void TFeigTagDisplay::closeNow()
{
    // Tested again because the window may have been closed or shown anew since the call was
    // queued, and both reset the flag.
    if (closeRequested_)
        done(QDialog::Rejected);
}

// The order matters: the loop is stopped first, then the count-up values go to the profile and the
// change is announced. After that the reader is closed, and last the tag objects and the wrapper
// are deleted.
void TFeigTagDisplay::FormClose()
{
    flushDisplays();
    if (loopActive) {
        btnStopClick();
        // One second leaves the 500 ms stop timer time to fire and finish the stop; if it has not,
        // finishStop is called directly below.
        pause(1000);
        WriteToLog(QStringLiteral("Reader Loop Stopped"), 1);
    }
    if (ftc)
        ftc->readGo = false;
    // No cycle runs here (a close waits for it), so a pending stop can be finished at once.
    if (ft && !ft->busy && timerStop->isActive())
        finishStop();
    // Stopped before the tag objects are deleted, so no tick can begin new work during the rest of
    // the close.
    for (QTimer* t : {Timer4, Timer2, timerStop, TimerReadDelay})
        t->stop();
    loopActive = false;
    STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    // After a read-out the profile holds what was just read; the count-up texts are older.
    if (programmedThisShowing_) {
        if (p.dali251SNcount == 1)
            p.sub251LumSN.defaultValue = txtLumSerial->text();
        if (p.daliAdrCount == 1)
            p.daAdress.defaultValue = txtDaliAdr->text();
    }
    programmedThisShowing_ = false;
    // Announced only after the count-up values have been stored, so whoever reacts to it finds
    // them in the profile.
    state_.profileChange(ProfileChange::DeviceWindowClosed);
    // Negative values stand for no reader or the wrong one, and then there is nothing to close.
    if (readerIndex >= 0 && readerHandle >= 0) {
        CloseFeigDevice(readerIndex);
        WriteToLog(QStringLiteral("Reader Device Closed"), 1);
    }
    if (ft) {
        WriteToLog(QStringLiteral("Delete FT on Exit"), 1);
        ft.reset();
    }
    if (ftc) {
        WriteToLog(QStringLiteral("Delete FTC on Exit"), 1);
        ftc.reset();
    }
    logRun().endRun();
    // The wrapper goes last, since ft and ftc were given a raw pointer to it and closing the
    // reader needed it too.
    if (fc1) {
        WriteToLog(QStringLiteral("Delete FC1 on Exit"), 1);
        fc1.reset();
        // The wrapper's handles went with it.
        readerHandle = -1;
    }
}
