// The main window's settings file commands: Save As, Save, Load, the recent-files list and menu.
#include "app/profile.h"  // before the window header, whose blocks use the profile type
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "driverselect/gui/TForm10.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "platform/appdata.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "settingsfile/recentfiles.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "settingsfile/settingsio.h"
#include "tagimage/ttagdata.h"

#include <QApplication>
#include <QFileInfo>

namespace {
const QString kInfo = QStringLiteral("Info");
const QString kError = QStringLiteral("Error");

// The hourglass for the duration of a read or write.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

SettingsFileDialogs& dialogsOf(TForm1& f)
{
    if (!f.settingsFileDialogs)
        f.settingsFileDialogs = std::make_shared<QtSettingsFileDialogs>(f);
    return *f.settingsFileDialogs;
}

// Makes `ini` the settings file that Save writes to (none when null).
void bindSettingsFile(TForm1& f, std::shared_ptr<IniFile> ini)
{
    f.settingsIniFileOwner = std::move(ini);
    f.ms().settingsIniFile = f.settingsIniFileOwner.get();
    f.ms().settingsIniFileOpen = f.ms().settingsIniFile ? 1 : 0;
}

QString editText(const TForm1& f, const char* name, const QString& fallback)
{
    if (auto* e = f.findChild<QLineEdit*>(QLatin1String(name)))
        return e->text();
    return fallback;
}
}  // namespace

void TForm1::initSettingsFile()
{
    // Connected once, however often it is called.
    static const char* const kConnected = "settingsFileCommandsConnected";
    if (property(kConnected).toBool())
        return;
    setProperty(kConnected, true);
    dialogsOf(*this);
    auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        if (sender)
            connect(sender, signal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    on(SaveAsToolButton, &QToolButton::clicked, &TForm1::SaveAsToolButtonClick);
    on(SaveToolButton, &QToolButton::clicked, &TForm1::SaveToolButtonClick);
    on(LoadFileToolButton, &QToolButton::clicked, &TForm1::LoadFileToolButtonClick);
    on(LoadFileButton, &QPushButton::clicked, &TForm1::LoadFileButtonClick);
    on(RecentlyUsedButton, &QPushButton::clicked, &TForm1::RecentlyUsedButtonClick);
    for (int i = 1; i <= 6; ++i)
        if (File[static_cast<size_t>(i)])
            connect(File[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { guarded([&] { FileClick(i); }); });
}

QString TForm1::settingsFolder() { return ::Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("settings")); }

void TForm1::openSettingsIniFile(const QString& path)
{
    closeSettingsIniFile();
    bindSettingsFile(*this, std::make_shared<IniFile>(path));
}

void TForm1::closeSettingsIniFile()
{
    ms().settingsIniFile = nullptr;
    ms().settingsIniFileOpen = 0;
    settingsIniFileOwner.reset();
}

// ---- writer and reader ----

bool TForm1::DownloadSettingsToIniFile(IniFile* ini)
{
    STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    const QString guarantI = editText(*this, "txtSub250GuarantI", p.sub250guarantI.defaultValue);
    const QString maxI = editText(*this, "txtSub250MaxI", p.sub250maxI.defaultValue);
    QString reason;
    {
        WaitCursor wait;
        try {
            if (!ini)
                throw EIniFileError(QStringLiteral("No settings file is open"));
            writeSettingsFile(*ini, p, ms(), guarantI, maxI);
            return true;
        } catch (const std::exception& e) {
            reason = QString::fromUtf8(e.what());
        }
    }
    showMessage(tr2(savingProblemT) + QLatin1Char('\n') + reason, tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

bool TForm1::UploadSettingsFromIniFile(IniFile* ini)
{
    if (!ini)
        return false;
    SettingsLoadResult r;
    {
        WaitCursor wait;
        r = readSettingsFile(*ini, settingsVariablesField[0], ms(), tagImageDisplayCheck(tagImageSnapshot(0)));
    }
    if (!r.ok()) {
        showMessage(settingsLoadRefusalText(r), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }

    // The DC level controls follow the loaded level only where the model offers the group.
    if (ms().driverBrand != QLatin1String("Morvathel") && settingsVariablesField[0].dclevelAdjustEnableGlobal == 1) {
        try {
            DC_LevelAdjust(0);
        } catch (const EConvertError&) {
            // Limits that are no numbers: the panel shows the profile as it is.
        }
    }
    Setting1ToolButtonClick();
    // The luminaire-data boxes, which the file does not hold, as its values stand for them; after the
    // show, which starts a new profile with none ticked.
    ProgrammingChoices choices = state().choices();
    applyTagChoices(profileChoices(settingsVariablesField[0]), settingsVariablesField[0], choices, ms());
    state().setChoices(choices);
    showChoices();
    midnightPanel->showDisplayTexts(settingsVariablesField[0]);
    return true;
}

// ---- commands ----

void TForm1::SaveAsToolButtonClick()
{
    if (CompareInterfaceDataWithSettingsData() != 0) {
        endGroupOpen();
        showMessage(tr2(dataModifiedProblemT), kInfo, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    if (ToolBar3)
        ToolBar3->show();
    const QString path = dialogsOf(*this).saveSettingsFile(this, settingsFolder());
    Setting1ToolButtonClick();
    if (path.isEmpty())
        return;
    std::shared_ptr<IniFile> target;
    try {
        target = std::make_shared<IniFile>(path);
    } catch (const EIniFileError& e) {
        showMessage(tr2(savingProblemT) + QLatin1Char('\n') + e.message(), tr2(errorT), MsgButtons::Ok,
                    MsgIcon::Warning);
        return;
    }
    // Only a written target becomes the file that Save writes to; until then the open one stays.
    if (DownloadSettingsToIniFile(target.get()))
        bindSettingsFile(*this, std::move(target));
}

void TForm1::SaveToolButtonClick()
{
    if (ms().settingsIniFileOpen != 1 || !ms().settingsIniFile) {
        SaveAsToolButtonClick();
        return;
    }
    if (CompareInterfaceDataWithSettingsData() != 0) {
        endGroupOpen();
        showMessage(tr2(dataModifiedSavingProblemT), kInfo, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    if (DownloadSettingsToIniFile(ms().settingsIniFile))
        showMessage(tr2(savedRecentT), kInfo, MsgButtons::Ok, MsgIcon::Information);
    Setting1ToolButtonClick();
}

void TForm1::LoadFileToolButtonClick()
{
    ms().midnightScheduleLoaded = 1;
    if (ToolBar3)
        ToolBar3->show();
    const QString path = dialogsOf(*this).openSettingsFile(this, settingsFolder());
    Setting1ToolButtonClick();
    if (path.isEmpty())
        return;
    // A refused file changes nothing: the open file stays the one Save writes to, and the file
    // does not enter the recent-files list.
    const SettingsFileOpening opened = openSettingsFileForLoad(path);
    if (!opened.ok()) {
        showMessage(settingsOpeningRefusalText(path, opened), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (!UploadSettingsFromIniFile(opened.ini.get()))
        return;
    bindSettingsFile(*this, opened.ini);
    RegisterCreateWriteFunction(path);
    RepaintGraphs();
    for (int point = 1; point <= ms().midnightScheduleCase; ++point)
        midnightPanel->computeLoadedPoint(point);
    // The file's values stay what is stored and programmed: the pass only draws them.
    midnightPanel->holdStoredValues(settingsVariablesField[0]);
    state().profileChange(ProfileChange::Loaded);
    midnightPanel->openLoadedRow();
    dialogsOf(*this).showFeigReaderDialog();
}

void TForm1::LoadFileButtonClick()
{
    if (ToolBar3)
        ToolBar3->show();
    if (Panel5)
        Panel5->hide();
    activeSetting = 1;
    Setting1ToolButtonClick();
    LoadFileToolButtonClick();
}

int TForm1::LoadModelDataFromSetRecentUsedFile(const QString& path)
{
    if (ToolBar3)
        ToolBar3->show();
    // A listed file that is gone loads nothing, silently; a folder, device, loop or unreadable
    // file says what it is.
    const SettingsFileOpening opened = openSettingsFileForLoad(path);
    if (opened.problem == SettingsFileOpening::Problem::Missing)
        return 1;
    if (!opened.ok()) {
        showMessage(settingsOpeningRefusalText(path, opened), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return 1;
    }
    if (UploadSettingsFromIniFile(opened.ini.get()))
        bindSettingsFile(*this, opened.ini);
    return 0;
}

// ---- recent files ----

void TForm1::RegisterCreateWriteFunction(const QString& path)
{
    switch (addRecentFile(path)) {
    case RecentFilesStatus::CantOpen: showMessage(tr2(cantOpenRegT), kError); break;
    case RecentFilesStatus::CantWrite: showMessage(tr2(cantWriteRegT), kError); break;
    default: break;
    }
}

void TForm1::RegisterCreateReadFunction()
{
    switch (readRecentFiles(UsedFile)) {
    case RecentFilesStatus::CantOpen: showMessage(tr2(cantOpenRegT), kError); break;
    case RecentFilesStatus::CantRead: showMessage(tr2(cantReadRegT), kError); break;
    default: break;
    }
}

void TForm1::RecentlyUsedButtonClick()
{
    RegisterCreateReadFunction();
    for (int k = 0; k < kRecentFileCount; ++k) {
        QAction* item = File[static_cast<size_t>(k + 2)];
        if (!item)
            continue;
        if (!UsedFile[k].isEmpty()) {
            // A long path is cut in its middle, so the file name stays; the whole path is the tip.
            QString caption = recentFileCaption(UsedFile[k]);
            caption.replace(QLatin1Char('&'), QLatin1String("&&"));  // a path is no mnemonic
            item->setText(caption);
            item->setToolTip(UsedFile[k]);
            item->setVisible(true);
        } else {
            item->setVisible(false);
        }
    }
    if (PopupMenu1)
        PopupMenu1->setToolTipsVisible(true);
    if (PopupMenu1 && RecentlyUsedButton)
        PopupMenu1->popup(
            RecentlyUsedButton->mapToGlobal(QPoint(RecentlyUsedButton->width() + 10, RecentlyUsedButton->height() + 8)));
}

void TForm1::FileClick(int item)
{
    const int entry = item <= 2 ? 0 : item - 2;
    if (entry < 0 || entry >= kRecentFileCount)
        return;
    const QString path = UsedFile[entry];
    const QString ext = recentFileExtension(path);
    if (ext == QLatin1String(".xml")) {
        if (Form10)
            Form10->LoadModelDataFromXMLRecentUsedFile(path);
    } else if (ext == QLatin1String(".set")) {
        LoadModelDataFromSetRecentUsedFile(path);
    }
    if (ToolBar3)
        ToolBar3->show();
    if (Panel5)
        Panel5->hide();
}
