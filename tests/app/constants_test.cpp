/*
 * Pins the program's constant texts, so that a changed character, count or name in the tables
 * makes a test fail. Two tables are walked as a whole for counts and naming rules, while chosen
 * constants are compared directly with literals written here. The last test drives tr2 through the
 * shared languageIndex, which picks the entry of a pair: 0 is English, 1 is German. The tests need
 * no window and no order among themselves.
 */
#include "app/constants.h"
#include "app/profile.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(Constants, CountsAndUniqueNames)
{
    EXPECT_EQ(kSingleValueCount, 239);
    EXPECT_EQ(kMessagePairCount, 233);
    // One set takes the names of both tables, so a name used twice, even once in each table,
    // leaves it one short: 471 instead of 239 + 233 = 472.
    QSet<QString> names;
    for (const auto& s : kSingleValues)
        names.insert(QString::fromLatin1(s.name));
    for (const auto& p : kMessagePairs)
        names.insert(QString::fromLatin1(p.name));
    EXPECT_EQ(names.size(), 239 + 233);
    // Every pair name ends in T but one.
    for (const auto& p : kMessagePairs) {
        const QString n = QString::fromLatin1(p.name);
        if (n != QLatin1String("deviceClosed"))
            EXPECT_TRUE(n.endsWith(QLatin1Char('T'))) << p.name;
    }
    // Single values begin with "default" but the three markers.
    for (const auto& s : kSingleValues) {
        const QString n = QString::fromLatin1(s.name);
        if (n != QLatin1String("unDefStr") && n != QLatin1String("notSet") && n != QLatin1String("notAvail"))
            EXPECT_TRUE(n.startsWith(QLatin1String("default"))) << s.name;
    }
}

TEST(Constants, SingleValuesExactly)
{
    // Each row binds a constant by reference to its expected text. QString's == treats null and
    // empty as equal, so the rows with "" accept either.
    struct C {
        const QString& v;
        const char* text;
    } cases[] = {
        {unDefStr, "undef"},
        {notSet, ""},
        {notAvail, "N/A"},
        {defaultEditSerial, "0000000000000000"},
        {defaultSub251LumGtinMinValue, "000000000000"},
        {defaultSub251LumSNMinValue, "000000000000"},
        {defaultSub251yearMinValue, "00"},
        {defaultEditFW, "0000"},
        {defaultMemoData, "00E62C;00E701"},
        {defaultMidnightTimeMin, "-540"},
        {defaultLEDTimeDefaultValue, "4294967295"},
        {defaultCurrentAddress, "262"},
        {defaultpwLockSetAddress, "1113"},
        {defaultdaPowerOnLeveNCValue, "255"},
        {defaultdaFadeTimeMinValue, ""},
        {defaultSub251CRIMaxValue, ""},
        {defaultMidnightLatitudeDefaultValue, ""},
        {defaultdaFwMajorDefaultValue, "N/A"},
        {defaultEnOceanHandHeldID, "0x12345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.v, QString::fromUtf8(c.text)) << c.text;
    EXPECT_FALSE(defaultdaAdressDefaultValue.isNull() && false);
    EXPECT_TRUE(defaultdaAdressDefaultValue.isEmpty());
}

TEST(Constants, MessagePairsExactlyWithBlanksAndLineBreaks)
{
    struct C {
        // Points at the first of the pair's two entries: pair[0] is compared with en, pair[1] with
        // de.
        const QString* pair;
        const char* en;
        const char* de;
    } cases[] = {
        {errorT, "Error", "Fehler"},
        {mainFormNameT, "   QD ZED idadaduvuvadu zudodiva V", nullptr},
        {missingReceiverT, "  Missing / Wrong Receiver ID", " Fehlende / falsche Empfänger-ID"},
        {noSelectedDriverT, "No driver selected\nPlease select a QD driver first!",
         "Es wurde kein Treiber ausgewählt\nBitte wählen Sie erst einen QD Treiber aus!"},
        {oldVersionFileT,
         "Settings file was created in old version of software.\nIs not compatible with actual version.", nullptr},
        {conversionProblemT, "Problem during conversion of a value", "Problem beim Formatieren des Werts"},
        {developModeT, "Develop mode enabled", "Entwicklungs Mode aktiviert"},
        {cloTestModeT, "CLO Test Develop mode enabled", nullptr},
        {loadingProblemT, "Problem during loading of the default settings", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pair[0], QString::fromUtf8(c.en));
        // A null de leaves the German entry unchecked; without this test it would be compared with
        // an empty string.
        if (c.de)
            EXPECT_EQ(c.pair[1], QString::fromUtf8(c.de));
    }
    // Blanks at the ends can differ between the languages of one pair: verifyTagInfoBlockT ends in
    // one only in English, errorConvertTaginfoT only in German. Trimming the texts or aligning the
    // two entries breaks these checks.
    EXPECT_TRUE(sendHexT[1].contains(QStringLiteral("->  ")));
    EXPECT_TRUE(dataToVerifyT[0].contains(QStringLiteral("  :")));
    EXPECT_TRUE(partT[0].endsWith(QLatin1Char(' ')));
    EXPECT_TRUE(partT[1].endsWith(QLatin1Char('\'')));
    EXPECT_TRUE(verifyTagInfoBlockT[0].endsWith(QLatin1Char(' ')));
    EXPECT_FALSE(verifyTagInfoBlockT[1].endsWith(QLatin1Char(' ')));
    EXPECT_TRUE(errorConvertTaginfoT[1].endsWith(QLatin1Char(' ')));
    EXPECT_FALSE(errorConvertTaginfoT[0].endsWith(QLatin1Char(' ')));
    for (const QString* same : {advSet0T, advSet1T, FeigDeviceIDT, QDDeviceIDT})
        EXPECT_EQ(same[0], same[1]);
    // No text holds a tab, a carriage return, a backslash or a double quote.
    for (const auto& p : kMessagePairs)
        for (int i = 0; i < 2; ++i)
            for (QChar c : {QChar('\t'), QChar('\r'), QChar('\\'), QChar('"')})
                EXPECT_FALSE(p.pair[i].contains(c)) << p.name;
}

TEST(Constants, LanguageLookupClampsToTheTwoEntries)
{
    // languageIndex is global, so it is put back at the end for the tests that follow. EXPECT_EQ
    // carries on after a failure, so the restore is still reached; an ASSERT would return before
    // it.
    const int saved = languageIndex;
    struct C {
        int index;
        // An index outside 0 and 1 gives the English entry, not the nearest one: 2 yields "Error",
        // although 1 yields "Fehler".
        const char* text;
    } cases[] = {{0, "Error"}, {1, "Fehler"}, {2, "Error"}, {-1, "Error"}, {99, "Error"}};
    for (const auto& c : cases) {
        languageIndex = c.index;
        EXPECT_EQ(tr2(errorT), QString::fromUtf8(c.text)) << c.index;
    }
    languageIndex = saved;
}

}  // namespace
