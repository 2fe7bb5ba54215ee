#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/gui/widgethelpers.h"
#include "editors/dali_values.h"
#include "editors/dstcalculator.h"
#include "editors/midnight_chart.h"
#include "editors/gui/midnight_paintbox.h"
#include "editors/midnight_schedule.h"
#include "platform/conversions.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "settingsfile/midnighttext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

const QString kInfoCaption = QStringLiteral("Info");
const QString kRangeMessage = QStringLiteral("max current - min current can't be <= 0; ActualNominalCurrentLineDraw");
// The current graph's paint box, whose place sets the heights of the speed values.
constexpr int kGraphPaintBoxTop = 32;
constexpr int kGraphPaintBoxHeight = 553;
const QColor kMissingFieldColour(255, 170, 170);  // TColor 0xAAAAFF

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

void colourField(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls of the Midnight panel.

void TForm1::buildMidnightControls()
{
    QWidget* mp = MidnightPanel;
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

    DSTCheckBox = named(new QCheckBox(QStringLiteral("Astro Based"), g), "DSTCheckBox");
    DSTCheckBox->setGeometry(10, 174, 125, 24);
    Label38 = label(g, "Label38", QStringLiteral("Time Zone:"), 140, 175, 80);
    timeZoneComboBox = named(new QComboBox(g), "timeZoneComboBox");
    timeZoneComboBox->setGeometry(220, 174, 270, 24);
    for (const char* z : kTimeZones)
        timeZoneComboBox->addItem(QString::fromUtf8(z));
    timeZoneComboBox->setPlaceholderText(QStringLiteral("UTC+00:00"));
    timeZoneComboBox->setCurrentIndex(-1);
    latitudeLabel = label(g, "latitudeLabel", QStringLiteral("Latitude:"), 10, 204, 80);
    latitudeEdit = named(new QLineEdit(g), "latitudeEdit");
    latitudeEdit->setGeometry(90, 203, 110, 24);
    latitudeEdit->setPlaceholderText(QStringLiteral("0"));
    longitudeLabel = label(g, "longitudeLabel", QStringLiteral("Longitude:"), 220, 204, 85);
    longitudeEdit = named(new QLineEdit(g), "longitudeEdit");
    longitudeEdit->setGeometry(305, 203, 110, 24);
    longitudeEdit->setPlaceholderText(QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{timeZoneComboBox, latitudeLabel, longitudeLabel, Label38})
        w->setEnabled(false);
    StatusChecker(0);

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
        connect(le, &QLineEdit::textEdited, this, [this, le] { guarded([&] { levelEditChange(le); }); });
        auto* te = static_cast<MidnightTimeEdit*>(timeEdit[i]);
        connect(te, &QLineEdit::textEdited, this, [this, te] { guarded([&] { timeEditChange(te, te->backspaceDown); }); });
    }
    connect(scheduleRadioGroup, &TRadioGroup::clicked, this, [this] { guarded([&] { scheduleRadioGroupClick(); }); });
    connect(DSTCheckBox, &QCheckBox::clicked, this, [this] { guarded([&] { DSTCheckBoxClick(); }); });
    connect(timeZoneComboBox, &QComboBox::activated, this, [this] { guarded([&] { timeZoneComboBoxChange(); }); });
    connect(resolutionRadioGroup, &TRadioGroup::clicked, this, [this] { guarded([&] { resolutionRadioGroupClick(); }); });
    DALIGraphPaintBox->onMouseDown = [this](Qt::MouseButtons b, int x, int y) { GraphPaintLevelBoxMouseDown(b, x, y); };
    DALIGraphPaintBox->onMouseMove = [this](Qt::MouseButtons b, int x, int y) { GraphPaintLevelBoxMouseMove(b, x, y); };
    SpeedGraphPaintBox->onMouseDown = [this](Qt::MouseButtons b, int x, int y) { GraphSpeedBoxMouseDown(b, x, y); };
    SpeedGraphPaintBox->onMouseMove = [this](Qt::MouseButtons b, int x, int y) { GraphSpeedBoxMouseMove(b, x, y); };

}

// Loading a settings file computes its points and opens the selected row. A point that does not
// convert is reported and the load goes on with the next one.
void TForm1::computeLoadedMidnightPoint(int point)
{
    // A loaded schedule out of time order ends before its first wrong point, whose row opens.
    if (point >= 2 && point <= 6 && midnight::firstOrderFault(timeTexts(timeEdit), point) != 0) {
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        setTextQuietly(timeEdit[static_cast<size_t>(point)], QString());
        midnightScheduleCase = point - 1;
        scheduleRadioGroup->setItemIndex(point - 1);
        return;
    }
    guarded([&] {
        Dimming(point);
        ChartRanges();
        RepaintGraphs();
    });
}

void TForm1::openLoadedMidnightRow() { StatusChecker(scheduleRadioGroup->itemIndex()); }

// ---------------------------------------------------------------------------------------------
// Profile to controls, controls to profile, pending edits.

void TForm1::showMidnightProfile(int p)
{
    if (p < 0 || p > 2)
        return;
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[p];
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
        // Save stores the times and speeds from these members: they follow the profile shown, so an
        // unchanged schedule is stored as it came.
        int32_t n = 0;
        midnightTimeUnset[i] = !TryStrToInt(time, n);
        if (!midnightTimeUnset[i])
            midnightTimeMinutes[i] = n;
        midnightSpeedUnset[i] = !(TryStrToInt(speedBlock(P, k).defaultValue, n) && n >= 0 && n <= 255);
        if (!midnightSpeedUnset[i])
            midnightSpeedCode[i] = static_cast<uint8_t>(n);
    }
    int32_t n = 0;
    const std::array<std::pair<const QString*, int32_t*>, 3> dst = {
        {{&P.MidnightDSTOn.defaultValue, &dstOnMinutes},
         {&P.MidnightDSTOFF.defaultValue, &dstOffMinutes},
         {&P.MidnightDSToffset.defaultValue, &dstOffsetMinutes}}};
    for (size_t d = 0; d < dst.size(); ++d) {
        midnightDstUnset[d] = !TryStrToInt(*dst[d].first, n);
        if (!midnightDstUnset[d])
            *dst[d].second = n;
    }

    if (midnightAstro == QLatin1String("1")) {
        {
            const QSignalBlocker b(DSTCheckBox);
            DSTCheckBox->setChecked(true);
        }
        // The stored place and zone come back with the box, so a second Save keeps them.
        const int zone = StrToIntDef(midnightTimeZone, -1);
        timeZoneComboBox->setCurrentIndex(zone >= 0 && zone < timeZoneComboBox->count() ? zone : -1);
        DSTCalculator::GetTimeZoneOffset(timeZoneComboBox->currentIndex(), timeZoneOffsetHours, timeZoneOffsetFraction);
        setTextQuietly(latitudeEdit, midnightLatitude);
        setTextQuietly(longitudeEdit, midnightLongitude);
    } else if (midnightAstro == QLatin1String("0")) {
        {
            const QSignalBlocker b(DSTCheckBox);
            DSTCheckBox->setChecked(false);
        }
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

void TForm1::storeMidnightProfile(int p)
{
    if (p < 0 || p > 2)
        return;
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[p];
    if (P.midnightAdjustEnable == 0)
        return;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        levelBlock(P, k).max = maxLevelLabel->text();
        levelBlock(P, k).defaultValue = dali::editToMasked(levelEdit[i]->text(), levelBlock(P, k).defaultValue);
        levelBlock(P, k).min = minLevelLabel->text();
        if (!midnightTimeUnset[i])
            timeBlock(P, k).defaultValue = IntToStr(midnightTimeMinutes[i]);
        // The speed labels show the axis of the chosen resolution, not the point's limits: these stay.
        if (!midnightSpeedUnset[i])
            speedBlock(P, k).defaultValue = IntToStr(midnightSpeedCode[i]);
    }
    if (!midnightDstUnset[0])
        P.MidnightDSTOn.defaultValue = IntToStr(dstOnMinutes);
    if (!midnightDstUnset[1])
        P.MidnightDSTOFF.defaultValue = IntToStr(dstOffMinutes);
    if (!midnightDstUnset[2])
        P.MidnightDSToffset.defaultValue = IntToStr(dstOffsetMinutes);
    if (DSTCheckBox->isChecked()) {
        midnightTimeZone = IntToStr(timeZoneComboBox->currentIndex());
        midnightTimeZoneHours = IntToStr(timeZoneOffsetHours);
        midnightTimeZoneMinutes = FloatToStr(timeZoneOffsetFraction);
        midnightLongitude = longitudeEdit->text();
        midnightLatitude = latitudeEdit->text();
        midnightAstro = QStringLiteral("1");
    } else {
        // Unticking is a choice too; the place and zone stay for the next time it is ticked.
        midnightAstro = QStringLiteral("0");
    }
}

bool TForm1::midnightControlsDiffer(int p) const
{
    if (p < 0 || p > 2)
        return false;
    STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[p];
    if (P.midnightAdjustEnable == 0)
        return false;
    for (int k = 1; k <= 6; ++k) {
        const auto& b = levelBlock(P, k);
        if (maxLevelLabel->text() != b.max || dali::maskedEditDiffers(levelEdit[static_cast<size_t>(k)]->text(), b.defaultValue) ||
            minLevelLabel->text() != b.min)
            return true;
    }
    return false;
}

// Save stores no place out of range and no schedule out of time order.
bool TForm1::midnightReadyToStore()
{
    if (DSTCheckBox && DSTCheckBox->isChecked()) {
        const midnight::PlaceCheck pc =
            midnight::checkPlace(latitudeEdit->text(), longitudeEdit->text(), DSTCalculator::today().year());
        if (midnight::placeRefused(pc)) {
            showMessage(midnight::placeCheckMessage(pc, languageIndex), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
            return false;
        }
    }
    if (settingsVariablesField[std::clamp(activeSetting - 1, 0, 2)].midnightAdjustEnable == 0)
        return true;
    if (const int k = midnight::firstOrderFault(timeTexts(timeEdit), midnightScheduleCase)) {
        showMessage(tr2(timeMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        scheduleRadioGroup->setItemIndex(k - 1);
        StatusChecker(k - 1);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Opener.

void TForm1::DaliEditEnter()
{
    if (!beginGroupOpen(DALIEdit, {MidnightPanel}))
        return;
    // The Midnight panel stands alone: with the current graph's panel left open, the next redraw
    // would re-enter the current group instead of this one.
    GraphPanel->setVisible(false);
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
    endGroupOpen();
}

// ---------------------------------------------------------------------------------------------
// Schedule editor.

void TForm1::levelEditChange(QLineEdit* sender)
{
    if (!sender || sender->text().isEmpty())
        return;
    setTextQuietly(sender, midnight::cappedLevelText(sender->text()));
    RepaintGraphs();
    OK->setVisible(true);
}

void TForm1::timeEditChange(QLineEdit* sender, bool backspaceHeld)
{
    if (!sender)
        return;
    const midnight::TimeEditResult r = midnight::reformatTimeText(sender->text(), sender->cursorPosition(), backspaceHeld);
    setTextQuietly(sender, r.text);
    sender->setCursorPosition(r.caret);
    OK->setVisible(true);
}

void TForm1::scheduleRadioGroupClick()
{
    RepaintGraphs();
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
    const int last = midnightScheduleLoaded == 1 ? n + 1 : n;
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
    if (DSTCheckBox->isChecked()) {
        const midnight::PlaceCheck pc =
            midnight::checkPlace(latitudeEdit->text(), longitudeEdit->text(), DSTCalculator::today().year());
        if (pc != midnight::PlaceCheck::Ok)
            showMessage(midnight::placeCheckMessage(pc, languageIndex), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
        if (midnight::placeRefused(pc))
            return;
    }

    // The computing pass: complete points in order, up to the first that is not.
    for (int k = 1; k <= n + 1; ++k) {
        const auto i = static_cast<size_t>(k);
        if (midnight::pointStopsPass(timeEdit[i]->text(), levelEdit[i]->text(), speedLabel[i]->text()))
            break;
        Style(k);
        Dimming(k);
        midnightScheduleCase = k;
        ChartRanges();
        RepaintGraphs();
    }
    StatusChecker(n);
}

void TForm1::DSTCheckBoxClick()
{
    const bool on = DSTCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{timeZoneComboBox, latitudeLabel, longitudeLabel, latitudeEdit,
                                                      longitudeEdit})
        w->setEnabled(on);
    OK->setVisible(true);
}

void TForm1::timeZoneComboBoxChange()
{
    DSTCalculator::GetTimeZoneOffset(timeZoneComboBox->currentIndex(), timeZoneOffsetHours, timeZoneOffsetFraction);
    midnightTimeZoneHours = IntToStr(timeZoneOffsetHours);
    midnightTimeZoneMinutes = FloatToStr(timeZoneOffsetFraction);
}

void TForm1::Dimming(int point)
{
    if (point < 1 || point > 6)
        return;
    const auto i = static_cast<size_t>(point);
    midnight::PointData d;
    d.hours = midnightPointHours;
    d.minutes = midnightPointMinutes;
    d.level = midnightPointLevel;
    d.rampHours = midnightRampHours;
    // What was computed before a conversion failure stays, as the failure is reported.
    struct Back {
        TForm1* w;
        midnight::PointData& d;
        ~Back()
        {
            w->midnightPointHours = d.hours;
            w->midnightPointMinutes = d.minutes;
            w->midnightPointLevel = d.level;
        }
    } back{this, d};
    if (!midnight::computePoint(*this, d, point, timeEdit[i]->text(), levelEdit[i]->text(), DSTCheckBox->isChecked(),
                                latitudeEdit->text(), longitudeEdit->text()))
        return;
    levelTAG[point] = 1;
    timeTAG[point] = 1;
    speedTAG[point] = 1;
    midnightTimeUnset[i] = false;
    midnightDstUnset = {};
}

void TForm1::StatusChecker(int index)
{
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        const bool on = index == k - 1;
        levelEdit[i]->setEnabled(on);
        timeEdit[i]->setEnabled(on);
        speedLabel[i]->setEnabled(on);
    }
}

void TForm1::CheckFields(QLineEdit* time, QLineEdit* level, QLabel* speed)
{
    showMessage(tr2(fieldCheckMidnightErrorT), kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    if (time && !midnight::completeTime(time->text()))
        colourField(time, kMissingFieldColour);
    if (level && level->text().isEmpty())
        colourField(level, kMissingFieldColour);
    if (speed && speed->text() == midnight::noSpeedCaption())
        colourField(speed, kMissingFieldColour);
}

void TForm1::Style(int point)
{
    if (point < 1 || point > 6)
        return;
    const auto i = static_cast<size_t>(point);
    const QColor window = palette().color(QPalette::Base);
    for (QWidget* w : std::initializer_list<QWidget*>{timeEdit[i], levelEdit[i], speedLabel[i]})
        colourField(w, window);
}

// ---------------------------------------------------------------------------------------------
// Chart and level graph.

void TForm1::ChartRanges()
{
    midnight::PointData d;
    d.hours = midnightPointHours;
    d.minutes = midnightPointMinutes;
    d.level = midnightPointLevel;
    d.rampHours = midnightRampHours;
    const QRect plot = midnightPaintBox->geometry();
    const midnight::ChartDrawing c =
        midnight::chartDrawing(plot.width(), plot.height(), plot.left(), plot.top(), midnightScheduleCase, d);
    // Each chart replaces the one before; the opener erases the boxes anyway.
    chartPaintBox->erase();
    midnightPaintBox->erase();
    chartPaintBox->draw(c.frame);
    midnightPaintBox->draw(c.plot);
    const int n = midnightScheduleCase;
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k);
        if (c.imageTouched[i])
            chartImage[i]->setVisible(c.imageVisible[i]);
        if (k <= n && n <= 6)
            chartImage[i]->setGeometry(c.imageRect[i]);
    }
}

void TForm1::LevelGraphRangesDraw()
{
    GraphRangeLevelPaintBox->erase();
    GraphRangeLevelPaintBox->draw(
        midnight::levelAxisDrawing(DALIGraphPaintBox->geometry(), minLevelLabel->text(), maxLevelLabel->text()));
}

void TForm1::ActualNominalLevelLineDraw(int level)
{
    const int max = StrToIntDef(maxLevelLabel->text(), 0);
    const int min = StrToIntDef(minLevelLabel->text(), 0);
    if (max == min)
        showMessage(kRangeMessage, kInfoCaption, MsgButtons::Ok, MsgIcon::None);
    const int h = DALIGraphPaintBox->height();
    const int y = midnight::levelLineY(level, h, min, max, StrToIntDef(defaultDcLevelMax, 100));
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(DALIGraphPaintBox->width(), y);
    op.color = midnight::kRed;
    op.width = 2;
    DALIGraphPaintBox->erase();
    DALIGraphPaintBox->draw({op});
}

void TForm1::GraphPaintLevelBoxMouseDown(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphLevel(DALIGraphPaintBox->width(), y, StrToInt(minLevelLabel->text()), StrToInt(maxLevelLabel->text()));
    OK->setVisible(true);
}

void TForm1::GraphPaintLevelBoxMouseMove(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphLevel(DALIGraphPaintBox->width(), y, StrToIntDef(minLevelLabel->text(), 0),
                         StrToIntDef(maxLevelLabel->text(), 0));
    OK->setVisible(true);
}

void TForm1::UpdateGraphLevel(int x, int y, int min, int max)
{
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(x, y);
    op.color = midnight::kRed;
    op.width = 2;
    DALIGraphPaintBox->erase();
    DALIGraphPaintBox->draw({op});
    const int level = midnight::levelFromMouse(y, DALIGraphPaintBox->height(), min, max);
    const int i = scheduleRadioGroup->itemIndex();
    if (i >= 0 && i <= 5)
        UpdateLevelEditAndDaliStep(levelEdit[static_cast<size_t>(i + 1)], midnightLevelMirror, level);
}

void TForm1::UpdateLevelEditAndDaliStep(QLineEdit* edit, int& mirror, int level)
{
    mirror = level;
    if (!edit)
        return;
    setTextQuietly(edit, IntToStr(level));
    levelEditChange(edit);
}

// ---------------------------------------------------------------------------------------------
// Dimming speed.

void TForm1::resolutionRadioGroupClick()
{
    const midnight::Resolution* r = midnight::resolutionByItem(resolutionRadioGroup->itemIndex());
    if (!r)
        return;
    resolution = r->code;
    resolutionSeconds = r->clickSeconds;
    RepaintGraphs();
    OK->setVisible(true);
}

void TForm1::GraphSpeedBoxMouseDown(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphSpeed(SpeedGraphPaintBox->width(), y, StrToInt(minSpeedLabel->text()),
                         StrToFloatDef(maxSpeedLabel->text(), 0));
    OK->setVisible(true);
}

void TForm1::GraphSpeedBoxMouseMove(Qt::MouseButtons buttons, int, int y)
{
    if (buttons.testFlag(Qt::LeftButton))
        UpdateGraphSpeed(SpeedGraphPaintBox->width(), y, StrToIntDef(minSpeedLabel->text(), 0),
                         StrToFloatDef(maxSpeedLabel->text(), 0));
    OK->setVisible(true);
}

void TForm1::UpdateGraphSpeed(int x, int y, double min, double max)
{
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(x, y);
    op.color = midnight::kRed;
    op.width = 2;
    op.style = midnight::PenStyle::Dot;
    SpeedGraphPaintBox->erase();
    SpeedGraphPaintBox->draw({op});
    const int h = SpeedGraphPaintBox->height();
    const double value = midnight::speedFromMouse(y, h, min, max);
    midnightSpeedSteps = midnight::speedStepsFromMouse(y, h);
    UpdateSpeed(scheduleRadioGroup->itemIndex(), value);
}

void TForm1::UpdateSpeed(int index, double value)
{
    if (index < 0 || index > 5)
        return;
    const auto k = static_cast<size_t>(index + 1);
    // Label and ramp show what the byte programs.
    midnightSpeedCode[k] = midnight::speedCode(midnightSpeedSteps, resolution);
    midnightSpeedUnset[k] = false;
    midnightRampHours[k] = midnight::rampHoursOfCode(midnightSpeedCode[k]);
    speedLabel[k]->setText(midnight::speedLabelText(midnightSpeedCode[k]));
    midnightLastSpeed = value;
}

void TForm1::SpeedGraphRangesDraw()
{
    const midnight::Resolution* r = midnight::resolutionByCode(resolution);
    if (!r)
        return;
    maxSpeedLabel->setText(QString::fromLatin1(r->top));
    unitSpeedLabel->setText(QString::fromLatin1(r->unit));
    unitSpeedLabel->move(r->unitLeft, unitSpeedLabel->y());
    if (r->code == 0x40)
        resolutionSeconds = 0.001f;
    const midnight::SpeedAxis a = midnight::speedAxisDrawing(resolution, SpeedGraphPaintBox->geometry(), kGraphPaintBoxTop,
                                                            kGraphPaintBoxHeight, minSpeedLabel->text());
    GraphRangeSpeedPaintBox->erase();
    GraphRangeSpeedPaintBox->draw(a.drawing);
}

void TForm1::ActualNominalSpeedLineDraw(double value)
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
    midnight::DrawOp op;
    op.a = QPoint(0, y);
    op.b = QPoint(SpeedGraphPaintBox->width(), y);
    op.color = midnight::kRed;
    op.width = 2;
    op.style = style;
    SpeedGraphPaintBox->erase();
    SpeedGraphPaintBox->draw({op});
}
