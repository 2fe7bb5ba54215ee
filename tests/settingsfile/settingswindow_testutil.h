// The main window's settings file commands under test: dialogs answered by the test and a fixture
// that starts each test from an empty recent list and ends it with empty profiles.
#pragma once

#include "tests/support/programstate.h"
#include "app/profile.h"
#include "app/gui/TForm1.h"

#include "app/defaults.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "platform/registry.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "settingsfile_testutil.h"
#include "tests/testsupport.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// File dialogs answered by the test: each call takes the next answer (none: cancelled).

class ScriptedDialogs : public SettingsFileDialogs {
public:
    QStringList openAnswers, saveAnswers;
    QStringList openFolders, saveFolders;  // where each dialog started
    int feigDialogs = 0;
    QString openSettingsFile(QWidget*, const QString& folder) override
    {
        openFolders << folder;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveSettingsFile(QWidget*, const QString& folder) override
    {
        saveFolders << folder;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    void showFeigReaderDialog() override { ++feigDialogs; }
};

// A profile of the sample model file's model `model` with every offered group chosen and, where
// the model offers it, a Midnight schedule of three points.
inline STRUCT_XML_FILE_VARIABLES sampleModelProfile(int model, const QString& brand)
{
    const auto doc = ModelFileDocument::loadFile(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"));
    const TXMLModelSelectionType root(doc->root());
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    clearProfileForModel(p, QString());
    EXPECT_TRUE(loadModelIntoProfile(root, model, p, brand).loaded());
    chooseEveryOfferedGroup(p);
    if (p.midnightAdjustEnableGlobal == 1) {
        p.MidnightLevel1.defaultValue = QStringLiteral("80");
        p.MidnightLevel2.defaultValue = QStringLiteral("40");
        p.MidnightLevel3.defaultValue = QStringLiteral("100");
        p.MidnightTime1.defaultValue = QStringLiteral("-120");
        p.MidnightTime2.defaultValue = QStringLiteral("60");
        p.MidnightTime3.defaultValue = QStringLiteral("330");
        p.MidnightSpeed2.defaultValue = QStringLiteral("70");
    }
    return p;
}

class SettingsWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("NFC_CONNECTIVITYPROBE", "0");
        QFile::remove(TRegistry::storePath());
        languageIndex = 0;
    }
    void TearDown() override
    {
        window.reset();
        for (auto& p : settingsVariablesField)
            p = STRUCT_XML_FILE_VARIABLES{};
        languageIndex = 0;
    }
    // A new main window with the file commands connected and its dialogs answered by `dialogs`.
    void makeWindow()
    {
        window.reset();
        window = std::make_unique<TForm1>(testsupport::programState());
        window->initSettingsFile();
        dialogs = std::make_shared<ScriptedDialogs>();
        window->settingsFileDialogs = dialogs;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<TForm1> window;
    std::shared_ptr<ScriptedDialogs> dialogs;
};
