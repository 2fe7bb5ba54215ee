/*
 * Drives the real windows step by step and calls a visitor at each stop; the screenshot functions
 * are built on that walk. tourWindows goes from the welcome page through model loading, the group
 * panels, report and summary to the remaining windows, with settle after the steps so that pending
 * events are handled before the visitor looks. A ModalCloser runs beside it, since a modal dialog
 * would otherwise hold up the walk. saveTourScreenshots repeats the tour for each language and
 * model and saves what the visitor receives.
 */
#include "windowtour.h"

#include "app/gui/TForm1.h"
#include "app/constants.h"
#include "app/gui/smalldialogs.h"
#include "app/gui/startup.h"
#include "driverselect/gui/TForm10.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

namespace {

// Runs the event loop for at least ms milliseconds, and one pass even for zero; paints and timers
// get their turn here between two steps of the walk. The short sleep keeps the wait from using a
// full processor core.
void settle(int ms = 30)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    } while (t.elapsed() < ms);
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// A missing or disabled button is passed over without a sign, so the walk goes on with its next
// step.
void click(QWidget* w, const char* name)
{
    if (auto* b = child<QAbstractButton>(w, name); b && b->isEnabled())
        b->click();
}

// Modal dialogs block the walk: each one that shows is visited and closed from a timer.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(const TourVisit& visit) : visit_(visit)
    {
        timer_.setInterval(40);
        // A click that opens a modal dialog does not return until the dialog ends, but the
        // dialog's own event loop still delivers this timer, which lets tick close it and the walk
        // resume.
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }

private:
    void tick()
    {
        // Takes one dialog per tick; if another is still open after that, a later tick finds it.
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        settle(20);
        visit_(m->objectName().isEmpty() ? QStringLiteral("MessageBox") : m->objectName(), m);
        m->close();
    }
    TourVisit visit_;
    QTimer timer_;
};

// The pages of the tab widgets on a panel, each in turn.
void visitPages(QWidget* panel, const QString& name, const TourVisit& visit, bool everyPage)
{
    for (QTabWidget* tabs : panel->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int keep = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            const bool hidden = !tabs->isTabVisible(i);
            if (hidden && !everyPage)
                continue;
            if (!tabs->isTabEnabled(i) && !everyPage)
                continue;
            // Hidden pages get this far only with everyPage; they are shown for the visit and
            // hidden again after it, so the model's choice of pages is kept.
            tabs->setTabVisible(i, true);
            tabs->setCurrentIndex(i);
            settle();
            visit(name + QLatin1Char('.') + tabs->widget(i)->objectName(), panel->window());
            if (hidden)
                tabs->setTabVisible(i, false);
        }
        // Leaves the tab widget on the page it had before the visit.
        tabs->setCurrentIndex(keep);
    }
}

}  // namespace

bool tourSwitchLanguage(int index)
{
    // Set before the load, so whatever is chosen through languageSlot from here on is already in
    // the new language.
    languageIndex = index;
    const bool ok = loadLanguageAndApply(languageLocaleId(index));
    if (Form1)
        Form1->setLanguageImage(languageIndex);
    return ok;
}

int tourModelCount()
{
    auto* list = Form10 ? child<QAbstractItemView>(Form10, "DriversListView") : nullptr;
    return list && list->model() ? list->model()->rowCount() : 0;
}

void tourWindows(int modelIndex, const TourVisit& visit, bool everyPage)
{
    if (!Form1)
        return;
    // Has to exist before the first click and lives until the function returns, covering dialogs
    // from any step.
    ModalCloser closer(visit);
    settle();
    {
        // The welcome page, also when work has started already.
        QWidget* tools = child<QWidget>(Form1, "ToolBar3");
        QWidget* work = child<QWidget>(Form1, "Panel9");
        QWidget* welcome = child<QWidget>(Form1, "Panel5");
        // Remembers what was visible, so that the three panels can be put back after the welcome
        // page has been shown.
        const bool started = tools && tools->isVisible(), working = work && work->isVisible(),
                   welcomed = welcome && welcome->isVisible();
        for (QWidget* w : {tools, work})
            if (w)
                w->setVisible(false);
        if (welcome)
            welcome->setVisible(true);
        settle();
        visit(QStringLiteral("Form1.Welcome"), Form1);
        if (tools)
            tools->setVisible(started);
        if (work)
            work->setVisible(working);
        if (welcome)
            welcome->setVisible(welcomed);
    }

    // "new settings" opens "Driver select" with the model file beside the program.
    click(Form1, "NewSettingsButton");
    settle(100);
    if (Form10 && Form10->isVisible()) {
        if (auto* list = child<QAbstractItemView>(Form10, "DriversListView"); list && list->model()) {
            const QModelIndex idx = list->model()->index(modelIndex, 0);
            list->setCurrentIndex(idx);
            // Setting the current index alone need not select the entire row; this drops any
            // earlier selection and selects just the row of modelIndex.
            list->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        settle();
        visit(QStringLiteral("Form10"), Form10);
        click(Form10, "LoadSelectedModelButton");
        settle(200);
        // Closes the window if loading has left it open, so that it is not in the way of the main
        // window's panels.
        if (Form10->isVisible())
            Form10->close();
    }
    settle(200);

    // Every group of the model: entering its edit opens its panel.
    for (TGroupEdit* e : Form1->findChildren<TGroupEdit*>()) {
        // Groups that are hidden or disabled are skipped even with everyPage, which concerns tab
        // pages only.
        if (!e->isVisible() || !e->isEnabled())
            continue;
        // Emits the signal directly, so the panel opens without keyboard focus having to move into
        // the edit.
        emit e->entered();
        settle();
        const QString name = QStringLiteral("Form1.") + e->objectName();
        visit(name, Form1);
        visitPages(Form1, name, visit, everyPage);
    }
    // The report panel over the open group, then the summary.
    click(Form1, "ReportButton");
    settle();
    visit(QStringLiteral("Form1.Report"), Form1);
    click(Form1, "ReportPanelCloseButton");
    click(Form1, "CloseInterfaceButton");
    settle();
    visit(QStringLiteral("Form1.Summary"), Form1);
    click(Form1, "CloseInterfaceButton");
    settle();

    // The other windows, one after another.
    for (QWidget* w : applicationWindows()) {
        if (w == Form1 || w == Form10)
            continue;
        const bool wasVisible = w->isVisible();
        if (!wasVisible)
            w->show();
        w->raise();
        settle(60);
        // Asked again after settling, since a window may have hidden itself by then.
        if (w->isVisible())
            visit(w->objectName(), w);
        // Buttons that show more of the same window: each way once, then back.
        for (const char* more : {"Advanced_Button", "Develoop_Button"}) {
            auto* b = child<QAbstractButton>(w, more);
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            // Two clicks bring a toggle back to where it began; the visits are named
            // "<window>.Advanced_Button1" and "<window>.Advanced_Button2".
            for (int turn = 1; turn <= 2; ++turn) {
                b->click();
                settle();
                visit(w->objectName() + QLatin1Char('.') + QLatin1String(more) + QString::number(turn), w);
            }
        }
        // Hides only windows the tour itself has shown.
        if (!wasVisible)
            w->hide();
        settle();
    }
}

bool saveStartScreenshot(const QString& folder)
{
    QDir().mkpath(folder);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window id 0 stands for the whole screen; without a screen, or if saving fails, the result is
    // false.
    return screen && screen->grabWindow(0).save(folder + QStringLiteral("/start.png"));
}

int saveTourScreenshots(const QString& folder)
{
    QDir().mkpath(folder);
    int written = 0;
    QStringList seen;
    const char* const langs[] = {"en", "de"};
    for (int lang = 0; lang < 2; ++lang) {
        tourSwitchLanguage(lang);
        // The number of models is known only after a tour has opened the list, so one is assumed
        // and corrected below. With three models, the tour for m = 0 raises it to 3 and m = 1 and
        // 2 follow; with a count of 0 the loop ends after the first.
        int models = 1;
        for (int m = 0; m < models; ++m) {
            tourWindows(m, [&](const QString& name, QWidget* window) {
                // Gives names such as "en_Form10" or "de_Form1.Report_model2". Names without a
                // model number come up again with each model, and seen keeps the first picture of
                // them.
                QString file = QString::fromLatin1(langs[lang]) + QLatin1Char('_') + name;
                // The main window's panels differ with the model; the other windows do not.
                if (window == Form1 && name != QStringLiteral("Form1.Welcome"))
                    file += QStringLiteral("_model%1").arg(m + 1);
                if (seen.contains(file))
                    return;
                seen.append(file);
                if (window->grab().save(folder + QLatin1Char('/') + file + QStringLiteral(".png")))
                    ++written;
            });
            models = tourModelCount();
        }
    }
    return written;
}
