/*
 * Builds the refusal texts in two languages and finds out whether a place was typed with the wrong
 * decimal separator. Each text function picks its template through lang() and fills in the
 * caller's values; placeSeparatorMessage tests the texts first and then delegates to
 * decimalSeparatorText.
 */
#include "editors/fieldmessages.h"

#include "platform/conversions.h"

namespace fieldmsg {

namespace {
// Anything but 1 falls back to English, which keeps the index inside the two-entry tables.
int lang(int language) { return language == 1 ? 1 : 0; }
}  // namespace

QString outOfRangeText(const QString& min, const QString& max, const QString& nowHolds, int language)
{
    static const char* const kText[2] = {"The value is out of range: %1 to %2. The field now holds %3.",
                                         "Der Wert liegt ausserhalb des Bereichs: %1 bis %2. Das Feld enthält jetzt %3."};
    // The arg call with several strings replaces all places in one pass, so a "%1" typed into the
    // field shows as typed.
    return QString::fromUtf8(kText[lang(language)]).arg(min, max, nowHolds);
}

QString countUpFormatText(CountUpField field, const QString& value, int language)
{
    static const char* const kField[2][2] = {{"luminaire serial number (S/N + 1)", "Leuchten-Seriennummer (S/N + 1)"},
                                             {"DALI address (address + 1)", "DALI-Adresse (Adresse + 1)"}};
    static const char* const kText[2] = {
        "Wrong number format: the %1 \"%2\" is no whole number and cannot be counted up. Enter a number or switch the "
        "count-up off.",
        "Falsches Zahlenformat: die %1 \"%2\" ist keine ganze Zahl und kann nicht hochgezählt werden. Eine Zahl "
        "eingeben oder das Hochzählen ausschalten."};
    const int l = lang(language);
    return QString::fromUtf8(kText[l]).arg(QString::fromUtf8(kField[field == CountUpField::DaliAddress ? 1 : 0][l]), value);
}

QString decimalSeparatorText(const QString& field, QChar wanted, int language)
{
    static const char* const kText[2] = {"Wrong number format: %1 takes a decimal %2 (for example %3).",
                                         "Falsches Zahlenformat: %1 verlangt als Dezimaltrennzeichen %2 (zum Beispiel %3)."};
    static const char* const kName[2][2] = {{"point", "comma"}, {"einen Punkt", "ein Komma"}};
    const int l = lang(language);
    // Any separator other than a comma is named as a point.
    const QString name = QString::fromUtf8(kName[l][wanted == QLatin1Char(',') ? 1 : 0]);
    return QString::fromUtf8(kText[l]).arg(field, name, QStringLiteral("12") + wanted + QStringLiteral("5"));
}

QString placeSeparatorMessage(const QString& latitude, const QString& longitude, QChar sep, int language)
{
    static const char* const kNames[2][2] = {{"the latitude", "der Breitengrad"}, {"the longitude", "der Längengrad"}};
    // The opposite separator, used for the second attempt.
    const QChar other = sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const QString* texts[2] = {&latitude, &longitude};
    for (int i = 0; i < 2; ++i) {
        double v = 0;
        // Both attempts matter: "52.5" with a comma wanted fails first and converts second, so the
        // separator is to blame. A text that fails both ways is some other mistake and gets no
        // message here.
        if (!texts[i]->trimmed().isEmpty() && !TryStrToFloat(*texts[i], v, sep) && TryStrToFloat(*texts[i], v, other))
            return decimalSeparatorText(QString::fromUtf8(kNames[i][lang(language)]), sep, language);
    }
    return QString();
}

}  // namespace fieldmsg
