// The file dialogs and the reader dialog of the settings file commands, behind one interface,
// so tests can answer them.
#pragma once

#include <QString>

class QWidget;
class WorkingStateHost;

class SettingsFileDialogs {
public:
    virtual ~SettingsFileDialogs() = default;
    // The chosen file's full path, or an empty text when cancelled. Both start in `folder`.
    virtual QString openSettingsFile(QWidget* parent, const QString& folder) = 0;
    virtual QString saveSettingsFile(QWidget* parent, const QString& folder) = 0;
    // The FEIG reader settings dialog, modal.
    virtual void showFeigReaderDialog() = 0;
};

// Qt file dialogs: filter "setting files (*.set)", default extension "set".
class QtSettingsFileDialogs : public SettingsFileDialogs {
public:
    // The main window, which shows the reader dialog.
    explicit QtSettingsFileDialogs(WorkingStateHost& host) : host_(host) {}
    QString openSettingsFile(QWidget* parent, const QString& folder) override;
    QString saveSettingsFile(QWidget* parent, const QString& folder) override;
    void showFeigReaderDialog() override;

private:
    WorkingStateHost& host_;
};
