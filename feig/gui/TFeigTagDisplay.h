// The "Feig Tag Handling Window": programs driver tags in a reader loop and reads them back.
#pragma once

#include "app/workingstate.h"
#include "feig/feigdataset.h"
#include "feig/feigdll.h"
#include "feig/feigtag.h"
#include "feig/feigtaghost.h"

#include <QCheckBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

class ProgrammingLogRun;
class TTagData;

class TFeigTagDisplay : public QDialog, public FeigTagHost {
    Q_OBJECT
public:
    // `state`: the program's working state, which outlives this window.
    explicit TFeigTagDisplay(WorkingState& state, QWidget* parent = nullptr);
    ~TFeigTagDisplay() override;

    // Owned objects (see the tag sequence): the loop's tag object, the read-out's, the reader wrapper.
    std::unique_ptr<Feig_Tag_Class> ft;
    std::unique_ptr<Feig_Tag_Class> ftc;
    std::unique_ptr<Feig_Dll_Class> fc1;
    bool loopActive = false;
    bool readActive = false;
    QString readerIdTextValue;  // device ID of the opened reader as the device table holds it
    QString tagFamily;          // family of the last tag sorted
    QString tagSerialText;      // tagSid of the last tag shown in the ident list
    int32_t readerHandle = -1;  // -1 none open, -2 the profile's reader not found
    int32_t readerIndex = -1;
    bool dataPackageReady = false;
    // The lists and fields that the data set is built from.
    FeigDataPackage package;

    // ---- controls ----
    QPlainTextEdit* dbgLog = nullptr;
    QLabel* lblLogWin = nullptr;
    QPushButton* btnLogToFile = nullptr;
    QPushButton* btnClrMemo = nullptr;
    QPushButton* btnClrLists = nullptr;
    QListWidget* lbxUid = nullptr;
    QListWidget* lbxUidOK = nullptr;
    QListWidget* lbxUidNOK = nullptr;
    QTreeWidget* lvDriverIdent = nullptr;
    QTreeWidget* lvDriverData = nullptr;
    QLineEdit* txtDaliAdr = nullptr;
    QLineEdit* txtDAadr = nullptr;
    QLineEdit* txtDAsize = nullptr;
    QLineEdit* txtLumSerial = nullptr;
    QLineEdit* txtSNAdr = nullptr;
    QLineEdit* txtSNSize = nullptr;
    QWidget* panTDinfo = nullptr;
    QTreeWidget* lvTagIdent = nullptr;
    QTreeWidget* lvTagRw = nullptr;
    QTreeWidget* lvTagRo = nullptr;
    QPushButton* btnClrTag = nullptr;
    QWidget* panTagWrite = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnData = nullptr;
    QLabel* lblLoopState = nullptr;
    QLabel* lblTagOkCnt = nullptr;
    QLabel* lblTagsCnt = nullptr;
    QLabel* labelTotalUpdatedTags = nullptr;
    QLabel* labelNumberTags = nullptr;
    QLabel* lblDetTag = nullptr;
    QLabel* lblDetectedTags = nullptr;
    QLabel* lblMaxTagCnt = nullptr;
    // What became of each driver of this run, one line a UID, and whether the next may be brought.
    QLabel* lblDriverState = nullptr;
    QListWidget* lbxDriverResults = nullptr;
    QWidget* panTagRead = nullptr;
    QLabel* lblReadHeadline = nullptr;
    QPushButton* btnReadTag = nullptr;
    QLabel* lblReadState = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnFeigDevelop = nullptr;
    int btnFeigDevelopTag = 0;
    QPushButton* btnSingleLoop = nullptr;
    QPushButton* btnExData = nullptr;
    QCheckBox* cbxUseData = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* timerStop = nullptr;
    QTimer* TimerReadDelay = nullptr;
    // Save dialog of "Write Log to File"; tests answer it. Returns the chosen path, empty: cancelled.
    std::function<QString()> saveLogDialog;

    // ---- operations ----
    void FormCreate();
    void FormShow();
    void FormClose();
    void SetScaling();
    int ScaleDimension(int size) const;
    void CenterForm();
    int CheckFeigReaderAvailable(uint32_t deviceId);
    void OpenFeigDevice(int index);
    void CloseFeigDevice(int index);
    // Layouts the main window's Send and Read commands put the window in.
    void setWriteLayout();
    void setReadLayout();

    void FeigSendCurrentDataPackage();
    void lvDriverIdentShow(const STRUCT_DRIVER_DATA_FIELD_STRUCTURE* data);
    static int FeigCopyStringToField(const QString& text, unsigned char* field, int capacity);
    static int FeigCopyFieldToString(QString* text, const unsigned char* field, int n);
    static int FeigCopyStringToFieldAry(const QString& hex, unsigned char* field, int capacity);
    static int FeigCopyFieldAryToString(QString* text, const unsigned char* field, int n);

    void btnLogToFileClick();
    void btnClrMemoClick();
    void btnClrTagClick();
    void btnClrListsClick();
    void btnFeigDevelopClick();
    void btnDataClick();
    void btnExDataClick();
    void btnStartClick();
    void btnStopClick();
    void btnSingleLoopClick();
    void Timer4Timer();
    void Timer2Timer();
    void timerStopTimer();
    void TimerReadDelayTimer();
    void btnReadTagClick();

    // ---- what the tag sequence calls back ----
    void WriteToLog(const QString& text, int level) override;
    bool showsLevel(int level) const override;
    void CheckZUVDriver(const QString& family) override;
    void lvTagIdentShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags) override;
    void lvTagRWShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags, const STRUCT_TAGS_RW_STRUCTURE* image, int entry) override;
    void lvTagROShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags, const STRUCT_TAGS_RO_STRUCTURE* image, int entry) override;
    void showLists(const QStringList& uids, const QStringList& ok, const QStringList& notSupported) override;
    void showDetectedTags(int count) override;
    void showMaxTagCount(const QString& text) override;
    void countTotalUpdated() override;
    void showDaliAddress(int32_t address) override;
    void showLuminaireSerial(uint64_t serial) override;
    void stopLoopTimer() override;
    void stopClearTimer() override;
    void setReadActive(bool active) override;
    QString readerIdText() const override { return readerIdTextValue; }
    QList<int> driverLogProfiles(const QString& readerText) const override;
    DriverLogged logDriverRows(const QString& readerText, const QString& serialText, const QString& luminaireSerial,
                               const QList<int>& profiles, bool alreadyHeld) override;
    void driverResult(const DriverReport& report) override;

    // The log of the programming run (settings row of the data set, drivers rows).
    ProgrammingLogRun& logRun();

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    WorkingState& state_;
    int developMode() const { return state_.shared().developMode; }
    bool loopCanStart();
    void ensureByteColumns();
    bool byteColumnsMade_ = false;
    void buildControls();
    void finishStop();
    // A new run: counts from zero, no result lines.
    void startRun();
    void showDriverState();
    void requestCloseWhenIdle();
    void closeNow();
    std::unique_ptr<ProgrammingLogRun> logRun_;
    QHash<QString, QListWidgetItem*> resultItems_;  // the result line of each UID of the run
    // Inside a programming cycle the log lines and the TAGRW image wait until the window next gets to
    // process its messages (and paint): one update then instead of one for every step.
    struct PendingRw {
        STRUCT_TAG_ENTRY_STRUCTURE entry;
        STRUCT_TAGS_RW_STRUCTURE image;
        int number;
        QString family;
    };
    std::unique_ptr<PendingRw> pendingRw_;
    QStringList pendingLog_;
    // The write panel's texts, the UID lists, the ident rows and the result lines of a cycle wait for
    // its end too: the window is painted once a cycle, and only where something changed.
    QHash<QLabel*, QString> pendingTexts_;
    struct PendingLists {
        QStringList uids, ok, notSupported;
    };
    std::unique_ptr<PendingLists> pendingLists_;
    std::unique_ptr<STRUCT_TAGS_FIELD_STRUCTURE> pendingIdent_;
    QList<DriverReport> pendingResults_;
    bool inCycle() const { return ft && ft->busy; }
    void showText(QLabel* label, const QString& text);
    QString shownText(QLabel* label) const;
    void flushDisplays();
    void renderIdent(const STRUCT_TAGS_FIELD_STRUCTURE& tags);
    void renderLists(const PendingLists& lists);
    void renderResult(const DriverReport& report);
    // The controls seen only at the developer size; hidden otherwise, so that nothing of them shows
    // at the window's edges or is painted there.
    std::vector<QWidget*> developerArea_;
    void showDeveloperArea();
    // Room for the widest result line a driver can get in the language shown.
    int resultLinesWidth() const;
    void renderRw(const STRUCT_TAG_ENTRY_STRUCTURE& e, const STRUCT_TAGS_RW_STRUCTURE& image, int entry,
                  const QString& family);
    int handlerDepth_ = 0;
    bool closeRequested_ = false;
    // A programming loop ran during this showing: only then are the counted-up texts handed back.
    bool programmedThisShowing_ = false;
    bool closing_ = false;
    friend struct HandlerScope;
};

extern TFeigTagDisplay* FeigTagDisplay;
