/*
 * Builds the midnight dimming editor in code and moves its values between a profile and the
 * controls. The constructor creates six schedule columns, two draggable bars and a chart, then
 * ties their events to handlers on the form. show fills the controls from a profile and, through
 * holdStoredValues, copies times, speeds and summer-time values into numeric members of the form.
 * store writes those members back and differs compares them without writing, while levels are read
 * straight from their edits. show or holdStoredValues has to run before store and differs, because
 * the unset flags and held numbers come from there.
 */
#include "editors/gui/MidnightEditorPanel.h"

#include <algorithm>

#include "app/gui/TForm1.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_values.h"
#include "editors/dstcalculator.h"
#include "editors/gui/midnight_paintbox.h"
#include "editors/midnight_schedule.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "settingsfile/midnighttext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// Knows whether Backspace is down while its own change runs.
class MidnightTimeEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // True just while keyPressEvent hands a Backspace to the base class. The textEdited signal
    // fires inside that call, so the lambda connected in the constructor reads the matching value.
    bool backspaceDown = false;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Set before the base call and cleared after it, because QLineEdit emits textEdited
        // synchronously from there. An edit made without a key press, such as a paste from the
        // context menu, arrives with false.
        backspaceDown = e->key() == Qt::Key_Backspace;
        QLineEdit::keyPressEvent(e);
        backspaceDown = false;
    }
};

// The order is part of the saved data: store saves the index of the chosen row, show selects by
// that number and GetTimeZoneOffset receives the same index. Inserting or sorting names would
// change the meaning of saved values. The bound makes extra names a compile error, while missing
// ones would leave null pointers at the end.
const char* const kTimeZones[DSTCalculator::kTimeZoneCount] = {
    "(UTC) Casablanca",
    "(UTC) Coordinated Universal Time",
    "(UTC) Dublin, Edinburgh, Lisbon, London",
    "(UTC) Monrovia, Reykjavik",
    "(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
    "(UTC+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague",
    "(UTC+01:00) Brussels, Copenhagen, Madrid, Paris",
    "(UTC+01:00) Sarajevo, Skopje, Warsaw, Zagreb",
    "(UTC+01:00) West Central Africa",
    "(UTC+01:00) Windhoek",
    "(UTC+02:00) Amman",
    "(UTC+02:00) Athens, Bucharest",
    "(UTC+02:00) Beirut",
    "(UTC+02:00) Cairo",
    "(UTC+02:00) Damascus",
    "(UTC+02:00) Harare, Pretoria",
    "(UTC+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius",
    "(UTC+02:00) Istanbul",
    "(UTC+02:00) Jerusalem",
    "(UTC+02:00) Nicosia",
    "(UTC+03:00) Baghdad",
    "(UTC+03:00) Kaliningrad, Minsk",
    "(UTC+03:00) Kuwait, Riyadh",
    "(UTC+03:00) Nairobi",
    "(UTC+03:30) Tehran",
    "(UTC+04:00) Abu Dhabi, Muscat",
    "(UTC+04:00) Baku",
    "(UTC+04:00) Moscow, St. Petersburg, Volgograd",
    "(UTC+04:00) Port Louis",
    "(UTC+04:00) Tbilisi",
    "(UTC+04:00) Yerevan",
    "(UTC+04:30) Kabul",
    "(UTC+05:00) Islamabad, Karachi",
    "(UTC+05:00) Tashkent",
    "(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi",
    "(UTC+05:30) Sri Jayawardenepura",
    "(UTC+05:45) Kathmandu",
    "(UTC+06:00) Astana",
    "(UTC+06:00) Dhaka",
    "(UTC+06:00) Ekaterinburg",
    "(UTC+06:30) Yangon (Rangoon)",
    "(UTC+07:00) Bangkok, Hanoi, Jakarta",
    "(UTC+07:00) Novosibirsk",
    "(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi",
    "(UTC+08:00) Krasnoyarsk",
    "(UTC+08:00) Kuala Lumpur, Singapore",
    "(UTC+08:00) Perth",
    "(UTC+08:00) Taipei",
    "(UTC+08:00) Ulaanbaatar",
    "(UTC+09:00) Irkutsk",
    "(UTC+09:00) Osaka, Sapporo, Tokyo",
    "(UTC+09:00) Seoul",
    "(UTC+09:30) Adelaide",
    "(UTC+09:30) Darwin",
    "(UTC+10:00) Brisbane",
    "(UTC+10:00) Canberra, Melbourne, Sydney",
    "(UTC+10:00) Guam, Port Moresby",
    "(UTC+10:00) Hobart",
    "(UTC+10:00) Yakutsk",
    "(UTC+11:00) Solomon Is., New Caledonia",
    "(UTC+11:00) Vladivostok",
    "(UTC+12:00) Auckland, Wellington",
    "(UTC+12:00) Coordinated Universal Time+12",
    "(UTC+12:00) Fiji",
    "(UTC+12:00) Magadan",
    "(UTC+12:00) Petropavlovsk-Kamchatsky - Old",
    "(UTC+13:00) Nuku'alofa",
    "(UTC+13:00) Samoa",
    "(UTC-01:00) Azores",
    "(UTC-01:00) Cape Verde Is.",
    "(UTC-02:00) Coordinated Universal Time-02",
    "(UTC-02:00) Mid-Atlantic",
    "(UTC-03:00) Brasilia",
    "(UTC-03:00) Buenos Aires",
    "(UTC-03:00) Cayenne, Fortaleza",
    "(UTC-03:00) Greenland",
    "(UTC-03:00) Montevideo",
    "(UTC-03:00) Salvador",
    "(UTC-03:30) Newfoundland",
    "(UTC-04:00) Asuncion",
    "(UTC-04:00) Atlantic Time (Canada)",
    "(UTC-04:00) Cuiaba",
    "(UTC-04:00) Georgetown, La Paz, Manaus, San Juan",
    "(UTC-04:00) Santiago",
    "(UTC-04:30) Caracas",
    "(UTC-05:00) Bogota, Lima, Quito",
    "(UTC-05:00) Eastern Time (US & Canada)",
    "(UTC-05:00) Indiana (East)",
    "(UTC-06:00) Central America",
    "(UTC-06:00) Central Time (US & Canada)",
    "(UTC-06:00) Guadalajara, Mexico City, Monterrey",
    "(UTC-06:00) Saskatchewan",
    "(UTC-07:00) Arizona",
    "(UTC-07:00) Chihuahua, La Paz, Mazatlan",
    "(UTC-07:00) Mountain Time (US & Canada)",
    "(UTC-08:00) Baja California",
    "(UTC-08:00) Pacific Time (US & Canada)",
    "(UTC-09:00) Alaska",
    "(UTC-10:00) Hawaii",
    "(UTC-11:00) Coordinated Universal Time-11",
    "(UTC-12:00) International Date Line West",
};

// A coloured label without text, used as the backdrop of a bar or of the chart. The paint box that
// belongs to it is created later on the same parent, which puts it above the picture.
QLabel* picture(QWidget* parent, const QString& name, const QRect& r, const QColor& c)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    fill(l, c);
    return l;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 90)
{
    auto* l = named(new QLabel(text, parent), name);
    l->setGeometry(x, y, w, 22);
    return l;
}

MidnightPaintBox* paintBox(QWidget* parent, const char* name, const QRect& r)
{
    auto* b = named(new MidnightPaintBox(parent), name);
    b->setGeometry(r);
    return b;
}

// Returning early on equal text keeps the cursor and selection, which setText would reset. The
// blocker holds back textChanged while a profile is shown.
void setTextQuietly(QLineEdit* e, const QString& text)
{
    if (e->text() == text)
        return;
    const QSignalBlocker b(e);
    e->setText(text);
}

// What a level edit keeps of a shown level: its change handler caps it at 100.
QString shownLevelText(const QString& text)
{
    // Text that does not parse as a number passes unchanged, and so does a negative one, as just
    // the upper end is capped: 120 becomes 100, 100 stays.
    int32_t v = 0;
    return TryStrToInt(text, v) && v > 100 ? QStringLiteral("100") : text;
}

// The profile's parameters are addressed by position: levels at 1..6, times at 7..12, speeds at
// 13..18. Point 3 thus has its blocks at 3, 9 and 15. The index is 1-based and not checked here.
STRUCT_XML_VARIABLES_STRUCTURE& levelBlock(STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(k); }
STRUCT_XML_VARIABLES_STRUCTURE& timeBlock(STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(6 + k); }
STRUCT_XML_VARIABLES_STRUCTURE& speedBlock(STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(12 + k); }
// The const overloads serve differs, which reads the profile without changing it.
const STRUCT_XML_VARIABLES_STRUCTURE& levelBlock(const STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(k); }
const STRUCT_XML_VARIABLES_STRUCTURE& timeBlock(const STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(6 + k); }
const STRUCT_XML_VARIABLES_STRUCTURE& speedBlock(const STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(12 + k); }

}  // namespace

// The controls hang under area through their parents, so Qt deletes them with it and the pointers
// kept here own nothing. Overlapping widgets rely on creation order, since a later sibling lies on
// top. The per-point arrays are filled at 1..6, and slot 0 stays null.
MidnightEditorPanel::MidnightEditorPanel(TForm1& form, QWidget* area) : f_(form)
{
    QWidget* mp = area;
    DALIGroupBox = named(new QGroupBox(QStringLiteral("Schedule"), mp), "DALIGroupBox");
    DALIGroupBox->setGeometry(8, 6, 506, 236);
    QWidget* g = DALIGroupBox;

    QStringList points;
    for (int i = 1; i <= 6; ++i)
        points << QString::number(i);
    scheduleRadioGroup = named(new TRadioGroup(QStringLiteral("Schedule selection"), points, g), "scheduleRadioGroup");
    // Six columns in one row.
    delete scheduleRadioGroup->layout();
    // QWidget takes a new layout only when it has none, so the old one has to be deleted first.
    // Deleting a layout leaves its widgets alive, which is why the same buttons can be added
    // again.
    auto* row = new QHBoxLayout(scheduleRadioGroup);
    for (QRadioButton* b : scheduleRadioGroup->buttons)
        row->addWidget(b);
    scheduleRadioGroup->setGeometry(10, 22, 480, 58);
    // Done before the click handler is connected further down, so building the panel cannot start
    // it.
    scheduleRadioGroup->setItemIndex(0);

    outputLabel = label(g, "outputLabel", QStringLiteral("Output level:"), 10, 88, 100);
    timeLabel = label(g, "timeLabel", QStringLiteral("Time:"), 10, 116, 100);
    Label70 = label(g, "Label70", QStringLiteral("Dim. speed:"), 10, 144, 100);
    perctangleLabel = label(g, "perctangleLabel", QStringLiteral("[%]"), 440, 88, 58);
    timeFormatLabel = label(g, "timeFormatLabel", QStringLiteral("[hh:mm]"), 440, 116, 64);
    Label3 = label(g, "Label3", QStringLiteral("[s]"), 440, 144, 58);
    for (int i = 1; i <= 6; ++i) {
        // Columns are 55 pixels apart and 50 wide, which leaves a gap of 5. Point 1 starts at 110
        // and point 6 at 385, so the last one ends at 435, just before the unit labels at 440.
        const int x = 110 + (i - 1) * 55;
        levelEdit[i] = new QLineEdit(g);
        levelEdit[i]->setObjectName(QStringLiteral("levelEdit%1").arg(i));
        levelEdit[i]->setGeometry(x, 87, 50, 24);
        timeEdit[i] = new MidnightTimeEdit(g);
        timeEdit[i]->setObjectName(QStringLiteral("timeEdit%1").arg(i));
        timeEdit[i]->setGeometry(x, 115, 50, 24);
        speedLabel[i] = new QLabel(QStringLiteral(" - "), g);
        speedLabel[i]->setObjectName(QStringLiteral("speedLabel%1").arg(i));
        speedLabel[i]->setGeometry(x, 143, 50, 24);
        // A plain QLabel leaves its background unpainted, so a background colour set through the
        // palette would not show without this.
        speedLabel[i]->setAutoFillBackground(true);
    }
    // The pattern also matches an empty text, so the field can be cleared while typing. It
    // restricts the characters and not the value, and setText bypasses it, so show can still put
    // other text there.
    levelEdit[1]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), levelEdit[1]));

    // The place on the first row, the time zone on a row of its own: its place names are long.
    DSTCheckBox = named(new QCheckBox(QStringLiteral("Astro Based"), g), "DSTCheckBox");
    DSTCheckBox->setGeometry(10, 174, 122, 24);
    latitudeLabel = label(g, "latitudeLabel", QStringLiteral("Latitude:"), 134, 175, 70);
    latitudeEdit = named(new QLineEdit(g), "latitudeEdit");
    latitudeEdit->setGeometry(204, 174, 86, 24);
    latitudeEdit->setPlaceholderText(QStringLiteral("0"));
    longitudeLabel = label(g, "longitudeLabel", QStringLiteral("Longitude:"), 296, 175, 82);
    longitudeEdit = named(new QLineEdit(g), "longitudeEdit");
    longitudeEdit->setGeometry(378, 174, 110, 24);
    longitudeEdit->setPlaceholderText(QStringLiteral("0"));
    Label38 = label(g, "Label38", QStringLiteral("Time Zone:"), 10, 204, 80);
    timeZoneComboBox = named(new QComboBox(g), "timeZoneComboBox");
    timeZoneComboBox->setGeometry(94, 203, 402, 24);
    // Items go in by table order, which makes the combo's index the index into kTimeZones.
    for (const char* z : kTimeZones)
        timeZoneComboBox->addItem(QString::fromUtf8(z));
    timeZoneComboBox->setPlaceholderText(QStringLiteral("UTC+00:00"));
    // Adding the first item to an empty combo selects it, so the selection is taken away again.
    // The placeholder shows just while the index is -1.
    timeZoneComboBox->setCurrentIndex(-1);
    // The list as wide as its longest name; the chosen one named whole where the row is too narrow.
    timeZoneComboBox->view()->setTextElideMode(Qt::ElideNone);
    // The combo is its own context object, so the connection ends with it and the captured pointer
    // cannot dangle. The signal also fires when code changes the index, as show does, so the
    // tooltip follows there too.
    QObject::connect(timeZoneComboBox, &QComboBox::currentTextChanged, timeZoneComboBox,
                     [c = timeZoneComboBox](const QString& t) { c->setToolTip(t); });
    for (QWidget* w : std::initializer_list<QWidget*>{timeZoneComboBox, latitudeLabel, longitudeLabel, Label38})
        w->setEnabled(false);

    // Dimming speed.
    speedPanel = named(new QWidget(mp), "speedPanel");
    speedPanel->setGeometry(515, 6, 350, 231);
    // Created before the strip and its paint box, so it lies beneath them and its area surrounds
    // them.
    GraphRangeSpeedPaintBox = paintBox(speedPanel, "GraphRangeSpeedPaintBox", QRect(35, 12, 189, 219));
    SpeedImage = picture(speedPanel, QStringLiteral("SpeedImage"), QRect(76, 43, 19, 157), QColor(200, 220, 255));
    // Same rectangle as SpeedImage and created after it, so it covers the strip and receives the
    // mouse there. Its own y runs from 0 to 156.
    SpeedGraphPaintBox = paintBox(speedPanel, "SpeedGraphPaintBox", QRect(76, 43, 19, 157));
    SpeedGraphPaintBox->setCursor(Qt::SplitVCursor);
    // Without tracking, Qt sends move events just while a button is held. With it hovering counts
    // too, and the buttons argument passed to the move handler tells the two apart.
    SpeedGraphPaintBox->setMouseTracking(true);
    maxSpeedLabel = label(speedPanel, "maxSpeedLabel", QStringLiteral("60"), 100, 34, 45);
    minSpeedLabel = label(speedPanel, "minSpeedLabel", QStringLiteral("0"), 100, 190, 45);
    unitSpeedLabel = label(speedPanel, "unitSpeedLabel", QStringLiteral("[ms]"), 121, 206, 45);
    DimmingSpeedLabel = label(speedPanel, "DimmingSpeedLabel", QStringLiteral("Dimming speed"), 230, 0, 120);
    resolutionRadioGroup = named(new TRadioGroup(QStringLiteral("Resolution"),
                                                 {QStringLiteral("0.001 s"), QStringLiteral("0.01 s"),
                                                  QStringLiteral("0.06 s"), QStringLiteral("0.9 s")},
                                                 speedPanel),
                                 "resolutionRadioGroup");
    resolutionRadioGroup->setGeometry(230, 24, 110, 150);
    resolutionRadioGroup->setItemIndex(0);

    // Output level.
    levelPanel = named(new QWidget(mp), "levelPanel");
    levelPanel->setGeometry(873, 6, 228, 231);
    GraphRangeLevelPaintBox = paintBox(levelPanel, "GraphRangeLevelPaintBox", QRect(35, 14, 189, 217));
    levelImage = picture(levelPanel, QStringLiteral("levelImage"), QRect(85, 43, 19, 157), QColor(255, 236, 179));
    DALIGraphPaintBox = paintBox(levelPanel, "DALIGraphPaintBox", QRect(85, 43, 19, 157));
    DALIGraphPaintBox->setCursor(Qt::SplitVCursor);
    DALIGraphPaintBox->setMouseTracking(true);
    // More than a caption: store writes the texts of this label and of minLevelLabel as the limits
    // of all six level blocks, and differs compares them. Whatever changes these texts changes
    // what is saved.
    maxLevelLabel = label(levelPanel, "maxLevelLabel", QStringLiteral("100"), 110, 34, 45);
    minLevelLabel = label(levelPanel, "minLevelLabel", QStringLiteral("0"), 110, 190, 45);
    Label60 = label(levelPanel, "Label60", QStringLiteral("[%]"), 150, 34, 40);
    Label61 = label(levelPanel, "Label61", QStringLiteral("Output level setup"), 94, 208, 134);

    // Chart.
    chartPanel = named(new QWidget(mp), "chartPanel");
    chartPanel->setGeometry(45, 247, 1052, 350);
    fill(chartPanel, chartPanel->palette().color(QPalette::Base));
    chartPaintBox = paintBox(chartPanel, "chartPaintBox", QRect(28, 8, 997, 321));
    // The six pictures share one rectangle, so just the first starts visible. The hue grows by 40
    // degrees per point, from 40 for point 1 to 240 for point 6, and the low saturation keeps them
    // pale.
    for (int i = 1; i <= 6; ++i) {
        chartImage[i] = picture(chartPanel, QStringLiteral("chartImage%1").arg(i), QRect(75, 33, 911, 279),
                                QColor::fromHsv((i * 40) % 360, 40, 255));
        chartImage[i]->setVisible(i == 1);
    }
    // Created after the pictures, so it stays above whichever is visible. It reaches one pixel
    // further at the top and bottom: rows 32 to 312 against 33 to 311.
    midnightPaintBox = paintBox(chartPanel, "midnightPaintBox", QRect(75, 32, 911, 281));

    // Handlers.
    TForm1* f = &form;
    for (int i = 1; i <= 6; ++i) {
        QLineEdit* le = levelEdit[i];
        // textEdited reports the user's typing and not setText, so filling the edits from show
        // does not run the handlers.
        QObject::connect(le, &QLineEdit::textEdited, f, [f, le] { guarded([&] { f->levelEditChange(le); }); });
        // The cast is unchecked: it relies on the loop above having put a MidnightTimeEdit into
        // each slot from 1 to 6. Another edit type there would be undefined behaviour.
        auto* te = static_cast<MidnightTimeEdit*>(timeEdit[i]);
        QObject::connect(te, &QLineEdit::textEdited, f,
                         [f, te] { guarded([&] { f->timeEditChange(te, te->backspaceDown); }); });
    }
    QObject::connect(scheduleRadioGroup, &TRadioGroup::clicked, f, [f] { guarded([&] { f->scheduleRadioGroupClick(); }); });
    // clicked and, for the combo below, activated report the user's action. A tick or index set by
    // code does not come back through these handlers.
    QObject::connect(DSTCheckBox, &QCheckBox::clicked, f, [f] { guarded([&] { f->DSTCheckBoxClick(); }); });
    QObject::connect(timeZoneComboBox, &QComboBox::activated, f, [f] { guarded([&] { f->timeZoneComboBoxChange(); }); });
    QObject::connect(resolutionRadioGroup, &TRadioGroup::clicked, f,
                     [f] { guarded([&] { f->resolutionRadioGroupClick(); }); });
    // Plain callbacks and not signals, so no context object ends them. They hold the form's
    // pointer and must not be called once it is gone.
    DALIGraphPaintBox->onMouseDown = [f](Qt::MouseButtons b, int x, int y) { f->GraphPaintLevelBoxMouseDown(b, x, y); };
    DALIGraphPaintBox->onMouseMove = [f](Qt::MouseButtons b, int x, int y) { f->GraphPaintLevelBoxMouseMove(b, x, y); };
    SpeedGraphPaintBox->onMouseDown = [f](Qt::MouseButtons b, int x, int y) { f->GraphSpeedBoxMouseDown(b, x, y); };
    SpeedGraphPaintBox->onMouseMove = [f](Qt::MouseButtons b, int x, int y) { f->GraphSpeedBoxMouseMove(b, x, y); };
}

// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile, pending edits.

void MidnightEditorPanel::show(STRUCT_XML_FILE_VARIABLES& P)
{
    // One pair of labels serves all six points, and point 1 supplies the limits.
    maxLevelLabel->setText(P.MidnightLevel1.max);
    minLevelLabel->setText(P.MidnightLevel1.min);
    maxSpeedLabel->setText(P.MidnightSpeed1.max);
    minSpeedLabel->setText(P.MidnightSpeed1.min);
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        setTextQuietly(levelEdit[i], shownLevelText(dali::maskedToEdit(levelBlock(P, k).defaultValue)));
        // The time passes through two formatters for display. The minutes that get saved come from
        // the profile in holdStoredValues, not from this text.
        const QString time = timeBlock(P, k).defaultValue;
        setTextQuietly(timeEdit[i], midnight::reformatTimeText(midnightTimeEditText(time), 0, false).text);
        speedLabel[i]->setText(midnightSpeedLabelText(speedBlock(P, k).defaultValue));
    }
    holdStoredValues(P);

    f_.setChoice(DSTCheckBox, f_.midnightAstro == QLatin1String("1"));
    // Three cases: "1" fills in place and zone, "0" empties them, and any other value returns
    // early, leaving those fields and their enabled state as they were.
    if (f_.midnightAstro == QLatin1String("1")) {
        // The stored place and zone come back with the box, so a second Save keeps them.
        const int zone = StrToIntDef(f_.midnightTimeZone, -1);
        // Text that is not a number gives -1, and an index outside the list is turned into -1 too,
        // which leaves the combo without a selection.
        timeZoneComboBox->setCurrentIndex(zone >= 0 && zone < timeZoneComboBox->count() ? zone : -1);
        // Has to follow setCurrentIndex: the offsets are derived from the selected row, and store
        // later saves them together with that index.
        DSTCalculator::GetTimeZoneOffset(timeZoneComboBox->currentIndex(), f_.timeZoneOffsetHours, f_.timeZoneOffsetFraction);
        setTextQuietly(latitudeEdit, f_.midnightLatitude);
        setTextQuietly(longitudeEdit, f_.midnightLongitude);
    } else if (f_.midnightAstro == QLatin1String("0")) {
        // Empties the controls alone; the form's stored latitude, longitude and zone texts are not
        // touched.
        setTextQuietly(longitudeEdit, QString());
        setTextQuietly(latitudeEdit, QString());
        longitudeEdit->setPlaceholderText(QStringLiteral("0"));
        latitudeEdit->setPlaceholderText(QStringLiteral("0"));
        timeZoneComboBox->setCurrentIndex(-1);
        timeZoneComboBox->setPlaceholderText(QStringLiteral("UTC+00:00"));
    } else {
        return;
    }
    const bool on = DSTCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{timeZoneComboBox, latitudeLabel, longitudeLabel, latitudeEdit,
                                                      longitudeEdit})
        w->setEnabled(on);
}

// Splits each stored text into a number and a flag. If the text does not parse, the flag is set
// and the old number stays behind, so a held number may be used just while its flag is clear.
void MidnightEditorPanel::holdStoredValues(const STRUCT_XML_FILE_VARIABLES& P)
{
    // Save stores the times, speeds and summer-time values from these members: they follow the
    // profile, so an unchanged schedule is stored as it came.
    int32_t n = 0;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        f_.midnightTimeUnset[i] = !TryStrToInt(P.param(6 + k).defaultValue, n);
        if (!f_.midnightTimeUnset[i])
            f_.midnightTimeMinutes[i] = n;
        // The code is held in one byte, so a number outside 0..255 counts as unset. Without the
        // check the cast would wrap, and 300 would be held as 44.
        f_.midnightSpeedUnset[i] = !(TryStrToInt(P.param(12 + k).defaultValue, n) && n >= 0 && n <= 255);
        if (!f_.midnightSpeedUnset[i])
            f_.midnightSpeedCode[i] = static_cast<uint8_t>(n);
    }
    // The row order sets the flag index: store and differs use 0, 1 and 2 for these same three
    // values.
    const std::array<std::pair<const QString*, int32_t*>, 3> dst = {
        {{&P.MidnightDSTOn.defaultValue, &f_.dstOnMinutes},
         {&P.MidnightDSTOFF.defaultValue, &f_.dstOffMinutes},
         {&P.MidnightDSToffset.defaultValue, &f_.dstOffsetMinutes}}};
    for (size_t d = 0; d < dst.size(); ++d) {
        f_.midnightDstUnset[d] = !TryStrToInt(*dst[d].first, n);
        if (!f_.midnightDstUnset[d])
            *dst[d].second = n;
    }
    // Nothing typed is waiting to be computed.
    f_.midnightTimeTyped = {};
}

void MidnightEditorPanel::store(STRUCT_XML_FILE_VARIABLES& P)
{
    // differs makes the same test first, so a profile with this value at 0 is neither reported as
    // changed nor written. The two tests have to stay in step.
    if (P.midnightAdjustEnable == 0)
        return;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        levelBlock(P, k).max = maxLevelLabel->text();
        levelBlock(P, k).defaultValue = dali::editToMasked(levelEdit[i]->text(), levelBlock(P, k).defaultValue);
        levelBlock(P, k).min = minLevelLabel->text();
        // An unset point keeps the text the profile had. Writing the held number would put in a
        // value left over from an earlier profile.
        if (!f_.midnightTimeUnset[i])
            timeBlock(P, k).defaultValue = IntToStr(f_.midnightTimeMinutes[i]);
        // The speed labels show the axis of the chosen resolution, not the point's limits: these stay.
        if (!f_.midnightSpeedUnset[i])
            speedBlock(P, k).defaultValue = IntToStr(f_.midnightSpeedCode[i]);
    }
    if (!f_.midnightDstUnset[0])
        P.MidnightDSTOn.defaultValue = IntToStr(f_.dstOnMinutes);
    if (!f_.midnightDstUnset[1])
        P.MidnightDSTOFF.defaultValue = IntToStr(f_.dstOffMinutes);
    if (!f_.midnightDstUnset[2])
        P.MidnightDSToffset.defaultValue = IntToStr(f_.dstOffsetMinutes);
    if (f_.state().choices().dstChecked) {
        // Without a selection this stores "-1", which show reads back as no selection.
        f_.midnightTimeZone = IntToStr(timeZoneComboBox->currentIndex());
        f_.midnightTimeZoneHours = IntToStr(f_.timeZoneOffsetHours);
        f_.midnightTimeZoneMinutes = FloatToStr(f_.timeZoneOffsetFraction);
        f_.midnightLongitude = longitudeEdit->text();
        f_.midnightLatitude = latitudeEdit->text();
        f_.midnightAstro = QStringLiteral("1");
    } else {
        // Unticking is a choice too; the place and zone stay for the next time it is ticked.
        f_.midnightAstro = QStringLiteral("0");
    }
}

// The reading counterpart of store: whatever store would alter in the profile has to give true
// here, so a value added there needs a comparison here. Astro choice, place and zone are kept on
// the form and not in the profile, so they stay outside this comparison.
bool MidnightEditorPanel::differs(const STRUCT_XML_FILE_VARIABLES& P) const
{
    if (P.midnightAdjustEnable == 0)
        return false;
    // A time typed and not yet computed is an edit: Save computes it.
    if (std::ranges::any_of(f_.midnightTimeTyped, [](bool typed) { return typed; }))
        return true;
    // What store would write differs from the profile: a value set here that the profile lacks or
    // holds otherwise. The times, speeds and summer-time values are held as numbers while edited.
    const auto heldOtherwise = [](bool unset, int32_t held, const QString& stored) {
        // An unset value counts as equal, since store skips it. Otherwise numbers are compared and
        // not texts: with 60 held, "60" gives no difference, while "61" or a text that does not
        // parse does.
        int32_t n = 0;
        return !unset && !(TryStrToInt(stored, n) && n == held);
    };
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        const auto& b = levelBlock(P, k);
        // The limits are compared as plain text, because store copies the label texts unchanged.
        if (maxLevelLabel->text() != b.max || dali::maskedEditDiffers(levelEdit[i]->text(), b.defaultValue) ||
            minLevelLabel->text() != b.min)
            return true;
        if (heldOtherwise(f_.midnightTimeUnset[i], f_.midnightTimeMinutes[i], timeBlock(P, k).defaultValue) ||
            heldOtherwise(f_.midnightSpeedUnset[i], f_.midnightSpeedCode[i], speedBlock(P, k).defaultValue))
            return true;
    }
    return heldOtherwise(f_.midnightDstUnset[0], f_.dstOnMinutes, P.MidnightDSTOn.defaultValue) ||
           heldOtherwise(f_.midnightDstUnset[1], f_.dstOffMinutes, P.MidnightDSTOFF.defaultValue) ||
           heldOtherwise(f_.midnightDstUnset[2], f_.dstOffsetMinutes, P.MidnightDSToffset.defaultValue);
}
