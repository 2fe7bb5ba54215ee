// The DALI, memory-bank, Control Phase, lock and fade editors of the main window, offscreen, over the
// sample models loaded as the driver selection loads them.
#include "tests/support/programstate.h"
#include "app/gui/TForm1.h"
#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "app/profile.h"
#include "app/gui/startup.h"
#include "driverselect/driverselecthost.h"
#include "driverselect/modelloader.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/dali_widgets.h"
#include "modelfile/modelfile.h"
#include "platform/messagebox.h"
#include "tagimage/lockcode.h"
#include "tagimage/tagimage.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DaliWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        languageIndex = 0;
        createApplicationWindows(testsupport::programState());
        ASSERT_NE(Form1, nullptr);
        saved_ = settingsVariablesField[0];
        activeSetting = 1;
        f = Form1;
    }
    void TearDown() override
    {
        settingsVariablesField[0] = saved_;
        destroyApplicationWindows();
    }
    // Loads a sample model into profile 1 with every offered group chosen, and shows the DALI rows.
    STRUCT_XML_FILE_VARIABLES& load(const char* family)
    {
        const auto doc = ModelFileDocument::loadFile(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"));
        const TXMLModelSelectionType root = GetModelSelection(*doc);
        int index = -1;
        for (int m = 0; m < root.GetCount(); ++m)
            if (root.Get_Model(m).Get_familyname().startsWith(QLatin1String(family)))
                index = m;
        EXPECT_GE(index, 0);
        auto& p = settingsVariablesField[0];
        p = STRUCT_XML_FILE_VARIABLES{};
        const ModelLoadResult r = loadModelIntoProfile(root, index, p, QString::fromLatin1(family));
        EXPECT_TRUE(r.complete()) << r.error.toStdString();
        p.phaseControlEnable = p.phaseControlEnableGlobal;
        p.daliSwitchEnable = p.daliSwitchEnableGlobal;
        p.dali25xEnable = p.dali25xEnableGlobal;
        p.daliEnable = p.daliEnableGlobal;
        p.pwLockAdjustEnable = p.pwLockAdjustEnableGlobal;
        f->cpLockPanel->show(settingsVariablesField[0]);
        f->daliPanel->show(settingsVariablesField[0]);
        return p;
    }
    void enter(QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }
    void type(QLineEdit* e, const QString& text)
    {
        e->clear();
        QTest::keyClicks(e, text);
    }
    QStringList texts() const
    {
        QStringList l;
        for (const auto& c : boxes.calls)
            l << c.text;
        return l;
    }
    // The lock code of a PIN with no driver serial read yet.
    QString codeOf(const char* pin) const
    {
        return tagimage::deriveLockCode(QString::fromLatin1(pin), QByteArray(), f->ms().lockBuffer, tagimage::lockCodeSalt());
    }
    // Save, which ends with "Configurations are made" and send open.
    void saveAccepted()
    {
        boxes.calls.clear();
        f->OK->click();
        EXPECT_EQ(texts(), QStringList{tr2(configurationsMadeT)});
        EXPECT_TRUE(f->SendButton->isEnabled());
    }
    RecordingMessageBoxes boxes;
    STRUCT_XML_FILE_VARIABLES saved_;
    TForm1* f = nullptr;
};

}  // namespace

TEST_F(DaliWindowTest, ShowsTheQdModelAndStoresTheEditedConfiguration)
{
    auto& p = load("QD");
    ASSERT_EQ(p.daliEnable, 1);
    EXPECT_EQ(f->PMDEdit->text(), tr2(advSet2T));
    EXPECT_EQ(f->daliPanel->PMDPageControl->currentWidget(), f->daliPanel->tabDALI);
    EXPECT_EQ(f->daliPanel->txtDaAddress->text(), QStringLiteral("0"));
    EXPECT_EQ(f->daliPanel->txtDaScene[3]->text(), QString());  // 255 shows empty
    EXPECT_EQ(f->daliPanel->txtDaPowOnLvl->text(), QStringLiteral("100"));
    EXPECT_FALSE(f->daliPanel->cbxUseLastLightLvl->isChecked());
    EXPECT_FALSE(f->daliPanel->differs(settingsVariablesField[0])) << "nothing edited yet";

    // Groups: 5 ticks the boxes of groups 0 and 2; ticking group 15 rewrites the text.
    type(f->daliPanel->txtDaGroups, QStringLiteral("5"));
    enter(f->daliPanel->txtDaGroups);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(f->daliPanel->cbxGroupsB[size_t(n)]->isChecked(), n == 1 || n == 3) << n;
    f->daliPanel->cbxGroupsB[16]->setChecked(true);
    EXPECT_EQ(f->daliPanel->txtDaGroups->text(), QStringLiteral("32773"));
    // Leaving it empty changes nothing; Enter on empty restores the stored value.
    f->daliPanel->txtDaGroups->clear();
    f->daliPanel->daliConfigEditCheck(f->daliPanel->txtDaGroups, false);
    EXPECT_TRUE(f->daliPanel->cbxGroupsB[16]->isChecked());
    enter(f->daliPanel->txtDaGroups);
    EXPECT_EQ(texts().value(0), tr2(wrongNumberFormatT));
    EXPECT_EQ(f->daliPanel->txtDaGroups->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->daliPanel->cbxGroupsB[16]->isChecked());
    boxes.calls.clear();

    // Address: 64 is refused and emptied, 255 accepted, x1 no number.
    type(f->daliPanel->txtDaAddress, QStringLiteral("64"));
    f->daliPanel->daliConfigEditCheck(f->daliPanel->txtDaAddress, false);
    EXPECT_EQ(texts(), QStringList{tr2(invalidValueT) + QStringLiteral("0 - 63")});
    EXPECT_EQ(f->daliPanel->txtDaAddress->text(), QString());
    type(f->daliPanel->txtDaAddress, QStringLiteral("x1"));
    f->daliPanel->daliConfigEditCheck(f->daliPanel->txtDaAddress, false);
    EXPECT_EQ(texts().value(1), tr2(wrongNumberFormatT));
    EXPECT_EQ(f->daliPanel->txtDaAddress->text(), QString());
    type(f->daliPanel->txtDaAddress, QStringLiteral("12"));
    enter(f->daliPanel->txtDaAddress);
    boxes.calls.clear();

    // Scene 7: the model allows 0..255, the tag holds 0..100 or the mask; 101 and 300 are refused with
    // that range and the stored (empty) value.
    for (const char* v : {"101", "254", "300"}) {
        type(f->daliPanel->txtDaScene[7], QLatin1String(v));
        f->daliPanel->daliConfigEditCheck(f->daliPanel->txtDaScene[7], false);
        EXPECT_EQ(texts(), QStringList{tr2(invalidValueT) + QStringLiteral("0 - 100 or 255")}) << v;
        EXPECT_EQ(f->daliPanel->txtDaScene[7]->text(), QString());
        boxes.calls.clear();
    }
    // Scene 9 takes a letter from the keyboard, the others only digits.
    type(f->daliPanel->txtDaScene[9], QStringLiteral("a"));
    EXPECT_EQ(f->daliPanel->txtDaScene[9]->text(), QStringLiteral("a"));
    type(f->daliPanel->txtDaScene[8], QStringLiteral("4a0"));
    EXPECT_EQ(f->daliPanel->txtDaScene[8]->text(), QStringLiteral("40"));
    f->daliPanel->txtDaScene[9]->clear();
    boxes.calls.clear();

    // Power-on level 255 ticks "Use last light level"; the edit ends disabled and empty.
    type(f->daliPanel->txtDaPowOnLvl, QStringLiteral("255"));
    enter(f->daliPanel->txtDaPowOnLvl);
    EXPECT_TRUE(f->daliPanel->cbxUseLastLightLvl->isChecked());
    EXPECT_FALSE(f->daliPanel->txtDaPowOnLvl->isEnabled());
    EXPECT_EQ(f->daliPanel->txtDaPowOnLvl->text(), QString());
    // System failure level: unticking its option shows the block's maximum.
    f->daliPanel->cbxUseActLightLvl->setChecked(true);
    f->daliPanel->cbxUseActLightLvl->setChecked(false);
    EXPECT_EQ(f->daliPanel->txtDaSysFailLvl->text(), QStringLiteral("255"));
    type(f->daliPanel->txtDaSysFailLvl, QStringLiteral("80"));
    enter(f->daliPanel->txtDaSysFailLvl);

    // Fade time 1.5 s snaps to 1.4 s (code 3); the extended row 65 s then takes over.
    type(f->daliPanel->txtDaFadeTime, QStringLiteral("1,5"));
    enter(f->daliPanel->txtDaFadeTime);
    EXPECT_EQ(f->daliPanel->sbrFadeTime->value(), 30);
    EXPECT_EQ(f->daliPanel->lblFTvalue->text(), QStringLiteral("3"));
    EXPECT_EQ(f->daliPanel->lblFFTvalue->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->daliPanel->differs(settingsVariablesField[0]));
    type(f->daliPanel->txtDaExtFadeTime, QStringLiteral("65"));
    enter(f->daliPanel->txtDaExtFadeTime);
    EXPECT_EQ(f->daliPanel->sbrExtFadeTime->value(), 36);
    EXPECT_EQ(f->daliPanel->lblDaExtFTBase->text(), QStringLiteral("5"));
    EXPECT_EQ(f->daliPanel->lblDaExtFTMult->text(), QStringLiteral("3"));
    EXPECT_EQ(f->daliPanel->sbrFadeTime->value(), 0);
    EXPECT_EQ(f->daliPanel->lblFTvalue->text(), QStringLiteral("0"));
    EXPECT_TRUE(boxes.calls.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();

    f->daliPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.daAdress.defaultValue, QStringLiteral("12"));
    EXPECT_EQ(p.daGroups.defaultValue, QStringLiteral("0"));
    EXPECT_EQ(p.daScene8.defaultValue, QStringLiteral("40"));
    EXPECT_EQ(p.daScene7.defaultValue, QStringLiteral("255"));  // an empty scene keeps the mask value
    EXPECT_EQ(p.daPowerOnLevel.defaultValue, QStringLiteral("255"));
    EXPECT_EQ(p.daSysFailLevel.defaultValue, QStringLiteral("80"));
    EXPECT_EQ(p.daFadeTime.defaultValue, QStringLiteral("0"));
    EXPECT_EQ(p.daExtendedFadeTimeBase.defaultValue, QStringLiteral("5"));
    EXPECT_EQ(p.daExtendedFadeTimeMult.defaultValue, QStringLiteral("3"));
    EXPECT_FALSE(f->daliPanel->differs(settingsVariablesField[0]));

    // Shown again, the stored values come back.
    f->daliPanel->txtDaAddress->setText(QStringLiteral("33"));
    f->daliPanel->show(settingsVariablesField[0]);
    EXPECT_EQ(f->daliPanel->txtDaAddress->text(), QStringLiteral("12"));
    EXPECT_EQ(f->daliPanel->sbrExtFadeTime->value(), 36);
    EXPECT_EQ(f->daliPanel->txtDaExtFadeTime->text(), QStringLiteral("60.0"));
    EXPECT_TRUE(f->daliPanel->cbxUseLastLightLvl->isChecked());
    EXPECT_FALSE(f->daliPanel->differs(settingsVariablesField[0]));
}

TEST_F(DaliWindowTest, FadeBarsExcludeEachOther)
{
    load("QD");
    f->daliPanel->sbrExtFadeTime->setValue(10);
    EXPECT_EQ(f->daliPanel->txtDaExtFadeTime->text(), QStringLiteral("1.0"));
    f->daliPanel->sbrFadeTime->setValue(5);
    EXPECT_EQ(f->daliPanel->sbrExtFadeTime->value(), 0);
    EXPECT_EQ(f->daliPanel->txtDaExtFadeTime->text(), QStringLiteral("0.0"));
    EXPECT_EQ(f->daliPanel->lblDaExtFTMult->text(), QStringLiteral("0"));
    EXPECT_EQ(f->daliPanel->lblFFTvalue->text(), QStringLiteral("5"));
    EXPECT_EQ(f->daliPanel->txtDaFadeTime->text(), QStringLiteral("0.125"));
    // Typing a time that finds the same position leaves the typed text.
    f->daliPanel->sbrFadeTime->setValue(30);
    type(f->daliPanel->txtDaFadeTime, QStringLiteral("1.45"));
    enter(f->daliPanel->txtDaFadeTime);
    EXPECT_EQ(f->daliPanel->txtDaFadeTime->text(), QStringLiteral("1.45"));
    // -1 is no number; -5 snaps to 0.
    f->daliPanel->txtDaExtFadeTime->setText(QStringLiteral("-1"));
    f->daliPanel->fadeEditCheck(f->daliPanel->txtDaExtFadeTime);
    EXPECT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(f->daliPanel->txtDaExtFadeTime->text(), QStringLiteral("0"));
    f->daliPanel->txtDaExtFadeTime->setText(QStringLiteral("-5"));
    f->daliPanel->fadeEditCheck(f->daliPanel->txtDaExtFadeTime);
    EXPECT_EQ(f->daliPanel->txtDaExtFadeTime->text(), QStringLiteral("0.0"));
    // A second decimal point is dropped by the keyboard filter.
    type(f->daliPanel->txtDaFadeTime, QStringLiteral("1.2.5"));
    EXPECT_EQ(f->daliPanel->txtDaFadeTime->text(), QStringLiteral("1.25"));
}

TEST_F(DaliWindowTest, LuminaireDataOfTheMorvathelModel)
{
    auto& p = load("Morvathel");
    ASSERT_EQ(p.dali25xEnable, 1);
    EXPECT_TRUE(f->daliPanel->cbxCFIDstd->isChecked());
    EXPECT_EQ(f->daliPanel->txtContFmtID->text(), QStringLiteral("3"));
    EXPECT_EQ(f->daliPanel->txtCRI->text(), notAvail);
    EXPECT_TRUE(f->daliPanel->txtCRI->isEnabled());
    EXPECT_FALSE(f->daliPanel->differs(settingsVariablesField[0]));

    // "N/A" and empty restore silently on leaving; Enter with "N/A" is no number.
    f->daliPanel->memoryBankEditCheck(f->daliPanel->txtCRI, false);
    f->daliPanel->txtCRI->clear();
    f->daliPanel->memoryBankEditCheck(f->daliPanel->txtCRI, false);
    EXPECT_EQ(f->daliPanel->txtCRI->text(), notAvail);
    EXPECT_TRUE(boxes.calls.isEmpty());
    f->daliPanel->txtCRI->setText(notAvail);
    enter(f->daliPanel->txtCRI);
    EXPECT_EQ(texts(), QStringList{tr2(wrongNumberFormatT)});
    boxes.calls.clear();

    // One above the maximum is refused; the maximum itself is taken. Whether it is written is the
    // box's choice alone: a value entered ticks nothing.
    type(f->daliPanel->txtLumMinVolt, QStringLiteral("301"));
    f->daliPanel->memoryBankEditCheck(f->daliPanel->txtLumMinVolt, false);
    EXPECT_EQ(texts(), QStringList{tr2(invalidValueT) + QStringLiteral("1 - 300")});
    EXPECT_EQ(f->daliPanel->txtLumMinVolt->text(), notAvail);
    type(f->daliPanel->txtLumMinVolt, QStringLiteral("300"));
    enter(f->daliPanel->txtLumMinVolt);
    EXPECT_EQ(f->daliPanel->txtLumMinVolt->text(), QStringLiteral("300"));
    EXPECT_FALSE(f->daliPanel->cbxLumMinVolt->isChecked());
    EXPECT_FALSE(f->daliPanel->cbxContFmtID->isChecked());
    EXPECT_FALSE(testsupport::programState().choices().dali251.lumMinVolt);
    boxes.calls.clear();

    // The week's box in the language in use; the light output shows a fixed box first.
    const struct {
        int language;
        const char* week;
        const char* lightOut;
    } languages[] = {
        {0, "Invalid value entered for the week! Range: 1 - 53",
         "Adjusted value is out of range. Value should by between min and max value"},
        {1, "Ungültiger Wert für die Woche eingegeben! Bereich: 1 - 53",
         "Eingestellter Wert außerhalb des Bereichs. Der Wert muss zwischen Minimal- und Maximalwert liegen"},
    };
    for (const auto& l : languages) {
        languageIndex = l.language;
        type(f->daliPanel->txtMfgWeek, QStringLiteral("54"));
        enter(f->daliPanel->txtMfgWeek);
        type(f->daliPanel->txtLumLightOut, QStringLiteral("0"));
        enter(f->daliPanel->txtLumLightOut);
        ASSERT_EQ(boxes.calls.size(), 3);
        EXPECT_EQ(boxes.calls[0].text, QString::fromUtf8(l.week));
        EXPECT_EQ(boxes.calls[1].text, QString::fromUtf8(l.lightOut));
        EXPECT_EQ(boxes.calls[2].caption, QStringLiteral("Info"));
        boxes.calls.clear();
    }
    languageIndex = 0;

    // Colour with limits 0..24: empty on leaving is length 0, taken without ticking the box.
    f->daliPanel->txtLumColor->clear();
    f->daliPanel->memoryBankEditCheck(f->daliPanel->txtLumColor, false);
    EXPECT_EQ(boxes.calls.size(), 0);
    EXPECT_FALSE(f->daliPanel->cbxLumColor->isChecked());
    // The reference temperature keeps "N/A" on leaving.
    f->daliPanel->memoryBankEditCheck(f->daliPanel->txtCGIntCGRefTemp, false);
    EXPECT_EQ(f->daliPanel->txtCGIntCGRefTemp->text(), notAvail);
    // Counter reset.
    f->daliPanel->btnStartCntRst->click();
    EXPECT_EQ(f->daliPanel->txtLSStartCntRst->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->daliPanel->cbxLSStartCntRst->isChecked());

    f->daliPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.sub251ACminVolt.defaultValue, QStringLiteral("300"));
    EXPECT_EQ(p.sub251color.defaultValue, QString());
    EXPECT_EQ(p.sub253LedStartRes.defaultValue, QStringLiteral("0"));
    EXPECT_EQ(p.sub251Format.defaultValue, QStringLiteral("3"));
    EXPECT_FALSE(f->daliPanel->differs(settingsVariablesField[0]));

    // Select None leaves "Std." and the texts; Select All ticks all fifteen.
    f->daliPanel->btnSelNone->click();
    EXPECT_FALSE(f->daliPanel->cbxLumMinVolt->isChecked());
    EXPECT_TRUE(f->daliPanel->cbxCFIDstd->isChecked());
    f->daliPanel->btnSelAll->click();
    for (QCheckBox* b : {f->daliPanel->cbxGTIN, f->daliPanel->cbxLumID, f->daliPanel->cbxContFmtID, f->daliPanel->cbxMfgWeek, f->daliPanel->cbxCCT, f->daliPanel->cbxLumIdent})
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();

    // Without "Std." nothing of the part 251 fields stays chosen, and Select All ends with none.
    f->daliPanel->cbxCFIDstd->click();
    EXPECT_FALSE(f->daliPanel->txtCRI->isEnabled());
    EXPECT_TRUE(f->daliPanel->txtGTIN->isEnabled());
    f->daliPanel->btnSelAll->click();
    for (QCheckBox* b : {f->daliPanel->cbxGTIN, f->daliPanel->cbxLumID, f->daliPanel->cbxContFmtID, f->daliPanel->cbxMfgWeek, f->daliPanel->cbxCCT, f->daliPanel->cbxLumIdent})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();

    // A content format other than 3: "Std." off, the fields "N/A" and disabled, the format shown as stored.
    f->daliPanel->cbxCFIDstd->click();
    p.sub251Format.defaultValue = QStringLiteral("5");
    f->daliPanel->show(settingsVariablesField[0]);
    EXPECT_FALSE(f->daliPanel->cbxCFIDstd->isChecked());
    EXPECT_EQ(f->daliPanel->txtCRI->text(), notAvail);
    EXPECT_FALSE(f->daliPanel->txtCRI->isEnabled());
    EXPECT_EQ(f->daliPanel->txtContFmtID->text(), QStringLiteral("5"));
    // The fields stored before are not shown in this format; Save keeps them as stored.
    const QString minVolt = p.sub251ACminVolt.defaultValue;
    ASSERT_NE(minVolt, notAvail);
    EXPECT_FALSE(f->daliPanel->differs(settingsVariablesField[0]));
    f->daliPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.sub251ACminVolt.defaultValue, minVolt);
    EXPECT_EQ(p.sub251Format.defaultValue, QStringLiteral("5"));
    EXPECT_FALSE(f->daliPanel->differs(settingsVariablesField[0]));
}

TEST_F(DaliWindowTest, PagesFollowTheChosenDaliGroups)
{
    auto& p = load("Morvathel");
    auto visible = [&](QWidget* page) { return f->daliPanel->PMDPageControl->isTabVisible(f->daliPanel->PMDPageControl->indexOf(page)); };
    p.daliSwitchEnable = 0;
    p.dali25xEnable = 1;
    p.daliEnable = 1;
    f->daliPanel->show(settingsVariablesField[0]);
    EXPECT_EQ(f->PMDEdit->text(), tr2(advSet2T));
    EXPECT_FALSE(visible(f->daliPanel->tabDALI250));
    EXPECT_TRUE(visible(f->daliPanel->tabDALI251) && visible(f->daliPanel->tabDALI252) && visible(f->daliPanel->tabDALI253) && visible(f->daliPanel->tabDALI));
    EXPECT_EQ(f->daliPanel->PMDPageControl->currentWidget(), f->daliPanel->tabDALI);
    EXPECT_FALSE(TForm1::ownEnabled(f->daliPanel->cbxActPowSupply));

    p.daliSwitchEnable = 1;
    p.dali25xEnable = 0;
    p.daliEnable = 0;
    f->daliPanel->show(settingsVariablesField[0]);
    EXPECT_EQ(f->PMDEdit->text(), tr2(advSet0T));
    EXPECT_TRUE(visible(f->daliPanel->tabDALI250));
    EXPECT_TRUE(f->daliPanel->tabDALI250->isEnabled());
    EXPECT_FALSE(visible(f->daliPanel->tabDALI));
    // The switch is stored from its combo box; with the configuration chosen too, from its check box.
    f->daliPanel->DaliSwitchComboBox->setCurrentIndex(0);
    f->daliPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.DaliSwitch.defaultValue, QStringLiteral("0"));
    p.daliEnable = 1;
    f->daliPanel->show(settingsVariablesField[0]);
    f->daliPanel->cbxActPowSupply->setChecked(true);
    EXPECT_TRUE(f->daliPanel->differs(settingsVariablesField[0]));
    f->daliPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.DaliSwitch.defaultValue, QStringLiteral("1"));
}

TEST_F(DaliWindowTest, ControlPhaseHoldTimeAndCharts)
{
    auto& p = load("QD");
    ASSERT_EQ(p.phaseControlEnable, 1);
    f->cpLockPanel->Edit1->clear();
    f->ControlPhaseEditEnter();
    EXPECT_EQ(f->cpLockPanel->Edit1->text(), QStringLiteral("00:05:00"));
    EXPECT_EQ(f->cpLockPanel->holdTimeText, QStringLiteral("00:05:00"));
    EXPECT_FALSE(f->cpLockPanel->chartCPPaintBox->ops().isEmpty());
    EXPECT_FALSE(f->cpLockPanel->signalChartPaintBox->ops().isEmpty());
    EXPECT_TRUE(f->PowerPhasing_Panel->isVisible() || !f->isVisible());
    EXPECT_FALSE(f->SendButton->isEnabled());

    // The mask puts the colons in by itself; Enter confirms a complete time.
    f->cpLockPanel->Edit1->clear();
    QTest::keyClicks(f->cpLockPanel->Edit1, QStringLiteral("013000"));
    EXPECT_EQ(f->cpLockPanel->Edit1->text(), QStringLiteral("01:30:00"));
    enter(f->cpLockPanel->Edit1);
    EXPECT_EQ(f->cpLockPanel->holdTimeSeconds, 5400);
    f->cpLockPanel->Edit1->clear();
    QTest::keyClicks(f->cpLockPanel->Edit1, QStringLiteral("0005"));
    enter(f->cpLockPanel->Edit1);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Please insert correct time to proceed! The hold time must lie "
                                                  "between 00:00:00 and 18:12:15 (hh:mm:ss).")});
    EXPECT_EQ(f->cpLockPanel->holdTimeText, QStringLiteral("01:30:00"));

    // "Deactivated" hides the signal, level, hold time and charts.
    f->cpLockPanel->PPRadioGroup->buttons[0]->click();
    EXPECT_TRUE(f->cpLockPanel->signalRadioGroup->isHidden());
    EXPECT_TRUE(f->cpLockPanel->controlPhasingPanel->isHidden());
    EXPECT_TRUE(f->OK->isVisibleTo(f->ConfigurationPanel));
    f->cpLockPanel->PPRadioGroup->buttons[2]->click();
    EXPECT_FALSE(f->cpLockPanel->controlPhasingPanel->isHidden());

    // The level up-down steps the level; Save stores level and mode.
    f->cpLockPanel->controlPhaseEdit1->setText(QStringLiteral("50"));
    f->cpLockPanel->UpDown2->up->click();
    EXPECT_EQ(f->cpLockPanel->controlPhaseEdit1->text(), QStringLiteral("51"));
    f->cpLockPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.LstLevel.defaultValue, QStringLiteral("51"));
    EXPECT_EQ(p.LstMode.defaultValue, QStringLiteral("2"));

    // The group box: the model offers the group, so two clicks toggle the group edit twice.
    const bool before = TForm1::ownEnabled(f->ControlPhaseEdit);
    f->ControlPhaseCB->click();
    EXPECT_NE(TForm1::ownEnabled(f->ControlPhaseEdit), before);
    f->ControlPhaseCB->click();
    EXPECT_EQ(TForm1::ownEnabled(f->ControlPhaseEdit), before);
}

TEST_F(DaliWindowTest, ControlPhaseHoldTimeIsStoredShownAndProgrammed)
{
    auto& p = load("QD");
    ASSERT_EQ(p.phaseControlEnable, 1);
    ASSERT_EQ(p.LstHold.max, QStringLiteral("65535"));
    // The stored hold time is what the edit and the charts show.
    p.LstHold.defaultValue = QStringLiteral("600");
    f->cpLockPanel->show(settingsVariablesField[0]);
    EXPECT_EQ(f->cpLockPanel->Edit1->text(), QStringLiteral("00:10:00"));
    EXPECT_EQ(f->cpLockPanel->holdTimeText, QStringLiteral("00:10:00"));
    EXPECT_FALSE(f->cpLockPanel->differs(settingsVariablesField[0]));

    // Typed and confirmed, then saved: one hour and a half is 5400 s, programmed low byte first at 273.
    f->cpLockPanel->Edit1->clear();
    QTest::keyClicks(f->cpLockPanel->Edit1, QStringLiteral("013000"));
    EXPECT_TRUE(f->cpLockPanel->differs(settingsVariablesField[0]));
    enter(f->cpLockPanel->Edit1);
    f->cpLockPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.LstHold.defaultValue, QStringLiteral("5400"));
    EXPECT_FALSE(f->cpLockPanel->differs(settingsVariablesField[0]));
    TagImageSnapshot s;
    s.profile = p;
    QStringList lines;
    EXPECT_EQ(tagimage::calcControlPhasing(s, lines), 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("00F118"))) << lines.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("00F215"))) << lines.join(QLatin1Char(' ')).toStdString();

    // A half-typed empty edit changes nothing stored.
    f->cpLockPanel->Edit1->clear();
    f->cpLockPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.LstHold.defaultValue, QStringLiteral("5400"));
    p.LstHold.defaultValue = QStringLiteral("N/A");
    f->cpLockPanel->show(settingsVariablesField[0]);
    EXPECT_EQ(f->cpLockPanel->Edit1->text(), QString());
    f->ControlPhaseEditEnter();
    EXPECT_EQ(f->cpLockPanel->Edit1->text(), QStringLiteral("00:05:00"));
}

// Typed beyond its range and saved without Enter: Save moves it into the range with the same
// message, stores that, and nothing stays pending.
TEST_F(DaliWindowTest, HoldTimeBeyondItsRangeSavedWithoutEnter)
{
    auto& p = load("QD");
    ASSERT_EQ(p.LstHold.max, QStringLiteral("65535"));
    p.LstHold.defaultValue = QStringLiteral("600");
    f->Setting1ToolButtonClick();
    f->ControlPhaseEditEnter();
    boxes.calls.clear();
    f->cpLockPanel->Edit1->clear();
    QTest::keyClicks(f->cpLockPanel->Edit1, QStringLiteral("200000"));
    EXPECT_EQ(f->CompareInterfaceDataWithSettingsData(), 1);
    // Refused with its range, never stored as 65535 without a word; a time of the range then saves.
    f->OKClick();
    EXPECT_EQ(texts(), (QStringList{dali::holdTimeRefusalMessage(p.LstHold.min, p.LstHold.max, 0)}));
    EXPECT_EQ(f->cpLockPanel->Edit1->text(), QStringLiteral("20:00:00"));
    EXPECT_EQ(settingsVariablesField[0].LstHold.defaultValue, QStringLiteral("600"));
    EXPECT_FALSE(f->SendButton->isEnabled());
    boxes.calls.clear();
    f->cpLockPanel->Edit1->clear();
    QTest::keyClicks(f->cpLockPanel->Edit1, QStringLiteral("181215"));
    f->OKClick();
    EXPECT_EQ(texts(), (QStringList{tr2(configurationsMadeT)}));
    EXPECT_EQ(settingsVariablesField[0].LstHold.defaultValue, QStringLiteral("65535"));
    EXPECT_EQ(f->CompareInterfaceDataWithSettingsData(), 0);
    EXPECT_TRUE(f->SendButton->isEnabled());
}

TEST_F(DaliWindowTest, ConfigurationLockPasswordAndRestrictions)
{
    auto& p = load("QD");
    ASSERT_EQ(p.pwLockAdjustEnable, 1);
    f->ms().configProfileIndex = 0;
    f->ms().lockCommitCount = 0;
    f->cpLockPanel->restrictedFunctionCount = 0;
    f->ms().lockCode.clear();
    f->ms().lockSerial.clear();
    f->ms().storedLockCode = tagimage::deriveLockCode(QStringLiteral("123456"), QByteArray(), f->ms().lockBuffer,
                                                 tagimage::lockCodeSalt());
    f->ConfigurationLockEditEnter();
    EXPECT_FALSE(f->cpLockPanel->pwEdit->isEnabled());  // nothing restricted
    EXPECT_FALSE(f->cpLockPanel->pwNewEdit->isEnabled());
    EXPECT_FALSE(f->cpLockPanel->lockRestrictedButton[3]->isEnabled());  // the model offers no NTC
    p.ExtNTCAdjustEnableGlobal = 1;
    f->cpLockPanel->lockAllowedButton[3]->setEnabled(true);
    f->cpLockPanel->lockRestrictedButton[3]->setEnabled(true);
    f->ConfigurationLockEditEnter();

    // Restricting CLO and then NTC gives 10 and opens the password.
    f->cpLockPanel->lockRestrictedButton[1]->click();
    f->cpLockPanel->lockRestrictedButton[3]->click();
    EXPECT_EQ(f->cpLockPanel->restrictedFunctionCount, 10);
    EXPECT_TRUE(f->cpLockPanel->pwEdit->isEnabled());
    f->cpLockPanel->lockAllowedButton[3]->click();
    EXPECT_EQ(f->cpLockPanel->restrictedFunctionCount, 2);
    f->ConfigurationLockEditEnter();
    EXPECT_EQ(f->ms().restrictedFunctionMask, 2);
    EXPECT_TRUE(f->cpLockPanel->lockRestrictedButton[1]->isChecked());
    EXPECT_TRUE(f->cpLockPanel->pwEdit->isEnabled());

    // An empty or invalid password is refused as typed; no fixed password takes its place and no
    // code is derived from it.
    const QString kFormat = QStringLiteral("Wrong number format: the current PIN must be a whole number from 0 to 999999.");
    const QString kRange = QStringLiteral("The value is out of range: the current PIN must lie between 0 and 999999.");
    struct Refused {
        const char* text;
        const QString* message;
    } refused[] = {{"", &kFormat}, {"12a", &kFormat}, {"1000000", &kRange}};
    for (const auto& r : refused) {
        boxes.calls.clear();
        f->ms().lockCode = QStringLiteral("untouched");
        type(f->cpLockPanel->pwEdit, QString::fromLatin1(r.text));
        enter(f->cpLockPanel->pwEdit);
        EXPECT_EQ(texts(), QStringList({*r.message})) << r.text;
        EXPECT_EQ(f->cpLockPanel->pwEdit->text(), QString::fromLatin1(r.text));
        EXPECT_EQ(f->ms().lockCode, QStringLiteral("untouched")) << r.text;
        EXPECT_FALSE(f->cpLockPanel->pwNewEdit->isEnabled());
    }
    boxes.calls.clear();

    // The right password opens the new-password edit.
    type(f->cpLockPanel->pwEdit, QStringLiteral("123456"));
    enter(f->cpLockPanel->pwEdit);
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(f->ms().lockCode, f->ms().storedLockCode);
    EXPECT_TRUE(f->cpLockPanel->pwNewEdit->isEnabled());
    EXPECT_EQ(f->cpLockPanel->lockPasswordText, QStringLiteral("123456"));

    // Save stores the code, the restrictions and the new password's code.
    type(f->cpLockPanel->pwNewEdit, QStringLiteral("654321"));
    f->cpLockPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(p.pwLock.defaultValue, f->ms().storedLockCode);
    EXPECT_EQ(p.pwLockSet.defaultValue, QStringLiteral("2"));
    EXPECT_EQ(p.pwLockNewPW.defaultValue, tagimage::deriveLockCode(QStringLiteral("654321"), QByteArray(),
                                                                   f->ms().lockBuffer, tagimage::lockCodeSalt()));

    // A model without DALI: its row's buttons are disabled with "allowed" checked.
    p.daliSwitchEnableGlobal = p.dali25xEnableGlobal = p.daliEnableGlobal = 0;
    f->ConfigurationLockEditEnter();
    EXPECT_FALSE(f->cpLockPanel->lockAllowedButton[5]->isEnabled());
    EXPECT_TRUE(f->cpLockPanel->lockAllowedButton[5]->isChecked());
}

namespace {

// The tag lines of the lock code block at `address`, low byte first.
QStringList codeLines(int address, const QString& code)
{
    const int v = code.toInt();
    return {tagimage::tagLine(address, uint8_t(v & 0xFF)), tagimage::tagLine(address + 1, uint8_t(v >> 8))};
}

QStringList imageLines(TForm1* f)
{
    f->GenerateProgrammingData();
    return f->ProgrammedDataMemo->toPlainText().split(QLatin1Char('\n'));
}

struct LockTexts {
    const char* firstHint;
    const char* noChange;
    const char* missingFirst;
    const char* currentHint;
    const char* closedHint;
    const char* newHint;
    const char* wrong;
    const char* newPinFormat;
};
const LockTexts kLockTexts[2] = {
    {"New PIN: the driver has no lock yet (0 to 999999)", "No lock yet: the PIN above locks the driver",
     "Password missing! The driver has no lock yet: enter a new PIN (0 to 999999) to lock it.",
     "Current PIN of the driver (0 to 999999)", "Enter the current PIN first", "New PIN (0 to 999999)",
     "Wrong password! Please enter the current PIN of the driver.",
     "Wrong number format: the new PIN must be a whole number from 0 to 999999."},
    {"Neue PIN: der Treiber hat noch keine Sperre (0 bis 999999)", "Noch keine Sperre: die PIN oben sperrt den Treiber",
     "Passwort fehlt! Der Treiber hat noch keine Sperre: zum Sperren eine neue PIN (0 bis 999999) eingeben.",
     "Aktuelle PIN des Treibers (0 bis 999999)", "Zuerst die aktuelle PIN eingeben", "Neue PIN (0 bis 999999)",
     "Falsches Passwort! Bitte die aktuelle PIN des Treibers eingeben.",
     "Falsches Zahlenformat: die neue PIN muss eine ganze Zahl von 0 bis 999999 sein."},
};

}  // namespace

// A driver without a lock: the sample model's stored 0, a tag read back with FF FF, or no code at
// all. Restricting a function asks for a new PIN, which becomes the lock on Save and is programmed;
// from then on the same panel asks for it as the current PIN.
TEST_F(DaliWindowTest, FirstLockOnADriverWithoutOne)
{
    for (int lang : {0, 1})
        for (const char* stored : {"0", "65535", ""}) {
            SCOPED_TRACE(std::string(stored) + (lang ? " de" : " en"));
            const LockTexts& t = kLockTexts[lang];
            languageIndex = lang;
            auto& p = load("QD");
            ASSERT_EQ(p.pwLock.address, QStringLiteral("462"));
            p.pwLock.defaultValue = QString::fromLatin1(stored);
            f->ms().lockCode.clear();
            f->ms().lockSerial.clear();
            f->Setting1ToolButtonClick();
            f->ConfigurationLockEditEnter();
            f->cpLockPanel->lockRestrictedButton[1]->click();
            EXPECT_TRUE(f->cpLockPanel->pwEdit->isEnabled());
            EXPECT_EQ(f->cpLockPanel->pwEdit->placeholderText(), QString::fromUtf8(t.firstHint));
            EXPECT_FALSE(f->cpLockPanel->pwNewEdit->isEnabled());
            EXPECT_EQ(f->cpLockPanel->pwNewEdit->placeholderText(), QString::fromUtf8(t.noChange));

            // Without a PIN Save says which PIN is wanted and keeps send closed.
            boxes.calls.clear();
            f->OK->click();
            EXPECT_EQ(texts(), QStringList{QString::fromUtf8(t.missingFirst)});
            EXPECT_FALSE(f->SendButton->isEnabled());

            // The new PIN is taken as typed, without a comparison.
            boxes.calls.clear();
            type(f->cpLockPanel->pwEdit, QStringLiteral("1234"));
            enter(f->cpLockPanel->pwEdit);
            EXPECT_TRUE(boxes.calls.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
            saveAccepted();
            const QString code = codeOf("1234");
            EXPECT_EQ(p.pwLock.defaultValue, code);
            EXPECT_EQ(p.pwLockSet.defaultValue, QStringLiteral("2"));
            const QStringList lines = imageLines(f);
            for (const QString& l : codeLines(462, code) + codeLines(464, QStringLiteral("2")))
                EXPECT_TRUE(lines.contains(l)) << l.toStdString();

            // The lock just set is now the current one: a wrong PIN is refused, the right one opens
            // the change of PIN.
            f->ConfigurationLockEditEnter();
            EXPECT_EQ(f->cpLockPanel->pwEdit->placeholderText(), QString::fromUtf8(t.currentHint));
            boxes.calls.clear();
            type(f->cpLockPanel->pwEdit, QStringLiteral("4321"));
            enter(f->cpLockPanel->pwEdit);
            EXPECT_EQ(texts(), QStringList{QString::fromUtf8(t.wrong)});
            type(f->cpLockPanel->pwEdit, QStringLiteral("1234"));
            enter(f->cpLockPanel->pwEdit);
            EXPECT_TRUE(f->cpLockPanel->pwNewEdit->isEnabled());
        }
    languageIndex = 0;
}

// A driver locked with 123456: Save and Enter want that PIN; once it is given, a new PIN is taken,
// stored as its code and programmed beside the current code.
TEST_F(DaliWindowTest, CurrentPinAndChangeOfPin)
{
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang ? "de" : "en");
        const LockTexts& t = kLockTexts[lang];
        languageIndex = lang;
        auto& p = load("QD");
        f->ms().lockCode.clear();
        f->ms().lockSerial.clear();
        const QString current = codeOf("123456");
        p.pwLock.defaultValue = current;
        p.pwLockSet.defaultValue = QStringLiteral("2");
        f->Setting1ToolButtonClick();
        f->ConfigurationLockEditEnter();
        EXPECT_TRUE(f->cpLockPanel->pwEdit->isEnabled());
        EXPECT_EQ(f->cpLockPanel->pwEdit->placeholderText(), QString::fromUtf8(t.currentHint));
        EXPECT_FALSE(f->cpLockPanel->pwNewEdit->isEnabled());
        EXPECT_EQ(f->cpLockPanel->pwNewEdit->placeholderText(), QString::fromUtf8(t.closedHint));

        boxes.calls.clear();
        type(f->cpLockPanel->pwEdit, QStringLiteral("1234"));
        enter(f->cpLockPanel->pwEdit);
        f->OK->click();
        EXPECT_EQ(texts(), (QStringList{QString::fromUtf8(t.wrong), QString::fromUtf8(t.wrong)}));
        EXPECT_FALSE(f->SendButton->isEnabled());
        EXPECT_FALSE(f->cpLockPanel->pwNewEdit->isEnabled());
        EXPECT_TRUE(f->cpLockPanel->pwNewEdit->text().isEmpty());

        type(f->cpLockPanel->pwEdit, QStringLiteral("123456"));
        enter(f->cpLockPanel->pwEdit);
        ASSERT_TRUE(f->cpLockPanel->pwNewEdit->isEnabled());
        EXPECT_EQ(f->cpLockPanel->pwNewEdit->placeholderText(), QString::fromUtf8(t.newHint));

        // A new PIN that is not one is refused by Save, naming the new PIN; nothing is stored.
        boxes.calls.clear();
        type(f->cpLockPanel->pwNewEdit, QStringLiteral("12a"));
        f->OK->click();
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(t.newPinFormat)});
        EXPECT_FALSE(f->SendButton->isEnabled());

        type(f->cpLockPanel->pwNewEdit, QStringLiteral("654321"));
        saveAccepted();
        const QString next = codeOf("654321");
        EXPECT_EQ(p.pwLock.defaultValue, current);
        EXPECT_EQ(p.pwLockNewPW.defaultValue, next);
        // The new PIN stays in its edit, so the tag carries it with the current code.
        EXPECT_EQ(f->cpLockPanel->pwNewEdit->text(), QStringLiteral("654321"));
        const QStringList lines = imageLines(f);
        for (const QString& l : codeLines(462, current) + codeLines(466, next))
            EXPECT_TRUE(lines.contains(l)) << l.toStdString();
    }
    languageIndex = 0;
}

// Hold times typed and saved as a user does: every time of the range is stored as typed, and a
// half-typed or out-of-range one is refused by Enter and by Save with the range, nothing stored.
TEST_F(DaliWindowTest, HoldTimeEntryAndSave)
{
    const QString refusal = QStringLiteral(
        "Please insert correct time to proceed! The hold time must lie between 00:00:00 and 18:12:15 (hh:mm:ss).");
    const struct {
        const char* keys;
        const char* shown;
        int seconds;  // stored by Save; -1: refused, 5400 stays
    } cases[] = {
        {"021", "02:1", -1},          {"130000", "13:00:00", 46800}, {"123000", "12:30:00", 45000},
        {"181215", "18:12:15", 65535}, {"181216", "18:12:16", -1},    {"200000", "20:00:00", -1},
        {"016000", "01:60:00", -1},    {"000000", "00:00:00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto& p = load("QD");
        p.pwLockAdjustEnable = 0;
        p.LstHold.defaultValue = QStringLiteral("5400");
        f->Setting1ToolButtonClick();
        f->ControlPhaseEditEnter();
        ASSERT_EQ(f->cpLockPanel->Edit1->text(), QStringLiteral("01:30:00"));
        f->cpLockPanel->Edit1->clear();
        QTest::keyClicks(f->cpLockPanel->Edit1, QString::fromLatin1(c.keys));
        EXPECT_EQ(f->cpLockPanel->Edit1->text(), QString::fromLatin1(c.shown));
        boxes.calls.clear();
        enter(f->cpLockPanel->Edit1);
        EXPECT_EQ(texts(), c.seconds < 0 ? QStringList{refusal} : QStringList());
        EXPECT_EQ(f->cpLockPanel->holdTimeSeconds, c.seconds < 0 ? 5400 : c.seconds);
        // Whatever the hold, its curve ends on the chart's time axis.
        for (const auto& o : f->cpLockPanel->chartCPPaintBox->ops())
            if (o.kind == dali::ChartOp::Line && o.color == dali::kLevelCurveColour)
                EXPECT_LE(std::max(o.x1, o.x2), 969);
        EXPECT_TRUE(f->cpLockPanel->differs(settingsVariablesField[0]) || c.seconds == 5400);

        boxes.calls.clear();
        f->OK->click();
        if (c.seconds < 0) {
            EXPECT_EQ(texts(), QStringList{refusal});
            EXPECT_EQ(p.LstHold.defaultValue, QStringLiteral("5400"));
            EXPECT_FALSE(f->SendButton->isEnabled());
            EXPECT_FALSE(f->PowerPhasing_Panel->isHidden());
            EXPECT_EQ(f->cpLockPanel->Edit1->text(), QString::fromLatin1(c.shown));  // kept to be mended
        } else {
            EXPECT_EQ(texts(), QStringList{tr2(configurationsMadeT)});
            EXPECT_EQ(p.LstHold.defaultValue, QString::number(c.seconds));
            EXPECT_FALSE(f->cpLockPanel->differs(settingsVariablesField[0]));
        }
    }
}

// A driver loaded in the driver selection shows the DALI pages as the main window shows the same
// profile, whichever profile was on screen before.
TEST_F(DaliWindowTest, DriverLoadShowsThePagesOfTheShownProfile)
{
    DaliEditorPanel& d = *f->daliPanel;
    struct Look {
        std::vector<std::pair<bool, bool>> pages;  // own enabled, tab shown
        bool groupEnabled, currentsShown, boxEnabled;
        QString groupText;
        bool operator==(const Look&) const = default;
    };
    auto look = [&] {
        Look l{{}, ownEnabled(f->PMDEdit), !f->DaliSwitchExPanel->isHidden(), ownEnabled(d.cbxActPowSupply), f->PMDEdit->text()};
        for (QWidget* w : {d.tabDALI250, d.tabDALI, d.tabDALI251, d.tabDALI253, d.tabDALI252})
            l.pages.emplace_back(ownEnabled(w), d.PMDPageControl->isTabVisible(d.PMDPageControl->indexOf(w)));
        return l;
    };
    auto withFlags = [](int s, int x, int dali) {
        STRUCT_XML_FILE_VARIABLES p;
        p.daliSwitchEnableGlobal = p.daliSwitchEnable = s;
        p.dali25xEnableGlobal = p.dali25xEnable = x;
        p.daliEnableGlobal = p.daliEnable = dali;
        return p;
    };
    for (int flags = 0; flags < 8; ++flags) {
        const int s = flags & 1, x = (flags >> 1) & 1, dali = (flags >> 2) & 1;
        SCOPED_TRACE(testing::Message() << "switch " << s << " 25x " << x << " DALI " << dali);
        // The profile before has every flag the other way round.
        const STRUCT_XML_FILE_VARIABLES before = withFlags(!s, !x, !dali), p = withFlags(s, x, dali);
        settingsVariablesField[0] = before;
        f->LoadSettingsDataToInterface(0);
        settingsVariablesField[0] = p;
        f->applyGroupEditors(groupEditorStateFor(p));
        const Look loaded = look();
        EXPECT_EQ(d.PMDPageControl->currentIndex(), 0) << "a loaded driver opens at the first page";

        settingsVariablesField[0] = before;
        f->LoadSettingsDataToInterface(0);
        settingsVariablesField[0] = p;
        f->LoadSettingsDataToInterface(0);
        EXPECT_EQ(loaded, look());
    }
}
