// Controls of the DALI page control: power supply, configuration, luminaire, control gear and light source.
#include "editors/gui/DaliEditorPanel.h"

#include "app/gui/controls.h"
#include "app/gui/widgethelpers.h"
#include "app/workingstate.h"
#include "editors/gui/panelhost.h"
#include "editors/dali_fade.h"
#include "editors/gui/dali_widgets.h"
#include "platform/errorboundary.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The text is shown as given and the object name goes through named(), which hands back the same
// widget, so creation and naming fit in one expression. With a parent given, Qt deletes the label
// together with that parent.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

// With maxLength 0 no limit is set and Qt's own default stays in force. Fields are right-aligned
// unless the caller passes false, which the two free-text luminaire fields do.
QLineEdit* edit(QWidget* parent, const char* name, bool right = true, int maxLength = 0)
{
    auto* e = named(new QLineEdit(parent), name);
    if (right)
        e->setAlignment(Qt::AlignRight);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    // The width follows from the length limit: a limit of 24 (txtLumColor) still gives 160 pixels,
    // a limit of 60 (txtLumIdent) gives 420, and no limit counts as 0 and gives 160.
    e->setMaximumWidth(maxLength > 24 ? 420 : 160);
    return e;
}

// Builds on edit() with its defaults, so the value is right-aligned. Disabling comes on top of
// read-only so that the field also looks inactive and can't take the focus; code can still set its
// text.
QLineEdit* display(QWidget* parent, const char* name)
{
    QLineEdit* e = edit(parent, name);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& text = QString())
{
    return named(new QCheckBox(text, parent), name);
}

// A read-only field of a page.
struct Display {
    // Address of the pointer that is to receive the new field. The field doesn't exist yet when
    // the list is written, so displayRows() fills the pointer in while it builds the row.
    QLineEdit** edit;
    const char* name;
    const char* text;
};

// The operating time row (hours, minutes, seconds) and a read-only row per counter, from the top of
// a page's grid; returns the row after them.
int displayRows(QWidget* P, QGridLayout* g, const char* timeLabel, const std::array<std::pair<QLineEdit**, const char*>, 3>& time,
                std::initializer_list<Display> counters)
{
    // Row 0 is the time row, so n counters take rows 1 to n and the result is n + 1, the first
    // free row. The control gear page passes nine counters and goes on at row 10; the light source
    // page passes seven and goes on at row 8.
    int r = 0;
    g->addWidget(label(P, timeLabel, QStringLiteral("Operating time [h:m:s]")), r, 0);
    auto* t = new QHBoxLayout;
    // The pair is copied, but its first part is the address of a pointer, so the assignment in the
    // loop still reaches the caller's variable.
    for (auto [e, name] : time) {
        *e = display(P, name);
        t->addWidget(*e);
    }
    // The three time fields share one cell of column 1, which keeps them in line with the single
    // counter fields below.
    g->addLayout(t, r++, 1);
    for (const Display& d : counters) {
        g->addWidget(new QLabel(QString::fromUtf8(d.text), P), r, 0);
        *d.edit = display(P, d.name);
        g->addWidget(*d.edit, r++, 1);
    }
    return r;
}

// Compares with the ASCII digits on purpose of range: digits of other scripts, which
// QChar::isDigit() would accept, are refused here.
bool isDigitKey(QChar k) { return k >= QLatin1Char('0') && k <= QLatin1Char('9'); }

// A page of the page control: the panel in a scroll area, since the pages are taller than the area.
QWidget* page(QTabWidget* tabs, const char* name, const QString& title, QWidget* panel)
{
    // Nesting is tab page, scroll area, panel. The returned widget is the outer tab page, so
    // enabling or disabling it acts on everything in the panel.
    auto* p = named(new QWidget(tabs), name);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(p);
    // Lets the scroll area stretch the panel to the visible width and height; scroll bars appear
    // once the panel's minimum size no longer fits. Without it the panel would keep its own size
    // and the stretch rows and columns of the grids would have no effect.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area becomes parent and owner of the panel here, so the panel is deleted along
    // with its page.
    scroll->setWidget(panel);
    l->addWidget(scroll);
    tabs->addTab(p, title);
    return p;
}

}  // namespace

// Builds the widgets page by page, stores them in the members and connects their signals as it
// goes. It must run once only, since each panel can hold just one layout and a second run would
// connect everything again. The panels in areas_, the field check boxes and radSN must exist
// beforehand: they are moved into the grids, not created. The memory-bank hooks come after the
// luminaire, control gear and light source pages because they read edit pointers which those
// blocks set.
void DaliEditorPanel::buildDaliPages()
{
    const DaliEditorAreas& f = areas_;
    // The page control fills the pages panel; the five panels become its pages.
    auto* pl = new QVBoxLayout(f.pagesPanel);
    pl->setContentsMargins(0, 0, 0, 0);
    PMDPageControl = named(new QTabWidget(f.pagesPanel), "PMDPageControl");
    pl->addWidget(PMDPageControl);
    // The order of these calls sets the tab index: power supply 0, configuration 1, luminaire 2,
    // control gear 3, light source 4. The numbers in the member names don't follow that order, so
    // 253 comes before 252.
    tabDALI250 = page(PMDPageControl, "tabDALI250", QStringLiteral("DALI Power Supply"), f.powerSupplyPanel);
    tabDALI = page(PMDPageControl, "tabDALI", QStringLiteral("DALI Configuration"), f.configurationPanel);
    tabDALI251 = page(PMDPageControl, "tabDALI251", QStringLiteral("Luminaire Data"), f.luminairePanel);
    tabDALI253 = page(PMDPageControl, "tabDALI253", QStringLiteral("Control Gear Data"), f.controlGearPanel);
    tabDALI252 = page(PMDPageControl, "tabDALI252", QStringLiteral("Lightsource Data"), f.lightSourcePanel);
    // Disabling a page also disables the controls that are added to it further down. When the page
    // is enabled again they follow, except those disabled one by one, such as the fields made by
    // display().
    tabDALI251->setEnabled(false);
    tabDALI252->setEnabled(false);
    // Clears any size limits the panels bring along, so that their layouts and the scroll areas
    // alone decide the size. A leftover maximum would stop a panel from filling its page.
    for (QWidget* w : {f.powerSupplyPanel, f.configurationPanel, f.luminairePanel, f.controlGearPanel, f.lightSourcePanel}) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Entering any page means editing: Send waits for Save.
    QObject::connect(PMDPageControl, &QTabWidget::currentChanged, this, [this](int) {
        // The signal also comes when code switches the page. The visibility test ignores such a
        // switch while the page control is hidden, as nobody is editing then. The tabs are added
        // before the connection is made, so the first page becoming current doesn't get here.
        guarded([&] {
            if (areas_.pagesPanel->isVisible())
                host_.endGroupOpen();
        });
    });

    // ---- DALI power supply (part 250) ----
    {
        auto* g = new QGridLayout(f.powerSupplyPanel);
        g->addWidget(label(f.powerSupplyPanel, "lblDaliSwitch", QStringLiteral("DALI Power Supply")), 0, 0);
        DaliSwitchComboBox = named(new QComboBox(f.powerSupplyPanel), "DaliSwitchComboBox");
        DaliSwitchComboBox->addItems({QStringLiteral("OFF"), QStringLiteral("ON")});
        g->addWidget(DaliSwitchComboBox, 0, 1);
        f.supplyCurrentsPanel->setParent(f.powerSupplyPanel);
        auto* x = new QGridLayout(f.supplyCurrentsPanel);
        x->addWidget(label(f.supplyCurrentsPanel, "lblSub250GuarantI", QStringLiteral("Guaranteed supply current [mA]")), 0, 0);
        txtSub250GuarantI = display(f.supplyCurrentsPanel, "txtSub250GuarantI");
        x->addWidget(txtSub250GuarantI, 0, 1);
        x->addWidget(label(f.supplyCurrentsPanel, "lblSub250MaxI", QStringLiteral("Maximum supply current [mA]")), 1, 0);
        txtSub250MaxI = display(f.supplyCurrentsPanel, "txtSub250MaxI");
        x->addWidget(txtSub250MaxI, 1, 1);
        // Spans the label and the combo box column, so the inner grid's own column widths don't
        // disturb the row above.
        g->addWidget(f.supplyCurrentsPanel, 1, 0, 1, 2);
        // An empty row and an empty column take up the spare space and keep the controls together
        // at the top left. The other pages end their grids the same way.
        g->setRowStretch(2, 1);
        g->setColumnStretch(2, 1);
        // activated is sent only when the user picks an entry, even the same one again. Filling
        // the combo box from code therefore doesn't bring up the Save button, as
        // currentIndexChanged would.
        QObject::connect(DaliSwitchComboBox, &QComboBox::activated, this, [this](int) { guarded([&] { host_.showSaveButton(); }); });
    }

    // ---- Luminaire data (part 251) ----
    {
        QWidget* P = f.luminairePanel;
        auto* g = new QGridLayout(P);
        grpContFmtID = named(new QGroupBox(P), "grpContFmtID");
        auto* cg = new QHBoxLayout(grpContFmtID);
        cg->addWidget(label(grpContFmtID, "lblContFmtID", QStringLiteral("Content Format ID")));
        txtContFmtID = edit(grpContFmtID, "txtContFmtID");
        cg->addWidget(txtContFmtID);
        cbxCFIDstd = named(new QCheckBox(QStringLiteral("Std."), grpContFmtID), "cbxCFIDstd");
        cg->addWidget(cbxCFIDstd);
        g->addWidget(grpContFmtID, 0, 0, 1, 2);
        // This box sits beside the group box, not in it, which lines it up with the field boxes in
        // column 2. Moving the focus to it therefore counts as leaving the content format group.
        cbxContFmtID->setParent(P);
        g->addWidget(cbxContFmtID, 0, 2);

        // One line of the luminaire grid: label, edit and the check box of the field. The edit is
        // given by address because the loop creates it; the check box is given by value because it
        // already exists.
        struct Row {
            QLineEdit** edit;
            const char* name;
            const char* labelName;
            const char* text;
            QCheckBox* box;
            int maxLength;
            bool right;
        };
        // The check box pointers are copied when this table is built and used without a test in
        // the loop, so they must all be set before buildDaliPages() runs. The order here is the
        // order on the screen.
        const Row rows[] = {
            {&txtGTIN, "txtGTIN", "lblGTIN", "GTIN / EAN13", cbxGTIN, 15, true},
            {&txtLumID, "txtLumID", "lblLumID", "ID (S/N)", cbxLumID, 19, true},
            {&txtMfgWeek, "txtMfgWeek", "lblMfgWeek", "Manufacture date: week", cbxMfgWeek, 0, true},
            {&txtMfgYear, "txtMfgYear", "lblMfgYear", "year", cbxMfgYear, 0, true},
            {&txtLumNomPow, "txtLumNomPow", "lblLumNomPower", "Nominal power [W]", cbxLumNomPow, 0, true},
            {&txtLumMinPow, "txtLumMinPow", "lblLumMinPower", "Power @ MinLight [W]", cbxLumMinPow, 0, true},
            {&txtLumMinVolt, "txtLumMinVolt", "lblLumMinVolt", "Nominal AC voltage [V]: min", cbxLumMinVolt, 0, true},
            {&txtLumMaxVolt, "txtLumMaxVolt", "lblLumMaxVolt", "max", cbxLumMaxVolt, 0, true},
            {&txtLumLightOut, "txtLumLightOut", "lblLumLightOut", "Light output [lm]", cbxLumLightOut, 0, true},
            {&txtCRI, "txtCRI", "lblCRI", "CRI", cbxCRI, 0, true},
            {&txtCCT, "txtCCT", "lblCCT", "CCT", cbxCCT, 0, true},
            {&txtLDT, "txtLDT", "lblLDT", "Light distribution type", cbxLDT, 0, true},
            {&txtLumColor, "txtLumColor", "lblLumColor", "Luminaire color", cbxLumColor, 24, false},
            {&txtLumIdent, "txtLumIdent", "lblLumIdent", "Luminaire identification", cbxLumIdent, 60, false},
        };
        // Row 0 is taken by the content format group. The fourteen fields fill rows 1 to 14, the
        // two buttons row 15 and radSN row 16, which leaves row 17 as the stretch row.
        int r = 1;
        for (const Row& row : rows) {
            g->addWidget(label(P, row.labelName, QString::fromUtf8(row.text)), r, 0);
            *row.edit = edit(P, row.name, row.right, row.maxLength);
            g->addWidget(*row.edit, r, 1);
            row.box->setParent(P);
            g->addWidget(row.box, r, 2);
            ++r;
        }
        auto* buttons = new QHBoxLayout;
        btnSelAll = named(new QPushButton(QStringLiteral("Select All"), P), "btnSelAll");
        btnSelNone = named(new QPushButton(QStringLiteral("Select None"), P), "btnSelNone");
        buttons->addWidget(btnSelAll);
        buttons->addWidget(btnSelNone);
        buttons->addStretch();
        g->addLayout(buttons, r++, 0, 1, 3);
        radSN->setParent(P);
        g->addWidget(radSN, r++, 0, 1, 2);
        g->setRowStretch(r, 1);
        g->setColumnStretch(3, 1);
        QObject::connect(btnSelAll, &QPushButton::clicked, this, [this] { guarded([&] { btnSelAllClick(); }); });
        QObject::connect(btnSelNone, &QPushButton::clicked, this, [this] { guarded([&] { btnSelNoneClick(); }); });
        // clicked comes from the user only, while toggled below also comes when code changes the
        // check state. Work that belongs to a user's decision goes in the first handler, work that
        // must follow the state in the second. On a user's click Qt sends toggled first, so
        // cbxCFIDstdShown() has run before cbxCFIDstdClick() starts.
        QObject::connect(cbxCFIDstd, &QCheckBox::clicked, this, [this](bool) { guarded([&] { cbxCFIDstdClick(); }); });
        QObject::connect(cbxCFIDstd, &QCheckBox::toggled, this, [this](bool) { guarded([&] { cbxCFIDstdShown(); }); });
        // The same split for the field boxes: fieldBoxShown() follows every change of state,
        // fieldBoxClicked() only the user's clicks. The box is captured by value, so one pair of
        // handlers serves them all.
        for (QCheckBox* b : fieldBoxes()) {
            QObject::connect(b, &QCheckBox::clicked, this, [this, b](bool) { guarded([&] { fieldBoxClicked(b); }); });
            QObject::connect(b, &QCheckBox::toggled, this, [this, b](bool) { guarded([&] { fieldBoxShown(b); }); });
        }
        // The other boxes of the part 251 and 253 fields are a choice each, and nothing else.
        for (QCheckBox* b : {cbxContFmtID, cbxLSRatUseLifetime, cbxCGIntCGRefTemp, cbxLSRatUseLSStarts, cbxLSStartCntRst,
                             cbxLSOnTimeRst})
            QObject::connect(b, &QCheckBox::clicked, this, [this, b](bool on) { setChoice(b, on); });
        // The index is read at the time of the click, when Qt has already checked the new button.
        // Selecting a button from code sends no clicked and so leaves the stored choice alone.
        for (QRadioButton* r : radSN->buttons)
            QObject::connect(r, &QRadioButton::clicked, this, [this] { setSerialCountUp(radSN->itemIndex()); });
        // Leaving the content format group box.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this, grp = grpContFmtID](QWidget* old, QWidget* now) {
            // The null test comes first because either side can be null, for instance when the
            // focus goes to another application. That case counts as outside, so switching away
            // from the window also ends the group.
            const auto inside = [grp](QWidget* w) { return w && (w == grp || grp->isAncestorOf(w)); };
            // The signal is sent for every focus change in the application, so only the step from
            // inside to outside counts. Going from txtContFmtID to cbxCFIDstd stays inside and
            // does nothing; going from there to txtGTIN calls grpContFmtIDExit().
            if (inside(old) && !inside(now))
                guarded([&] { grpContFmtIDExit(); });
        });
    }

    // ---- Control gear data (part 253 of the gear, part 252 of the input) ----
    {
        QWidget* P = f.controlGearPanel;
        auto* g = new QGridLayout(P);
        // r starts at the first row below the read-only counters, here 10; the temperature goes
        // there, the note into row 11, and row 12 stretches.
        int r = displayRows(P, g, "lblCGOpTime",
                            {{{&txtCGOpTimeH, "txtCGOpTimeH"}, {&txtCGOpTimeM, "txtCGOpTimeM"}, {&txtCGOpTimeS, "txtCGOpTimeS"}}},
                            {{&txtCGStartCnt, "txtCGStartCnt", "Start counter"},
                             {&txtCGOvFailCnt, "txtCGOvFailCnt", "Failure counter"},
                             {&txtCGThDeratCnt, "txtCGThDeratCnt", "Thermal derating counter"},
                             {&txtCGThSdCnt, "txtCGThSdCnt", "Thermal shutdown counter"},
                             {&txtCGMainsUvCnt, "txtCGMainsUvCnt", "Mains undervoltage counter"},
                             {&txtCGMainsOvCnt, "txtCGMainsOvCnt", "Mains overvoltage counter"},
                             {&txtCGPowLimCnt, "txtCGPowLimCnt", "Power limitation counter"},
                             {&txtCGAppEnergy, "txtCGAppEnergy", "Apparent energy [VAh]"},
                             {&txtCGActEnergy, "txtCGActEnergy", "Active energy [Wh]"}});
        g->addWidget(label(P, "lblCGIntCgRefTemp", QString::fromUtf8("Internal controlgear ref. temp. [°C]")), r, 0);
        // The one value on this page that can be edited, hence edit() and not display(), with its
        // check box in column 2.
        txtCGIntCGRefTemp = edit(P, "txtCGIntCGRefTemp");
        g->addWidget(txtCGIntCGRefTemp, r, 1);
        cbxCGIntCGRefTemp->setParent(P);
        g->addWidget(cbxCGIntCGRefTemp, r++, 2);
        g->addWidget(label(P, "lblCGInfo",
                           QStringLiteral("Info: Updating of some counters can last approx. 1h of Control Gear Operating time")),
                     r++, 0, 1, 3);
        g->setRowStretch(r, 1);
        g->setColumnStretch(3, 1);
    }

    // ---- Light source data ----
    {
        QWidget* P = f.lightSourcePanel;
        auto* g = new QGridLayout(P);
        // Continues at row 8. The four editable or resettable values take rows 8 to 11, the note
        // row 12, and row 13 stretches.
        int r = displayRows(P, g, "lblLSOpTime",
                            {{{&txtLSOpTimeH, "txtLSOpTimeH"}, {&txtLSOpTimeM, "txtLSOpTimeM"}, {&txtLSOpTimeS, "txtLSOpTimeS"}}},
                            {{&txtLSStartCnt, "txtLSStartCnt", "Start counter"},
                             {&txtLSOvFailCnt, "txtLSOvFailCnt", "Failure counter"},
                             {&txtLSThDeratCnt, "txtLSThDeratCnt", "Thermal derating counter"},
                             {&txtLSThSdCnt, "txtLSThSdCnt", "Thermal shutdown counter"},
                             {&txtLSShortCircuitCnt, "txtLSShortCircuitCnt", "Short circuit counter"},
                             {&txtLSOpenCircuitCnt, "txtLSOpenCircuitCnt", "Open circuit counter"},
                             {&txtLSActEnergy, "txtLSActEnergy", "Active energy [Wh]"}});
        g->addWidget(label(P, "lblRatUseLifeLum", QStringLiteral("Rated useful lifetime of luminare [h]")), r, 0);
        txtLSRatUseLifetime = edit(P, "txtLSRatUseLifetime");
        g->addWidget(txtLSRatUseLifetime, r, 1);
        cbxLSRatUseLifetime->setParent(P);
        g->addWidget(cbxLSRatUseLifetime, r, 2);
        // The scale is shown only as text: the field holds thousands of hours, so 50 stands for
        // 50000 h. The label closes the row and moves r on. Because column 3 is used on this page,
        // the stretch column is 4.
        g->addWidget(label(P, "lblScaleLumLifetime", QStringLiteral("x 1000")), r++, 3);
        g->addWidget(label(P, "lblRatUseLSStarts", QStringLiteral("Rated useful lightsource starts")), r, 0);
        txtLSRatUseLSStarts = edit(P, "txtLSRatUseLSStarts");
        g->addWidget(txtLSRatUseLSStarts, r, 1);
        cbxLSRatUseLSStarts->setParent(P);
        g->addWidget(cbxLSRatUseLSStarts, r, 2);
        // Here the unit is hundreds, so an entry of 50 stands for 5000 starts.
        g->addWidget(label(P, "lblScaleLSstarts", QStringLiteral("x100")), r++, 3);
        g->addWidget(label(P, "lblStartCntRst", QStringLiteral("Start counter (resetable)")), r, 0);
        txtLSStartCntRst = edit(P, "txtLSStartCntRst");
        // Read-only but left enabled, unlike the fields of display(), so the text can still be
        // selected and copied. Since nothing can be typed, this field and txtLSOnTimeRst get no
        // editing hook further down.
        txtLSStartCntRst->setReadOnly(true);
        g->addWidget(txtLSStartCntRst, r, 1);
        cbxLSStartCntRst->setParent(P);
        g->addWidget(cbxLSStartCntRst, r, 2);
        btnStartCntRst = named(new QPushButton(QStringLiteral("Reset"), P), "btnStartCntRst");
        g->addWidget(btnStartCntRst, r++, 3);
        g->addWidget(label(P, "lblOnTime", QStringLiteral("On time (resetable) [s]")), r, 0);
        txtLSOnTimeRst = edit(P, "txtLSOnTimeRst");
        txtLSOnTimeRst->setReadOnly(true);
        g->addWidget(txtLSOnTimeRst, r, 1);
        cbxLSOnTimeRst->setParent(P);
        g->addWidget(cbxLSOnTimeRst, r, 2);
        btnUbTimeRst = named(new QPushButton(QStringLiteral("Reset"), P), "btnUbTimeRst");
        g->addWidget(btnUbTimeRst, r++, 3);
        g->addWidget(label(P, "lblLSInfo",
                           QStringLiteral("Info: Updating of some counters can last approx. 1h of Control Gear Operating time")),
                     r++, 0, 1, 4);
        g->setRowStretch(r, 1);
        g->setColumnStretch(4, 1);
        QObject::connect(btnStartCntRst, &QPushButton::clicked, this, [this] { guarded([&] { btnStartCntRstClick(); }); });
        QObject::connect(btnUbTimeRst, &QPushButton::clicked, this, [this] { guarded([&] { btnUbTimeRstClick(); }); });
    }

    // The memory-bank value editors: leaving and Enter check; "digits only" edits drop other characters.
    {
        // The flag tells whether typed characters other than digits are dropped. Where it is
        // false, as for txtCGIntCGRefTemp, a minus sign or a letter gets through the key handler
        // and it is up to memoryBankEditCheck() to judge the text.
        const std::pair<QLineEdit*, bool> bank[] = {
            {txtContFmtID, true},   {txtGTIN, false},       {txtLumID, false},         {txtMfgWeek, true},
            {txtMfgYear, true},     {txtLumNomPow, true},   {txtLumMinPow, true},      {txtLumMinVolt, true},
            {txtLumMaxVolt, true},  {txtLumLightOut, true}, {txtCRI, true},            {txtCCT, true},
            {txtLDT, true},         {txtLumColor, false},   {txtLumIdent, false},      {txtCGIntCGRefTemp, false},
            {txtLSRatUseLifetime, true}, {txtLSRatUseLSStarts, true}};
        for (auto [e, digitsOnly] : bank) {
            // The first callback runs on leaving the edit, the second for each key. Both end in
            // memoryBankEditCheck(), where the flag tells Enter (true) from leaving (false).
            new TEditHook(
                e, [this, e] { memoryBankEditCheck(e, false); },
                [this, e, digitsOnly = digitsOnly](QChar& key) {
                    // 13 is the carriage return that Enter delivers. Codes below 32 are control
                    // characters and pass untouched, so Backspace (8) keeps working in a
                    // digits-only edit.
                    if (key.unicode() == 13)
                        memoryBankEditCheck(e, true);
                    else if (digitsOnly && key.unicode() >= 32 && !isDigitKey(key))
                        key = QChar();
                });
        }
    }

    // ---- DALI configuration ----
    {
        QWidget* P = f.configurationPanel;
        auto* g = new QGridLayout(P);
        int r = 0;
        // Adds one label and edit row and moves r on, since r is captured by reference. A control
        // that belongs beside the row just added must therefore use r - 1, as the three check
        // boxes in column 2 do.
        auto levelRow = [&](QLineEdit** e, const char* name, const char* lblName, const char* text) {
            g->addWidget(label(P, lblName, QString::fromUtf8(text)), r, 0);
            *e = edit(P, name);
            g->addWidget(*e, r++, 1);
        };
        levelRow(&txtDaAddress, "txtDaAddress", "lblDaAddress", "Address");
        txtDaAddress->setToolTip(QStringLiteral("0..63 or 255 to reset address"));
        // levelRow() doesn't hand back its label, so it is looked up by object name. The result is
        // used directly, so this name has to stay the same as the one passed to levelRow() above.
        P->findChild<QLabel*>(QStringLiteral("lblDaAddress"))->setToolTip(QStringLiteral("Value can be 0 .. 63, 255 or empty"));
        cbxDaAdrCU = box(P, "cbxDaAdrCU", QStringLiteral("Address count up"));
        cbxDaAdrCU->setToolTip(QStringLiteral("If activated, DALI address will be counted automatically up to max. 63 !"));
        g->addWidget(cbxDaAdrCU, r - 1, 2);
        levelRow(&txtDaGroups, "txtDaGroups", "lblDaGroups", "Groups");
        auto* gbx = named(new QGroupBox(QStringLiteral("Groups"), P), "gbxGroups");
        auto* gg = new QGridLayout(gbx);
        // The label shows the group number from 0, while object names and array index count from
        // 1: group 0 is cbxGroupsB1 and group 15 is cbxGroupsB16. The array thus needs 17 places,
        // and place 0 isn't set here.
        for (int n = 0; n < 16; ++n) {
            auto* b = new QCheckBox(gbx);
            b->setObjectName(QStringLiteral("cbxGroupsB%1").arg(n + 1));
            cbxGroupsB[size_t(n + 1)] = b;
            auto* l = new QLabel(QString::number(n), gbx);
            l->setObjectName(QStringLiteral("lblGroupsB%1").arg(n + 1));
            gg->addWidget(l, 0, n, Qt::AlignHCenter);
            gg->addWidget(b, 1, n, Qt::AlignHCenter);
            // toggled also reacts to changes made by code, so CalcCbx2Groups() runs once for each
            // box that changes. Code that sets several boxes in a row has to expect a call after
            // each, with the others still in their old state.
            QObject::connect(b, &QCheckBox::toggled, this, [this](bool) { guarded([&] { CalcCbx2Groups(); }); });
        }
        g->addWidget(gbx, r++, 0, 1, 4);
        levelRow(&txtDaMinLightLvl, "txtDaMinLightLvl", "lblDaMinLightLvl", "MinLightLevel [%]");
        levelRow(&txtDaMaxLightLvl, "txtDaMaxLightLvl", "lblDaMaxLightLvl", "MaxLightLevel [%]");
        levelRow(&txtDaPowOnLvl, "txtDaPowOnLvl", "lblDaPowerOnLvl", "PowerOnLevel [%]");
        cbxUseLastLightLvl = box(P, "cbxUseLastLightLvl", QStringLiteral("Use last light level"));
        g->addWidget(cbxUseLastLightLvl, r - 1, 2);
        levelRow(&txtDaSysFailLvl, "txtDaSysFailLvl", "lblDaSysFailLvl", "SystemFailureLevel [%]");
        cbxUseActLightLvl = box(P, "cbxUseActLightLvl", QStringLiteral("Use actual light level"));
        g->addWidget(cbxUseActLightLvl, r - 1, 2);
        levelRow(&txtDaFadeRate, "txtDaFadeRate", "lblDaFadeRate", "FadeRate");

        // Fade rows: edit, bar and the two codes of the position.
        g->addWidget(label(P, "lblDaFadeTime", QStringLiteral("Fast- / FadeTime [s]")), r, 0);
        txtDaFadeTime = edit(P, "txtDaFadeTime");
        g->addWidget(txtDaFadeTime, r, 1);
        sbrFadeTime = named(new QScrollBar(Qt::Horizontal, P), "sbrFadeTime");
        // The bar's value is a position in a table of fade steps, not a time. Both ends of a Qt
        // range are included, so the last valid position is the count minus one; the extended bar
        // below is set up alike.
        sbrFadeTime->setRange(0, dali::kFadePositions - 1);
        // Enough for the extended fade bar too, since both bars share column 2 and the column
        // takes the wider one's minimum.
        sbrFadeTime->setMinimumWidth(300);
        g->addWidget(sbrFadeTime, r, 2);
        // The two labels start empty and share this row with edit and bar. They exist before the
        // bar's valueChanged is connected below, so the handler can rely on them.
        lblFFTvalue = label(P, "lblFFTvalue", QString());
        lblFTvalue = label(P, "lblFTvalue", QString());
        g->addWidget(lblFFTvalue, r, 3);
        g->addWidget(lblFTvalue, r++, 4);
        g->addWidget(label(P, "lblDaExtFadeTime", QStringLiteral("ExtendedFadeTime  [s]")), r, 0);
        txtDaExtFadeTime = edit(P, "txtDaExtFadeTime");
        g->addWidget(txtDaExtFadeTime, r, 1);
        sbrExtFadeTime = named(new QScrollBar(Qt::Horizontal, P), "sbrExtFadeTime");
        sbrExtFadeTime->setRange(0, dali::kExtFadePositions - 1);
        g->addWidget(sbrExtFadeTime, r, 2);
        lblDaExtFTBase = label(P, "lblDaExtFTBase", QString());
        lblDaExtFTMult = label(P, "lblDaExtFTMult", QString());
        g->addWidget(lblDaExtFTBase, r, 3);
        g->addWidget(lblDaExtFTMult, r++, 4);

        auto* scenes = named(new QGroupBox(QStringLiteral("Lightlevel of Scene"), P), "grpDaScene");
        auto* sg = new QGridLayout(scenes);
        // Here object names and array index both start at 0, unlike the group boxes, so
        // txtDaScene0 belongs to scene 0.
        for (int i = 0; i < 16; ++i) {
            auto* l = new QLabel(QString::number(i), scenes);
            l->setObjectName(QStringLiteral("lblDaScene%1").arg(i));
            auto* e = new QLineEdit(scenes);
            e->setObjectName(QStringLiteral("txtDaScene%1").arg(i));
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(60);
            e->setToolTip(QStringLiteral("Value can be 0 .. 100, 255 or empty"));
            txtDaScene[size_t(i)] = e;
            auto* pc = new QLabel(QStringLiteral("%"), scenes);
            pc->setObjectName(QStringLiteral("lblPerCent%1").arg(i));
            // Two lines of eight scenes, each taking three columns for number, edit and percent
            // sign. Scene 11 gives row 1 and column 9, so its edit is in column 10 and its percent
            // sign in column 11.
            const int row = i / 8, col = (i % 8) * 3;
            sg->addWidget(l, row, col);
            sg->addWidget(e, row, col + 1);
            sg->addWidget(pc, row, col + 2);
        }
        g->addWidget(scenes, r++, 0, 1, 5);
        cbxActPowSupply = box(P, "cbxActPowSupply", QStringLiteral("Activate DALI Power Supply"));
        // Starts disabled, like cbxDimCurve below, and nothing in this function enables either of
        // them.
        cbxActPowSupply->setEnabled(false);
        g->addWidget(cbxActPowSupply, r++, 0, 1, 2);
        cbxDimCurve = box(P, "cbxDimCurve", QStringLiteral("Dimming curve: inactive for logarithmic, active for linear"));
        cbxDimCurve->setEnabled(false);
        g->addWidget(cbxDimCurve, r++, 0, 1, 3);
        g->addWidget(label(P, "lblDaFW", QStringLiteral("DALI FW version:")), r, 0);
        lblDaFwVers = label(P, "lblDaFwVers", QStringLiteral("-.-"));
        g->addWidget(lblDaFwVers, r++, 1);
        g->setRowStretch(r, 1);
        g->setColumnStretch(5, 1);

        // Connected to toggled, so the handlers of both check boxes also run when code sets the
        // state, for instance while values are being shown. The same goes for valueChanged of the
        // two bars below.
        QObject::connect(cbxUseLastLightLvl, &QCheckBox::toggled, this, [this](bool) { guarded([&] { cbxUseLastLightLvlClick(); }); });
        QObject::connect(cbxUseActLightLvl, &QCheckBox::toggled, this, [this](bool) { guarded([&] { cbxUseActLightLvlClick(); }); });
        // These connections come after all the controls of the page exist. Ranges and first values
        // set above therefore don't start a handler.
        QObject::connect(sbrFadeTime, &QScrollBar::valueChanged, this, [this](int) { guarded([&] { sbrFadeTimeChange(); }); });
        QObject::connect(sbrExtFadeTime, &QScrollBar::valueChanged, this, [this](int) { guarded([&] { sbrExtFadeTimeChange(); }); });

        // Seven fixed edits, to which the loop adds the sixteen scenes. With false as the flag the
        // typed characters aren't filtered, and daliConfigEditCheck() sees the text on leaving and
        // on Enter.
        QList<std::pair<QLineEdit*, bool>> config = {{txtDaAddress, false},     {txtDaGroups, false},
                                                     {txtDaMinLightLvl, false}, {txtDaMaxLightLvl, false},
                                                     {txtDaPowOnLvl, false},    {txtDaSysFailLvl, false},
                                                     {txtDaFadeRate, false}};
        for (int i = 0; i < 16; ++i)
            config.append({txtDaScene[size_t(i)], i != 9 && i != 11});
        for (auto [e, digitsOnly] : config) {
            // Same pattern as the memory-bank hooks, but ending in daliConfigEditCheck().
            new TEditHook(
                e, [this, e] { daliConfigEditCheck(e, false); },
                [this, e, digitsOnly = digitsOnly](QChar& key) {
                    if (key.unicode() == 13)
                        daliConfigEditCheck(e, true);
                    else if (digitsOnly && key.unicode() >= 32 && !isDigitKey(key))
                        key = QChar();
                });
        }
        // The fade times have their own hook because they may contain a decimal separator, which a
        // plain digit filter would drop. fadeEditCheck() takes no Enter flag, so leaving and Enter
        // are treated alike.
        for (QLineEdit* e : {txtDaFadeTime, txtDaExtFadeTime}) {
            new TEditHook(
                e, [this, e] { fadeEditCheck(e); },
                [this, e, ext = e == txtDaExtFadeTime](QChar& key) {
                    // Whether a key is allowed depends on the text so far and on the cursor being
                    // at the start, so both are read for each key. The decimal separator is read
                    // each time as well, so a changed setting takes effect at once. ext is worked
                    // out once per hook and tells the filter which of the two edits it serves.
                    const auto k = dali::fadeKeyFilter(key, e->text(), e->cursorPosition() == 0,
                                                       ext, state_.shared().formatSettings.decimalSeparator);
                    // The filter may pass the key, replace it by another character or return
                    // nothing, which drops it. Enter is tested afterwards on the filtered key, so
                    // the check runs only if the filter lets the 13 through.
                    key = k ? *k : QChar();
                    if (key.unicode() == 13)
                        fadeEditCheck(e);
                });
        }
    }
}
