#include "startup.h"

#include "app/gui/TForm1.h"
#include "app/profile.h"
#include "app/gui/smalldialogs.h"
#include "driverselect/gui/TForm10.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "feig/gui/TForm11.h"
#include "feig/gui/TForm8.h"
#include "logdb/gui/TProgrammedDrivers.h"
#include "stick/gui/TForm2.h"
#include "stick/gui/TForm9.h"
#include "stick/gui/TFormTagInfo.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <type_traits>
#include <vector>

namespace {

// The fifteen windows in their fixed order; a quick start makes some of them later, into their slot.
struct Slot {
    const char* cls;
    std::function<QWidget*()> create;
    std::function<void()> clearGlobal;
    QPointer<QWidget> window;
};

bool g_quick = false;  // the start under way is a quick one
WorkingState* g_state = nullptr;  // the state the windows under way are made for

// The windows that show or change the working state get it.
template <typename T>
QWidget* makeWindow()
{
    if constexpr (std::is_constructible_v<T, WorkingState&>)
        return new T(*g_state);
    else
        return new T;
}

template <typename T>
Slot slot(T*& global, const char* cls)
{
    return {cls, [&global]() -> QWidget* { return global = static_cast<T*>(makeWindow<T>()); },
            [&global] { global = nullptr; }, nullptr};
}

std::vector<Slot>& windowSlots()
{
    static std::vector<Slot> s;
    if (s.empty()) {
        const auto mainWindow = [] {
            return Form1 = new TForm1(*g_state, nullptr, g_quick ? TForm1::Build::FrameOnly : TForm1::Build::Whole);
        };
        // A window of its own mapped and painted before the main window delays that window's first
        // paint by about as long as the main window takes: a quick start shows it at that paint.
        const auto splash = [] {
            return SplashScreen = new TSplashScreen(nullptr, g_quick ? TSplashScreen::Show::Later : TSplashScreen::Show::Now);
        };
        s = {{"TForm1", mainWindow, [] { Form1 = nullptr; }, nullptr},
             slot(Form3, "TForm3"),
             slot(Form4, "TForm4"),
             slot(Form5, "TForm5"),
             slot(Form6, "TForm6"),
             slot(Form7, "TForm7"),
             slot(Form9, "TForm9"),
             slot(FormTagInfo, "TFormTagInfo"),
             slot(Form10, "TForm10"),
             slot(ProgrammedDrivers, "TProgrammedDrivers"),
             slot(Form2, "TForm2"),
             slot(Form8, "TForm8"),
             slot(Form11, "TForm11"),
             slot(FeigTagDisplay, "TFeigTagDisplay"),
             {"TSplashScreen", splash, [] { SplashScreen = nullptr; }, nullptr}};
    }
    return s;
}

constexpr size_t kMain = 0, kLanguage = 1, kSplash = 14;

bool g_pending = false;  // a quick start has windows still to make
bool g_splashPending = false;  // a quick start's splash is made but not shown yet

void showSplash()
{
    if (!g_splashPending)
        return;
    g_splashPending = false;
    if (SplashScreen)
        SplashScreen->FormCreate();
}

void make(size_t i)
{
    Slot& s = windowSlots()[i];
    if (!s.window)
        s.window = s.create();
}

// Until the rest is made, the first key, click or close request makes it before it is delivered.
class FinishBeforeInput : public QObject {
public:
    FinishBeforeInput() : QObject(qApp) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            if (o->isWidgetType())
                completeApplicationStart();
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
};
FinishBeforeInput* g_inputGuard = nullptr;

// After the main window's first paint, queued behind what that paint set off.
class FinishAfterFirstPaint : public QObject {
public:
    FinishAfterFirstPaint() : QObject(qApp) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o == Form1 && !scheduled_) {
            scheduled_ = true;
            // Once that paint has gone out: the splash, then the rest behind it.
            QTimer::singleShot(0, qApp, [] { showSplash(); });
            QTimer::singleShot(0, qApp, [] { completeApplicationStart(); });
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool scheduled_ = false;
};
FinishAfterFirstPaint* g_paintWatch = nullptr;

// Later: the input guard may be the caller, inside its own filter. Both belong to the application
// object, so they go with it even when no loop runs again.
void dropStartWatchers()
{
    if (g_inputGuard) {
        qApp->removeEventFilter(g_inputGuard);
        g_inputGuard->deleteLater();
        g_inputGuard = nullptr;
    }
    if (g_paintWatch) {
        if (Form1)
            Form1->removeEventFilter(g_paintWatch);
        g_paintWatch->deleteLater();
        g_paintWatch = nullptr;
    }
}

}  // namespace

// The licence and other resources live in the static GUI library.
static void initResources() { Q_INIT_RESOURCE(app); }

void createApplicationWindows(WorkingState& state, StartMode mode)
{
    initResources();
    g_state = &state;
    if (!programmedOK)
        programmedOK = new QStringList;
    // The main window's creation reads the registry and the command line before any other window
    // exists; the defaults go in with its work area.
    g_quick = mode == StartMode::Quick;
    make(kMain);
    g_pending = true;
    if (mode == StartMode::Whole) {
        completeApplicationStart();
        return;
    }
    // Quick: what the first paint needs (the main window's frame, the language its showing loads, the
    // splash, shown at that paint); the rest follows the first paint.
    make(kLanguage);
    make(kSplash);
    g_splashPending = true;
    g_inputGuard = new FinishBeforeInput;
    qApp->installEventFilter(g_inputGuard);
    g_paintWatch = new FinishAfterFirstPaint;
    Form1->installEventFilter(g_paintWatch);
}

void completeApplicationStart()
{
    if (!g_pending || !Form1)
        return;
    g_pending = false;
    dropStartWatchers();
    showSplash();
    Form1->completeConstruction();
    for (size_t i = 0; i < windowSlots().size(); ++i)
        make(i);
    // Shown already: what its showing did for the frame, it now does for the rest.
    if (Form1->hasBeenShown())
        Form1->FormShow();
}

bool applicationStartPending() { return g_pending; }

void destroyApplicationWindows()
{
    dropStartWatchers();
    g_pending = false;
    g_splashPending = false;
    // The main window closes first, while every other window still exists.
    if (Form1)
        Form1->closeOnce();
    for (size_t i = windowSlots().size(); i-- > 0;) {
        Slot& s = windowSlots()[i];
        QWidget* w = s.window.data();
        s.window = nullptr;
        s.clearGlobal();
        delete w;
    }
}

QList<QWidget*> applicationWindows()
{
    QList<QWidget*> r;
    for (const Slot& s : windowSlots())
        if (s.window)
            r.append(s.window.data());
    return r;
}

QStringList applicationWindowClasses()
{
    QStringList r;
    for (const Slot& s : windowSlots())
        if (s.window)
            r.append(QString::fromLatin1(s.cls));
    return r;
}
