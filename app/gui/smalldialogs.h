// The language dialog, the about-company, "NFC system", licence and help windows and the splash screen.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    void SwitchLanguage();
    void LanguageOkButtonClick();
    void LanguageCancelButtonClick();
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

public:
    QPushButton* LanguageOkButton = nullptr;
    QPushButton* LanguageCancelButton = nullptr;
};

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    void OpenWebPageButtonClick();
    QLabel* Label1 = nullptr;
    QPushButton* OpenWebPageButton = nullptr;
};

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    void NFCOpenWebPageButtonClick();
    QLabel* Label1 = nullptr;
    QPushButton* NFCOpenWebPageButton = nullptr;
};

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    void FormCreate();
    void FormShow();
    QTextBrowser* LicenceRichEdit = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
    void HelpProductButtonClick();
    void HelpCompanyButtonClick();
    void HelpLicenceButtonClick();
    void HelpUpdatesButtonClick();
    QPushButton* HelpProductButton = nullptr;
    QPushButton* HelpCompanyButton = nullptr;
    QPushButton* HelpLicenceButton = nullptr;
    QPushButton* HelpUpdatesButton = nullptr;
};

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    // Placed and shown at once; a quick start shows it at the main window's first paint instead.
    enum class Show { Now, Later };
    explicit TSplashScreen(QWidget* parent = nullptr, Show when = Show::Now);
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    QLabel* Image1 = nullptr;
    QLabel* lblSplashCopyright = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void drawTitles();
};

extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
extern TSplashScreen* SplashScreen;

// The seven language names; the dialog offers the first two.
extern const QStringList languageNames;
// Locale identifier of a language index; any index outside 1..6 takes English.
int languageLocaleId(int index);
// Folder and base name under which the language modules are looked for.
QString languageModuleDir();
QString languageModuleBase();
// Loads the module for the locale and re-reads the texts of every window from it; false when none loads.
bool loadLanguageAndApply(int lcid);
// Installs Qt's own German translations for language 1 and removes them otherwise; false when
// they are not installed on this system.
bool applyQtTranslations(int language);
// Applies the texts of the loaded module to one window and its controls.
void applyLanguageTexts(QWidget* window);
// Opens one of the maker's pages named by a setting.
void openMakerPage(const QString& settingKey);
// Opens a web address in the browser; when none opens it, says so with the address (false).
bool openWebAddress(const QString& address);
