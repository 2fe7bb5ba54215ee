// File dialogs answered by the test: each call takes the next answer (none: cancelled).
#pragma once

#include "settingsfile/gui/settingsfiledialogs.h"

#include <QStringList>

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
