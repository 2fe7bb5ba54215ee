// Current, CLO, NTC and DC level panels: the controls and the profile rows they hold.
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "app/gui/TForm1.h"
#include "app/gui/widgethelpers.h"
#include "app/profile.h"
#include "editors/main_checks.h"
#include "editors/main_graphs.h"
#include "editors/gui/paintbox.h"
#include "platform/conversions.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// The pattern matches the whole text, so signs, decimal points and letters can't be typed, but an
// empty edit is accepted and readers must cope with it. It limits typing only: setText() from code
// gets through whatever the text. The validator belongs to the parent passed in, here the edit
// itself.
QValidator* digitsOnly(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

// The white-to-amber picture under the plot boxes.
QPixmap gradientPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    // The gradient runs down from y = 0 to the full height, so each row has one colour and the
    // picture can be stretched sideways without showing it.
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(251, 190, 40));
    p.fillRect(pm.rect(), g);
    return pm;
}

QFont graphFont()
{
    QFont f(QStringLiteral("Tahoma"));
    // A size in pixels, not points, keeps the text in proportion to the fixed pixel coordinates
    // the panels are laid out with.
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

// The parent owns the label, so callers may drop the pointer once it is in a layout or has its
// geometry.
QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// One group panel's graph surfaces: the scale fills the panel, picture and plot box lie on it.
void buildGraphSurfaces(QWidget* panel, TPaintBox*& scale, QLabel*& picture, TPaintBox*& plot, const char* scaleName,
                        const char* pictureName, const char* plotName, QRect pictureRect, QRect plotRect)
{
    // The pointers come in by reference, so this fills the panel's own members. Siblings stack in
    // the order they are created, which puts the picture over the scale; the plot box is raised
    // last to stay on top of both.
    scale = named(new TPaintBox(panel), scaleName);
    // The panel's size is read once, here. The panel must have its final geometry before this
    // call, as the scale does not follow a later resize.
    scale->setGeometry(0, 0, panel->width(), panel->height());
    picture = named(new QLabel(panel), pictureName);
    picture->setGeometry(pictureRect);
    // The 256 by 256 pixmap is stretched to the label's rectangle, so one picture size serves the
    // differently shaped panels.
    picture->setScaledContents(true);
    picture->setPixmap(gradientPicture({256, 256}));
    plot = named(new TPaintBox(panel), plotName);
    plot->setGeometry(plotRect);
    plot->raise();
}

}  // namespace

// Builds the controls of all four groups with starting texts. show() later replaces most of these
// with a profile's values; NTC_cut_edit keeps its "0", as neither show() nor store() touches it.
MainEditorsPanel::MainEditorsPanel(TForm1& form, const Areas& a) : form_(form)
{
    const QFont panelFont = graphFont();

    // Every group panel takes the current graph's place.
    a.graph->setGeometry(9, 23, 1120, 632);
    // This has to come before the buildGraphSurfaces() calls, which copy the panel's width and
    // height into the scale: 1120 by 632 for each of the four.
    for (QWidget* w : {a.clo, a.dcLevel, a.ntc})
        w->setGeometry(a.graph->geometry());
    for (QWidget* w : {a.graph, a.clo, a.dcLevel, a.ntc}) {
        w->setFont(panelFont);
        fill(w, form_.palette().color(QPalette::Base));
    }

    // Operating current.
    buildGraphSurfaces(a.graph, GraphRangesPaintBox, GraphImage, GraphPaintBox, "GraphRangesPaintBox", "GraphImage",
                       "GraphPaintBox", {54, 32, 419, 553}, {54, 32, 419, 553});
    GraphPaintBox->setCursor(Qt::SplitVCursor);
    // With tracking on, move events arrive even while no button is held, so a move handler has to
    // look at the button state itself.
    GraphPaintBox->setMouseTracking(true);

    a.currentTable->setGeometry(723, 55, 301, 157);
    fill(a.currentTable, form_.palette().color(QPalette::Window));
    {
        auto* g = new QGridLayout(a.currentTable);
        MaxCurrentLabel = named(new QLabel(QStringLiteral("700"), a.currentTable), "MaxCurrentLabel");
        NomCurrentEdit = named(new QLineEdit(QStringLiteral("650"), a.currentTable), "NomCurrentEdit");
        NomCurrentEdit->setValidator(digitsOnly(NomCurrentEdit));
        // The two limits are labels, so the nominal current is the only one of the three values
        // that can be typed.
        MinCurrentLabel = named(new QLabel(QStringLiteral("350"), a.currentTable), "MinCurrentLabel");
        g->addWidget(caption(QStringLiteral("max. current"), a.currentTable), 0, 0);
        g->addWidget(MaxCurrentLabel, 0, 1);
        g->addWidget(caption(QStringLiteral("nom. current"), a.currentTable), 1, 0);
        g->addWidget(NomCurrentEdit, 1, 1);
        g->addWidget(caption(QStringLiteral("min. current"), a.currentTable), 2, 0);
        g->addWidget(MinCurrentLabel, 2, 1);
        g->addWidget(caption(QStringLiteral("mA"), a.currentTable), 1, 2);
    }

    // Constant light output.
    buildGraphSurfaces(a.clo, CLO_GraphRangesPaintBox, CLO_Image, CLO_PaintBox, "CLO_GraphRangesPaintBox", "CLO_Image",
                       "CLO_PaintBox", {48, 32, 600, 500}, {48, 32, 576, 501});
    CLO_PaintBox->setCursor(Qt::CrossCursor);
    a.cloAdjust1->setGeometry(723, 55, 301, 130);
    a.cloAdjust2->setGeometry(723, 195, 301, 230);
    for (QWidget* w : {a.cloAdjust1, a.cloAdjust2})
        fill(w, form_.palette().color(QPalette::Window));
    {
        auto* g = new QGridLayout(a.cloAdjust1);
        CLO_EnableCheckBox = named(new QCheckBox(QStringLiteral("CLO enable"), a.cloAdjust1), "CLO_EnableCheckBox");
        CLO_EnableCheckBox->setChecked(true);
        clo_LifeTimeEdit = named(new QLineEdit(QStringLiteral("50000"), a.cloAdjust1), "clo_LifeTimeEdit");
        clo_LifeTimeEdit->setValidator(digitsOnly(clo_LifeTimeEdit));
        clo_TestModeCheckBox =
            named(new QCheckBox(QStringLiteral("CLO Test mode"), a.cloAdjust1), "clo_TestModeCheckBox");
        g->addWidget(CLO_EnableCheckBox, 0, 0, 1, 3);
        g->addWidget(caption(QStringLiteral("Life time"), a.cloAdjust1), 1, 0);
        g->addWidget(clo_LifeTimeEdit, 1, 1);
        g->addWidget(caption(QStringLiteral("h"), a.cloAdjust1), 1, 2);
        g->addWidget(clo_TestModeCheckBox, 2, 0, 1, 3);
    }
    {
        auto* g = new QGridLayout(a.cloAdjust2);
        // Slot 0 is a filler so that the index equals the number in the level's name: L1 starts at
        // levels[1] = "60", L5 at levels[5] = "100".
        const char* levels[] = {"", "60", "50", "0", "0", "100"};
        const char* hours[] = {"", "0", "10000", "20000", "30000", "50000"};
        g->addWidget(caption(QStringLiteral("Level [%]"), a.cloAdjust2), 0, 1);
        g->addWidget(caption(QStringLiteral("Hours [h]"), a.cloAdjust2), 0, 2);
        // The index doubles as the grid row; row 0 holds the headings.
        for (int i = 1; i <= 5; ++i) {
            // These edits get no digitsOnly() validator: CLO levels move in steps of 0.5, and the
            // validator would refuse the decimal separator.
            clo_L_Edit[i] = new QLineEdit(QString::fromLatin1(levels[i]), a.cloAdjust2);
            clo_L_Edit[i]->setObjectName(QStringLiteral("clo_L%1_Edit").arg(i));
            clo_L_hour_Label[i] = new QLabel(QString::fromLatin1(hours[i]), a.cloAdjust2);
            clo_L_hour_Label[i]->setObjectName(QStringLiteral("clo_L%1_hour_Label").arg(i));
            g->addWidget(caption(QStringLiteral("L%1").arg(i), a.cloAdjust2), i, 0);
            g->addWidget(clo_L_Edit[i], i, 1);
            g->addWidget(clo_L_hour_Label[i], i, 2);
        }
        clo_StartLevelLabel = named(new QLabel(QStringLiteral("60"), a.cloAdjust2), "clo_StartLevelLabel");
        clo_StopLevelLabel = named(new QLabel(QStringLiteral("100"), a.cloAdjust2), "clo_StopLevelLabel");
        g->addWidget(caption(QStringLiteral("start level=L1"), a.cloAdjust2), 6, 0, 1, 2);
        g->addWidget(clo_StartLevelLabel, 6, 2);
        g->addWidget(caption(QStringLiteral("stop level=L5"), a.cloAdjust2), 7, 0, 1, 2);
        g->addWidget(clo_StopLevelLabel, 7, 2);
    }

    // External NTC derating.
    buildGraphSurfaces(a.ntc, NTC_ranges_PaintBox, Image13, NTC_graph_PaintBox, "NTC_ranges_PaintBox", "Image13",
                       "NTC_graph_PaintBox", {39, 28, 410, 535}, {39, 28, 385, 535});
    a.ntcAdjust->setGeometry(723, 55, 301, 170);
    fill(a.ntcAdjust, form_.palette().color(QPalette::Window));
    {
        auto* g = new QGridLayout(a.ntcAdjust);
        auto edit = [&](const char* name, const char* text) {
            return named(new QLineEdit(QString::fromLatin1(text), a.ntcAdjust), name);
        };
        NTC_start_degree_edit = edit("NTC_start_degree_edit", "50");
        NTC_stop_degree_edit = edit("NTC_stop_degree_edit", "80");
        NTC_cut_degree_edit = edit("NTC_cut_degree_edit", "90");
        NTC_start_edit = edit("NTC_start_edit", "100");
        NTC_stop_edit = edit("NTC_stop_edit", "15");
        NTC_cut_edit = edit("NTC_cut_edit", "0");
        // The start and cut-off levels are left out because they are made read-only below; the
        // stop level is the only percentage that can be typed.
        for (QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit, NTC_stop_edit})
            e->setValidator(digitsOnly(e));
        // A temperature set by the program is the one an unusable entry returns to.
        for (QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit})
            QObject::connect(e, &QLineEdit::textChanged, e, [e] {
                // textChanged fires for typing as well as for setText(). isModified() tells them
                // apart: setText() resets it to false and typing makes it true. So "85" set by
                // code is recorded, "8" on the way to a typed "85" is not, and a text that is no
                // number leaves the recorded value alone.
                int32_t v = 0;
                if (!e->isModified() && TryStrToInt(e->text(), v))
                    e->setProperty(ntcPreviousProperty, e->text());
            });
        for (QLineEdit* e : {NTC_start_edit, NTC_cut_edit}) {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
        g->addWidget(caption(QStringLiteral("\u00B0C"), a.ntcAdjust), 0, 1);
        g->addWidget(caption(QStringLiteral("%"), a.ntcAdjust), 0, 2);
        const char* rows[] = {"start", "stop", "cut-off"};
        // The three arrays run in parallel: entry r of each goes into grid row r + 1, below the
        // headings, so their order must stay the same.
        QLineEdit* temps[] = {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit};
        QLineEdit* lvls[] = {NTC_start_edit, NTC_stop_edit, NTC_cut_edit};
        for (int r = 0; r < 3; ++r) {
            g->addWidget(caption(QString::fromLatin1(rows[r]), a.ntcAdjust), r + 1, 0);
            g->addWidget(temps[r], r + 1, 1);
            g->addWidget(lvls[r], r + 1, 2);
        }
    }

    // DC emergency level.
    DC_level_active =
        named(new QCheckBox(QStringLiteral("DC emergency operation enable"), a.dcLevel), "DC_level_active");
    DC_level_active->setChecked(true);
    DC_level_active->setGeometry(40, 30, 400, 28);
    dcLevelMaxLabel = named(new QLabel(QStringLiteral("100"), a.dcLevel), "dcLevelMaxLabel");
    dcLevelMaxLabel->setGeometry(40, 70, 80, 22);
    DC_ScrollBar = named(new QScrollBar(Qt::Vertical, a.dcLevel), "DC_ScrollBar");
    DC_ScrollBar->setGeometry(50, 95, 24, 400);
    // A vertical scroll bar has its minimum at the top, while the highest level belongs there,
    // next to dcLevelMaxLabel. Position and level therefore mirror each other: level = minimum +
    // maximum - position. In a range of 50 to 100, level 68 sits at position 82.
    DC_ScrollBar->setRange(StrToIntDef(defaultDcLevelMin, 50), StrToIntDef(defaultDcLevelMax, 100));
    dcLevelMinLabel = named(new QLabel(QStringLiteral("0"), a.dcLevel), "dcLevelMinLabel");
    dcLevelMinLabel->setGeometry(40, 500, 80, 22);
    DC_level_Edit = named(new QLineEdit(QStringLiteral("68"), a.dcLevel), "DC_level_Edit");
    DC_level_Edit->setGeometry(100, 280, 80, 26);
    DC_level_Edit->setValidator(digitsOnly(DC_level_Edit));
    // This panel has no layout, so the caption is placed by hand just right of the edit, which
    // ends at x = 180.
    caption(QStringLiteral("%"), a.dcLevel)->setGeometry(186, 282, 30, 22);
}

void MainEditorsPanel::setHourLabels(int lifetime)
{
    // The marks are read at 1 to 5, in step with the labels; slot 0 is not used.
    const auto marks = mainedit::cloHourMarks(lifetime);
    for (size_t i = 1; i <= 5; ++i)
        clo_L_hour_Label[i]->setText(marks[i]);
}

// Takes a bar position, not a level; callers mirror the level first. In a range of 50 to 100,
// position 82 writes "68" into the edit.
void MainEditorsPanel::setDcPositionFromCode(int pos)
{
    const int before = DC_ScrollBar->value();
    {
        // The inner block ends the blocking as soon as the value is set. Only signals are held
        // back; the bar still redraws itself.
        const QSignalBlocker b(DC_ScrollBar);
        DC_ScrollBar->setValue(pos);
    }
    // The value is read back because setValue() limits it to the range: asking for 110 in a range
    // of 50 to 100 gives 100. If the bar ends where it was, the edit and the OK button are left
    // alone.
    if (DC_ScrollBar->value() != before) {
        DC_level_Edit->setText(
            QString::number(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - DC_ScrollBar->value()));
        form_.OK->setVisible(true);
    }
}

// A new range can move the bar without anyone setting a position. At 82 in 50 to 100, a change to
// 0 to 70 pulls it to 70, and the edit becomes 0 + 70 - 70 = 0.
void MainEditorsPanel::setDcRangeFromCode(int min, int max)
{
    const int before = DC_ScrollBar->value();
    {
        const QSignalBlocker b(DC_ScrollBar);
        DC_ScrollBar->setRange(min, max);
    }
    // Only the position is compared. A range that changes around an unmoved bar gives that
    // position another level but leaves the edit as it was, so callers that know the level should
    // go on to showDcLevel(), as dcLevelAdjust() does.
    if (DC_ScrollBar->value() != before) {
        DC_level_Edit->setText(
            QString::number(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - DC_ScrollBar->value()));
        form_.OK->setVisible(true);
    }
}

void MainEditorsPanel::showDcLimits(const STRUCT_XML_VARIABLES_STRUCTURE& dc)
{
    // A limit that is no number counts as 0 or 100 for the bar, while the labels show the
    // profile's text unchanged.
    setDcRangeFromCode(StrToIntDef(dc.min, 0), StrToIntDef(dc.max, 100));
    dcLevelMinLabel->setText(dc.min);
    dcLevelMaxLabel->setText(dc.max);
}

void MainEditorsPanel::showDcLevel(const QString& level)
{
    // Any text other than the off value switches the level on, even one that is no number; that
    // one is shown as 0 before the bar's limits apply.
    const bool on = level != defaultDcLevelOff;
    form_.setChoice(DC_level_active, on);
    DC_level_Edit->setEnabled(on);
    DC_ScrollBar->setEnabled(on);
    if (!on) {
        // The empty edit stands for "off": store() turns it back into defaultDcLevelOff. The bar
        // keeps its position but is disabled.
        DC_level_Edit->clear();
        return;
    }
    const int v = StrToIntDef(level, 0);
    // The edit is written before the bar because setDcPositionFromCode() touches it only when the
    // bar moves. Switching off at 68 and on again at 68 clears the edit but leaves the bar at its
    // place, so without this line the edit would stay empty.
    DC_level_Edit->setText(QString::number(v));
    setDcPositionFromCode(DC_ScrollBar->minimum() + DC_ScrollBar->maximum() - v);
}

void MainEditorsPanel::dcLevelAdjust(int p)
{
    // An index outside 0 to 2 is taken to the nearest of the three profiles.
    const STRUCT_XML_VARIABLES_STRUCTURE& dc = form_.settingsVariablesField[std::clamp(p, 0, 2)].dcLevel;
    // The limits go first, because showDcLevel() mirrors the level with the bar's current minimum
    // and maximum.
    showDcLimits(dc);
    showDcLevel(dc.defaultValue);
}

// The profile is not const because a DC level outside its limits is corrected in it. The order
// inside matters: the labels and hour marks are read from edits filled just before, and the DC
// limits are set before the level.
void MainEditorsPanel::show(STRUCT_XML_FILE_VARIABLES& P)
{
    MaxCurrentLabel->setText(P.current.max);
    NomCurrentEdit->setText(P.current.defaultValue);
    MinCurrentLabel->setText(P.current.min);

    // The enable box follows the lifetime; its edits follow the box. The lifetime stays the profile's:
    // the box's click would put the maximum lifetime in its place.
    clo_LifeTimeEdit->setText(P.lifeTime.defaultValue);
    {
        const QSignalBlocker b(CLO_EnableCheckBox);
        // Only the exact text "0" means CLO is off. The level edits are then disabled but still
        // receive the profile's levels below.
        const bool on = clo_LifeTimeEdit->text() != QLatin1String("0");
        CLO_EnableCheckBox->setChecked(on);
        clo_LifeTimeEdit->setEnabled(on);
        for (int i = 1; i <= 5; ++i)
            clo_L_Edit[static_cast<size_t>(i)]->setEnabled(on);
    }
    // The names are shifted by one: edit L1 shows Level0 and edit L5 shows Level4. The empty slot
    // 0 keeps the loop index equal to the edit's number; store() and differs() use the same table
    // and must keep the same pairing.
    const STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {nullptr, &P.Level0, &P.Level1, &P.Level2, &P.Level3, &P.Level4};
    for (size_t i = 1; i <= 5; ++i)
        clo_L_Edit[i]->setText(levels[i]->defaultValue);
    clo_StartLevelLabel->setText(clo_L_Edit[1]->text());
    clo_StopLevelLabel->setText(clo_L_Edit[5]->text());
    // For other brands the box stays as it is, which is why store() and differs() make the same
    // brand test before they read it.
    if (form_.driverBrand == QLatin1String("Morvathel")) {
        const QSignalBlocker b(clo_TestModeCheckBox);
        clo_TestModeCheckBox->setChecked(StrToIntDef(P.CloTestMode.defaultValue, 0) != 0);
    }
    setHourLabels(StrToIntDef(clo_LifeTimeEdit->text(), 0));

    showDcLimits(P.dcLevel);
    // The choice is this profile's even where its controls stay as they were.
    form_.setChoice(DC_level_active, P.dcLevel.defaultValue != defaultDcLevelOff);
    // Also when offered but not chosen: ticking the group later must not save the level of the
    // driver shown before.
    if (P.dclevelAdjustEnable != 0 || P.dclevelAdjustEnableGlobal != 0) {
        // The off value is a marker, not a level, so it must not be pulled into the limits; that
        // would switch the DC level on.
        if (P.dcLevel.defaultValue != defaultDcLevelOff) {
            // A level outside the limits is taken back into them, in the profile too.
            if (StrToIntDef(P.dcLevel.defaultValue, 0) > StrToIntDef(P.dcLevel.max, 100))
                P.dcLevel.defaultValue = P.dcLevel.max;
            // With limits 50 and 100, "120" has become "100" above and "30" becomes "50" here. A
            // level that is no number counts as 0 and takes the minimum if that is above 0. Should
            // the limits cross, the minimum wins, as it is tested last.
            if (StrToIntDef(P.dcLevel.defaultValue, 0) < StrToIntDef(P.dcLevel.min, 0))
                P.dcLevel.defaultValue = P.dcLevel.min;
        }
        // Called after the correction, so that the controls are filled from the corrected level.
        showDcLevel(P.dcLevel.defaultValue);
    }

    NTC_start_edit->setText(P.ExtNTCLevel1.defaultValue);
    NTC_stop_edit->setText(P.ExtNTCLevel2.defaultValue);
    // The value an unusable entry returns to is this profile's, never the one shown before.
    for (QLineEdit* e : {NTC_start_degree_edit, NTC_stop_degree_edit, NTC_cut_degree_edit})
        e->setProperty(ntcPreviousProperty, QVariant());
    // These follow the clearing above, since a numeric text that differs from the one shown is
    // recorded by the constructor's textChanged handler; clearing afterwards would wipe it.
    NTC_start_degree_edit->setText(P.Temp1.defaultValue);
    NTC_stop_degree_edit->setText(P.Temp2.defaultValue);
    NTC_cut_degree_edit->setText(P.CutOffTemp.defaultValue);
}

// Writes the controls back group by group. A group whose enable flag is not 1 keeps the profile's
// values, whatever its controls show. Texts are copied as they stand, with no check of numbers or
// limits.
void MainEditorsPanel::store(STRUCT_XML_FILE_VARIABLES& P)
{
    if (P.currentAdjustEnable == 1) {
        P.current.max = MaxCurrentLabel->text();
        P.current.defaultValue = NomCurrentEdit->text();
        P.current.min = MinCurrentLabel->text();
    }
    if (P.cloAdjustEnable == 1) {
        P.lifeTime.defaultValue = clo_LifeTimeEdit->text();
        STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {nullptr, &P.Level0, &P.Level1, &P.Level2, &P.Level3, &P.Level4};
        for (size_t i = 1; i <= 5; ++i)
            levels[i]->defaultValue = clo_L_Edit[i]->text();
        // Only a change of the box: a test mode the tag leaves unset stays unset.
        if (form_.driverBrand == QLatin1String("Morvathel") &&
            clo_TestModeCheckBox->isChecked() != (StrToIntDef(P.CloTestMode.defaultValue, 0) != 0))
            P.CloTestMode.defaultValue = clo_TestModeCheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    // The edit alone decides here, not the check box: showDcLevel() empties it when the level is
    // off.
    if (P.dclevelAdjustEnable == 1)
        P.dcLevel.defaultValue = DC_level_Edit->text().isEmpty() ? defaultDcLevelOff : DC_level_Edit->text();
    if (P.ExtNTCAdjustEnable == 1) {
        // This level can't be typed, so it normally hands back what show() put there. The cut-off
        // level has no counterpart in the profile here and is not written.
        P.ExtNTCLevel1.defaultValue = NTC_start_edit->text();
        P.ExtNTCLevel2.defaultValue = NTC_stop_edit->text();
        P.Temp1.defaultValue = NTC_start_degree_edit->text();
        P.Temp2.defaultValue = NTC_stop_degree_edit->text();
        P.CutOffTemp.defaultValue = NTC_cut_degree_edit->text();
    }
}

// Compares texts, not numbers, so "068" and "68" count as different. Unlike store(), it ignores
// the groups' enable flags for current, CLO and NTC.
bool MainEditorsPanel::differs(const STRUCT_XML_FILE_VARIABLES& P) const
{
    if (MaxCurrentLabel->text() != P.current.max || NomCurrentEdit->text() != P.current.defaultValue ||
        MinCurrentLabel->text() != P.current.min)
        return true;
    if (clo_LifeTimeEdit->text() != P.lifeTime.defaultValue)
        return true;
    const STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {nullptr, &P.Level0, &P.Level1, &P.Level2, &P.Level3, &P.Level4};
    for (size_t i = 1; i <= 5; ++i)
        if (clo_L_Edit[i]->text() != levels[i]->defaultValue)
            return true;
    // The FEIG window keeps the tag family in step with form_.driverBrand.
    if (form_.driverBrand == QLatin1String("Morvathel")) {
        // A test mode that is unset or no number counts as unticked, so an untouched box shows no
        // difference. With this brand the DC level is not compared at all.
        if (clo_TestModeCheckBox->isChecked() != (StrToIntDef(P.CloTestMode.defaultValue, 0) != 0))
            return true;
    } else if (P.dclevelAdjustEnableGlobal != 0) {
        // A model without the DC level leaves its controls as they were: nothing to save there.
        const QString dc = form_.state().choices().dcLevelActive ? DC_level_Edit->text() : defaultDcLevelOff;
        // With the choice off, the off value is compared and any text left in the edit is ignored.
        if (dc != P.dcLevel.defaultValue)
            return true;
    }
    // The start level is not compared because its edit is read-only and can't be changed by
    // typing.
    return NTC_stop_edit->text() != P.ExtNTCLevel2.defaultValue ||
           NTC_start_degree_edit->text() != P.Temp1.defaultValue ||
           NTC_stop_degree_edit->text() != P.Temp2.defaultValue ||
           NTC_cut_degree_edit->text() != P.CutOffTemp.defaultValue;
}
