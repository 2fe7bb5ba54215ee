// Control Phase and configuration lock panels; the DALI groups' part of showing, storing and comparing.
#include "editors/gui/DaliEditorPanel.h"

#include "app/gui/TForm1.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_controlphase.h"
#include "editors/dali_lock.h"
#include "editors/dali_values.h"
#include "editors/gui/dali_widgets.h"
#include "platform/errorboundary.h"
#include "tagimage/lockcode.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

using SV = STRUCT_XML_VARIABLES_STRUCTURE;
using PV = STRUCT_XML_FILE_VARIABLES;

DaliEditorPanel::DaliEditorPanel(TForm1& form) : f_(form)
{
    buildDaliPages();
    buildControlPhasePanel();
    buildLockPanel();
}

void DaliEditorPanel::buildControlPhasePanel()
{
    QWidget* P = f_.PowerPhasing_Panel;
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

    QObject::connect(PPRadioGroup, &TRadioGroup::clicked, &f_, [&f = f_] { guarded([&] { f.PPRadioGroupClick(); }); });
    QObject::connect(signalRadioGroup, &TRadioGroup::clicked, &f_, [&f = f_] { guarded([&] { f.signalRadioGroupClick(); }); });
    UpDown2->changing = [&f = f_](bool& allow) { f.UpDown2Changing(allow); };
    QObject::connect(Edit1, &QLineEdit::textChanged, &f_, [&f = f_] { guarded([&] { f.Edit1Change(); }); });
    new TEditHook(Edit1, {}, [&f = f_](QChar& key) { f.Edit1KeyPress(key); });
    QObject::connect(f_.ControlPhaseCB, &QCheckBox::clicked, &f_, [&f = f_] { guarded([&] { f.ControlPhaseCBClick(); }); });
}

void DaliEditorPanel::buildLockPanel()
{
    QWidget* P = f_.ConfigurationLockPanel;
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
        QObject::connect(lockAllowedButton[size_t(row)], &QRadioButton::toggled, &f_, [&f = f_, row](bool on) {
            if (on)
                guarded([&] { f.lockRadioButtonSelected(row, false); });
        });
        QObject::connect(lockRestrictedButton[size_t(row)], &QRadioButton::toggled, &f_, [&f = f_, row](bool on) {
            if (on)
                guarded([&] { f.lockRadioButtonSelected(row, true); });
        });
    }
    v->addWidget(configurationSetGroupBox);
    configurationPINGroupBox = named(new QGroupBox(QStringLiteral("Configuration Lock"), P), "configurationPINGroupBox");
    {
        auto* l = new QHBoxLayout(configurationPINGroupBox);
        l->addWidget(new QLabel(QStringLiteral("Password"), configurationPINGroupBox));
        f_.pwEdit->setParent(configurationPINGroupBox);
        l->addWidget(f_.pwEdit);
    }
    v->addWidget(configurationPINGroupBox);
    GroupBox2 = named(new QGroupBox(QStringLiteral("Configuration Lock - Change Password"), P), "GroupBox2");
    {
        auto* l = new QHBoxLayout(GroupBox2);
        l->addWidget(new QLabel(QStringLiteral("Change password"), GroupBox2));
        f_.pwNewEdit->setParent(GroupBox2);
        l->addWidget(f_.pwNewEdit);
    }
    v->addWidget(GroupBox2);
    v->addStretch();
    new TEditHook(f_.pwEdit, {}, [&f = f_](QChar& key) { f.pwEditKeyPress(key); });
    QObject::connect(f_.ConfigurationLockCheckBox, &QCheckBox::clicked, &f_, [&f = f_] { guarded([&] { f.ConfigurationLockCheckBoxClick(); }); });
}


// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile

void DaliEditorPanel::show(int p)
{
    PV& P = settingsVariablesField[std::clamp(p, 0, 2)];
    f_.showDaliPagesProfile(p);

    // Control Phase.
    controlPhaseEdit1->setText(P.LstLevel.defaultValue);
    {
        // The stored hold time, shown as the charts draw it; an unusable one leaves the edit empty.
        f_.holdTimeText = dali::holdTimeTextOfStored(P.LstHold.defaultValue);
        f_.holdTimeSeconds = dali::holdTimeSecondsOf(f_.holdTimeText).value_or(0);
        const QSignalBlocker b(Edit1);
        Edit1->setText(f_.holdTimeText);
    }
    {
        const int mode = dali::intDef(P.LstMode.defaultValue, 0);
        if (PPRadioGroup->itemIndex() != mode) {
            PPRadioGroup->setItemIndex(mode);
            f_.PPRadioGroupClick();
        }
    }

    // Configuration lock.
    f_.storedLockCode = P.pwLock.defaultValue;
}

void DaliEditorPanel::store(int k)
{
    PV& P = settingsVariablesField[std::clamp(k, 0, 2)];
    if (P.pwLockAdjustEnable == 1) {
        // Only a valid PIN gives a code; without one the stored code stays (the empty text has a
        // code too, and storing it would lock the driver with a PIN nobody typed).
        if (dali::checkPin(f_.pwEdit->text()) == dali::PinCheck::Ok) {
            f_.DeriveLockCode();
            P.pwLock.defaultValue = f_.lockCode;
        }
        P.pwLockSet.defaultValue = QString::number(f_.restrictedFunctionMask);
        // The new password is kept as its lock code, derived as the password's own.
        const QString newPw = f_.pwNewEdit->text();
        if (!newPw.isEmpty() && dali::checkPin(newPw) == dali::PinCheck::Ok)
            P.pwLockNewPW.defaultValue =
                tagimage::deriveLockCode(newPw, f_.lockSerial, f_.lockBuffer, tagimage::lockCodeSalt());
    }
    if (P.phaseControlEnable == 1) {
        P.LstLevel.defaultValue = controlPhaseEdit1->text();
        P.LstMode.defaultValue = QString::number(PPRadioGroup->itemIndex());
        if (const auto seconds = dali::holdTimeSecondsOf(Edit1->text()))
            P.LstHold.defaultValue = QString::number(dali::holdValueInRange(*seconds, P.LstHold.min, P.LstHold.max).seconds);
    }
    f_.storeDaliPagesProfile(k);
}

bool DaliEditorPanel::differs(int k) const
{
    const PV& P = settingsVariablesField[std::clamp(k, 0, 2)];
    if (P.phaseControlEnable != 0) {
        if (controlPhaseEdit1->text() != P.LstLevel.defaultValue ||
            QString::number(PPRadioGroup->itemIndex()) != P.LstMode.defaultValue)
            return true;
        if (dali::holdTimeSecondsOf(Edit1->text()) && Edit1->text() != dali::holdTimeTextOfStored(P.LstHold.defaultValue))
            return true;
    }
    return f_.daliPagesDiffer(k);
}
