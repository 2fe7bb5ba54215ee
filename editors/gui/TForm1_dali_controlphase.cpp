// Control Phase panel with its charts, and the configuration lock panel.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_controlphase.h"
#include "editors/dali_lock.h"
#include "editors/dali_values.h"
#include "editors/gui/dali_widgets.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

void setBase(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

void TForm1::buildControlPhasePanel()
{
    QWidget* P = PowerPhasing_Panel;
    PPRadioGroup = named(new TRadioGroup(QStringLiteral("Mode"),
                                         {QStringLiteral("Control Phase deactivated"),
                                          QStringLiteral("Control Phase power reduction"),
                                          QStringLiteral("Control Phase power increase")},
                                         P),
                         "PPRadioGroup");
    PPRadioGroup->setItemIndex(1);
    PPRadioGroup->setGeometry(30, 8, 330, 116);
    signalRadioGroup = named(new TRadioGroup(QStringLiteral("Signal"),
                                             {QStringLiteral("Impulse"), QStringLiteral("Permanent Signal")}, P),
                             "signalRadioGroup");
    signalRadioGroup->setItemIndex(0);
    signalRadioGroup->setGeometry(370, 8, 220, 116);

    controlPhaseGroupBox = named(new QGroupBox(QStringLiteral("Control Phase Level"), P), "controlPhaseGroupBox");
    controlPhaseGroupBox->setGeometry(600, 8, 240, 116);
    {
        auto* l = new QHBoxLayout(controlPhaseGroupBox);
        l->setContentsMargins(6, 6, 6, 6);  // room for the whole label beside edit, arrows and unit
        l->setSpacing(4);
        l->addWidget(named(new QLabel(QStringLiteral("Control Phase Level"), controlPhaseGroupBox), "controlPhaseLabel"));
        controlPhaseEdit1 = named(new QLineEdit(QStringLiteral("50"), controlPhaseGroupBox), "controlPhaseEdit1");
        controlPhaseEdit1->setMaximumWidth(50);
        l->addWidget(controlPhaseEdit1);
        UpDown2 = named(new TUpDown(controlPhaseEdit1, 0, 100, 50, controlPhaseGroupBox), "UpDown2");
        l->addWidget(UpDown2);
        l->addWidget(named(new QLabel(QStringLiteral("%"), controlPhaseGroupBox), "Label37"));
    }
    controlPhaseTimeGroupBox = named(new QGroupBox(QStringLiteral("Control Phase Hold Time"), P), "controlPhaseTimeGroupBox");
    controlPhaseTimeGroupBox->setGeometry(850, 8, 250, 116);
    {
        auto* l = new QHBoxLayout(controlPhaseTimeGroupBox);
        l->addWidget(named(new QLabel(QStringLiteral("Hold Time"), controlPhaseTimeGroupBox), "Label53"));
        Edit1 = named(new QLineEdit(controlPhaseTimeGroupBox), "Edit1");
        Edit1->setAlignment(Qt::AlignCenter);
        Edit1->setPlaceholderText(QStringLiteral("00:00:00"));
        Edit1->setMaximumWidth(80);
        l->addWidget(Edit1);
        l->addWidget(named(new QLabel(QStringLiteral("hh:mm:ss"), controlPhaseTimeGroupBox), "Label55"));
    }

    auto chartPanel = [P](const char* name, QRect geo) {
        auto* w = named(new QWidget(P), name);
        w->setGeometry(geo);
        fill(w, Qt::white);
        return w;
    };
    controlPhasingPanel = chartPanel("controlPhasingPanel", QRect(30, 132, 1070, 309));
    chartCPPaintBox = named(new TChartBox(controlPhasingPanel), "chartCPPaintBox");
    chartCPPaintBox->setGeometry(9, 11, 1050, 286);
    cpPaintBox = named(new QWidget(controlPhasingPanel), "cpPaintBox");
    cpPaintBox->setGeometry(75, 34, 927, 238);
    cpPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    controlPhaseSignalPanel = chartPanel("controlPhaseSignalPanel", QRect(30, 449, 1070, 168));
    signalChartPaintBox = named(new TChartBox(controlPhaseSignalPanel), "signalChartPaintBox");
    signalChartPaintBox->setGeometry(9, 16, 1050, 145);
    signalPaintBox = named(new QWidget(controlPhaseSignalPanel), "signalPaintBox");
    signalPaintBox->setGeometry(75, 26, 926, 124);
    signalPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(PPRadioGroup, &TRadioGroup::clicked, this, [this] { guarded([&] { PPRadioGroupClick(); }); });
    connect(signalRadioGroup, &TRadioGroup::clicked, this, [this] { guarded([&] { signalRadioGroupClick(); }); });
    UpDown2->changing = [this](bool& allow) { UpDown2Changing(allow); };
    connect(Edit1, &QLineEdit::textChanged, this, [this] { guarded([&] { Edit1Change(); }); });
    new TEditHook(Edit1, {}, [this](QChar& key) { Edit1KeyPress(key); });
    connect(ControlPhaseCB, &QCheckBox::clicked, this, [this] { guarded([&] { ControlPhaseCBClick(); }); });
}

void TForm1::ControlPhaseCBClick()
{
    if (activeProfile().phaseControlEnableGlobal != 0) {
        ControlPhaseEdit->setEnabled(!ownEnabled(ControlPhaseEdit));
    } else {
        const QSignalBlocker b(ControlPhaseCB);
        ControlPhaseCB->setChecked(false);
    }
}

void TForm1::PPRadioGroupClick()
{
    const bool on = PPRadioGroup->itemIndex() != 0;
    for (QWidget* w : {static_cast<QWidget*>(signalRadioGroup), static_cast<QWidget*>(controlPhaseGroupBox),
                       static_cast<QWidget*>(controlPhaseTimeGroupBox), controlPhasingPanel, controlPhaseSignalPanel})
        w->setVisible(on);
    if (on)
        RepaintGraphs();
    OK->setVisible(true);
}

void TForm1::signalRadioGroupClick()
{
    RepaintGraphs();
    OK->setVisible(true);
}

void TForm1::confirmHoldTime()
{
    RepaintGraphs();
    const QString t = Edit1->text();
    const auto seconds = dali::holdTimeSecondsOf(t);
    if (!seconds) {
        showMessage(QStringLiteral("Please insert correct time to proceed!"), applicationTitle());
        return;
    }
    // Only what LstHold can hold: a time outside its limits comes back moved into them.
    const STRUCT_XML_VARIABLES_STRUCTURE& b = activeProfile().LstHold;
    const dali::HoldValue v = dali::holdValueInRange(*seconds, b.min, b.max);
    holdTimeText = v.clamped ? dali::holdTimeTextOf(v.seconds) : t;
    holdTimeSeconds = v.seconds;
    if (v.clamped) {
        showMessage(dali::holdTimeRangeMessage(b.min, b.max, languageIndex), QStringLiteral("Info"));
        const QSignalBlocker blk(Edit1);
        Edit1->setText(holdTimeText);
    }
    ChartPhaseControl();
    RepaintGraphs();
}

void TForm1::UpDown2Changing(bool& allow)
{
    allow = true;
    confirmHoldTime();
    // The short-time message ends the step's handling before the Save button shows.
    if (dali::holdTimeSecondsOf(Edit1->text()))
        OK->setVisible(true);
}

void TForm1::Edit1KeyPress(QChar& key)
{
    if (key.unicode() == 13)
        confirmHoldTime();
}

void TForm1::Edit1Change()
{
    const int caret = Edit1->cursorPosition();
    const TEditHook* hook = TEditHook::of(Edit1);
    const dali::MaskedTime m = dali::maskHoldTime(Edit1->text(), caret, hook && hook->backspaceDown());
    if (m.text != Edit1->text()) {
        // The mask is stable, so running it again on its own text would change nothing.
        const QSignalBlocker b(Edit1);
        Edit1->setText(m.text);
    }
    Edit1->setCursorPosition(std::clamp(m.caret, 0, int(m.text.size())));
    OK->setVisible(true);
}

void TForm1::ChartPhaseControl()
{
    dali::ChartInputs in;
    in.frame = cpPaintBox->geometry();
    in.levelText = controlPhaseEdit1->text();
    in.holdTimeText = holdTimeText;
    in.mode = PPRadioGroup->itemIndex();
    in.signal = signalRadioGroup->itemIndex();
    dali::ChartOps ops;
    try {
        dali::chartPhaseControl(in, ops);
    } catch (...) {
        chartCPPaintBox->draw(ops);  // what was drawn before the failure stays
        throw;
    }
    chartCPPaintBox->draw(ops);
}

void TForm1::ChartSignalPhaseControl()
{
    dali::ChartInputs in;
    in.frame = signalPaintBox->geometry();
    in.holdTimeText = holdTimeText;
    in.mode = PPRadioGroup->itemIndex();
    in.signal = signalRadioGroup->itemIndex();
    dali::ChartOps ops;
    try {
        dali::chartSignalPhaseControl(in, ops);
    } catch (...) {
        signalChartPaintBox->draw(ops);
        throw;
    }
    signalChartPaintBox->draw(ops);
}

void TForm1::ControlPhaseEditEnter()
{
    if (activeSetting == 0)
        return;
    DC_LevelAdjust(activeSetting - 1);
    if (!beginGroupOpen(ControlPhaseEdit, {PowerPhasing_Panel}))
        return;
    PowerPhasing_Panel->setGeometry(GraphPanel->geometry());
    fill(PowerPhasing_Panel, GraphPanel->palette().color(QPalette::Window));
    PowerPhasing_Panel->raise();
    for (TChartBox* b : {chartCPPaintBox, signalChartPaintBox})
        b->erase();
    if (Edit1->text().isEmpty()) {
        holdTimeText = QStringLiteral("00:05:00");
        const QSignalBlocker blk(Edit1);
        Edit1->setText(holdTimeText);
    }
    endGroupOpen();
    ChartPhaseControl();
    ChartSignalPhaseControl();
}

// ---------------------------------------------------------------------------------------------
// Configuration lock

void TForm1::buildLockPanel()
{
    QWidget* P = ConfigurationLockPanel;
    auto* v = new QVBoxLayout(P);
    configurationSetGroupBox = named(new QGroupBox(QStringLiteral("Configuration lock setings"), P), "configurationSetGroupBox");
    auto* g = new QGridLayout(configurationSetGroupBox);
    g->addWidget(new QLabel(QStringLiteral("Configuration\nallowed"), configurationSetGroupBox), 0, 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Configuration\nrestricted"), configurationSetGroupBox), 0, 2, Qt::AlignHCenter);
    for (int row = 0; row < dali::kLockRowCount; ++row) {
        const dali::LockRow& r = dali::lockRows()[size_t(row)];
        g->addWidget(new QLabel(QString::fromLatin1(r.label), configurationSetGroupBox), row + 1, 0);
        // One panel per pair, so each pair excludes only itself.
        auto* pair = new QWidget(configurationSetGroupBox);
        auto* pl = new QHBoxLayout(pair);
        pl->setContentsMargins(0, 0, 0, 0);
        lockAllowedButton[size_t(row)] = named(new QRadioButton(pair), r.allowedName);
        lockRestrictedButton[size_t(row)] = named(new QRadioButton(pair), r.restrictedName);
        lockAllowedButton[size_t(row)]->setChecked(true);
        pl->addWidget(lockAllowedButton[size_t(row)], 0, Qt::AlignHCenter);
        pl->addWidget(lockRestrictedButton[size_t(row)], 0, Qt::AlignHCenter);
        g->addWidget(pair, row + 1, 1, 1, 2);
        connect(lockAllowedButton[size_t(row)], &QRadioButton::toggled, this, [this, row](bool on) {
            if (on)
                guarded([&] { lockRadioButtonSelected(row, false); });
        });
        connect(lockRestrictedButton[size_t(row)], &QRadioButton::toggled, this, [this, row](bool on) {
            if (on)
                guarded([&] { lockRadioButtonSelected(row, true); });
        });
    }
    v->addWidget(configurationSetGroupBox);
    configurationPINGroupBox = named(new QGroupBox(QStringLiteral("Configuration Lock"), P), "configurationPINGroupBox");
    {
        auto* l = new QHBoxLayout(configurationPINGroupBox);
        l->addWidget(new QLabel(QStringLiteral("Password"), configurationPINGroupBox));
        pwEdit->setParent(configurationPINGroupBox);
        l->addWidget(pwEdit);
    }
    v->addWidget(configurationPINGroupBox);
    GroupBox2 = named(new QGroupBox(QStringLiteral("Configuration Lock - Change Password"), P), "GroupBox2");
    {
        auto* l = new QHBoxLayout(GroupBox2);
        l->addWidget(new QLabel(QStringLiteral("Change password"), GroupBox2));
        pwNewEdit->setParent(GroupBox2);
        l->addWidget(pwNewEdit);
    }
    v->addWidget(GroupBox2);
    v->addStretch();
    new TEditHook(pwEdit, {}, [this](QChar& key) { pwEditKeyPress(key); });
    connect(ConfigurationLockCheckBox, &QCheckBox::clicked, this, [this] { guarded([&] { ConfigurationLockCheckBoxClick(); }); });
}

void TForm1::ConfigurationLockCheckBoxClick()
{
    if (activeProfile().pwLockAdjustEnableGlobal != 0) {
        ConfigurationLockEdit->setEnabled(!ownEnabled(ConfigurationLockEdit));
    } else {
        const QSignalBlocker b(ConfigurationLockCheckBox);
        ConfigurationLockCheckBox->setChecked(false);
    }
}

void TForm1::lockRadioButtonSelected(int row, bool restricted)
{
    const int before = restrictedFunctionCount;
    restrictedFunctionCount = dali::applyRestriction(before, dali::lockRows()[size_t(row)].bit, restricted);
    if (restrictedFunctionCount != before) {
        // Another restriction wants the password again.
        setBase(pwEdit, palette().color(QPalette::Base));
        pwEdit->setEnabled(true);
        pwEdit->clear();
        pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
        RepaintGraphs();
    }
    OK->setVisible(true);
}

void TForm1::pwEditKeyPress(QChar& key)
{
    if (key.unicode() != 13)
        return;
    // A PIN that is not one is refused as typed: putting a fixed password in its place would lock
    // drivers with a code the user never chose.
    switch (dali::checkPin(pwEdit->text())) {
    case dali::PinCheck::NotANumber:
        showMessage(tr2(wrongNumberFormatT), QStringLiteral("Error"));
        OK->setVisible(true);
        return;
    case dali::PinCheck::OutOfRange:
        showMessage(tr2(outOfRangeT), QStringLiteral("Error"));
        OK->setVisible(true);
        return;
    case dali::PinCheck::Ok:
        lockPasswordText = pwEdit->text();
        break;
    }
    DeriveLockCode();
    if (lockCode == storedLockCode) {
        setBase(pwNewEdit, palette().color(QPalette::Base));
        pwNewEdit->setEnabled(true);
        pwNewEdit->clear();
        pwNewEdit->setPlaceholderText(QStringLiteral("Insert New password"));
    } else {
        // The hint, not the text: a text here would be taken for a new password.
        setBase(pwNewEdit, kSilver);
        pwNewEdit->setEnabled(false);
        pwNewEdit->clear();
        pwNewEdit->setPlaceholderText(QStringLiteral("Insert New password"));
        showMessage(QStringLiteral("Wrong password! Please insert correct password!"), applicationTitle());
    }
    OK->setVisible(true);
}

void TForm1::ConfigurationLockEditEnter()
{
    if (activeSetting == 0)
        return;
    if (!beginGroupOpen(ConfigurationLockEdit, {ConfigurationLockPanel}))
        return;
    fill(ConfigurationLockPanel, GraphPanel->palette().color(QPalette::Window));
    ConfigurationLockPanel->raise();
    if (lockCode.isEmpty() && !storedLockCode.isEmpty()) {
        setBase(pwNewEdit, kSilver);
        pwNewEdit->setEnabled(false);
        pwNewEdit->clear();
        pwNewEdit->setPlaceholderText(QStringLiteral("Insert New password"));
    }
    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(configProfileIndex, 0, 2)];
    const dali::LockPanelPlan plan =
        dali::planLockPanel(lockCommitCount, lockSetValue, P.pwLockSet.defaultValue, restrictedFunctionCount);
    lockSetValue = plan.lockSetValue;
    restrictedFunctionMask = plan.mask;
    if (!plan.passwordOpen) {
        setBase(pwEdit, kSilver);
        pwEdit->setEnabled(false);
        pwEdit->clear();
        pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
    } else {
        setBase(pwEdit, palette().color(QPalette::Base));
        pwEdit->setEnabled(true);
        if (!lockPasswordText.isEmpty())
            pwEdit->setText(lockPasswordText);
        pwEdit->setPlaceholderText(QStringLiteral("Insert password"));
    }
    // The panel shows the value; selecting here is no user's choice and changes no pending bit.
    for (int row = 0; row < dali::kLockRowCount; ++row) {
        QRadioButton* a = lockAllowedButton[size_t(row)];
        QRadioButton* r = lockRestrictedButton[size_t(row)];
        const QSignalBlocker ba(a), br(r);
        const bool offered = dali::lockRowOffered(P, row);
        const bool restricted = offered && (restrictedFunctionMask & dali::lockRows()[size_t(row)].bit) != 0;
        if (!offered) {
            a->setEnabled(false);
            r->setEnabled(false);
        }
        (restricted ? r : a)->setChecked(true);
    }
    endGroupOpen();
}
