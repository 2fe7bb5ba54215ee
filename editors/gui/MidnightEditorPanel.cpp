#include "editors/gui/MidnightEditorPanel.h"

#include <algorithm>

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_values.h"
#include "editors/dstcalculator.h"
#include "editors/fieldmessages.h"
#include "editors/gui/midnight_paintbox.h"
#include "editors/midnight_chart.h"
#include "editors/midnight_schedule.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "settingsfile/midnighttext.h"

#include <QRadioButton>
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
    bool backspaceDown = false;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        backspaceDown = e->key() == Qt::Key_Backspace;
        QLineEdit::keyPressEvent(e);
        backspaceDown = false;
    }
};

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
    int32_t v = 0;
    return TryStrToInt(text, v) && v > 100 ? QStringLiteral("100") : text;
}

const QString kInfoCaption = QStringLiteral("Info");

// A refused place typed with the other decimal separator is told which one to type.
QString placeMessage(midnight::PlaceCheck pc, const QString& latitude, const QString& longitude)
{
    if (midnight::placeRefused(pc)) {
        const QString sep = fieldmsg::placeSeparatorMessage(latitude, longitude, defaultDecimalSeparator(), languageIndex);
        if (!sep.isEmpty())
            return sep;
    }
    return midnight::placeCheckMessage(pc, languageIndex);
}
const QString kRangeMessage = QStringLiteral("max current - min current can't be <= 0; ActualNominalCurrentLineDraw");
// The current graph's paint box, whose place sets the heights of the speed values.
constexpr int kGraphPaintBoxTop = 32;
constexpr int kGraphPaintBoxHeight = 553;
const QColor kMissingFieldColour(255, 170, 170);  // TColor 0xAAAAFF

void colourField(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

// A bar shows one red line at height y, width long, in place of the one before.
void drawBarLine(MidnightPaintBox* box, int width, int y, midnight::PenStyle style = midnight::PenStyle::Solid)
{
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(width, y);
    op.color = midnight::kRed;
    op.width = 2;
    op.style = style;
    box->erase();
    box->draw({op});
}

std::array<QString, 7> timeTexts(const std::array<QLineEdit*, 7>& edits)
{
    std::array<QString, 7> t;
    for (size_t i = 1; i <= 6; ++i)
        t[i] = edits[i] ? edits[i]->text() : QString();
    return t;
}

STRUCT_XML_VARIABLES_STRUCTURE& levelBlock(STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(k); }
STRUCT_XML_VARIABLES_STRUCTURE& timeBlock(STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(6 + k); }
STRUCT_XML_VARIABLES_STRUCTURE& speedBlock(STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(12 + k); }
const STRUCT_XML_VARIABLES_STRUCTURE& levelBlock(const STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(k); }
const STRUCT_XML_VARIABLES_STRUCTURE& timeBlock(const STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(6 + k); }
const STRUCT_XML_VARIABLES_STRUCTURE& speedBlock(const STRUCT_XML_FILE_VARIABLES& p, int k) { return p.param(12 + k); }

}  // namespace

MidnightEditorPanel::MidnightEditorPanel(WorkingState& state, PanelHost& host, QWidget* area, TGroupEdit* groupEdit)
    : state_(state), host_(host), area_(area), groupEdit_(groupEdit)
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
    auto* row = new QHBoxLayout(scheduleRadioGroup);
    for (QRadioButton* b : scheduleRadioGroup->buttons)
        row->addWidget(b);
    scheduleRadioGroup->setGeometry(10, 22, 480, 58);
    scheduleRadioGroup->setItemIndex(0);

    outputLabel = label(g, "outputLabel", QStringLiteral("Output level:"), 10, 88, 100);
    timeLabel = label(g, "timeLabel", QStringLiteral("Time:"), 10, 116, 100);
    Label70 = label(g, "Label70", QStringLiteral("Dim. speed:"), 10, 144, 100);
    perctangleLabel = label(g, "perctangleLabel", QStringLiteral("[%]"), 440, 88, 58);
    timeFormatLabel = label(g, "timeFormatLabel", QStringLiteral("[hh:mm]"), 440, 116, 64);
    Label3 = label(g, "Label3", QStringLiteral("[s]"), 440, 144, 58);
    for (int i = 1; i <= 6; ++i) {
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
        speedLabel[i]->setAutoFillBackground(true);
    }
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
    for (const char* z : kTimeZones)
        timeZoneComboBox->addItem(QString::fromUtf8(z));
    timeZoneComboBox->setPlaceholderText(QStringLiteral("UTC+00:00"));
    timeZoneComboBox->setCurrentIndex(-1);
    // The list as wide as its longest name; the chosen one named whole where the row is too narrow.
    timeZoneComboBox->view()->setTextElideMode(Qt::ElideNone);
    QObject::connect(timeZoneComboBox, &QComboBox::currentTextChanged, timeZoneComboBox,
                     [c = timeZoneComboBox](const QString& t) { c->setToolTip(t); });
    for (QWidget* w : std::initializer_list<QWidget*>{timeZoneComboBox, latitudeLabel, longitudeLabel, Label38})
        w->setEnabled(false);

    // Dimming speed.
    speedPanel = named(new QWidget(mp), "speedPanel");
    speedPanel->setGeometry(515, 6, 350, 231);
    GraphRangeSpeedPaintBox = paintBox(speedPanel, "GraphRangeSpeedPaintBox", QRect(35, 12, 189, 219));
    SpeedImage = picture(speedPanel, QStringLiteral("SpeedImage"), QRect(76, 43, 19, 157), QColor(200, 220, 255));
    SpeedGraphPaintBox = paintBox(speedPanel, "SpeedGraphPaintBox", QRect(76, 43, 19, 157));
    SpeedGraphPaintBox->setCursor(Qt::SplitVCursor);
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
    maxLevelLabel = label(levelPanel, "maxLevelLabel", QStringLiteral("100"), 110, 34, 45);
    minLevelLabel = label(levelPanel, "minLevelLabel", QStringLiteral("0"), 110, 190, 45);
    Label60 = label(levelPanel, "Label60", QStringLiteral("[%]"), 150, 34, 40);
    Label61 = label(levelPanel, "Label61", QStringLiteral("Output level setup"), 94, 208, 134);

    // Chart.
    chartPanel = named(new QWidget(mp), "chartPanel");
    chartPanel->setGeometry(45, 247, 1052, 350);
    fill(chartPanel, chartPanel->palette().color(QPalette::Base));
    chartPaintBox = paintBox(chartPanel, "chartPaintBox", QRect(28, 8, 997, 321));
    for (int i = 1; i <= 6; ++i) {
        chartImage[i] = picture(chartPanel, QStringLiteral("chartImage%1").arg(i), QRect(75, 33, 911, 279),
                                QColor::fromHsv((i * 40) % 360, 40, 255));
        chartImage[i]->setVisible(i == 1);
    }
    midnightPaintBox = paintBox(chartPanel, "midnightPaintBox", QRect(75, 32, 911, 281));

    // Handlers.
    for (int i = 1; i <= 6; ++i) {
        QLineEdit* le = levelEdit[i];
        QObject::connect(le, &QLineEdit::textEdited, area, [this, le] { guarded([&] { levelEditChange(le); }); });
        auto* te = static_cast<MidnightTimeEdit*>(timeEdit[i]);
        QObject::connect(te, &QLineEdit::textEdited, area,
                         [this, te] { guarded([&] { timeEditChange(te, te->backspaceDown); }); });
    }
    QObject::connect(scheduleRadioGroup, &TRadioGroup::clicked, area, [this] { guarded([&] { scheduleRadioGroupClick(); }); });
    QObject::connect(DSTCheckBox, &QCheckBox::clicked, area, [this] { guarded([&] { DSTCheckBoxClick(); }); });
    QObject::connect(timeZoneComboBox, &QComboBox::activated, area, [this] { guarded([&] { timeZoneComboBoxChange(); }); });
    QObject::connect(resolutionRadioGroup, &TRadioGroup::clicked, area,
                     [this] { guarded([&] { resolutionRadioGroupClick(); }); });
    DALIGraphPaintBox->onMouseDown = [this](Qt::MouseButtons b, int x, int y) { GraphPaintLevelBoxMouseDown(b, x, y); };
    DALIGraphPaintBox->onMouseMove = [this](Qt::MouseButtons b, int x, int y) { GraphPaintLevelBoxMouseMove(b, x, y); };
    SpeedGraphPaintBox->onMouseDown = [this](Qt::MouseButtons b, int x, int y) { GraphSpeedBoxMouseDown(b, x, y); };
    SpeedGraphPaintBox->onMouseMove = [this](Qt::MouseButtons b, int x, int y) { GraphSpeedBoxMouseMove(b, x, y); };
    StatusChecker(0);
}

void MidnightEditorPanel::setAstro(bool on)
{
    ProgrammingChoices c = state_.choices();
    c.dstChecked = on;
    state_.setChoices(c);
    if (DSTCheckBox->isChecked() != on)
        DSTCheckBox->setChecked(on);
}

// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile, pending edits.

void MidnightEditorPanel::show(STRUCT_XML_FILE_VARIABLES& P)
{
    maxLevelLabel->setText(P.MidnightLevel1.max);
    minLevelLabel->setText(P.MidnightLevel1.min);
    maxSpeedLabel->setText(P.MidnightSpeed1.max);
    minSpeedLabel->setText(P.MidnightSpeed1.min);
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        setTextQuietly(levelEdit[i], shownLevelText(dali::maskedToEdit(levelBlock(P, k).defaultValue)));
        const QString time = timeBlock(P, k).defaultValue;
        setTextQuietly(timeEdit[i], midnight::reformatTimeText(midnightTimeEditText(time), 0, false).text);
        speedLabel[i]->setText(midnightSpeedLabelText(speedBlock(P, k).defaultValue));
    }
    holdStoredValues(P);

    setAstro(shared().midnightAstro == QLatin1String("1"));
    if (shared().midnightAstro == QLatin1String("1")) {
        // The stored place and zone come back with the box, so a second Save keeps them.
        const int zone = StrToIntDef(shared().midnightTimeZone, -1);
        timeZoneComboBox->setCurrentIndex(zone >= 0 && zone < timeZoneComboBox->count() ? zone : -1);
        DSTCalculator::GetTimeZoneOffset(timeZoneComboBox->currentIndex(), shared().timeZoneOffsetHours, shared().timeZoneOffsetFraction);
        setTextQuietly(latitudeEdit, shared().midnightLatitude);
        setTextQuietly(longitudeEdit, shared().midnightLongitude);
    } else if (shared().midnightAstro == QLatin1String("0")) {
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

void MidnightEditorPanel::showDisplayTexts(const STRUCT_XML_FILE_VARIABLES& P)
{
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        const QSignalBlocker b(timeEdit[i]);
        timeEdit[i]->setText(midnightTimeEditText(timeBlock(P, k).defaultValue));
        speedLabel[i]->setText(midnightSpeedLabelText(speedBlock(P, k).defaultValue));
    }
}

void MidnightEditorPanel::holdStoredValues(const STRUCT_XML_FILE_VARIABLES& P)
{
    // Save stores the times, speeds and summer-time values from these members: they follow the
    // profile, so an unchanged schedule is stored as it came.
    int32_t n = 0;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        midnightTimeUnset[i] = !TryStrToInt(P.param(6 + k).defaultValue, n);
        if (!midnightTimeUnset[i])
            shared().midnightTimeMinutes[i] = n;
        midnightSpeedUnset[i] = !(TryStrToInt(P.param(12 + k).defaultValue, n) && n >= 0 && n <= 255);
        if (!midnightSpeedUnset[i])
            shared().midnightSpeedCode[i] = static_cast<uint8_t>(n);
    }
    const std::array<std::pair<const QString*, int32_t*>, 3> dst = {
        {{&P.MidnightDSTOn.defaultValue, &shared().dstOnMinutes},
         {&P.MidnightDSTOFF.defaultValue, &shared().dstOffMinutes},
         {&P.MidnightDSToffset.defaultValue, &shared().dstOffsetMinutes}}};
    for (size_t d = 0; d < dst.size(); ++d) {
        midnightDstUnset[d] = !TryStrToInt(*dst[d].first, n);
        if (!midnightDstUnset[d])
            *dst[d].second = n;
    }
    // Nothing typed is waiting to be computed.
    midnightTimeTyped = {};
}

void MidnightEditorPanel::store(STRUCT_XML_FILE_VARIABLES& P)
{
    if (P.midnightAdjustEnable == 0)
        return;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        levelBlock(P, k).max = maxLevelLabel->text();
        levelBlock(P, k).defaultValue = dali::editToMasked(levelEdit[i]->text(), levelBlock(P, k).defaultValue);
        levelBlock(P, k).min = minLevelLabel->text();
        if (!midnightTimeUnset[i])
            timeBlock(P, k).defaultValue = IntToStr(shared().midnightTimeMinutes[i]);
        // The speed labels show the axis of the chosen resolution, not the point's limits: these stay.
        if (!midnightSpeedUnset[i])
            speedBlock(P, k).defaultValue = IntToStr(shared().midnightSpeedCode[i]);
    }
    if (!midnightDstUnset[0])
        P.MidnightDSTOn.defaultValue = IntToStr(shared().dstOnMinutes);
    if (!midnightDstUnset[1])
        P.MidnightDSTOFF.defaultValue = IntToStr(shared().dstOffMinutes);
    if (!midnightDstUnset[2])
        P.MidnightDSToffset.defaultValue = IntToStr(shared().dstOffsetMinutes);
    if (state_.choices().dstChecked) {
        shared().midnightTimeZone = IntToStr(timeZoneComboBox->currentIndex());
        shared().midnightTimeZoneHours = IntToStr(shared().timeZoneOffsetHours);
        shared().midnightTimeZoneMinutes = FloatToStr(shared().timeZoneOffsetFraction);
        shared().midnightLongitude = longitudeEdit->text();
        shared().midnightLatitude = latitudeEdit->text();
        shared().midnightAstro = QStringLiteral("1");
    } else {
        // Unticking is a choice too; the place and zone stay for the next time it is ticked.
        shared().midnightAstro = QStringLiteral("0");
    }
}

bool MidnightEditorPanel::differs(const STRUCT_XML_FILE_VARIABLES& P) const
{
    if (P.midnightAdjustEnable == 0)
        return false;
    // A time typed and not yet computed is an edit: Save computes it.
    if (std::ranges::any_of(midnightTimeTyped, [](bool typed) { return typed; }))
        return true;
    // What store would write differs from the profile: a value set here that the profile lacks or
    // holds otherwise. The times, speeds and summer-time values are held as numbers while edited.
    const auto heldOtherwise = [](bool unset, int32_t held, const QString& stored) {
        int32_t n = 0;
        return !unset && !(TryStrToInt(stored, n) && n == held);
    };
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        const auto& b = levelBlock(P, k);
        if (maxLevelLabel->text() != b.max || dali::maskedEditDiffers(levelEdit[i]->text(), b.defaultValue) ||
            minLevelLabel->text() != b.min)
            return true;
        if (heldOtherwise(midnightTimeUnset[i], shared().midnightTimeMinutes[i], timeBlock(P, k).defaultValue) ||
            heldOtherwise(midnightSpeedUnset[i], shared().midnightSpeedCode[i], speedBlock(P, k).defaultValue))
            return true;
    }
    return heldOtherwise(midnightDstUnset[0], shared().dstOnMinutes, P.MidnightDSTOn.defaultValue) ||
           heldOtherwise(midnightDstUnset[1], shared().dstOffMinutes, P.MidnightDSTOFF.defaultValue) ||
           heldOtherwise(midnightDstUnset[2], shared().dstOffsetMinutes, P.MidnightDSToffset.defaultValue);
}

// ---------------------------------------------------------------------------------------------
// Loading, Save's check and the handlers.

// Loading a settings file computes its points and opens the selected row. A point that does not
// convert is reported and the load goes on with the next one.
void MidnightEditorPanel::computeLoadedPoint(int point)
{
    // A loaded schedule out of time order ends before its first wrong point, whose row opens.
    if (point >= 2 && point <= 6 && midnight::firstOrderFault(timeTexts(timeEdit), point) != 0) {
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        setTextQuietly(timeEdit[static_cast<size_t>(point)], QString());
        shared().midnightScheduleCase = point - 1;
        scheduleRadioGroup->setItemIndex(point - 1);
        return;
    }
    guarded([&] {
        Dimming(point);
        ChartRanges();
        host_.repaintGraphs();
    });
}

void MidnightEditorPanel::openLoadedRow() { StatusChecker(scheduleRadioGroup->itemIndex()); }

// Save stores no place out of range and no schedule out of time order.
bool MidnightEditorPanel::readyToStore()
{
    if (state_.choices().dstChecked) {
        const midnight::PlaceCheck pc =
            midnight::checkPlace(latitudeEdit->text(), longitudeEdit->text(), DSTCalculator::today().year());
        if (midnight::placeRefused(pc)) {
            showMessage(placeMessage(pc, latitudeEdit->text(), longitudeEdit->text()), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
            return false;
        }
    }
    if (state_.profiles()[std::clamp(activeSetting - 1, 0, 2)].midnightAdjustEnable == 0)
        return true;
    if (const int k = midnight::firstOrderFault(timeTexts(timeEdit), shared().midnightScheduleCase)) {
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        scheduleRadioGroup->setItemIndex(k - 1);
        StatusChecker(k - 1);
        return false;
    }
    // What a time edit shows is what is stored: a time typed without a schedule click is computed now.
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        if (!midnightTimeTyped[i])
            continue;
        Dimming(k);
        if (midnightTimeTyped[i]) {
            // Not a time yet: its row opens, and nothing is stored.
            showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
            scheduleRadioGroup->setItemIndex(k - 1);
            StatusChecker(k - 1);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Opener.

void MidnightEditorPanel::DaliEditEnter()
{
    // The Midnight panel alone, the current graph's panel hidden too: left open, the next redraw
    // would re-enter the current group instead of this one.
    if (!host_.beginGroupOpen(groupEdit_, {area_}))
        return;
    for (MidnightPaintBox* b : {GraphRangeLevelPaintBox, GraphRangeSpeedPaintBox, chartPaintBox, midnightPaintBox})
        b->erase();
    ChartRanges();
    LevelGraphRangesDraw();
    SpeedGraphRangesDraw();
    if (languageIndex == 1)
        for (QLabel* l : {Label70, timeLabel, outputLabel}) {
            QFont f = l->font();
            f.setPointSize(11);
            l->setFont(f);
        }
    const int i = scheduleRadioGroup->itemIndex();
    if (i >= 0 && i <= 5) {
        const auto k = static_cast<size_t>(i + 1);
        if (levelEdit[k]->text().isEmpty())
            setTextQuietly(levelEdit[k], QStringLiteral("0"));
        if (speedLabel[k]->text() == QLatin1String("-"))
            speedLabel[k]->setText(QStringLiteral("0"));
        ActualNominalLevelLineDraw(StrToInt(levelEdit[k]->text()));
        ActualNominalSpeedLineDraw(midnightLastSpeed);
    }
    host_.endGroupOpen();
}

// ---------------------------------------------------------------------------------------------
// Schedule editor.

void MidnightEditorPanel::levelEditChange(QLineEdit* sender)
{
    if (!sender || sender->text().isEmpty())
        return;
    setTextQuietly(sender, midnight::cappedLevelText(sender->text()));
    host_.repaintGraphs();
    host_.showSaveButton();
}

void MidnightEditorPanel::timeEditChange(QLineEdit* sender, bool backspaceHeld)
{
    if (!sender)
        return;
    const midnight::TimeEditResult r = midnight::reformatTimeText(sender->text(), sender->cursorPosition(), backspaceHeld);
    setTextQuietly(sender, r.text);
    sender->setCursorPosition(r.caret);
    for (size_t i = 1; i <= 6; ++i)
        if (timeEdit[i] == sender)
            midnightTimeTyped[i] = true;
    host_.showSaveButton();
}

void MidnightEditorPanel::scheduleRadioGroupClick()
{
    host_.repaintGraphs();
    const int n = scheduleRadioGroup->itemIndex();
    if (n < 0 || n > 5) {
        StatusChecker(-1);
        return;
    }
    auto incomplete = [this](int k) {
        const auto i = static_cast<size_t>(k);
        return midnight::pointIncomplete(timeEdit[i]->text(), levelEdit[i]->text(), speedLabel[i]->text());
    };
    // The failing point's row is the one opened.
    auto openRow = [this](int k) {
        scheduleRadioGroup->setItemIndex(k - 1);
        StatusChecker(k - 1);
    };
    const int last = shared().midnightScheduleLoaded == 1 ? n + 1 : n;
    for (int k = 1; k <= last; ++k)
        if (incomplete(k)) {
            const auto i = static_cast<size_t>(k);
            CheckFields(timeEdit[i], levelEdit[i], speedLabel[i]);
            openRow(k);
            return;
        }
    // The order of every point that has a time, on both paths.
    if (const int k = midnight::firstOrderFault(timeTexts(timeEdit), n + 1)) {
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        setTextQuietly(timeEdit[static_cast<size_t>(k)], QString());
        openRow(k);
        return;
    }
    if (state_.choices().dstChecked) {
        const midnight::PlaceCheck pc =
            midnight::checkPlace(latitudeEdit->text(), longitudeEdit->text(), DSTCalculator::today().year());
        if (pc != midnight::PlaceCheck::Ok)
            showMessage(placeMessage(pc, latitudeEdit->text(), longitudeEdit->text()), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        if (midnight::placeRefused(pc)) {
            // Refused: the radio goes back to the row that stays open.
            scheduleRadioGroup->setItemIndex(midnightOpenRow);
            return;
        }
    }

    // The computing pass: complete points in order, up to the first that is not.
    for (int k = 1; k <= n + 1; ++k) {
        const auto i = static_cast<size_t>(k);
        if (midnight::pointStopsPass(timeEdit[i]->text(), levelEdit[i]->text(), speedLabel[i]->text()))
            break;
        Style(k);
        Dimming(k);
        shared().midnightScheduleCase = k;
        ChartRanges();
        host_.repaintGraphs();
    }
    StatusChecker(n);
}

void MidnightEditorPanel::DSTCheckBoxClick()
{
    setAstro(DSTCheckBox->isChecked());
    const bool on = state_.choices().dstChecked;
    for (QWidget* w : std::initializer_list<QWidget*>{timeZoneComboBox, latitudeLabel, longitudeLabel, latitudeEdit,
                                                      longitudeEdit})
        w->setEnabled(on);
    host_.showSaveButton();
}

void MidnightEditorPanel::timeZoneComboBoxChange()
{
    DSTCalculator::GetTimeZoneOffset(timeZoneComboBox->currentIndex(), shared().timeZoneOffsetHours, shared().timeZoneOffsetFraction);
    shared().midnightTimeZoneHours = IntToStr(shared().timeZoneOffsetHours);
    shared().midnightTimeZoneMinutes = FloatToStr(shared().timeZoneOffsetFraction);
}

void MidnightEditorPanel::Dimming(int point)
{
    if (point < 1 || point > 6)
        return;
    const auto i = static_cast<size_t>(point);
    // What was computed before a conversion failure stays, as the failure is reported.
    if (!midnight::computePoint(shared(), midnightPoints, point, timeEdit[i]->text(), levelEdit[i]->text(), state_.choices().dstChecked,
                                latitudeEdit->text(), longitudeEdit->text()))
        return;
    midnightTimeUnset[i] = false;
    midnightTimeTyped[i] = false;
    midnightDstUnset = {};
}

void MidnightEditorPanel::StatusChecker(int index)
{
    midnightOpenRow = index;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        const bool on = index == k - 1;
        levelEdit[i]->setEnabled(on);
        timeEdit[i]->setEnabled(on);
        speedLabel[i]->setEnabled(on);
    }
}

void MidnightEditorPanel::CheckFields(QLineEdit* time, QLineEdit* level, QLabel* speed)
{
    showMessage(tr2(fieldCheckMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    if (time && !midnight::completeTime(time->text()))
        colourField(time, kMissingFieldColour);
    if (level && level->text().isEmpty())
        colourField(level, kMissingFieldColour);
    if (speed && speed->text() == midnight::noSpeedCaption())
        colourField(speed, kMissingFieldColour);
}

void MidnightEditorPanel::Style(int point)
{
    if (point < 1 || point > 6)
        return;
    const auto i = static_cast<size_t>(point);
    const QColor window = area_->window()->palette().color(QPalette::Base);
    for (QWidget* w : std::initializer_list<QWidget*>{timeEdit[i], levelEdit[i], speedLabel[i]})
        colourField(w, window);
}

// ---------------------------------------------------------------------------------------------
// Chart and level graph.

void MidnightEditorPanel::ChartRanges()
{
    const QRect plot = midnightPaintBox->geometry();
    const midnight::ChartDrawing c =
        midnight::chartDrawing(plot.width(), plot.height(), plot.left(), plot.top(), shared().midnightScheduleCase, midnightPoints);
    // Each chart replaces the one before; the opener erases the boxes anyway.
    chartPaintBox->erase();
    midnightPaintBox->erase();
    chartPaintBox->draw(c.frame);
    midnightPaintBox->draw(c.plot);
    const int n = shared().midnightScheduleCase;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        if (c.imageTouched[i])
            chartImage[i]->setVisible(c.imageVisible[i]);
        if (k <= n && n <= 6)
            chartImage[i]->setGeometry(c.imageRect[i]);
    }
}

void MidnightEditorPanel::LevelGraphRangesDraw()
{
    GraphRangeLevelPaintBox->erase();
    GraphRangeLevelPaintBox->draw(
        midnight::levelAxisDrawing(DALIGraphPaintBox->geometry(), minLevelLabel->text(), maxLevelLabel->text(),
                                    languageIndex));
}

void MidnightEditorPanel::ActualNominalLevelLineDraw(int level)
{
    const int max = StrToIntDef(maxLevelLabel->text(), 0);
    const int min = StrToIntDef(minLevelLabel->text(), 0);
    if (max == min)
        showMessage(kRangeMessage, kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    const int h = DALIGraphPaintBox->height();
    const int y = midnight::levelLineY(level, h, min, max, StrToIntDef(defaultDcLevelMax, 100));
    drawBarLine(DALIGraphPaintBox, DALIGraphPaintBox->width(), y);
}

void MidnightEditorPanel::GraphPaintLevelBoxMouseDown(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphLevel(DALIGraphPaintBox->width(), y, StrToInt(minLevelLabel->text()), StrToInt(maxLevelLabel->text()));
    host_.showSaveButton();
}

void MidnightEditorPanel::GraphPaintLevelBoxMouseMove(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphLevel(DALIGraphPaintBox->width(), y, StrToIntDef(minLevelLabel->text(), 0),
                         StrToIntDef(maxLevelLabel->text(), 0));
    host_.showSaveButton();
}

void MidnightEditorPanel::UpdateGraphLevel(int x, int y, int min, int max)
{
    drawBarLine(DALIGraphPaintBox, x, y);
    const int level = midnight::levelFromMouse(y, DALIGraphPaintBox->height(), min, max);
    const int i = scheduleRadioGroup->itemIndex();
    if (i >= 0 && i <= 5)
        UpdateLevelEditAndDaliStep(levelEdit[static_cast<size_t>(i + 1)], level);
}

void MidnightEditorPanel::UpdateLevelEditAndDaliStep(QLineEdit* edit, int level)
{
    if (!edit)
        return;
    setTextQuietly(edit, IntToStr(level));
    levelEditChange(edit);
}

// ---------------------------------------------------------------------------------------------
// Dimming speed.

void MidnightEditorPanel::resolutionRadioGroupClick()
{
    const midnight::Resolution* r = midnight::resolutionByItem(resolutionRadioGroup->itemIndex());
    if (!r)
        return;
    resolution = r->code;
    shared().resolutionSeconds = r->clickSeconds;
    host_.repaintGraphs();
    host_.showSaveButton();
}

void MidnightEditorPanel::GraphSpeedBoxMouseDown(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphSpeed(SpeedGraphPaintBox->width(), y, StrToInt(minSpeedLabel->text()),
                         StrToFloatDef(maxSpeedLabel->text(), 0));
    host_.showSaveButton();
}

void MidnightEditorPanel::GraphSpeedBoxMouseMove(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphSpeed(SpeedGraphPaintBox->width(), y, StrToIntDef(minSpeedLabel->text(), 0),
                         StrToFloatDef(maxSpeedLabel->text(), 0));
    host_.showSaveButton();
}

void MidnightEditorPanel::UpdateGraphSpeed(int x, int y, double min, double max)
{
    drawBarLine(SpeedGraphPaintBox, x, y, midnight::PenStyle::Dot);
    const int h = SpeedGraphPaintBox->height();
    const double value = midnight::speedFromMouse(y, h, min, max);
    midnightSpeedSteps = midnight::speedStepsFromMouse(y, h);
    UpdateSpeed(scheduleRadioGroup->itemIndex(), value);
}

void MidnightEditorPanel::UpdateSpeed(int index, double value)
{
    if (index < 0 || index > 5)
        return;
    const auto k = static_cast<size_t>(index + 1);
    // Label and ramp show what the byte programs.
    uint8_t& code = shared().midnightSpeedCode[k];
    code = midnight::speedCode(midnightSpeedSteps, resolution);
    midnightSpeedUnset[k] = false;
    midnightPoints.rampHours[k] = midnight::rampHoursOfCode(code);
    speedLabel[k]->setText(midnight::speedLabelText(code));
    midnightLastSpeed = value;
}

void MidnightEditorPanel::SpeedGraphRangesDraw()
{
    const midnight::Resolution* r = midnight::resolutionByCode(resolution);
    if (!r)
        return;
    maxSpeedLabel->setText(QString::fromLatin1(r->top));
    unitSpeedLabel->setText(QString::fromLatin1(r->unit));
    unitSpeedLabel->move(r->unitLeft, unitSpeedLabel->y());
    if (r->code == 0x40)
        shared().resolutionSeconds = 0.001f;
    const midnight::SpeedAxis a = midnight::speedAxisDrawing(resolution, SpeedGraphPaintBox->geometry(), kGraphPaintBoxTop,
                                                            kGraphPaintBoxHeight, minSpeedLabel->text(), languageIndex);
    GraphRangeSpeedPaintBox->erase();
    GraphRangeSpeedPaintBox->draw(a.drawing);
}

void MidnightEditorPanel::ActualNominalSpeedLineDraw(double value)
{
    const double max = StrToFloatDef(maxSpeedLabel->text(), 0);
    const double min = StrToFloatDef(minSpeedLabel->text(), 0);
    if (static_cast<float>(max - min) == 0.0f)
        showMessage(kRangeMessage, kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    const int h = SpeedGraphPaintBox->height();
    const int y = midnight::speedLineY(value, h, min, max, StrToFloatDef(defaultDcLevelMax, 100));
    // The pen keeps the style of the last line drawn on the bar.
    midnight::PenStyle style = midnight::PenStyle::Solid;
    if (!SpeedGraphPaintBox->drawing().isEmpty())
        style = SpeedGraphPaintBox->drawing().last().style;
    drawBarLine(SpeedGraphPaintBox, SpeedGraphPaintBox->width(), y, style);
}
