// The main window's report panel: the logging switches and the two reports.
#include "logdb/gui/ReportPanel.h"

#include "app/gui/TForm1.h"
#include "app/profile.h"
#include "logdb/gui/TProgrammedDrivers.h"
#include "logdb/logreports.h"
#include "logdb/logrun.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>

namespace {
// Builds the report panel, keeps it in front of its siblings, and answers which programming runs
// are to be logged. The check boxes are the only store of those choices: settingsLogOn and
// driverLogProfiles read them at the moment of the call. Both report buttons go through
// showReport, which fills the ProgrammedDrivers window. TForm1 creates the panel in initLogReports
// and forwards its own handler names to it; its two logging queries also work before that, while
// the click forwarders need the panel.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, const QRect& r)
{
    auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    c->setChecked(true);
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const QRect& r)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    return b;
}

void showReport(LogReport which)
{
    // Without the report window there is nowhere to show the listing, so the report is not built
    // at all.
    if (!ProgrammedDrivers)
        return;
    ProgrammedDrivers->show();
    ProgrammedDrivers->raise();
    QPlainTextEdit* memo = ProgrammedDrivers->ProgrammedDriversMemo;
    // Cleared before the report is built, so a failure leaves an empty memo and not the lines of
    // an earlier report.
    memo->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReportListing r;
    try {
        r = buildLogReport(which);
    } catch (...) {
        // Override cursors are stacked, so each set needs one restore. Without this one a failed
        // report would leave the wait cursor on for the whole application.
        QApplication::restoreOverrideCursor();
        throw;
    }
    memo->setPlainText(r.lines.join(QLatin1Char('\n')));
    QApplication::restoreOverrideCursor();
    // The log is closed again by now, so the box cannot meet an open log.
    if (!r.errors.isEmpty())
        showMessage(r.errors.join(QLatin1Char('\n')), QString());
}
// Raises its panel again whenever a sibling is raised over it while it is shown.
class KeepInFront : public QObject {
public:
    // The watched panel is also the parent, so the filter is deleted together with it.
    explicit KeepInFront(QWidget* panel) : QObject(panel), panel_(panel) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Raising the panel changes its own stacking order too; leaving out its own events keeps
        // the filter from answering itself. A hidden panel is left where it is.
        if (e->type() == QEvent::ZOrderChange && o != panel_ && panel_->isVisible())
            panel_->raise();
        // The event is passed on, so the sibling still handles it normally.
        return QObject::eventFilter(o, e);
    }

private:
    QWidget* panel_;
};
}  // namespace

ReportPanel::ReportPanel(QWidget* a) : QObject(a), area(a)
{
    QWidget* p = area;
    p->setObjectName(QStringLiteral("ProgrammedDriverReportPanel"));
    p->setGeometry(25, 85, 542, 163);
    p->setAttribute(Qt::WA_StyledBackground, true);
    // The object name in the selector keeps the border and background off the child widgets, so it
    // must match the name set above.
    p->setStyleSheet(QStringLiteral("#ProgrammedDriverReportPanel { border: 1px solid palette(dark); "
                                    "background: palette(base); }"));
    p->setVisible(false);
    // Opened, the panel stays in front of the group panels that are raised after it, until it is closed.
    auto* keepInFront = new KeepInFront(p);
    // The panel needs a parent here. Only siblings that exist now are watched, so a widget added
    // to the parent later can cover the panel.
    for (QObject* o : p->parent()->children())
        if (o != p && o->isWidgetType())
            o->installEventFilter(keepInFront);

    ReportDatabaseCheckBox = checkBox(p, "ReportDatabaseCheckBox", "Write to drivers database", QRect(16, 10, 250, 22));
    ReportDatabaseCheckBox->setToolTip(QStringLiteral("Write programmed driver to database"));
    GroupBox1 = new QGroupBox(QStringLiteral("Handle Id Filter"), p);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 36, 250, 116);
    // These rectangles are relative to GroupBox1, not to the panel, as the group box is the
    // parent.
    Setting1CheckBox = checkBox(GroupBox1, "Setting1CheckBox", "Setting 1 ProgrammerId added", QRect(12, 22, 226, 22));
    Setting2CheckBox = checkBox(GroupBox1, "Setting2CheckBox", "Setting 2 ProgrammerId added", QRect(12, 52, 226, 22));
    Setting3CheckBox = checkBox(GroupBox1, "Setting3CheckBox", "Setting 3 ProgrammerId added", QRect(12, 82, 226, 22));
    SettingsDatabaseCheckBox =
        checkBox(p, "SettingsDatabaseCheckBox", "Write to settings database", QRect(284, 10, 250, 22));
    SettingsDatabaseCheckBox->setToolTip(
        QStringLiteral("Write Settings programmed to programmer to settings database"));
    ReportPanelShowDriversButton =
        button(p, "ReportPanelShowDriversButton", "Show Drivers", QRect(284, 46, 120, 30));
    ReportPanelShowConfigsButton =
        button(p, "ReportPanelShowConfigsButton", "Show Settings", QRect(412, 46, 120, 30));
    ReportPanelCloseButton = button(p, "ReportPanelCloseButton", "Close", QRect(412, 122, 120, 30));

    // clicked comes from the user and not from setChecked, so setting the box in code does not
    // touch the three setting boxes.
    connect(ReportDatabaseCheckBox, &QCheckBox::clicked, this, [this] { guarded([&] { ReportDatabaseCheckBoxClick(); }); });
    connect(ReportPanelShowDriversButton, &QPushButton::clicked, this,
            [this] { guarded([&] { ReportPanelShowDriversButtonClick(); }); });
    connect(ReportPanelShowConfigsButton, &QPushButton::clicked, this,
            [this] { guarded([&] { ReportPanelShowConfigsButtonClick(); }); });
    connect(ReportPanelCloseButton, &QPushButton::clicked, this,
            [this] { guarded([&] { ReportPanelCloseButtonClick(); }); });
}

void ReportPanel::ReportPanelCloseButtonClick()
{
    area->setVisible(false);
    if (QWidget* w = area->window())
        w->repaint();
}

void ReportPanel::ReportDatabaseCheckBoxClick()
{
    const bool on = ReportDatabaseCheckBox->isChecked();
    // The three boxes follow the main one, and their own choices are not kept: with Setting 2
    // unticked, switching the main box off and on again leaves all three ticked.
    for (QCheckBox* c : {Setting1CheckBox, Setting2CheckBox, Setting3CheckBox}) {
        c->setChecked(on);
        c->setEnabled(on);
    }
}

void ReportPanel::ReportPanelShowDriversButtonClick() { showReport(LogReport::Drivers); }

void ReportPanel::ReportPanelShowConfigsButtonClick() { showReport(LogReport::Settings); }

bool ReportPanel::settingsLogOn() const { return SettingsDatabaseCheckBox->isChecked(); }

QList<int> ReportPanel::driverLogProfiles(const ProfileSet& profiles, int deviceKind, const QString& id) const
{
    // The member pointer chooses which ID field of a profile is used: the FEIG one for device kind
    // 1, the EnOcean one for every other kind.
    return profilesToLog(ReportDatabaseCheckBox->isChecked(),
                         {Setting1CheckBox->isChecked(), Setting2CheckBox->isChecked(), Setting3CheckBox->isChecked()},
                         profiles,
                         deviceKind == 1 ? &STRUCT_XML_FILE_VARIABLES::feigHandHeldID
                                         : &STRUCT_XML_FILE_VARIABLES::enOceanHandHeldID,
                         id);
}

// ---- the main window's names ----

void TForm1::initLogReports()
{
    // A second call does nothing, so there is one panel and one connection to the button.
    if (reportPanel)
        return;
    // An existing widget is reused. Otherwise one is made inside ConfigurationPanel, or in the
    // window itself if that is missing, so it has the parent that the ReportPanel constructor
    // needs.
    if (!ProgrammedDriverReportPanel)
        ProgrammedDriverReportPanel = new QWidget(ConfigurationPanel ? ConfigurationPanel : this);
    reportPanel = new ReportPanel(ProgrammedDriverReportPanel);
    if (ReportButton)
        connect(ReportButton, &QPushButton::clicked, this, [this] { guarded([&] { ReportButtonClick(); }); });
}

void TForm1::ReportButtonClick()
{
    ProgrammedDriverReportPanel->raise();
    ProgrammedDriverReportPanel->setVisible(true);
}

void TForm1::ReportPanelCloseButtonClick() { reportPanel->ReportPanelCloseButtonClick(); }
void TForm1::ReportDatabaseCheckBoxClick() { reportPanel->ReportDatabaseCheckBoxClick(); }
void TForm1::ReportPanelShowDriversButtonClick() { reportPanel->ReportPanelShowDriversButtonClick(); }
void TForm1::ReportPanelShowConfigsButtonClick() { reportPanel->ReportPanelShowConfigsButtonClick(); }

// Before initLogReports has run the answer is false, so nothing is logged by default.
bool TForm1::settingsLogOn() const { return reportPanel && reportPanel->settingsLogOn(); }

QList<int> TForm1::driverLogProfiles(int deviceKind, const QString& id) const
{
    // Without a panel the list is empty, which names no profile to log.
    return reportPanel ? reportPanel->driverLogProfiles(settingsVariablesField, deviceKind, id) : QList<int>();
}
