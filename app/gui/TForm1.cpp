/*
 * Builds and runs the main window in two stages: the frame and welcome panel in the constructor,
 * then the work area with its editors in completeConstruction. Choosing a driver leads to
 * Setting1ToolButtonClick, which loads profile 0 into the controls and calls the opener of one
 * parameter group. Openers share beginGroupOpen and endGroupOpen, which switch the overlapping
 * panels, move the highlight and set the Send and Save buttons. The group entered last is
 * remembered in the tag of its list edit. On shutdown FormClose has to run before FormDestroy, and
 * flags keep both from running twice.
 */
#include "TForm1.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "app/profile.h"
#include "app/gui/pendingedits.h"
#include "app/gui/smalldialogs.h"
#include "app/gui/widgethelpers.h"
#include "editors/gui/DaliEditorPanel.h"
#include "driverselect/gui/TForm10.h"
#include "editors/gui/MainEditorsPanel.h"
#include "editors/gui/dali_widgets.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "feig/gui/TForm8.h"
#include "platform/appdata.h"
#include "platform/appsettings.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "stick/gui/TForm9.h"
#include "stick/gui/TFormTagInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QUrl>
#include <QVBoxLayout>
#include <array>
#include <cmath>

// Set by the constructor and cleared by the destructor, so code outside the class has to test it
// for null before use.
TForm1* Form1 = nullptr;

namespace {
const QString kVersion = QStringLiteral("4.3.3");
// The old notation keeps red in the low byte and green in the next: 186 * 256 + 251 = 47867.
const QColor kBrandColour(251, 186, 0);  // 47867 in the old colour notation

QString guideUrlDefault()
{
    return QStringLiteral("https://www.example.com/fileadmin/user_upload/Service_und_Downloads/Software/"
                          "QD-NFC-LED-Driver-Configuration-Software_Technical-Application-Guide_V4.2.11_EN.pdf");
}


// Pictures without words: the same in every language.
struct ToolPicture {
    // A pointer to member lets one static table serve whichever window is being built: buildFrame
    // stores the new button through it, and eventFilter later finds the same button to give it its
    // icon.
    QToolButton* TForm1::*target;
    const char* name;
    const char* hint;
    QStyle::StandardPixmap picture;
};

// The table order is the order of the buttons on the strip, from left to right, because buildFrame
// adds them to the layout as it walks the rows.
const std::array<ToolPicture, 8>& toolPictures()
{
    static const std::array<ToolPicture, 8> pictures{{
        {&TForm1::SaveAsToolButton, "SaveAsToolButton", "Save as", QStyle::SP_DriveFDIcon},
        {&TForm1::SaveToolButton, "SaveToolButton", "Save", QStyle::SP_DialogSaveButton},
        {&TForm1::NewFileToolButton, "NewFileToolButton", "New file", QStyle::SP_FileIcon},
        {&TForm1::LoadFileToolButton, "LoadFileToolButton", "Load a file", QStyle::SP_DialogOpenButton},
        {&TForm1::PrintToolButton, "PrintToolButton", "Print file", QStyle::SP_FileDialogContentsView},
        {&TForm1::SettingsToolButton, "SettingsToolButton", "Settings", QStyle::SP_ComputerIcon},
        {&TForm1::HelpToolButton, "HelpToolButton", "Help", QStyle::SP_DialogHelpButton},
        {&TForm1::Setting1ToolButton, "Setting1ToolButton", "config 1", QStyle::SP_ArrowRight},
    }};
    return pictures;
}

// A flat button whose caption starts at its left edge, as a link list reads. Painted by hand: a style
// sheet per button costs more at start than the whole welcome panel.
class TWelcomeButton : public QPushButton {
public:
    TWelcomeButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

protected:
    // The style first draws the button with an empty text, which keeps its hover, focus and
    // pressed looks. The caption is then drawn separately, 9 pixels in from the left; leaving the
    // text in the option would draw it twice, once centred.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        p.drawItemText(rect().adjusted(kIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                       palette(), isEnabled(), caption, QPalette::ButtonText);
    }

private:
    static constexpr int kIndent = 9;
};

// Paints a caption as a picture. The letters are a third of the height, so a 65 pixel banner gets
// 21 pixel text and a 30 pixel icon gets 10. The text is not shrunk to fit, so a long caption
// needs a wider size.
QPixmap textPicture(const QString& text, const QSize& size, const QColor& bg, const QColor& fg)
{
    QPixmap pm(size);
    pm.fill(bg);
    QPainter p(&pm);
    p.setPen(fg);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(size.height() / 3);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
TForm1::TForm1(WorkingState& state, QWidget* parent, Build build)
    : QMainWindow(parent), settingsVariablesField(state.profiles()), state_(state)
{
    // A new main window starts from the members a new window has, whatever an earlier one left.
    state_.shared() = MainState{};
    // Set before the building steps, so code they reach already finds this window through the
    // global pointer.
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("   ZED idadaduvuvadu zudodiva QD soft.ver. "));
    // 1440 x 900 outside with the frame; the client area is fixed at 1424 x 861.
    setFixedSize(1424, 861);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(16);
    setFont(f);
    // On a 1920 x 1080 screen at the origin the centre is (959, 539); less (712, 430) this places
    // the window at (247, 109). Without a primary screen the position is left to the window
    // system.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);
    buildFrame();
    buildWelcomePanel();
    // Needs the frame to be built, since it sets the picture of LanguageToolButton and properties
    // of Setting1ToolButton. A test mode switch found on the command line is held in
    // cloTestModeShown_ until completeConstruction applies it.
    FormCreate();
    // With another build value the caller has to run completeConstruction before using the work
    // area; Setting1ToolButtonClick, for one, uses Panel9 and the group edits without a null
    // check.
    if (build == Build::Whole)
        completeConstruction();
}

// The work area and everything behind it: hidden until a driver is chosen, so a quick start builds it
// after the first paint. Before it exists the main window shows only its frame and welcome panel.
void TForm1::completeConstruction()
{
    if (constructionComplete_)
        return;
    // Set before the building starts, so a nested call returns at once as well as a later one and
    // no control is built twice.
    constructionComplete_ = true;
    // Creates ConfigurationPanel, on which the next call places the parameter panels, so the two
    // cannot be swapped.
    buildWorkArea();
    buildConfigurationPanel();

    RepaintTimer = new QTimer(this);
    RepaintTimer->setObjectName(QStringLiteral("RepaintTimer"));
    // A start while the timer is already running begins the 50 ms anew, so several requests in
    // quick succession end in one repaint.
    RepaintTimer->setInterval(50);
    RepaintTimer->setSingleShot(false);
    connect(RepaintTimer, &QTimer::timeout, this, [this] { guarded([&] { RepaintTimerTimer(); }); });
    initLogReports();
    initSettingsFile();
    initCommands();
    buildProfilePanels();
    bindWorkingState();
    connect(NewSettingsButton, &QPushButton::clicked, this, [this] { guarded([&] { NewSettingsButtonClick(); }); });
    connect(NewFileToolButton, &QToolButton::clicked, this, [this] { guarded([&] { NewFileToolButtonClick(); }); });

    mainPanel->clo_TestModeCheckBox->setVisible(cloTestModeShown_);
    // Writes into the group edits, daliPanel and mainPanel as well as the profiles, so it has to
    // follow the steps that build those controls.
    LoadDefaultSettingsData();
    // The watch receives a test and an action. The test reports a pending edit when a setting is
    // active and the controls differ from the stored profile; with activeSetting at 0 the
    // comparison is not run. The action blocks Send and offers Save, the same state an opened
    // group ends in.
    pendingEdits = new PendingEditWatch(
        ConfigurationPanel, [this] { return activeSetting != 0 && CompareInterfaceDataWithSettingsData() != 0; },
        [this] { endGroupOpen(); });
}

TForm1::~TForm1()
{
    // The focused edit is left now, with its exit checks quiet: left while it is deleted, they would
    // reach panels that are already gone.
    delete editorKeys;
    editorKeys = nullptr;
    if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w)) {
        TEditHook::suspended = true;
        w->clearFocus();
        TEditHook::suspended = false;
    }
    // Application-wide signals (focus changes) must not reach a window that is being torn down.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // Does nothing if closeEvent has already closed the window. A window deleted without a close
    // event gets its closing work here, before FormDestroy drops the settings file pointer.
    closeOnce();
    FormDestroy();
    // A newer window may already have taken over the global pointer; clearing it unconditionally
    // would cut that one off. The host pointer below is compared for the same reason.
    if (Form1 == this)
        Form1 = nullptr;
    WorkingState& ws = state();
    if (ws.host() == this)
        ws.setHost(nullptr);
}

void TForm1::buildFrame()
{
    QWidget* c = centralWidget();
    Panel1 = named(new QWidget(c), "Panel1");
    Panel1->setGeometry(0, 0, 1424, 89);
    // The red shows through as two thin lines: the white panels cover rows 0 to 7, 10 to 78 and 81
    // to 88, which leaves rows 8 to 9 and 79 to 80 open. Changing the height or position of one
    // panel changes these lines.
    fill(Panel1, Qt::red);
    Panel3 = named(new QWidget(Panel1), "Panel3");
    Panel3->setGeometry(0, 0, 1424, 8);
    Panel2 = named(new QWidget(Panel1), "Panel2");
    Panel2->setGeometry(0, 10, 1424, 69);
    Panel4 = named(new QWidget(Panel1), "Panel4");
    Panel4->setGeometry(0, 81, 1424, 8);
    for (QWidget* w : {Panel2, Panel3, Panel4})
        fill(w, Qt::white);
    imgLightingSolution = named(new QLabel(Panel2), "imgLightingSolution");
    imgLightingSolution->setGeometry(8, 2, 260, 65);
    imgLightingSolution->setPixmap(textPicture(QStringLiteral("Drelvan-Oskmere"), {260, 65}, Qt::white, Qt::darkGray));
    imgLightingSolution->setCursor(Qt::PointingHandCursor);
    imgDriver = named(new QLabel(Panel2), "imgDriver");
    imgDriver->setGeometry(600, 2, 224, 65);
    imgDriver->setPixmap(textPicture(QStringLiteral("LED driver"), {224, 65}, Qt::white, kBrandColour));
    imgProgrammingDevice = named(new QLabel(Panel2), "imgProgrammingDevice");
    imgProgrammingDevice->setGeometry(1156, 2, 260, 65);
    imgProgrammingDevice->setPixmap(textPicture(QStringLiteral("NFC system"), {260, 65}, Qt::white, Qt::darkGray));
    imgProgrammingDevice->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the two pictures are made clickable by eventFilter, which
    // watches for the mouse release.
    imgLightingSolution->installEventFilter(this);
    imgProgrammingDevice->installEventFilter(this);

    ToolBar1 = named(new QWidget(c), "ToolBar1");
    // Starts where Panel1 ends and reaches down to 89 + 38 = 127, the top of Panel9 in
    // buildWorkArea. The three heights have to change together.
    ToolBar1->setGeometry(0, 89, 1424, 38);
    fill(ToolBar1, kBrandColour);
    ToolBar2 = named(new QWidget(ToolBar1), "ToolBar2");
    ToolBar2->setGeometry(0, 0, 70, 38);
    LanguageToolButton = named(new QToolButton(ToolBar2), "LanguageToolButton");
    LanguageToolButton->setGeometry(4, 2, 61, 34);
    LanguageToolButton->setIconSize({57, 30});
    LanguageToolButton->setToolTip(QStringLiteral("Language"));
    LanguageToolButton->setAutoRaise(true);
    connect(LanguageToolButton, &QToolButton::clicked, this, [this] { guarded([&] { LanguageToolButtonClick(); }); });

    ToolBar3 = named(new QWidget(ToolBar1), "ToolBar3");
    ToolBar3->setGeometry(76, 0, 700, 38);
    auto* tl = new QHBoxLayout(ToolBar3);
    tl->setContentsMargins(2, 2, 2, 2);
    for (const ToolPicture& b : toolPictures()) {
        auto* t = named(new QToolButton(ToolBar3), b.name);
        t->setToolTip(QString::fromLatin1(b.hint));
        t->setIconSize({57, 30});
        t->setAutoRaise(true);
        tl->addWidget(t);
        // Fills the named member, SaveToolButton for example. The lines after the loop use these
        // members, so the loop has to come first.
        this->*b.target = t;
    }
    // The style's pictures cost a theme look-up; the strip is hidden until a driver is chosen.
    ToolBar3->installEventFilter(this);
    tl->addStretch();
    // Stays hidden, yet its handler is the way a profile gets shown: the repaint timer and
    // ReloadSettings call it directly.
    Setting1ToolButton->setVisible(false);
    ToolBar3->setVisible(false);
    connect(SettingsToolButton, &QToolButton::clicked, this, [this] { guarded([&] { SettingsToolButtonClick(); }); });
    connect(HelpToolButton, &QToolButton::clicked, this, [this] { guarded([&] { HelpToolButtonClick(); }); });
    connect(Setting1ToolButton, &QToolButton::clicked, this, [this] { guarded([&] { Setting1ToolButtonClick(); }); });
}

void TForm1::buildWelcomePanel()
{
    Panel5 = named(new QWidget(centralWidget()), "Panel5");
    Panel5->setGeometry(213, 217, 1000, 460);
    fill(Panel5, Qt::white);
    QFont big = font();
    big.setPixelSize(40);
    lblWelcome = named(new QLabel(QStringLiteral("welcome"), Panel5), "lblWelcome");
    lblWelcome->setFont(big);
    lblWelcome->setGeometry(40, 20, 600, 60);
    QFont head = font();
    head.setPixelSize(24);
    head.setBold(true);
    lblInformation = named(new QLabel(QStringLiteral("information"), Panel5), "lblInformation");
    lblInformation->setFont(head);
    lblInformation->setGeometry(60, 110, 380, 36);
    lblLetsStart = named(new QLabel(QStringLiteral("let's start:"), Panel5), "lblLetsStart");
    lblLetsStart->setFont(head);
    lblLetsStart->setGeometry(560, 110, 380, 36);
    Panel6 = named(new QWidget(Panel5), "Panel6");
    // The divider sits in the middle of the 1000 pixel panel. The left column of buttons runs from
    // 60 to 440 and the right one from 560 to 940; rows are 60 apart and 48 high, which leaves 12
    // pixels between them.
    Panel6->setGeometry(499, 110, 2, 320);
    fill(Panel6, kBrandColour);
    QFont link = font();
    link.setPixelSize(20);
    auto makeButton = [this, &link](const char* name, const char* text, int x, int y) -> QPushButton* {
        auto* b = named(new TWelcomeButton(QString::fromLatin1(text), Panel5), name);
        b->setGeometry(x, y, 380, 48);
        b->setFlat(true);
        b->setFont(link);
        return b;
    };
    AboutProductButton = makeButton("AboutProductButton", "about product", 60, 170);
    AboutCompanyButton = makeButton("AboutCompanyButton", "about company", 60, 230);
    LicenceButton = makeButton("LicenceButton", "license", 60, 290);
    CheckUpdatesButton = makeButton("CheckUpdatesButton", "check updates", 60, 350);
    NewSettingsButton = makeButton("NewSettingsButton", "new settings", 560, 170);
    LoadFileButton = makeButton("LoadFileButton", "load settings from file", 560, 230);
    RecentlyUsedButton = makeButton("RecentlyUsedButton", "recently used", 560, 290);
    connect(AboutProductButton, &QPushButton::clicked, this, [this] { guarded([&] { AboutProductButtonClick(); }); });
    connect(AboutCompanyButton, &QPushButton::clicked, this, [this] { guarded([&] { AboutCompanyButtonClick(); }); });
    connect(LicenceButton, &QPushButton::clicked, this, [this] { guarded([&] { LicenceButtonClick(); }); });
    connect(CheckUpdatesButton, &QPushButton::clicked, this, [this] { guarded([&] { CheckUpdatesButtonClick(); }); });

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    // The entries are numbered from 1, matching their object names File1 to File6, so File[0] is
    // not set here. They start without text and hidden, so an unfilled entry leaves no blank row
    // in the menu.
    for (int i = 1; i <= 6; ++i) {
        File[i] = PopupMenu1->addAction(QString());
        File[i]->setObjectName(QStringLiteral("File%1").arg(i));
        File[i]->setVisible(false);
    }
}

void TForm1::buildWorkArea()
{
    Panel9 = named(new QWidget(centralWidget()), "Panel9");
    // The area below the tool bar is 861 - 127 = 734 high. VariablePanel takes the left 243 pixels
    // and ConfigurationPanel the remaining 1181, and the sizes in buildConfigurationPanel are
    // derived from that.
    Panel9->setGeometry(0, 127, 1424, 861 - 127);
    Panel9->setVisible(false);
    VariablePanel = named(new QWidget(Panel9), "VariablePanel");
    VariablePanel->setGeometry(0, 0, 243, Panel9->height());
    fill(VariablePanel, QColor(245, 245, 245));
    ConfigurationPanel = named(new QWidget(Panel9), "ConfigurationPanel");
    ConfigurationPanel->setGeometry(243, 0, 1424 - 243, Panel9->height());

    auto* v = new QVBoxLayout(VariablePanel);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(4);
    QFont bold = font();
    bold.setBold(true);
    Label5 = named(new QLabel(QStringLiteral("Device information"), VariablePanel), "Label5");
    Label5->setFont(bold);
    v->addWidget(Label5);
    Label6 = named(new QLabel(QStringLiteral("Fixed values"), VariablePanel), "Label6");
    v->addWidget(Label6);
    // The two labels are taken by reference to pointer, because the call creates them and stores
    // them in the members passed in.
    auto pairRow = [&](QLabel*& caption, const char* cname, const char* ctext, QLabel*& value, const char* vname,
                       const char* vtext) {
        auto* row = new QHBoxLayout;
        caption = named(new QLabel(QString::fromLatin1(ctext), VariablePanel), cname);
        value = named(new QLabel(QString::fromLatin1(vtext), VariablePanel), vname);
        value->setWordWrap(true);  // long family names take a second line
        row->addWidget(caption);
        row->addWidget(value, 1);
        v->addLayout(row);
    };
    pairRow(Label52, "Label52", "FEIG ID + NFC FW ver.", EnOceanIDLabel, "EnOceanIDLabel", "0x12345678");
    NfcFwVersion = named(new QLabel(VariablePanel), "NfcFwVersion");
    v->addWidget(NfcFwVersion);
    pairRow(Label46, "Label46", "Family Name", FamilyNameLabel, "FamilyNameLabel", "Default family");
    pairRow(Label51, "Label51", "Type", TypeLabel, "TypeLabel", "Default Type");
    pairRow(Label50, "Label50", "Ref. Number", RefNumLabel, "RefNumLabel", "123456");
    pairRow(Label1, "Label1", "FW", FwLabel, "FwLabel", " . ");
    pairRow(Label2, "Label2", "HW", HwLabel, "HwLabel", " . ");
    SeparatorPanel = named(new QWidget(VariablePanel), "SeparatorPanel");
    SeparatorPanel->setFixedHeight(3);
    fill(SeparatorPanel, kBrandColour);
    v->addWidget(SeparatorPanel);
    Label7 = named(new QLabel(QStringLiteral("Adjustable values"), VariablePanel), "Label7");
    Label7->setFont(bold);
    v->addWidget(Label7);
    // The check box is passed as the address of its member, so nullptr can mean a row without one,
    // as for PMDEdit and DALIEdit. Boxes that are made start out checked.
    auto groupRow = [&](TGroupEdit*& edit, const char* ename, const char* text, QCheckBox** box, const char* bname) {
        auto* row = new QHBoxLayout;
        edit = named(new TGroupEdit(QString::fromLatin1(text), VariablePanel), ename);
        row->addWidget(edit, 1);
        if (box) {
            *box = named(new QCheckBox(VariablePanel), bname);
            (*box)->setChecked(true);
            row->addWidget(*box);
        }
        v->addLayout(row);
    };
    groupRow(CurrentEdit, "CurrentEdit", "Current", &CurrentCheckBox, "CurrentCheckBox");
    groupRow(CLOEdit, "CLOEdit", "CLO", &CLOCheckBox, "CLOCheckBox");
    groupRow(DClevelEdit, "DClevelEdit", "DC level", &DCLevelCheckBox, "DCLevelCheckBox");
    groupRow(NTCEdit, "NTCEdit", "NTC", &NTCCheckBox, "NTCCheckBox");
    groupRow(ControlPhaseEdit, "ControlPhaseEdit", "Control Phase", &ControlPhaseCB, "ControlPhaseCB");
    groupRow(PMDEdit, "PMDEdit", "Active Power Supply", nullptr, nullptr);
    groupRow(DALIEdit, "DALIEdit", "Midnight", nullptr, nullptr);
    groupRow(ConfigurationLockEdit, "ConfigurationLockEdit", "Configuration Lock", &ConfigurationLockCheckBox,
             "ConfigurationLockCheckBox");
    {
        QPalette pal = CurrentEdit->palette();
        // Marks the current group as the chosen one before any group has been opened;
        // beginGroupOpen later moves this colour from row to row.
        pal.setColor(QPalette::Base, kBrandColour);
        CurrentEdit->setPalette(pal);
    }
    v->addStretch();
    SendButton = named(new QPushButton(QStringLiteral("send"), VariablePanel), "SendButton");
    SendButton->setToolTip(QStringLiteral("send parameters"));
    ReportButton = named(new QPushButton(QStringLiteral("report"), VariablePanel), "ReportButton");
    ReportButton->setToolTip(QStringLiteral("show report"));
    ReadButton = named(new QPushButton(QStringLiteral("read"), VariablePanel), "ReadButton");
    ReadButton->setToolTip(QStringLiteral("read parameters"));
    for (QPushButton* b : {SendButton, ReportButton, ReadButton}) {
        b->setMinimumHeight(36);
        v->addWidget(b);
    }
}

void TForm1::buildConfigurationPanel()
{
    QWidget* cp = ConfigurationPanel;
    auto panel = [cp](const char* name) {
        auto* w = named(new QWidget(cp), name);
        // Every panel made here gets the same rectangle, 1165 x 664 at (8, 8). It ends at 672,
        // above the Save and close buttons that start at 734 - 52 = 682, so these stay uncovered
        // whichever panel is raised.
        w->setGeometry(8, 8, cp->width() - 16, cp->height() - 70);
        // Panels lie on top of each other: each paints its own background.
        fill(w, cp->palette().color(QPalette::Window));
        w->setVisible(false);
        return w;
    };
    GraphPanel = panel("GraphPanel");
    CLO_Adjust_Panel = panel("CLO_Adjust_Panel");
    DC_levelPanel = panel("DC_levelPanel");
    NTCPanel = panel("NTCPanel");
    PowerPhasing_Panel = panel("PowerPhasing_Panel");
    PMDPanel = panel("PMDPanel");
    MidnightPanel = panel("MidnightPanel");
    ConfigurationLockPanel = panel("ConfigurationLockPanel");
    CurrentTablePanel = panel("CurrentTablePanel");
    CLO_adjust_panel_1 = panel("CLO_adjust_panel_1");
    CLO_adjust_panel_2 = panel("CLO_adjust_panel_2");
    NTC_adjust_Panel = panel("NTC_adjust_Panel");
    DaliSwitchPanel = panel("DaliSwitchPanel");
    DaliSwitchExPanel = panel("DaliSwitchExPanel");
    DiagMaintPanel = panel("DiagMaintPanel");
    DiagMaint2Panel = panel("DiagMaint2Panel");
    LumDataPanel = panel("LumDataPanel");
    DaliParameterPanel = panel("DaliParameterPanel");
    ProgrammedDriverReportPanel = panel("ProgrammedDriverReportPanel");

    SummaryPanel = panel("SummaryPanel");
    auto* sl = new QHBoxLayout(SummaryPanel);
    SummaryMemo = named(new QPlainTextEdit(SummaryPanel), "SummaryMemo");
    SummaryMemo->setReadOnly(true);
    ProgrammedDataMemo = named(new QPlainTextEdit(SummaryPanel), "ProgrammedDataMemo");
    ProgrammedDataMemo->setReadOnly(true);
    ProgrammedDataMemo->setVisible(false);
    ProgrammedDataMemo->setMaximumWidth(200);
    sl->addWidget(SummaryMemo, 1);
    sl->addWidget(ProgrammedDataMemo);
    DataPackageMemo = named(new QPlainTextEdit(cp), "DataPackageMemo");
    DataPackageMemo->setVisible(false);

    OK = named(new QPushButton(QStringLiteral("Save"), cp), "OK");
    // Spans 801 to 971 in the 1181 wide panel; the close button follows at 981, leaving 10 pixels
    // between them.
    OK->setGeometry(cp->width() - 380, cp->height() - 52, 170, 40);
    OK->setVisible(false);
    CloseInterfaceButton = named(new QPushButton(QStringLiteral("Close config-panel"), cp), "CloseInterfaceButton");
    CloseInterfaceButton->setGeometry(cp->width() - 200, cp->height() - 52, 190, 40);

    // The editors build their controls on these panels.
    buildMainEditorControls();
    buildMidnightControls();
    buildDaliControls();
    buildControlPhaseLockPanel();
}

// Valid once buildWorkArea has run; beginGroupOpen uses the entries without a null check. A group
// added to the list belongs here too, or its colour and tag would stay set when another group
// opens.
std::array<TGroupEdit*, 8> TForm1::groupEdits() const
{
    return {CurrentEdit, CLOEdit, DClevelEdit, NTCEdit, ControlPhaseEdit, PMDEdit, DALIEdit, ConfigurationLockEdit};
}

// ---------------------------------------------------------------------------------------------
void TForm1::FormCreate()
{
    cloTestModeShown_ = false;
    // Comes first because the window titles and the messages of takeCommandLine depend on the
    // language read here.
    RegistryReadSettings();
    // Cleared before the command line is read, which may set it to 1; the other way round the
    // switch would be lost.
    ms().developMode = 0;
    takeCommandLine(QCoreApplication::arguments());
    setWindowTitle(tr2(mainFormNameT) + kVersion);
    setApplicationTitle(tr2(mainFormNameT).trimmed() + kVersion);
    setLanguageImage(languageIndex);
    Setting1ToolButton->setProperty("imageIndex", 11);
    Setting1ToolButton->setProperty("tag", 1);
    ms().programmingDeviceKind = -1;
    ms().settingsIniFileOpen = 0;
    ms().settingsIniFile = nullptr;
    ms().sqliteDb = nullptr;
    // The defaults go into the three profiles with the controls they fill (completeConstruction),
    // before any window but the language dialog and the splash is made.
    startConnectivityProbe();
}

void TForm1::takeCommandLine(const QStringList& args)
{
    // Entry 0 is the program itself, so fewer than two entries means that no switch was given.
    // Just the first argument is looked at, and its case matters: "develop" works, while "Develop"
    // or a switch in second place is ignored.
    if (args.size() < 2)
        return;
    const QString& first = args.at(1);
    if (first == QLatin1String("showbox")) {
        cloTestModeShown_ = true;
        if (mainPanel)
            mainPanel->clo_TestModeCheckBox->setVisible(true);
        showMessage(tr2(cloTestModeT), QStringLiteral("Info"));
    }
    if (first == QLatin1String("develop")) {
        ms().developMode = 1;
        showMessage(tr2(developModeT), QStringLiteral("Info"));
    }
}

void TForm1::RegistryReadSettings()
{
    TRegistry reg;
    // If the key cannot be opened, languageIndex keeps the value it had and the start goes on.
    if (!reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), true)) {
        showMessage(tr2(cantOpenRegT), tr2(errorT));
        return;
    }
    try {
        // A missing value and one that cannot be read as a number both end as 0, English. A stored
        // 5 is read without error and is then set to 0 by the range check below.
        languageIndex = reg.ValueExists(QStringLiteral("Language")) ? reg.ReadInteger(QStringLiteral("Language")) : 0;
    } catch (const ERegistryException&) {
        languageIndex = 0;
    }
    // Only English and German exist; anything else would index past the message pairs.
    if (languageIndex != 0 && languageIndex != 1)
        languageIndex = 0;
    reg.CloseKey();
}

void TForm1::RegistryWriteSettings()
{
    TRegistry reg;
    if (!reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), true)) {
        showMessage(tr2(cantOpenRegT), tr2(errorT));
        return;
    }
    try {
        reg.WriteInteger(QStringLiteral("Language"), languageIndex);
    } catch (const ERegistryException&) {
        showMessage(tr2(cantWriteRegT), tr2(errorT));
    }
    reg.CloseKey();
}

void TForm1::startConnectivityProbe()
{
    // Reads as offline until an answer arrives. probeFinished_ tells the two cases apart: false
    // means still waiting, true means the result stands, also when the probe is switched off.
    ms().internetAvailable = false;
    probeFinished_ = false;
    // The probe is on by default, since the fallback true becomes the text "true". Exactly "0" or
    // "false" turns it off; another text, such as "no", leaves it on.
    const bool enabled = appSetting(QStringLiteral("connectivityProbe"), true).toString() != QLatin1String("0") &&
                         appSetting(QStringLiteral("connectivityProbe"), true).toString() != QLatin1String("false");
    if (!enabled) {
        probeFinished_ = true;
        return;
    }
    // In the background, so a dead network never holds the start.
    probeNet_ = new QNetworkAccessManager(this);
    // The limit is 60 seconds. A request that runs into it still emits finished, with an error, so
    // probeFinished_ is set in that case too.
    probeNet_->setTransferTimeout(60000);
    QNetworkRequest req(QUrl(appSetting(QStringLiteral("connectivityProbeUrl"), QStringLiteral("http://example.com/")).toString()));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = probeNet_->get(req);
    // The window is the context of the connection, so an answer that comes after the window is
    // gone does not call into it.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Any answer counts, an error page too; only a failed request leaves it false.
        const auto err = reply->error();
        // A 404 page arrives with an error but carries a status code, so it counts as online; a
        // failed name look-up has no status code and counts as offline.
        const bool answered = err == QNetworkReply::NoError ||
                              reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        ms().internetAvailable = answered;
        probeFinished_ = true;
        // The reply is still emitting the signal that brought us here, so it is released later
        // from the event loop rather than deleted on the spot.
        reply->deleteLater();
    });
}

void TForm1::setLanguageImage(int index)
{
    languageImageIndex = index;
    const QString text = index == 1 ? QStringLiteral("DE") : QStringLiteral("EN");
    // The picture is made in the button's icon size of 57 x 30, so it is shown without scaling. An
    // index other than 1 shows EN.
    LanguageToolButton->setIcon(QIcon(textPicture(text, {57, 30}, Qt::white, Qt::black)));
}

void TForm1::applyRuntimeTexts()
{
    setWindowTitle(tr2(mainFormNameT) + kVersion);
}

void TForm1::FormShow()
{
    if (Form3)
        Form3->SwitchLanguage();
    setLanguageImage(languageIndex);
    applyRuntimeTexts();
    DevelopModeEnable();
    // Null panels are skipped, so this may run on a window that has nothing but its frame and
    // welcome panel so far.
    RepaintGraphs();
    Panel5->setVisible(true);
    ms().formatSettings = NumberFormat{QLatin1Char('.'), QLatin1Char(',')};
}

void TForm1::DevelopModeEnable()
{
    // Back to the narrow width first; develop mode then widens the window to 760 for the hex data
    // panel. Repeated calls therefore give the same result. The windows handled here may not exist
    // yet, hence the null checks.
    if (FormTagInfo)
        FormTagInfo->resize(526, FormTagInfo->height());
    if (ms().developMode == 1) {
        if (ProgrammedDataMemo)
            ProgrammedDataMemo->setVisible(true);
        if (Form9)
            Form9->Develoop_Button->setEnabled(true);
        if (FormTagInfo) {
            FormTagInfo->ReadDriverHexDataPanel->setVisible(true);
            FormTagInfo->resize(760, FormTagInfo->height());
        }
        if (FeigTagDisplay)
            FeigTagDisplay->btnFeigDevelop->setVisible(true);
    } else if (FeigTagDisplay) {
        FeigTagDisplay->btnFeigDevelop->setVisible(false);
    }
}

QString TForm1::Create_dir_in_Appdata(const QString& folder, const QString& subfolder)
{
    return ::Create_dir_in_Appdata(folder, subfolder);
}

void TForm1::FormClose()
{
    // Set first, so a call to closeOnce made during the steps below does not start them again.
    closed_ = true;
    if (Form9)
        Form9->CloseSoftware();
    // Must run while ms().settingsIniFile still points to the open file; FormDestroy sets that
    // pointer to null.
    closeSettingsIniFile();
    delete programmedOK;
    programmedOK = nullptr;
}

void TForm1::closeOnce()
{
    if (!closed_)
        FormClose();
}

void TForm1::FormDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    RegistryWriteSettings();
    ms().settingsIniFile = nullptr;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    guarded([&] { closeOnce(); });
    e->accept();
    // Ends the event loop even if other windows of the program are still open, so closing the main
    // window closes the program. The destructor later finds closed_ set and skips the closing
    // work.
    QApplication::quit();
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Restoring the minimised window shows it again; the window start belongs to the first show.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    guarded([&] { FormShow(); });
}

void TForm1::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    paintedOnce_ = true;
}

void TForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The event arrives on losing activation as well, which isActiveWindow() filters out. Before
    // construction is complete SendButton and OK do not exist.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && constructionComplete_) {
        // Activation only redraws; the redraw runs the openers, which would disable Send and show
        // "Save" at every switch between windows and message boxes, so their state is kept.
        const bool sendEnabled = SendButton->isEnabled();
        // Asks whether the button itself is shown, whatever its ancestors are. With Panel9 hidden
        // isVisible() would answer false, and restoring that would hide a Save button that should
        // come back with the panel.
        const bool okVisible = OK->isVisibleTo(OK->parentWidget());
        guarded([&] { RepaintGraphs(); });
        SendButton->setEnabled(sendEnabled);
        OK->setVisible(okVisible);
    }
}

// ---------------------------------------------------------------------------------------------
void TForm1::LoadDefaultSettingsData()
{
    try {
        // The profile is filled before its flags are read to enable the edits. The controls are
        // shared by the three profiles and rewritten on each pass, so they end up showing the last
        // one, index 2.
        for (int p = 0; p < 3; ++p) {
            STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[p];
            fillDefaultProfile(P);
            CurrentEdit->setEnabled(true);
            DALIEdit->setEnabled(P.midnightAdjustEnable != 0);
            ConfigurationLockEdit->setEnabled(P.pwLockAdjustEnable != 0);
            CLOEdit->setEnabled(P.cloAdjustEnable != 0);
            DClevelEdit->setEnabled(P.dclevelAdjustEnable != 0);
            NTCEdit->setEnabled(P.ExtNTCAdjustEnable != 0);
            ControlPhaseEdit->setEnabled(P.phaseControlEnable != 0);
            daliPanel->showPages(dali::pagesFor(P));

            mainPanel->showNewProfileDefaults(P);
        }
        applyDefaultMidnightMembers(ms());
    } catch (...) {
        // Profiles filled before the error keep their defaults; the rest, and the Midnight
        // members, stay as they were.
        showMessage(tr2(loadingProblemT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
    }
}

void TForm1::DeleteProfile(int profile, const QString& t)
{
    try {
        // The index counts from 0, unlike activeSetting. Thrown inside the try block, a bad index
        // such as 3 ends in the message below and leaves the profiles untouched; the caller gets
        // no exception.
        if (profile < 0 || profile > 2)
            throw std::out_of_range("profile index");
        clearProfileForModel(settingsVariablesField[profile], t);
    } catch (...) {
        showMessage(tr2(selectionProblemT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
    }
}

// Makes profile 1 the active one, shows it and reopens the group entered last.
void TForm1::Setting1ToolButtonClick()
{
    // Has to be set before an opener is called, because beginGroupOpen refuses to open while it is
    // 0. Setting 1 belongs to profile index 0, which is loaded and read below.
    activeSetting = 1;
    Setting1ToolButton->setProperty("imageIndex", 11);
    Setting1ToolButton->setProperty("tag", 1);
    Panel5->setVisible(false);
    Panel9->setVisible(true);
    LoadSettingsDataToInterface(0);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblSetting")))
        l->setText(QStringLiteral("Setting 1"));
    update();

    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[0];
    const bool dali = P.daliSwitchEnableGlobal != 0 || P.dali25xEnableGlobal != 0 || P.daliEnableGlobal != 0;
    // A tag of 1 marks the group that beginGroupOpen opened last. It is reopened only if the
    // loaded profile still offers it: with the tag on NTCEdit but ExtNTCAdjustEnableGlobal at 0,
    // no branch matches and the current group opens. The configuration lock has no branch, so it
    // leads to the current group as well.
    if (CLOEdit->tag == 1 && P.cloAdjustEnableGlobal != 0)
        CLOEditEnter();
    else if (DClevelEdit->tag == 1 && P.dclevelAdjustEnableGlobal != 0)
        DClevelEditEnter();
    else if (NTCEdit->tag == 1 && P.ExtNTCAdjustEnableGlobal != 0)
        NTCEditEnter();
    else if (ControlPhaseEdit->tag == 1 && P.phaseControlEnableGlobal != 0)
        ControlPhaseEditEnter();
    else if (PMDEdit->tag == 1 && dali)
        PMDEditEnter();
    else if (CurrentEdit->tag == 1 && P.currentAdjustEnableGlobal != 0)
        CurrentEditEnter();
    else if (DALIEdit->tag == 1 && P.midnightAdjustEnableGlobal != 0)
        DaliEditEnter();
    else
        CurrentEditEnter();
    // Text that is not a whole number counts as 0.
    CurrentDataPackageMemoFill(StrToIntDef(mainPanel->NomCurrentEdit->text(), 0));
}

void TForm1::ReloadSettings() { Setting1ToolButtonClick(); }

// Re-enters the open group, found by its visible panel; with the summary shown nothing happens.
std::array<TForm1::GroupOpener, 8> TForm1::groupOpeners() const
{
    // Ties each list edit to its panel and its opener, in the order of groupEdits. A group missing
    // here would not be redrawn by RepaintGraphs.
    return {{{CurrentEdit, GraphPanel, &TForm1::CurrentEditEnter},
             {CLOEdit, CLO_Adjust_Panel, &TForm1::CLOEditEnter},
             {DClevelEdit, DC_levelPanel, &TForm1::DClevelEditEnter},
             {NTCEdit, NTCPanel, &TForm1::NTCEditEnter},
             {ControlPhaseEdit, PowerPhasing_Panel, &TForm1::ControlPhaseEditEnter},
             {PMDEdit, PMDPanel, &TForm1::PMDEditEnter},
             {DALIEdit, MidnightPanel, &TForm1::DaliEditEnter},
             {ConfigurationLockEdit, ConfigurationLockPanel, &TForm1::ConfigurationLockEditEnter}}};
}

void TForm1::RepaintGraphs()
{
    // isHidden() looks at the panel's own flag, so a group counts as open even while Panel9 or the
    // window is not on screen. Its opener is called again in full, with the effects on Send and
    // Save that changeEvent has to undo.
    for (const GroupOpener& g : groupOpeners())
        if (g.panel && !g.panel->isHidden())
            (this->*g.open)();
}

// Hides the same widgets that parameterPanels lists, so a new entry there belongs here too. The
// tags are left alone, which lets Setting1ToolButtonClick reopen the last group afterwards.
void TForm1::CloseInterfacePanels()
{
    for (QWidget* w : {GraphPanel, CLO_Adjust_Panel, DC_levelPanel, NTCPanel, PowerPhasing_Panel, MidnightPanel,
                       ConfigurationLockPanel, CurrentTablePanel, static_cast<QWidget*>(DataPackageMemo),
                       CLO_adjust_panel_1, CLO_adjust_panel_2, NTC_adjust_Panel, PMDPanel, DaliSwitchPanel,
                       DiagMaintPanel, DiagMaint2Panel, LumDataPanel, DaliParameterPanel})
        if (w)
            w->setVisible(false);
    update();
}

QList<QWidget*> TForm1::parameterPanels() const
{
    return {GraphPanel,         CLO_Adjust_Panel,   DC_levelPanel,      NTCPanel,        PowerPhasing_Panel,
            PMDPanel,           MidnightPanel,      ConfigurationLockPanel, CurrentTablePanel, CLO_adjust_panel_1,
            CLO_adjust_panel_2, NTC_adjust_Panel,   DaliSwitchPanel,    DiagMaintPanel,  DiagMaint2Panel,
            LumDataPanel,       DaliParameterPanel, static_cast<QWidget*>(DataPackageMemo)};
}

bool TForm1::beginGroupOpen(TGroupEdit* own, std::initializer_list<QWidget*> panels)
{
    // Without an active setting there is no profile to edit; false is returned before anything on
    // screen has changed.
    if (activeSetting == 0)
        return false;
    // The report panel was opened over the group open then; another group closes it.
    const bool anotherGroup = own->tag != 1 || (panels.size() > 0 && *panels.begin() && (*panels.begin())->isHidden());
    // Entering the same group again, as RepaintGraphs does on activation, finds its tag at 1 and
    // its first panel showing, so a report lying over it stays open.
    if (anotherGroup && ProgrammedDriverReportPanel)
        ProgrammedDriverReportPanel->setVisible(false);
    // Leaves exactly one edit with tag 1 and the brand colour, provided own is one of the list
    // edits. Setting1ToolButtonClick relies on this to find the group to reopen.
    for (TGroupEdit* e : groupEdits()) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, e == own ? brandColour() : palette().color(QPalette::Base));
        e->setPalette(pal);
        e->tag = e == own ? 1 : 0;
    }
    // Every group panel but Midnight and the lock takes the current graph's place and background.
    for (QWidget* w : {CLO_Adjust_Panel, DC_levelPanel, NTCPanel, PowerPhasing_Panel, PMDPanel}) {
        if (!w)
            continue;
        w->move(GraphPanel->pos());
        fill(w, palette().color(QPalette::Base));
    }
    const QList<QWidget*> show(panels);
    // Panels that are to stay open are not hidden first, so redrawing the open group does not
    // flicker or take the focus from a control on it.
    for (QWidget* w : parameterPanels())
        if (w && !show.contains(w))
            w->setVisible(false);
    SummaryPanel->setVisible(false);
    // The panels share one rectangle, so showing them is not enough: raise() brings them to the
    // front, and the last one listed ends on top. Null entries are skipped.
    for (QWidget* w : show)
        if (w) {
            w->setVisible(true);
            w->raise();
        }
    return true;
}

void TForm1::endGroupOpen()
{
    // Values in the controls have to be saved before they can be sent, so Send is blocked while
    // Save is offered. This also runs when the pending edit watch reports a change.
    SendButton->setEnabled(false);
    OK->setVisible(true);
}

// ---------------------------------------------------------------------------------------------
void TForm1::openWebPage(const QString& settingKey, const QString& fallback)
{
    // The application setting wins over the built-in address, so a page can be redirected without
    // a new build.
    openWebAddress(appSetting(settingKey, fallback).toString());
}

void TForm1::LanguageToolButtonClick()
{
    // The dialogs opened by these handlers are separate windows held in global pointers; while one
    // has not been created, its click does nothing. show() returns at once, so the main window
    // stays usable.
    if (Form3)
        Form3->show();
}
void TForm1::imgLightingSolutionClick()
{
    if (Form4)
        Form4->show();
}
void TForm1::imgProgrammingDeviceClick()
{
    if (Form5)
        Form5->show();
}
void TForm1::AboutProductButtonClick() { openWebPage(QStringLiteral("userGuideUrl"), guideUrlDefault()); }
void TForm1::AboutCompanyButtonClick()
{
    openWebPage(QStringLiteral("companyUrl"), QStringLiteral("https://www.example.com/"));
}
void TForm1::LicenceButtonClick()
{
    if (Form6)
        Form6->show();
}
void TForm1::CheckUpdatesButtonClick()
{
    openWebPage(QStringLiteral("downloadUrl"), QStringLiteral("https://www.example.com/en/service-downloads/software"));
}
void TForm1::SettingsToolButtonClick()
{
    if (Form8)
        Form8->show();
}
void TForm1::HelpToolButtonClick()
{
    if (Form7)
        Form7->show();
}

void TForm1::RepaintTimerTimer()
{
    // The timer repeats by itself; left running, it would reload the profile and reopen the group
    // every 50 ms, overwriting what is being typed.
    RepaintTimer->stop();
    Setting1ToolButtonClick();
}

bool TForm1::eventFilter(QObject* o, QEvent* e)
{
    // The icons are fetched on the first show of the strip and kept; later shows find the flag set
    // and skip the look-up.
    if (o == ToolBar3 && e->type() == QEvent::Show && !toolPicturesSet_) {
        toolPicturesSet_ = true;
        for (const ToolPicture& b : toolPictures())
            (this->*b.target)->setIcon(style()->standardIcon(b.picture));
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == imgLightingSolution)
            guarded([&] { imgLightingSolutionClick(); });
        else if (o == imgProgrammingDevice)
            guarded([&] { imgProgrammingDeviceClick(); });
    }
    // The event is passed on rather than swallowed, so the strip and the pictures still handle it
    // themselves.
    return QMainWindow::eventFilter(o, e);
}
