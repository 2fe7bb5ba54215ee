/*
 * Rounds and clamps the numbers typed into the editors and builds the texts they show. The
 * functions share no state, and a level out of range or a text that is no integer yields a limit
 * or a fallback instead of an error.
 */
#include "editors/main_checks.h"

#include "platform/conversions.h"

#include <cmath>

namespace mainedit {

float snapCloLevel(float x)
{
    if (!(x > 0.0f))  // also NaN
        return 0.0f;
    if (x >= 100.0f)
        return 100.0f;
    // 37.3 splits into 37 and 0.3 and gives 37.5; 37.8 gives 38.
    const float i = std::trunc(x);
    const float f = x - i;
    if (f < 0.25f)
        return i;
    if (f < 0.75f)
        return i + 0.5f;
    return i + 1.0f;
}

QString cloLevelText(float snapped, QChar decimalSeparator) { return FloatToStr(double(snapped), decimalSeparator); }

std::array<QString, 6> cloHourMarks(int lifetime)
{
    const float t = float(lifetime);
    auto part = [&](float f) { return QString::number(static_cast<int64_t>(std::trunc(t * f))); };
    // Index 0 stays empty so that the marks sit at 1..5; a lifetime of 10 gives 0, 2, 5, 7 and 10.
    return {QString(), QStringLiteral("0"), part(0.25f), part(0.5f), part(0.75f), QString::number(lifetime)};
}

DcLevelState clampDcLevel(int v, int min, int max)
{
    if (v >= max)
        return {max, min};
    if (v <= min)
        return {min, max};
    // In 10..100 a level of 30 gives position 80.
    return {v, dcPosition(v, min, max)};
}

QString ntcRestoreText(std::initializer_list<QString> candidates)
{
    for (const QString& c : candidates) {
        int32_t v = 0;
        if (TryStrToInt(c, v))
            return c.trimmed();
    }
    return QStringLiteral("0");
}

QString ntcTemperatureFormatMessage(const QString& minText, const QString& maxText, int language)
{
    static const QString kText[2] = {
        QStringLiteral("Please enter a whole temperature from %1 to %2 \u00B0C; the previous value is restored."),
        QStringLiteral("Bitte eine ganze Temperatur von %1 bis %2 \u00B0C eingeben; der vorige Wert wird wiederhergestellt.")};
    return kText[language == 1 ? 1 : 0].arg(minText, maxText);
}

}  // namespace mainedit
