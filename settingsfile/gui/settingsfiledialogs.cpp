/*
 * Both file choosers share one helper that runs a modal QFileDialog, words its filter by
 * languageIndex and returns the chosen path, or a null text on cancel. The reader dialog is passed
 * on to host_, which must outlive this object because only a reference is kept.
 */
#include "settingsfiledialogs.h"

#include "app/constants.h"
#include "app/profile.h"
#include "app/workingstate.h"

#include <QFileDialog>

namespace {
QString runDialog(QWidget* parent, const QString& folder, QFileDialog::AcceptMode mode, const QString& title)
{
    QFileDialog d(parent, title, folder,
                  languageIndex == 1 ? QStringLiteral("Einstellungsdateien (*.set)") : QStringLiteral("setting files (*.set)"));
    d.setObjectName(mode == QFileDialog::AcceptOpen ? QStringLiteral("OpenDialog1") : QStringLiteral("SaveDialog1"));
    d.setAcceptMode(mode);
    // Opening demands a file that exists, while saving may name a new one.
    d.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    d.setDefaultSuffix(QStringLiteral("set"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}
}  // namespace

QString QtSettingsFileDialogs::openSettingsFile(QWidget* parent, const QString& folder)
{
    return runDialog(parent, folder, QFileDialog::AcceptOpen,
                     languageIndex == 1 ? QStringLiteral("Einstellungsdatei öffnen") : QStringLiteral("Open settings file"));
}

QString QtSettingsFileDialogs::saveSettingsFile(QWidget* parent, const QString& folder)
{
    // With an empty title Qt supplies its own caption.
    return runDialog(parent, folder, QFileDialog::AcceptSave, QString());
}

void QtSettingsFileDialogs::showFeigReaderDialog()
{
    host_.showReaderSelection(true);
}
