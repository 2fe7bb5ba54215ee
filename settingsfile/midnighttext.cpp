/*
 * Turns stored Midnight integers into display text. The overloads taking a number do the
 * arithmetic and those taking text convert it first, while the edit and label functions test the
 * text and pass through what is no integer.
 */
#include "midnighttext.h"

#include "platform/conversions.h"

QString MidnightTimeToText(int32_t n)
{
    if (n == 0)
        return QString();
    int64_t t = n;
    // -60 becomes 1380 and shows as 23:00; 390 needs no shift and shows as 06:30.
    if (t < 0) {
        // Evening times are stored one day early; counts below one day back are no time of day.
        t += 1440;
        if (t <= 0)
            return QString();
    }
    const int64_t h = t / 60;
    const int64_t m = t % 60;
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

QString MidnightTimeToText(const QString& stored) { return MidnightTimeToText(StrToInt(stored)); }

QString MidnightSpeedToText(int32_t c)
{
    // Code 70 is step 6 of the second band, 6 * 0.01 = 0.06 seconds; a code between bands, such as
    // 62, gives an empty text.
    double seconds;
    if (c >= 0 && c <= 60)
        seconds = c * 0.001;
    else if (c >= 64 && c <= 124)
        seconds = (c - 64) * 0.01;
    else if (c >= 128 && c <= 188)
        seconds = (c - 128) * 0.06;
    else if (c >= 192 && c <= 252)
        seconds = (c - 192) * 0.9;
    else
        return QString();
    return FloatToStr(seconds);
}

QString MidnightSpeedToText(const QString& stored) { return MidnightSpeedToText(StrToInt(stored)); }

QString midnightTimeEditText(const QString& stored)
{
    int32_t n = 0;
    return TryStrToInt(stored, n) ? MidnightTimeToText(n) : stored;
}

QString midnightSpeedLabelText(const QString& stored)
{
    int32_t n = 0;
    const QString t = TryStrToInt(stored, n) ? MidnightSpeedToText(n) : stored;
    // Step 0 of each band is zero seconds, so this covers 64, 128 and 192 as well as 0.
    return t == QLatin1String("0") ? QStringLiteral(" - ") : t;
}
