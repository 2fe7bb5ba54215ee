/*
 * Checks how the date of a server file is read, kept in the registry and used to decide whether a
 * local copy is replaced. The HttpDate tests parse Last-Modified texts into UTC and write them as
 * registry texts that read back the same. The UpdateCheck tests run the decision with a scripted
 * HTTP client, a scripted answer and a fixed day, then look at the registry, the copy and the
 * counters. Registry values outlive a test, so the fixture deletes them first. The last test
 * drives the network client against a loopback server.
 */
#include "app/updatecheck.h"
#include "platform/conversions.h"
#include "platform/registry.h"
#include "tests/tzguard.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <utility>

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC); }

// The moment the dates below are read at.
const QDateTime kNow = utc(2026, 6, 15, 12, 0, 0);

TEST(HttpDate, TheThreeFormsAndTheirFailures)
{
    // The weekday is not compared with the date: 01-Jan-76 is accepted here as a Friday and in the
    // next test as a Wednesday, both meaning 2076-01-01. Blanks and tabs between the items may
    // vary, as the second row shows.
    struct Good {
        const char* text;
        QDateTime want;
    } good[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", utc(1994, 11, 6, 8, 49, 37)},
        {"  Tue,  01\tDec 2026 23:00:05  GMT ", utc(2026, 12, 1, 23, 0, 5)},
        {"Sunday, 06-Nov-94 08:49:37 GMT", utc(1994, 11, 6, 8, 49, 37)},
        // Two-digit years: up to 50 years ahead of mid-2026 stay in this century.
        {"Monday, 14-Dec-26 10:00:00 GMT", utc(2026, 12, 14, 10, 0, 0)},
        {"Friday, 01-Jan-76 00:00:01 GMT", utc(2076, 1, 1, 0, 0, 1)},
        {"Saturday, 01-Jan-77 00:00:01 GMT", utc(1977, 1, 1, 0, 0, 1)},
        {"Sunday, 06-Nov-1994 08:49:37 GMT", utc(1994, 11, 6, 8, 49, 37)},
        {"Sun Nov  6 08:49:37 1994", utc(1994, 11, 6, 8, 49, 37)},
        {"Mon Dec 14 10:00:00 2026", utc(2026, 12, 14, 10, 0, 0)},
        {"Mon, 01 Jan 1601 00:00:00 GMT", utc(1601, 1, 1, 0, 0, 0)},
        {"Fri, 31 Dec 9999 23:59:59 GMT", utc(9999, 12, 31, 23, 59, 59)},
        {"Thu Feb 29 12:00:00 2024", utc(2024, 2, 29, 12, 0, 0)},
    };
    for (const auto& g : good) {
        const QDateTime t = HTTPDateToDateTime(QString::fromLatin1(g.text), kNow);
        EXPECT_EQ(t, g.want) << g.text;
        // QDateTime compares moments, so a local time for the same moment would pass the line
        // above. The time specification is checked on its own for that reason.
        EXPECT_EQ(t.timeSpec(), Qt::UTC) << g.text;
    }
    // Two kinds of failure are told apart. Missing items, wrong separators and unknown month names
    // give a runtime_error with the exact text listed; month names respect case, so NOV and nov
    // fail. Numbers that do not parse, days not in the calendar and years outside the range give
    // an EConvertError.
    struct C {
        const char* text;
        const char* message;  // nullptr: a conversion error
    } failures[] = {
        {"", "Invalid HTTP date format"},
        {"Sun, 06 Nov", "Invalid HTTP date format"},
        {"Sunday, 06/Nov/94 08:49:37 GMT", "Invalid HTTP date format"},
        {"Sun, 06 NOV 1994 08:49:37 GMT", "Invalid month in HTTP date"},
        {"Sunday, 06-nov-94 08:49:37 GMT", "Invalid month in HTTP date"},
        {"Sun Nvm  6 08:49:37 1994", "Invalid month in HTTP date"},
        {"Sun, 31 Nov 1994 08:49:37 GMT", nullptr},
        {"Sun, 06 Nov 1994 24:00:00 GMT", nullptr},
        {"Sun, 06 Nov 1994 08:49 GMT", nullptr},
        {"Sun, x6 Nov 1994 08:49:37 GMT", nullptr},
        {"Sun Nov  6 08:49:37 94x", nullptr},
        {"Thu Feb 29 12:00:00 2025", nullptr},
        // Years outside 1601..9999: a bad date, not a time that cannot be written back.
        {"Sun, 31 Dec 1600 23:59:59 GMT", nullptr},
        {"Sat, 01 Jan 10000 00:00:00 GMT", nullptr},
        {"Sat, 01 Jan 12345 00:00:00 GMT", nullptr},
        {"Sat, 01 Jan 2147483647 00:00:00 GMT", nullptr},
        {"Sat, 01 Jan 99999999999 00:00:00 GMT", nullptr},
        {"Sun Nov  6 08:49:37 10000", nullptr},
        {"Sun Nov  6 08:49:37 0", nullptr},
        {"Sunday, 06-Nov-12345 08:49:37 GMT", nullptr},
    };
    for (const auto& c : failures) {
        try {
            const QDateTime t = HTTPDateToDateTime(QString::fromLatin1(c.text), kNow);
            ADD_FAILURE() << "accepted: " << c.text << " as " << t.toString(Qt::ISODate).toStdString();
        } catch (const EConvertError&) {
            EXPECT_EQ(c.message, nullptr) << c.text;
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.message, nullptr) << c.text << ": " << e.what();
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A quoted item may hold blanks and counts as one item.
    EXPECT_THROW(HTTPDateToDateTime(QStringLiteral("\"Sun, 06\" Nov 1994 08:49:37 GMT")), std::exception);
}

TEST(HttpDate, TwoDigitYearsByDate)
{
    // A time more than 50 years after now is one of the century before: compared as times.
    struct C {
        // Each row brings its own now, because the century depends on it. The limit is now plus 50
        // years, to the second: from 2026-06-15 12:00:00, 15-Jun-76 12:00:00 stays in 2076 and one
        // second later falls back to 1976. The century is not simply that of now, as 01-Mar-30
        // seen from 2080 becomes 2130.
        QDateTime now;
        const char* text;
        QDateTime want;
    } cases[] = {
        {kNow, "Monday, 15-Jun-76 12:00:00 GMT", utc(2076, 6, 15, 12, 0, 0)},  // exactly 50 years
        {kNow, "Monday, 15-Jun-76 12:00:01 GMT", utc(1976, 6, 15, 12, 0, 1)},
        {kNow, "Sunday, 14-Jun-76 23:59:59 GMT", utc(2076, 6, 14, 23, 59, 59)},
        {kNow, "Tuesday, 16-Jun-76 00:00:00 GMT", utc(1976, 6, 16, 0, 0, 0)},
        {kNow, "Friday, 31-Dec-76 23:59:59 GMT", utc(1976, 12, 31, 23, 59, 59)},
        {kNow, "Wednesday, 01-Jan-76 00:00:00 GMT", utc(2076, 1, 1, 0, 0, 0)},
        {kNow, "Monday, 15-Jun-26 12:00:00 GMT", utc(2026, 6, 15, 12, 0, 0)},
        {kNow, "Thursday, 31-Dec-99 23:59:59 GMT", utc(1999, 12, 31, 23, 59, 59)},
        {kNow, "Saturday, 01-Jan-00 00:00:00 GMT", utc(2000, 1, 1, 0, 0, 0)},
        // Near the turn of a century the next one is within the 50 years.
        {utc(1999, 12, 31, 23, 0, 0), "Saturday, 01-Jan-00 00:00:00 GMT", utc(2000, 1, 1, 0, 0, 0)},
        {utc(1999, 12, 31, 23, 0, 0), "Friday, 31-Dec-49 23:00:00 GMT", utc(2049, 12, 31, 23, 0, 0)},
        {utc(1999, 12, 31, 23, 0, 0), "Friday, 31-Dec-49 23:00:01 GMT", utc(1949, 12, 31, 23, 0, 1)},
        {utc(2080, 3, 1, 0, 0, 0), "Friday, 01-Mar-30 00:00:00 GMT", utc(2130, 3, 1, 0, 0, 0)},
        {utc(2080, 3, 1, 0, 0, 0), "Friday, 01-Mar-31 00:00:00 GMT", utc(2031, 3, 1, 0, 0, 0)},
        // A local "now" counts by its UTC time.
        {QDateTime(QDate(2026, 6, 15), QTime(14, 0), QTimeZone(2 * 3600)), "Monday, 15-Jun-76 12:00:01 GMT",
         utc(1976, 6, 15, 12, 0, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTTPDateToDateTime(QString::fromLatin1(c.text), c.now), c.want) << c.text << " at "
                                                                                 << c.now.toString(Qt::ISODate).toStdString();
    // Placed by its fields first: a day that is not in the calendar is refused in either century.
    EXPECT_THROW(HTTPDateToDateTime(QStringLiteral("Monday, 29-Feb-75 00:00:00 GMT"), kNow), EConvertError);
}

TEST(HttpDate, LeapSecondReadsAsTheSecondBefore)
{
    struct C {
        const char* text;
        QDateTime want;  // invalid: a conversion error
    } cases[] = {
        {"Wed, 31 Dec 2025 23:59:60 GMT", utc(2025, 12, 31, 23, 59, 59)},
        {"Tuesday, 30-Jun-15 23:59:60 GMT", utc(2015, 6, 30, 23, 59, 59)},
        {"Wed Dec 31 23:59:60 2025", utc(2025, 12, 31, 23, 59, 59)},
        {"Sat, 31 Dec 2016 23:59:59 GMT", utc(2016, 12, 31, 23, 59, 59)},
        // Only the last second of a day can be a leap second.
        {"Wed, 31 Dec 2025 12:00:60 GMT", {}},
        {"Wed, 31 Dec 2025 23:58:60 GMT", {}},
        {"Wed, 31 Dec 2025 23:59:61 GMT", {}},
        {"Wed, 31 Dec 2025 23:60:00 GMT", {}},
        {"Wed, 31 Dec 2025 24:00:60 GMT", {}},
    };
    for (const auto& c : cases) {
        // The invalid default QDateTime marks a row that must be refused. In the accepted rows
        // second 60 becomes 59, a value that QTime can hold, and an ordinary second 59 is left
        // unchanged.
        if (c.want.isValid()) {
            EXPECT_EQ(HTTPDateToDateTime(QString::fromLatin1(c.text), kNow), c.want) << c.text;
        } else {
            EXPECT_THROW(HTTPDateToDateTime(QString::fromLatin1(c.text), kNow), EConvertError) << c.text;
        }
    }
}

TEST(HttpDate, RegistryTextsReadBackTheSame)
{
    QDateTime t;
    // A time with seconds must survive being written and read. Midnight is written as the date
    // alone, and a date alone is accepted when reading; 2000-01-01 reads as the fallback time.
    ASSERT_TRUE(readUpdateDateTime(updateDateTimeText(utc(2026, 3, 4, 5, 6, 7)), t));
    EXPECT_EQ(t, utc(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(updateDateTimeText(utc(2026, 3, 4, 0, 0, 0)), QStringLiteral("2026-03-04"));
    ASSERT_TRUE(readUpdateDateTime(QStringLiteral("2000-01-01"), t));
    EXPECT_EQ(t, updateFallbackTime());
    for (const char* bad : {"04.03.2026", "2026-03-04 5:06:07", "2026-02-30", "12345-01-01", "2026-03-04 24:00:00",
                            "1600-12-31 23:59:59", ""})
        EXPECT_FALSE(readUpdateDateTime(QString::fromLatin1(bad), t)) << bad;
}

TEST(HttpDate, ZoneTransitionsOfTheHostChangeNothing)
{
    struct C {
        const char* zone;
        QDate springForward;  // the local hour 02:00-03:00 of this day does not exist
        const char* skipped;  // a Last-Modified inside that local hour
        const char* repeated; // one inside the local hour that comes twice in autumn
        QDateTime skippedUtc, repeatedUtc;
    } cases[] = {
        {"Europe/Berlin", QDate(2025, 3, 30), "Sun, 30 Mar 2025 02:30:00 GMT", "Sun, 26 Oct 2025 02:30:00 GMT",
         utc(2025, 3, 30, 2, 30, 0), utc(2025, 10, 26, 2, 30, 0)},
        {"America/New_York", QDate(2025, 3, 9), "Sunday, 09-Mar-25 02:30:00 GMT", "Sun Nov  2 01:30:00 2025",
         utc(2025, 3, 9, 2, 30, 0), utc(2025, 11, 2, 1, 30, 0)},
    };
    for (const auto& c : cases) {
        HostZone zone(c.zone);
        // The local 02:30 of this day should not exist. If Qt calls it valid, the zone rules are
        // not in effect and the test would prove nothing, so it is skipped. GTEST_SKIP returns
        // from the whole test, so later rows do not run either.
        if (QDateTime(c.springForward, QTime(2, 30)).isValid())
            GTEST_SKIP() << "no time-zone data for " << c.zone;
        for (const auto& [text, want] : {std::pair{c.skipped, c.skippedUtc}, std::pair{c.repeated, c.repeatedUtc}}) {
            const QDateTime t = HTTPDateToDateTime(QString::fromLatin1(text), kNow);
            ASSERT_TRUE(t.isValid()) << c.zone << ": " << text;
            EXPECT_EQ(t, want) << c.zone << ": " << text;
            EXPECT_EQ(t.toSecsSinceEpoch(), want.toSecsSinceEpoch());
            QDateTime back;
            // The registry text carries no zone, so taking it as local time could fail or shift it
            // in these hours. Writing and reading both have to treat it as UTC.
            ASSERT_TRUE(readUpdateDateTime(updateDateTimeText(t), back)) << c.zone << ": " << text;
            EXPECT_EQ(back, t) << c.zone << ": " << text;
            // One second apart stays one second apart, across the local jump.
            const QDateTime before = want.addSecs(-1);
            ASSERT_TRUE(readUpdateDateTime(updateDateTimeText(before), back));
            EXPECT_LT(back, t);
        }
    }
}

// Contains the start tag that the fixture's validate looks for, and differs from the old copies
// the tests write, so a replaced copy can be recognised.
const QByteArray kModelFile = "<?xml version=\"1.0\"?><ModelSelection/>";

// Serves the fixture without a network: it ignores the URL, counts the requests and returns what
// the test has put into lastModified and getResult. head() always succeeds with status 200, so
// failures can only be scripted for get().
class FakeHttp : public UpdateHttp {
public:
    HttpResult get(const QString&) override
    {
        ++gets;
        if (!getResult.ok)
            return getResult;
        return getResult;
    }
    HttpResult head(const QString&) override
    {
        ++heads;
        HttpResult r;
        r.ok = true;
        r.status = 200;
        r.lastModified = lastModified;
        return r;
    }
    int gets = 0, heads = 0;
    QString lastModified = QStringLiteral("Mon, 14 Dec 2026 10:00:00 GMT");
    // ok says that an answer arrived and status what the answer was. An error page is therefore ok
    // with status 404, while a transport failure has ok false and a text in the last field.
    HttpResult getResult{true, 200, kModelFile, {}, {}};
};

class UpdateCheck : public ::testing::Test {
protected:
    // Also called by hand at the start of a loop round, to restore the environment and delete the
    // registry values. It does not reset the counters, the answer, the fake's script or the local
    // copy; a loop does that itself where it matters.
    void SetUp() override
    {
        env.internetAvailable = true;
        env.folder = dir.path() + QStringLiteral("/ZED idadaduvuvadu Zudodiva QD");
        env.serverUrl = QStringLiteral("https://server/nfc_model.xml");
        env.http = &http;
        env.validate = [](const QByteArray& b, QString& why) {
            why = QStringLiteral("no model file");
            return b.contains("<ModelSelection");
        };
        // Captures the fixture, so answer is read when the question comes and a test can change it
        // after SetUp().
        env.askUpdate = [this] {
            ++asks;
            return answer;
        };
        env.today = QDate(2026, 12, 21);
        TRegistry reg;
        if (reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), false)) {
            for (const char* v : {"Path", "DateUpdateFile", "DateUserToday", "UserAskedToday"})
                reg.DeleteValue(QString::fromLatin1(v));
        }
    }
    // Sets the state left by an earlier check: the file time on record, the day of that check and
    // whether the user was asked on it. A failed ASSERT leaves only this helper, not the calling
    // test.
    void store(const QString& update, const QString& today, const QString& asked)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), true));
        reg.WriteString(QStringLiteral("DateUpdateFile"), update);
        reg.WriteString(QStringLiteral("DateUserToday"), today);
        reg.WriteString(QStringLiteral("UserAskedToday"), asked);
    }
    QString stored(const char* name)
    {
        TRegistry reg;
        EXPECT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), false));
        return reg.ReadString(QString::fromLatin1(name));
    }
    void writeLocal(const QByteArray& content)
    {
        QDir().mkpath(env.folder);
        QFile f(local());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray localContent()
    {
        QFile f(local());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString local() const { return env.folder + QStringLiteral("/nfc_model.xml"); }

    QTemporaryDir dir;
    FakeHttp http;
    UpdateCheckEnvironment env;
    int asks = 0;
    bool answer = true;
};

TEST_F(UpdateCheck, NoNetworkOpensTheWindowAndTouchesNothing)
{
    env.internetAvailable = false;
    // Without a network the window still opens, and the check ends before it makes the folder or
    // sends a request.
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_TRUE(out.openDriverSelect);
    EXPECT_EQ(http.gets + http.heads, 0);
    EXPECT_FALSE(QFileInfo::exists(env.folder));
}

TEST_F(UpdateCheck, FirstUseDownloadsAndAsksAsWell)
{
    // The registry values are gone and no copy exists, so the file is fetched without asking. The
    // user is still asked in the same run, as no earlier question is on record, and the Yes
    // fetches it again.
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_TRUE(out.openDriverSelect) << out.error.toStdString();
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(http.gets, 2);  // once for the missing copy, once for the Yes
    EXPECT_EQ(localContent(), kModelFile);
    EXPECT_EQ(stored("DateUpdateFile"), QStringLiteral("2026-12-14 10:00:00"));
    EXPECT_EQ(stored("DateUserToday"), QStringLiteral("2026-12-21"));
    EXPECT_EQ(stored("UserAskedToday"), QStringLiteral("Yes"));
    EXPECT_EQ(stored("Path"), local());
}

TEST_F(UpdateCheck, DecisionTable)
{
    const char* const server = "2026-12-14 10:00:00";
    // A question needs a server time later than the recorded one, and it is dropped when today's
    // date and Yes are already stored. In that same-day row nothing is downloaded, yet the new
    // time is recorded. A missing copy is fetched without asking. A server date that cannot be
    // read counts as the fallback 2000-01-01, which is not later than the stored 2000-01-01, so
    // nothing is offered. An unreadable stored time, in contrast, leads to an offer.
    struct C {
        const char* name;
        const char* update;
        const char* today;
        const char* asked;
        bool haveCopy;
        const char* lastModified;
        int wantAsks;
        int wantGets;
        const char* recorded;
    } cases[] = {
        {"unchanged", server, "2026-12-01", "Yes", true, nullptr, 0, 0, server},
        {"copy deleted, unchanged", server, "2026-12-01", "Yes", false, nullptr, 0, 1, server},
        {"newer, earlier day", "2026-12-01", "2026-12-01", "Yes", true, nullptr, 1, 1, server},
        {"newer, same day: recorded without asking", "2026-12-01", "2026-12-21", "Yes", true, nullptr, 0, 0, server},
        {"newer, same day, not asked yet", "2026-12-01", "2026-12-21", "No", true, nullptr, 1, 1, server},
        {"unreadable stored time offers the file", "14.12.2026", "2026-12-01", "Yes", true, nullptr, 1, 1, server},
        {"RFC 850 form", "2026-12-01", "2026-12-01", "Yes", true, "Monday, 14-Dec-26 10:00:00 GMT", 1, 1, server},
        {"asctime form", "2026-12-01", "2026-12-01", "Yes", true, "Mon Dec 14 10:00:00 2026", 1, 1, server},
        {"asctime form, unchanged", server, "2026-12-01", "Yes", true, "Mon Dec 14 10:00:00 2026", 0, 0, server},
        {"leap second", "2026-12-01", "2026-12-01", "Yes", true, "Thu, 31 Dec 2026 23:59:60 GMT", 1, 1,
         "2026-12-31 23:59:59"},
        {"capital month: fallback", "2000-01-01", "2026-12-01", "Yes", true, "Mon, 14 DEC 2026 10:00:00 GMT", 0, 0,
         "2000-01-01"},
        {"five-digit year: fallback", "2000-01-01", "2026-12-01", "Yes", true, "Mon, 14 Dec 20260 10:00:00 GMT", 0, 0,
         "2000-01-01"},
        {"year beyond every date: fallback", "2000-01-01", "2026-12-01", "Yes", true,
         "Mon, 14 Dec 2147483647 10:00:00 GMT", 0, 0, "2000-01-01"},
    };
    for (const auto& c : cases) {
        SetUp();
        store(QString::fromLatin1(c.update), QString::fromLatin1(c.today), QString::fromLatin1(c.asked));
        // SetUp() leaves the copy of the previous round in place, and the rows without a copy need
        // it gone.
        QFile::remove(local());
        if (c.haveCopy)
            writeLocal("<ModelSelection old/>");
        if (c.lastModified)
            http.lastModified = QString::fromLatin1(c.lastModified);
        http.gets = 0;
        asks = 0;
        const auto out = runModelFileUpdateCheck(env);
        EXPECT_TRUE(out.openDriverSelect) << c.name;
        EXPECT_EQ(asks, c.wantAsks) << c.name;
        EXPECT_EQ(http.gets, c.wantGets) << c.name;
        EXPECT_EQ(stored("DateUpdateFile"), QLatin1String(c.recorded)) << c.name;
        EXPECT_EQ(stored("DateUserToday"), QStringLiteral("2026-12-21")) << c.name;
        // Assigning a new fake brings back the default date for rows without their own. env.http
        // stays valid because it points at this same member object.
        http = FakeHttp();
    }
}

TEST_F(UpdateCheck, NewerFileInTheHostsSkippedOrRepeatedHourIsOfferedOnceInEveryZone)
{
    struct C {
        const char* zone;
        const char* lastModified;
        const char* recorded;
    } cases[] = {
        {"Europe/Berlin", "Sun, 30 Mar 2025 02:30:00 GMT", "2025-03-30 02:30:00"},
        {"Europe/Berlin", "Sun, 26 Oct 2025 02:30:00 GMT", "2025-10-26 02:30:00"},
        {"America/New_York", "Sun, 09 Mar 2025 02:30:00 GMT", "2025-03-09 02:30:00"},
        {"America/New_York", "Sun Nov  2 01:30:00 2025", "2025-11-02 01:30:00"},
        {"UTC", "Sunday, 30-Mar-25 02:30:00 GMT", "2025-03-30 02:30:00"},
    };
    for (const auto& c : cases) {
        HostZone zone(c.zone);
        SetUp();
        // SetUp() sets the day to 2026-12-21, so the day for this test has to be assigned after
        // it.
        env.today = QDate(2025, 12, 1);
        writeLocal("<ModelSelection old/>");
        store(QStringLiteral("2025-03-01 00:00:01"), QStringLiteral("2025-03-01"), QStringLiteral("Yes"));
        http.lastModified = QString::fromLatin1(c.lastModified);
        asks = 0;
        ASSERT_TRUE(runModelFileUpdateCheck(env).openDriverSelect) << c.zone;
        EXPECT_EQ(asks, 1) << c.zone << " " << c.lastModified;
        EXPECT_EQ(stored("DateUpdateFile"), QLatin1String(c.recorded)) << c.zone;
        // The next day the same file is not offered again.
        env.today = QDate(2025, 12, 2);
        // The server still sends the same Last-Modified, now equal to the recorded one. asks is
        // not reset between the two runs, so 1 means that the second run stayed silent.
        ASSERT_TRUE(runModelFileUpdateCheck(env).openDriverSelect) << c.zone;
        EXPECT_EQ(asks, 1) << c.zone << " asked again";
        http = FakeHttp();
    }
}

TEST_F(UpdateCheck, NoKeepsTheCopyButRecordsTheServerTime)
{
    store(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-01"), QStringLiteral("Yes"));
    writeLocal("<ModelSelection old/>");
    answer = false;
    // A No is recorded like a Yes: the server time goes into the registry although the copy stays
    // old, so the same version does not count as newer at the next check.
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(localContent(), QByteArray("<ModelSelection old/>"));
    EXPECT_EQ(stored("DateUpdateFile"), QStringLiteral("2026-12-14 10:00:00"));
    EXPECT_TRUE(out.openDriverSelect);
}

TEST_F(UpdateCheck, ErrorPagesAndBrokenFilesNeverReplaceTheCopy)
{
    // Each row fails for a different reason: a 404 page, a page with status 200 that validate
    // refuses, and a valid model file that is refused for its status 500 alone.
    struct C {
        int status;
        QByteArray body;
    } cases[] = {{404, "<html>Not found</html>"}, {200, "<html>maintenance</html>"}, {500, kModelFile}};
    for (const auto& c : cases) {
        SetUp();
        store(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-01"), QStringLiteral("Yes"));
        writeLocal("<ModelSelection old/>");
        http.getResult = HttpResult{true, c.status, c.body, {}, {}};
        const auto out = runModelFileUpdateCheck(env);
        EXPECT_EQ(localContent(), QByteArray("<ModelSelection old/>")) << c.status;
        // A refusal is not an error: its reason goes into refused, error stays empty and the
        // window still opens.
        EXPECT_FALSE(out.refused.isEmpty()) << c.status;
        EXPECT_TRUE(out.error.isEmpty());
        EXPECT_TRUE(out.openDriverSelect);
        // Not taken, so it is offered again next time.
        EXPECT_EQ(stored("DateUpdateFile"), QStringLiteral("2026-12-01"));
    }
}

TEST_F(UpdateCheck, TransportFailureStopsWithItsMessage)
{
    http.getResult = HttpResult{false, 0, {}, {}, QStringLiteral("Host server not found")};
    // No copy exists, so the download is needed and its failure ends the check. The window stays
    // closed and the client's text is passed on.
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_FALSE(out.openDriverSelect);
    EXPECT_EQ(out.error, QStringLiteral("Host server not found"));
    EXPECT_FALSE(QFileInfo::exists(local()));
    TRegistry reg;
    // Nothing may be recorded after the failure. The key need not exist at all, so opening it and
    // finding the value are tested together, and it is enough that one of them fails.
    EXPECT_FALSE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), false) &&
                 reg.ValueExists(QStringLiteral("DateUpdateFile")));
}

TEST_F(UpdateCheck, FolderThatCannotBeMadeStopsSilently)
{
    // /proc takes no new folders, so this path cannot be made. The folder comes before the first
    // request, and the check ends without a text, unlike after a failed download.
    env.folder = QStringLiteral("/proc/none/ZED idadaduvuvadu Zudodiva QD");
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_FALSE(out.openDriverSelect);
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(http.gets + http.heads, 0);
}

// The network client against a small server on the loopback address.
TEST(UpdateHttpClient, HeadAndGetOverLoopback)
{
    // The server lives in the test's own thread, so its handlers run only while the client
    // processes events during its wait. A client that blocked the thread without an event loop
    // would never get an answer here.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            const QByteArray req = s->readAll();
            const bool head = req.startsWith("HEAD");
            const bool missing = req.contains("/missing");
            QByteArray resp = missing ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
            // A HEAD answer states the length of the body it leaves out, as HTTP allows, so the
            // client must not wait for those bytes.
            resp += "Last-Modified: Mon, 14 Dec 2026 10:00:00 GMT\r\nContent-Length: " +
                    QByteArray::number(kModelFile.size()) + "\r\nConnection: close\r\n\r\n";
            if (!head)
                resp += kModelFile;
            s->write(resp);
            s->disconnectFromHost();
        });
    });
    // listen() was given no port, so the system picks a free one and it is read back here.
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    auto http = makeNetworkUpdateHttp();
    const HttpResult h = http->head(base + QStringLiteral("/nfc_model.xml"));
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(h.lastModified, QStringLiteral("Mon, 14 Dec 2026 10:00:00 GMT"));
    const HttpResult g = http->get(base + QStringLiteral("/nfc_model.xml"));
    EXPECT_EQ(g.status, 200);
    EXPECT_EQ(g.body, kModelFile);
    const HttpResult m = http->get(base + QStringLiteral("/missing"));
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.status, 404);
    server.close();
    // Uses a port where normally nothing listens, so the connection fails. Unlike the 404 above,
    // no answer arrives, which has to give ok false and a text that says why.
    const HttpResult dead = http->get(QStringLiteral("http://127.0.0.1:1/nfc_model.xml"));
    EXPECT_FALSE(dead.ok);
    EXPECT_FALSE(dead.error.isEmpty());
}

}  // namespace
