// Refusal texts that say which field, which range and which decimal separator.
#include "editors/fieldmessages.h"

#include <gtest/gtest.h>

using namespace fieldmsg;

// A place typed with the other separator is told the one wanted; a number of either kind that is
// fine, or one that is no number with any separator, is left to the range check.
TEST(FieldMessages, DecimalSeparatorOfAPlace)
{
    const struct {
        const char* latitude;
        const char* longitude;
        char sep;
        int language;
        const char* message;
    } cases[] = {
        {"-33,87", "151.21", '.', 0, "Wrong number format: the latitude takes a decimal point (for example 12.5)."},
        {"-33.87", "151,21", '.', 1,
         "Falsches Zahlenformat: der Längengrad verlangt als Dezimaltrennzeichen einen Punkt (zum Beispiel 12.5)."},
        {"-33.87", "151.21", ',', 1,
         "Falsches Zahlenformat: der Breitengrad verlangt als Dezimaltrennzeichen ein Komma (zum Beispiel 12,5)."},
        {"-33,87", "151,21", ',', 0, ""},
        {"-33.87", "", '.', 0, ""},
        {"north", "x,y", '.', 0, ""},
        {"1,2,3", "", '.', 0, ""},
        {"", "", ',', 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeSeparatorMessage(QString::fromLatin1(c.latitude), QString::fromLatin1(c.longitude),
                                        QLatin1Char(c.sep), c.language),
                  QString::fromUtf8(c.message))
            << c.latitude << " " << c.longitude << " " << c.sep;
}

TEST(FieldMessages, RangeAndCountUpNameTheField)
{
    EXPECT_EQ(outOfRangeText("350", "700", "350", 1),
              QString::fromUtf8("Der Wert liegt ausserhalb des Bereichs: 350 bis 700. Das Feld enthält jetzt 350."));
    EXPECT_EQ(countUpFormatText(CountUpField::DaliAddress, "N/A", 1),
              QString::fromUtf8("Falsches Zahlenformat: die DALI-Adresse (Adresse + 1) \"N/A\" ist keine ganze Zahl und "
                                "kann nicht hochgezählt werden. Eine Zahl eingeben oder das Hochzählen ausschalten."));
}
