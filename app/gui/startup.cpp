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

#include <QPointer>
#include <functional>

namespace {
QList<QPointer<QWidget>> g_windows;
QList<std::function<void()>> g_clearGlobal;
QStringList g_classes;

template <typename T>
T* make(T*& global, const char* cls)
{
    global = new T;
    g_windows.append(global);
    g_clearGlobal.append([&global] { global = nullptr; });
    g_classes.append(QString::fromLatin1(cls));
    return global;
}
}  // namespace

// The licence and other resources live in the static GUI library.
static void initResources() { Q_INIT_RESOURCE(app); }

void createApplicationWindows()
{
    initResources();
    g_windows.clear();
    g_clearGlobal.clear();
    g_classes.clear();
    if (!programmedOK)
        programmedOK = new QStringList;
    // The main window's creation reads the registry, the command line and the defaults before any other exists.
    make(Form1, "TForm1");
    make(Form3, "TForm3");
    make(Form4, "TForm4");
    make(Form5, "TForm5");
    make(Form6, "TForm6");
    make(Form7, "TForm7");
    make(Form9, "TForm9");
    make(FormTagInfo, "TFormTagInfo");
    make(Form10, "TForm10");
    make(ProgrammedDrivers, "TProgrammedDrivers");
    make(Form2, "TForm2");
    make(Form8, "TForm8");
    make(Form11, "TForm11");
    make(FeigTagDisplay, "TFeigTagDisplay");
    make(SplashScreen, "TSplashScreen");
}

void destroyApplicationWindows()
{
    // The main window closes first, while every other window still exists.
    if (Form1)
        Form1->closeOnce();
    for (int i = g_windows.size() - 1; i >= 0; --i) {
        QWidget* w = g_windows[i].data();
        g_clearGlobal[i]();
        delete w;
    }
    g_windows.clear();
    g_clearGlobal.clear();
    g_classes.clear();
}

QList<QWidget*> applicationWindows()
{
    QList<QWidget*> r;
    for (const auto& p : g_windows)
        if (p)
            r.append(p.data());
    return r;
}

QStringList applicationWindowClasses() { return g_classes; }
