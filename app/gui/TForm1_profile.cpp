// Profile to controls, controls to profile, the pending-edit check, and the configuration panel's
// "Save" and "Close config-panel"/"Back".
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_lock.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QSignalBlocker>
#include <algorithm>

namespace {

// Group check box and group edit from the model's offer and the user's choice. The box's click
// handler keeps the edit enabled exactly while the box is ticked, so both are set to agree.
void showGroup(QCheckBox* box, QLineEdit* edit, int offered, int chosen)
{
    const QSignalBlocker b(box);
    box->setEnabled(offered != 0);
    box->setChecked(offered != 0 && chosen != 0);
    edit->setEnabled(offered != 0 && chosen != 0);
}

// A panel made of three members of the main window.
class FormPanel : public ProfilePanel {
public:
    using Show = void (TForm1::*)(STRUCT_XML_FILE_VARIABLES&);
    using Store = void (TForm1::*)(STRUCT_XML_FILE_VARIABLES&);
    using Differs = bool (TForm1::*)(const STRUCT_XML_FILE_VARIABLES&) const;
    FormPanel(TForm1& f, Show show, Store store, Differs differs) : f_(f), show_(show), store_(store), differs_(differs) {}
    void show(STRUCT_XML_FILE_VARIABLES& P) override { (f_.*show_)(P); }
    void store(STRUCT_XML_FILE_VARIABLES& P) override { (f_.*store_)(P); }
    bool differs(const STRUCT_XML_FILE_VARIABLES& P) const override { return (f_.*differs_)(P); }

private:
    TForm1& f_;
    Show show_;
    Store store_;
    Differs differs_;
};


}  // namespace

void TForm1::buildProfilePanels()
{
    // Runs once: the list owns the panels, and the window keeps plain pointers to them.
    if (!profilePanels.empty())
        return;
    auto add = [this](FormPanel::Show show, FormPanel::Store store, FormPanel::Differs differs) {
        profilePanels.push_back(std::make_unique<FormPanel>(*this, show, store, differs));
    };
    add(&TForm1::showIdentityProfile, &TForm1::storeIdentityProfile, &TForm1::identityControlsDiffer);
    if (mainPanelOwner_)
        profilePanels.push_back(std::move(mainPanelOwner_));
    profilePanels.emplace_back(cpLockPanel);
    profilePanels.emplace_back(daliPanel);
    if (midnightPanelOwner)
        profilePanels.push_back(std::move(midnightPanelOwner));
}

void TForm1::showIdentityProfile(STRUCT_XML_FILE_VARIABLES& P)
{
    FamilyNameLabel->setText(P.familyName);
    TypeLabel->setText(P.type);
    RefNumLabel->setText(P.ref_number);
    FwLabel->setText(P.editFW);
    HwLabel->setText(P.editHW);
    if (ms().programmingDeviceKind == 1) {
        NfcFwVersion->setText(QStringLiteral("0.0"));
        Label52->setText(tr2(FeigDeviceIDT));
        EnOceanIDLabel->setText(P.feigHandHeldID);
        state().setFeigReaderId(P.feigHandHeldID);
    }
}

void TForm1::storeIdentityProfile(STRUCT_XML_FILE_VARIABLES& P)
{
    P.familyName = FamilyNameLabel->text();
    P.type = TypeLabel->text();
    P.ref_number = RefNumLabel->text();
    if (ms().programmingDeviceKind == 1) {
        P.programmer_Nfc_FW = QStringLiteral("0.0");
        P.enOceanHandHeldID = QStringLiteral("0x0");
        P.feigHandHeldID = EnOceanIDLabel->text();
    }
}

bool TForm1::identityControlsDiffer(const STRUCT_XML_FILE_VARIABLES& P) const
{
    if (FamilyNameLabel->text() != P.familyName || TypeLabel->text() != P.type || RefNumLabel->text() != P.ref_number)
        return true;
    return ms().programmingDeviceKind == 1 && EnOceanIDLabel->text() != P.feigHandHeldID;
}

void TForm1::LoadSettingsDataToInterface(int p)
{
    p = std::clamp(p, 0, 2);
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[p];

    DALIEdit->setText(QStringLiteral("Midnight"));
    DALIEdit->setVisible(true);
    DALIEdit->setEnabled(false);
    ms().resolutionSeconds = 0.001f;

    profilePanels.front()->show(P);  // the identity labels

    showGroup(CurrentCheckBox, CurrentEdit, P.currentAdjustEnableGlobal, P.currentAdjustEnable);
    DALIEdit->setEnabled(P.midnightAdjustEnable != 0);
    ConfigurationLockCheckBox->setEnabled(P.pwLockAdjustEnable != 0);
    ConfigurationLockEdit->setEnabled(P.pwLockAdjustEnable != 0);
    showGroup(CLOCheckBox, CLOEdit, P.cloAdjustEnableGlobal, P.cloAdjustEnable);
    showGroup(DCLevelCheckBox, DClevelEdit, P.dclevelAdjustEnableGlobal, P.dclevelAdjustEnable);
    showGroup(NTCCheckBox, NTCEdit, P.ExtNTCAdjustEnableGlobal, P.ExtNTCAdjustEnable);
    showGroup(ControlPhaseCB, ControlPhaseEdit, P.phaseControlEnableGlobal, P.phaseControlEnable);

    // Active Power Supply: the group edit and the pages of its page control are shown with the DALI panel.
    const bool S = P.daliSwitchEnable != 0, X = P.dali25xEnable != 0, D = P.daliEnable != 0;

    // The group whose panel is to be opened.
    for (TGroupEdit* e : groupEdits())
        e->tag = 0;
    TGroupEdit* marked = P.currentAdjustEnable       ? CurrentEdit
                         : P.pwLockAdjustEnable      ? ConfigurationLockEdit
                         : P.cloAdjustEnable         ? CLOEdit
                         : P.dclevelAdjustEnable     ? DClevelEdit
                         : P.ExtNTCAdjustEnable      ? NTCEdit
                         : P.phaseControlEnable      ? ControlPhaseEdit
                         : (S || X || D)             ? PMDEdit
                         : P.midnightAdjustEnable    ? DALIEdit
                                                     : nullptr;
    if (marked)
        marked->tag = 1;
    else
        CloseInterfacePanels();

    closeInterfaceButtonTag = 0;
    CloseInterfaceButton->setText(tr2(closeConfigT));

    startChoicesFor(p);
    for (size_t i = 1; i < profilePanels.size(); ++i)
        profilePanels[i]->show(P);
    ms().storedLockCode = settingsVariablesField[p].pwLock.defaultValue;
    choicesProfile_.emplace(p, P);

    // After the controls: the summary and the image read the choices they show, which must be
    // this profile's and not those of the profile shown before.
    WriteSummaryInformation();
    GenerateProgrammingData();
}

void TForm1::LoadSettingsDataFromInterface(int k)
{
    k = std::clamp(k, 0, 2);
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[k];
    auto flag = [](bool on) { return on ? 1 : 0; };
    P.currentAdjustEnable = flag(ownEnabled(CurrentEdit));
    P.midnightAdjustEnable = flag(ownEnabled(DALIEdit));
    P.cloAdjustEnable = flag(ownEnabled(CLOEdit));
    P.dclevelAdjustEnable = flag(ownEnabled(DClevelEdit));
    P.ExtNTCAdjustEnable = flag(ownEnabled(NTCEdit));
    P.phaseControlEnable = flag(ownEnabled(ControlPhaseEdit));
    // With the DALI configuration the show disables the power supply page although the group
    // stays chosen; the page says nothing about the choice, the group edit does.
    P.daliSwitchEnable = flag(ownEnabled(PMDEdit) && P.daliSwitchEnable != 0);
    P.dali25xEnable = flag(ownEnabled(PMDEdit) && ownEnabled(daliPanel->tabDALI251));
    P.pwLockAdjustEnable = flag(ownEnabled(ConfigurationLockEdit));

    for (const auto& panel : profilePanels)
        panel->store(P);
    choicesProfile_.emplace(k, P);
    state().profileChange(ProfileChange::Committed);
}

int TForm1::CompareInterfaceDataWithSettingsData() const
{
    // Any panel that holds an edit not yet stored.
    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[std::clamp(activeSetting - 1, 0, 2)];
    for (const auto& panel : profilePanels)
        if (panel->differs(P))
            return 1;
    return 0;
}

void TForm1::OKClick()
{
    if (!mainPanel->readyToStore())
        return;
    if (!midnightPanel->readyToStore() || !cpLockPanel->controlPhaseReadyToStore())
        return;

    const int k = std::clamp(activeSetting - 1, 0, 2);
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[k];
    const bool lockedBefore = P.pwLockAdjustEnable != 0;
    // A typed PIN that is not one is refused before anything is stored.
    if ((lockedBefore || ownEnabled(ConfigurationLockEdit)) && !cpLockPanel->lockEntriesUsable())
        return;
    if (lockedBefore) {
        ms().configProfileIndex = k;
        ms().lockSetValue = StrToInt(P.pwLockSet.defaultValue);
        ++ms().lockCommitCount;
    } else {
        LoadSettingsDataFromInterface(k);
    }

    const QString title = applicationTitle();
    if (P.pwLockAdjustEnable == 0) {
        showMessage(tr2(configurationsMadeT), title);
        RepaintGraphs();
        SendButton->setEnabled(true);
        OK->setVisible(false);
        return;
    }

    bool unlocked = ms().lockSetValue == 0 && ms().restrictedFunctionMask == 0;
    if (!unlocked && !state().choices().pwText.isEmpty()) {
        DeriveLockCode();
        // A driver without a lock gets the PIN as its first one.
        unlocked = ms().lockCode == ms().storedLockCode || dali::noLockStored(ms().storedLockCode);
    }
    if (unlocked) {
        // The right password (or nothing restricted) lets the edits in; without this a profile with
        // the lock chosen could never be saved again, though the box says it was.
        if (lockedBefore)
            LoadSettingsDataFromInterface(k);
        // From now on the PIN just stored is the one asked for.
        if (!dali::noLockStored(P.pwLock.defaultValue))
            ms().storedLockCode = P.pwLock.defaultValue;
        cpLockPanel->reopenNewPinEdit(P);
        SendButton->setEnabled(true);
        showMessage(tr2(configurationsMadeT), title);
        RepaintGraphs();
        SendButton->setEnabled(true);
        OK->setVisible(false);
        return;
    }
    showMessage(cpLockPanel->lockRefusalText(), title);
    // Closed with its hint, not a text: the tag would take a text here for a new PIN.
    cpLockPanel->closeNewPinEdit();
    SendButton->setEnabled(false);
    OK->setVisible(true);
    RepaintGraphs();
}

void TForm1::CloseInterfaceButtonClick()
{
    if (closeInterfaceButtonTag == 0) {
        CloseInterfacePanels();
        WriteSummaryInformation();
        GenerateProgrammingData();
        SummaryPanel->setVisible(true);
        SummaryPanel->raise();
        OK->setVisible(false);
        closeInterfaceButtonTag = 1;
        CloseInterfaceButton->setText(tr2(backT));
    } else {
        Setting1ToolButtonClick();
        closeInterfaceButtonTag = 0;
        CloseInterfaceButton->setText(tr2(closeConfigT));
    }
}
