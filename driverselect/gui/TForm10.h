// The "Driver select" window: lists the models of a model file, filters them by reference number,
// opens another model file and loads the chosen model into the active profile.
#pragma once

#include "driverselect/driverselectsession.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <functional>

class TForm10 : public QDialog {
    Q_OBJECT
public:
    // `state`: the program's working state, which outlives this window; its host is the main window.
    explicit TForm10(WorkingState& state, QWidget* parent = nullptr);
    ~TForm10() override;

    WorkingStateHost* host() { return state_.host(); }
    // Asks for a model file; returns the chosen path or an empty text when cancelled.
    std::function<QString()> chooseModelFile;

    // Opens a model file by path, or asks for one when the path names no file. 0, or 1 when the
    // file could not be used (after a message).
    int OpenSelectXmlForm(const QString& path);
    // The recent-files entry for an ".xml" file.
    int LoadModelDataFromXMLRecentUsedFile(const QString& path);
    // Loads model `modelIndex` of the open file into profile `profileIndex`: 0 loaded, 1 not.
    int LoadModelDataFromXMLFile(int profileIndex, int modelIndex);
    // Identify mode: selects the first shown row with this GTIN, firmware and hardware version
    // (without regard to case) and scrolls it into view. False when no row matches.
    bool SelectDriverByIdentity(const QString& gtin, const QString& fw, const QString& hw);

    void FormShow();
    void FormClose();
    void browseXMLfileButtonClick();
    void SelectDriversComboBoxChange();
    void LoadSelectedModelButtonClick();
    void DriversListViewDblClick();
    void btnNfcIdentClick();
    void btnNfcReaderClick();
    void btnIdentDriverClick();
    void OpenDialog1Close();

    const DriverSelectSession& session() const { return session_; }
    DriverListModel* listModel() const { return listModel_; }
    // Model index of the selected row, or -1.
    int selectedModelIndex() const;
    QString actualXMLFile() const { return session_.actualXMLFile(); }
    QString executableFolder() const;

    QLabel* lblDrvRef = nullptr;
    QComboBox* SelectDriversComboBox = nullptr;
    QPushButton* browseXMLfileButton = nullptr;
    QPushButton* btnNfcIdent = nullptr;
    QPushButton* btnNfcReader = nullptr;
    QPushButton* btnIdentDriver = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* lblProfile = nullptr;
    QLabel* lblProfileNo = nullptr;
    QLabel* lblSelDrv = nullptr;
    QLabel* lblSelDrvName = nullptr;
    QTreeView* DriversListView = nullptr;
    QPushButton* LoadSelectedModelButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showProfileNumber();
    int openChosenFile();
    void fillFromSession();
    void reportOpenFailure(const QString& error);

    DriverSelectSession session_;
    DriverListModel* listModel_ = nullptr;
    WorkingState& state_;
    bool closing_ = false;
};

extern TForm10* Form10;
