/*
 * Builds the small dialogs and the splash screen, opens the maker's web pages and switches the
 * language of the windows. A switch loads the module for a locale identifier, exchanges Qt's own
 * translator and then sets the window texts by key. The shared state is languageIndex, where 1 is
 * German and the rest is treated as English: the language dialog's OK writes it after a successful
 * load, while SwitchLanguage applies the value it finds and may put off hidden windows until the
 * main window has been painted. The splash can be made first and placed, drawn and shown later
 * through FormCreate.
 */
#include "smalldialogs.h"

#include "app/gui/TForm1.h"
#include "app/profile.h"
#include "app/gui/startup.h"
#include "app/gui/windowtexts.h"
#include "platform/clock.h"
#include "platform/appsettings.h"
#include "platform/errorboundary.h"
#include "platform/languagemodule.h"
#include "platform/messagebox.h"
#include "app/constants.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <memory>
#include <QLocale>
#include <QTranslator>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// The start-up code fills these as it makes the windows and sets each back to null before deleting
// its window, so code that can run early or late has to test them.
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
TSplashScreen* SplashScreen = nullptr;

// The position is the language index and matches the identifiers in languageLocaleId: German is
// entry 1 here and 1031 there. Both lists have to keep the same order.
const QStringList languageNames = {QStringLiteral("English"), QStringLiteral("German"),  QStringLiteral("French"),
                                   QStringLiteral("Spanish"), QStringLiteral("Polish"),  QStringLiteral("Russian"),
                                   QStringLiteral("Swedish")};

namespace {
const QColor kBrandColour(251, 186, 0);

void dialogFrame(QDialog* d, const char* name, const QString& caption, int w, int h)
{
    d->setObjectName(QString::fromLatin1(name));
    d->setWindowTitle(caption);
    d->setFixedSize(w, h);
    // The flags are given as a full set, which replaces the dialog's defaults. Changing them hides
    // a window that is already visible, so this belongs in the constructor.
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    d->setFont(f);
}

QLabel* bigLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label1"));
    // The label starts from the font inherited from the dialog, so only the size differs from the
    // other controls.
    QFont f = l->font();
    f.setPixelSize(16);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Each row holds a setting key and the address used when that setting is absent. openMakerPage
// accepts only the keys listed here.
const char* const kPageDefaults[][2] = {
    {"userGuideUrl",
     "https://www.example.com/fileadmin/user_upload/Service_und_Downloads/Software/"
     "QD-NFC-LED-Driver-Configuration-Software_Technical-Application-Guide_V4.2.11_EN.pdf"},
    {"companyUrl", "https://www.example.com/"},
    {"downloadUrl", "https://www.example.com/en/service-downloads/software"},
};
}  // namespace

bool openWebAddress(const QString& address)
{
    if (QDesktopServices::openUrl(QUrl(address)))
        return true;
    // Without a browser nothing would happen at all: the user gets the address to open elsewhere.
    static const char* const kText[2] = {"The web page could not be opened, no web browser answered. Its address:\n%1",
                                         "Die Webseite konnte nicht geöffnet werden, kein Webbrowser hat geantwortet. "
                                         "Ihre Adresse:\n%1"};
    // Only index 1 selects the German text; any other index falls back to English, so the
    // two-entry array is never read past its end.
    showMessage(QString::fromUtf8(kText[languageIndex == 1 ? 1 : 0]).arg(address), tr2(infoT), MsgButtons::Ok,
                MsgIcon::Information);
    return false;
}

void openMakerPage(const QString& settingKey)
{
    // A key that is not in the table opens nothing and gives no message. The keys differ from each
    // other, so at most one page opens.
    for (const auto& d : kPageDefaults)
        if (settingKey == QLatin1String(d[0]))
            openWebAddress(appSetting(settingKey, QString::fromLatin1(d[1])).toString());
}

int languageLocaleId(int index)
{
    static const int ids[7] = {1033, 1031, 1036, 1034, 1045, 1049, 1053};
    // The range test also covers -1, which a list without a current row reports: it yields 1033,
    // as 0 does.
    return (index >= 1 && index <= 6) ? ids[index] : ids[0];
}

QString languageModuleDir()
{
    return appSetting(QStringLiteral("languageDir"), QCoreApplication::applicationDirPath()).toString();
}

QString languageModuleBase() { return QStringLiteral("nfcconfig"); }

void applyLanguageTexts(QWidget* window)
{
    // Does nothing until a module is loaded, so windows keep the texts they were built with.
    const LanguageModule& m = currentLanguageModule();
    if (!m.loaded() || !window)
        return;
    for (const WindowText& t : windowTexts(window)) {
        // A key the module lacks leaves the control's present text standing, which after a switch
        // may be the text of the previous language.
        const auto it = m.texts().constFind(t.key);
        if (it != m.texts().constEnd())
            t.set(it.value());
    }
}

// At most one translator is installed at a time and the static pointer owns it. The old one is
// taken out before anything else, so a failed German load leaves Qt's built-in English texts
// rather than a stale translation.
bool applyQtTranslations(int language)
{
    // Qt's own dialogs and buttons (file dialogs, Yes/No, Cancel) speak the language too.
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // Qt's source texts are English, so the other languages need no translator and count as
    // success.
    if (language != 1)
        return true;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Ownership passes to the static pointer only after a successful load; on failure the
    // unique_ptr frees the translator.
    installed = t.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

bool loadLanguageAndApply(int lcid)
{
    // A failed load returns before Qt's translator or any window is touched. On success
    // languageIndex is left as it was; only the texts change here.
    if (!currentLanguageModule().load(lcid, languageModuleDir(), languageModuleBase()))
        return false;
    // Maps the identifier back to the index that applyQtTranslations expects: 1031 becomes 1,
    // anything else 0.
    applyQtTranslations(lcid == languageLocaleId(1) ? 1 : 0);
    for (QWidget* w : applicationWindows())
        applyLanguageTexts(w);
    return true;
}

// ---------------------------------------------------------------------------------------------
TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    dialogFrame(this, "Form3", QStringLiteral("  Language"), 329, 369);
    Label1 = bigLabel(QStringLiteral("Do you want to change the language?"), this);
    Label1->setGeometry(16, 12, 297, 48);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont lf = ListBox1->font();
    lf.setPixelSize(24);
    lf.setBold(true);
    ListBox1->setFont(lf);
    ListBox1->setGeometry(16, 68, 297, 230);
    // Each language by its own name, so a user finds it whichever language is in use.
    ListBox1->addItem(languageNames[0]);
    // The row number is used directly as the language index, so German has to stay in row 1 and
    // further rows have to follow the order of languageNames.
    ListBox1->addItem(QStringLiteral("Deutsch"));
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSizeHint(QSize(0, 29));
    ListBox1->setCurrentRow(-1);
    LanguageOkButton = button("LanguageOkButton", "OK", this);
    LanguageOkButton->setGeometry(40, 316, 110, 34);
    LanguageCancelButton = button("LanguageCancelButton", "Cancel", this);
    LanguageCancelButton->setGeometry(180, 316, 110, 34);
    connect(LanguageOkButton, &QPushButton::clicked, this, [this] { guarded([&] { LanguageOkButtonClick(); }); });
    connect(LanguageCancelButton, &QPushButton::clicked, this,
            [this] { guarded([&] { LanguageCancelButtonClick(); }); });
}

void TForm3::LanguageCancelButtonClick() { close(); }

void TForm3::showEvent(QShowEvent* e)
{
    // The language in use is the one chosen, so OK without a choice changes nothing.
    ListBox1->setCurrentRow(languageIndex == 1 ? 1 : 0);
    // The row is set before the base class handles the event, and again at each show, so a choice
    // abandoned with Cancel does not come back.
    QDialog::showEvent(e);
}

void TForm3::LanguageOkButtonClick()
{
    const int i = ListBox1->currentRow();
    // The module is loaded before languageIndex changes, so a failure leaves the index, Qt's
    // translator and the window texts in agreement.
    if (!currentLanguageModule().load(languageLocaleId(i), languageModuleDir(), languageModuleBase()))
        return;  // the dialog stays open, nothing changes
    // Without a current row i is -1, for which English was loaded above; the index becomes 0 to
    // match.
    languageIndex = (i >= 1 && i <= 6) ? i : 0;
    // Only two message-pair entries exist.
    if (languageIndex > 1)
        languageIndex = 0;
    applyQtTranslations(languageIndex);
    // Closing only hides this dialog, so it is still among the application's windows and gets its
    // new texts in the loop below.
    close();
    for (QWidget* w : applicationWindows())
        applyLanguageTexts(w);
    if (SplashScreen)
        SplashScreen->close();
    if (Form1)
        Form1->setLanguageImage(languageIndex);
}

namespace {
// The texts of windows still hidden when the main window shows wait until after its first paint, or
// until such a window is shown, whichever comes first.
class DeferredLanguageTexts : public QObject {
public:
    // The application object is the parent, so the watcher is freed with it if the main window is
    // never painted. Otherwise it deletes itself once the texts are applied.
    DeferredLanguageTexts(QWidget* mainWindow, const QList<QWidget*>& windows) : QObject(qApp), main_(mainWindow)
    {
        for (QWidget* w : windows) {
            pending_.append(w);
            w->installEventFilter(this);
        }
        mainWindow->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o != main_) {
            // A filter sees the show event before the window does, so the texts are in place
            // before the window first appears.
            apply(static_cast<QWidget*>(o));
        } else if (e->type() == QEvent::Paint && o == main_ && !scheduled_) {
            scheduled_ = true;
            // Queued behind whatever else the first paint set off.
            QTimer::singleShot(0, this, [this] {
                // The inner timer joins the queue only when the outer one runs, so work queued in
                // the meantime goes first. Any window shown during that wait is served by the
                // branch above.
                QTimer::singleShot(0, this, [this] {
                    for (const QPointer<QWidget>& w : pending_)
                        apply(w);
                    // Its work is done; destroying the filter object also detaches it from the
                    // main window.
                    deleteLater();
                });
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    void apply(QWidget* w)
    {
        // The pointer is null when a window was deleted while it waited, and a window already
        // shown has had its texts; both are passed over.
        if (!w || done_.contains(w))
            return;
        done_.insert(w);
        w->removeEventFilter(this);
        applyLanguageTexts(w);
    }
    QWidget* main_;
    // Guarded pointers, because a window may be destroyed before the timers run.
    QList<QPointer<QWidget>> pending_;
    // Used only to compare addresses; these pointers are never followed.
    QSet<QWidget*> done_;
    bool scheduled_ = false;
};
}  // namespace

// Applies languageIndex without changing it. Windows that a quick start has yet to make are not in
// the list, so this call does not reach them.
void TForm3::SwitchLanguage()
{
    applyQtTranslations(languageIndex);
    if (currentLanguageModule().load(languageLocaleId(languageIndex), languageModuleDir(), languageModuleBase())) {
        QList<QWidget*> hidden;
        for (QWidget* w : applicationWindows()) {
            // The main window gets its texts at once even while hidden, so that its first paint
            // already shows the right language.
            if (w->isVisible() || w == Form1)
                applyLanguageTexts(w);
            else
                hidden.append(w);
        }
        // Waiting makes sense only while a first paint is still to come. Once the main window has
        // been painted, or when there is none, the hidden windows are done immediately.
        if (!hidden.isEmpty() && Form1 && !Form1->hasBeenPainted())
            new DeferredLanguageTexts(Form1, hidden);
        else
            for (QWidget* w : hidden)
                applyLanguageTexts(w);
    }
    // Runs even when the module did not load, so the image follows languageIndex rather than the
    // texts.
    if (Form1)
        Form1->setLanguageImage(languageIndex);
}

// ---------------------------------------------------------------------------------------------
TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    dialogFrame(this, "Form4", QStringLiteral("  Drelvan-Oskmere"), 369, 178);
    Label1 = bigLabel(QStringLiteral("information about the company..."), this);
    Label1->setGeometry(16, 16, 337, 80);
    OpenWebPageButton = button("OpenWebPageButton", "open web page", this);
    OpenWebPageButton->setGeometry(110, 120, 150, 34);
    connect(OpenWebPageButton, &QPushButton::clicked, this, [this] { guarded([&] { OpenWebPageButtonClick(); }); });
}

void TForm4::OpenWebPageButtonClick() { openMakerPage(QStringLiteral("companyUrl")); }

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    dialogFrame(this, "Form5", QStringLiteral("   NFC system"), 331, 194);
    Label1 = bigLabel(QStringLiteral("information about the NFC system"), this);
    Label1->setGeometry(16, 16, 299, 80);
    NFCOpenWebPageButton = button("NFCOpenWebPageButton", "Open web page", this);
    NFCOpenWebPageButton->setGeometry(90, 130, 150, 34);
    connect(NFCOpenWebPageButton, &QPushButton::clicked, this,
            [this] { guarded([&] { NFCOpenWebPageButtonClick(); }); });
}

// This page has no address of its own.
void TForm5::NFCOpenWebPageButtonClick() {}

TForm6::TForm6(QWidget* parent) : QDialog(parent)
{
    dialogFrame(this, "Form6", QStringLiteral(" License"), 464, 500);
    LicenceRichEdit = new QTextBrowser(this);
    LicenceRichEdit->setObjectName(QStringLiteral("LicenceRichEdit"));
    LicenceRichEdit->setGeometry(12, 12, 440, 477);
    LicenceRichEdit->setReadOnly(true);
    LicenceRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text is not loaded here but at each show, because the language may change between two
    // openings.
    FormCreate();
}

void TForm6::FormCreate() {}

void TForm6::FormShow()
{
    // The licence in the language in use.
    QFile f(languageIndex == 1 ? QStringLiteral(":/Resource_2_de.html") : QStringLiteral(":/Resource_2.html"));
    // The file is compiled into the program, and its resources are registered by
    // createApplicationWindows before the first window is made.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Resource Resource_2 not found");
    LicenceRichEdit->setHtml(QString::fromUtf8(f.readAll()));
}

void TForm6::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow throws when the resource cannot be opened, so it runs inside guarded instead of
    // letting the exception pass through Qt's event handling.
    guarded([&] { FormShow(); });
}

TForm7::TForm7(QWidget* parent) : QDialog(parent)
{
    dialogFrame(this, "Form7", QStringLiteral("  Help"), 335, 246);
    auto* l = new QVBoxLayout(this);
    HelpProductButton = button("HelpProductButton", "about product", this);
    HelpCompanyButton = button("HelpCompanyButton", "about company", this);
    HelpLicenceButton = button("HelpLicenceButton", "license", this);
    HelpUpdatesButton = button("HelpUpdatesButton", "check updates", this);
    for (QPushButton* b : {HelpProductButton, HelpCompanyButton, HelpLicenceButton, HelpUpdatesButton}) {
        b->setMinimumHeight(44);
        l->addWidget(b);
    }
    connect(HelpProductButton, &QPushButton::clicked, this, [this] { guarded([&] { HelpProductButtonClick(); }); });
    connect(HelpCompanyButton, &QPushButton::clicked, this, [this] { guarded([&] { HelpCompanyButtonClick(); }); });
    connect(HelpLicenceButton, &QPushButton::clicked, this, [this] { guarded([&] { HelpLicenceButtonClick(); }); });
    connect(HelpUpdatesButton, &QPushButton::clicked, this, [this] { guarded([&] { HelpUpdatesButtonClick(); }); });
}

void TForm7::HelpProductButtonClick() { openMakerPage(QStringLiteral("userGuideUrl")); }
void TForm7::HelpCompanyButtonClick() { openMakerPage(QStringLiteral("companyUrl")); }
void TForm7::HelpLicenceButtonClick()
{
    // The licence window is made separately and may not exist yet, in which case the click does
    // nothing.
    if (Form6)
        Form6->show();
}
void TForm7::HelpUpdatesButtonClick() { openMakerPage(QStringLiteral("downloadUrl")); }

// ---------------------------------------------------------------------------------------------
TSplashScreen::TSplashScreen(QWidget* parent, Show when)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(1018, 503);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBrandColour);
    setPalette(pal);
    setAutoFillBackground(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Leaves a border of 3 pixels on each side: 3 + 1012 + 3 = 1018 wide and 3 + 497 + 3 = 503
    // high.
    Image1->setGeometry(3, 3, 1012, 497);
    lblSplashCopyright = new QLabel(this);
    lblSplashCopyright->setObjectName(QStringLiteral("lblSplashCopyright"));
    lblSplashCopyright->setGeometry(280, 257, 271, 23);
    lblSplashCopyright->setAutoFillBackground(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(19);
    f.setBold(true);
    lblSplashCopyright->setFont(f);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([&] { Timer1Timer(); }); });
    if (when == Show::Now)
        FormCreate();
}

// The titles' large faces are loaded only when the splash is about to be seen.
void TSplashScreen::drawTitles()
{
    // The label's pixmap doubles as the mark that the titles are drawn, so a second call costs
    // nothing.
    if (!Image1->pixmap().isNull())
        return;
    QPixmap pm(1012, 497);
    pm.fill(kBrandColour);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter p(&pm);
        p.setPen(Qt::white);
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(56);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 60, 1012, 120), Qt::AlignCenter, QStringLiteral("NFC LED driver configuration"));
        f.setPixelSize(28);
        // The painter holds its own copy of the font, so the smaller size takes effect only when
        // the font is set again.
        p.setFont(f);
        p.drawText(QRect(0, 170, 1012, 60), Qt::AlignCenter, QStringLiteral("ZED idadaduvuvadu Zudodiva QD"));
    }
    Image1->setPixmap(pm);
}

void TSplashScreen::FormCreate()
{
    drawTitles();
    int left = 0, top = 0;
    if (Form1) {
        // Centres the splash on the main window. When the window is smaller than the splash the
        // offset is negative: at x 100 and 800 wide, 100 + (800 - 1018) / 2 = -9, which is raised
        // to 0 below. Without a main window the splash goes to the top left corner.
        left = Form1->x() + (Form1->frameGeometry().width() - width()) / 2;
        top = Form1->y() + (Form1->frameGeometry().height() - height()) / 2;
    }
    move(left < 0 ? 0 : left, top < 0 ? 0 : top);
    setEnabled(true);
    Timer1->start();
    show();
}

void TSplashScreen::FormShow()
{
    // The year is read at each show, from the program's clock.
    lblSplashCopyright->setText(QStringLiteral("\u00A9 ZED idadaduvuvadu ") + programclock::today().toString(QStringLiteral("yyyy")));
}

void TSplashScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    guarded([&] { FormShow(); });
}

void TSplashScreen::Timer1Timer()
{
    // The timer repeats, so it is stopped at its first tick. Closing does not delete the splash,
    // and SplashScreen stays valid until the windows are destroyed.
    Timer1->stop();
    close();
}
