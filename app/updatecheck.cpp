/*
 * Compares the server's date of a model file with the date kept in the registry, and offers,
 * fetches and stores a newer copy. runModelFileUpdateCheck reads the registry, downloads a missing
 * copy, asks the server for Last-Modified and has the HTTP date parser turn that text into a UTC
 * time. The registry is written last, so a run stopped by a failed transfer leaves the stored
 * values as they were. The parser reports bad text by exceptions, which the check turns into a
 * fallback time.
 */
#include "updatecheck.h"

#include "platform/conversions.h"
#include "platform/registry.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <stdexcept>
#include <tuple>

namespace {
QString registryKey() { return kRegistryRootKey + QStringLiteral("\\NFC_model"); }

// Splits at blanks and control characters. A run of them makes no empty item, so the padded day in
// "Sun Nov  6 08:49:37 1994" still gives five items. Text in double quotes keeps its blanks but
// loses the quotes; commas stay attached, as in "Sun,".
QStringList httpDateItems(const QString& text)
{
    QStringList items;
    QString cur;
    bool quoted = false, inItem = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inItem = true;
            continue;
        }
        if (!quoted && (c == QLatin1Char(' ') || c.unicode() < 0x20)) {
            if (inItem)
                items << cur;
            cur.clear();
            inItem = false;
            continue;
        }
        cur += c;
        inItem = true;
    }
    if (inItem)
        items << cur;
    return items;
}

int strictDecimal(const QString& s)
{
    // Decimal only; hex prefixes that StrToInt would take are not part of an HTTP date.
    for (QChar c : s)
        if (!c.isDigit())
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return StrToInt(s);
}

bool saveWhole(const QString& path, const QByteArray& body, QString& error)
{
    // Written aside and renamed, so a failed transfer never leaves half a model file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    f.write(body);
    // QSaveFile remembers a failed write and then refuses to commit, so an error of the write
    // above shows up here. Without a commit the old file stays.
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}
}  // namespace

namespace {
int monthOf(const QString& name)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (name == QLatin1String(months[i]))
            return i + 1;
    throw std::runtime_error("Invalid month in HTTP date");
}

// The years that the registry texts and the old platform's date type both hold.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

struct TimeOfDay {
    int h = 0, mi = 0, se = 0;
};

TimeOfDay timeOfDay(const QString& timeItem)
{
    const QStringList hms = timeItem.split(QLatin1Char(':'));
    if (hms.size() != 3)
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(timeItem));
    // Only digits are checked here; a value out of range, such as hour 24, is refused later by
    // utcDateTime.
    TimeOfDay t{strictDecimal(hms[0]), strictDecimal(hms[1]), strictDecimal(hms[2])};
    // A leap second comes only as the last second of a day; the date-time type has no place for it.
    if (t.h == 23 && t.mi == 59 && t.se == 60)
        t.se = 59;
    return t;
}

// QDate and QTime take impossible values without throwing and merely become invalid, so both are
// tested before use: 30 February or second 60 ends in EConvertError.
QDateTime utcDateTime(int year, int month, int day, const TimeOfDay& tod)
{
    if (year < kFirstYear || year > kLastYear)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const QDate d(year, month, day);
    const QTime t(tod.h, tod.mi, tod.se, 0);
    if (!d.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (!t.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return QDateTime(d, t, Qt::UTC);
}

QDateTime utcDateTime(int year, int month, int day, const QString& timeItem)
{
    return utcDateTime(year, month, day, timeOfDay(timeItem));
}

// A two-digit year: the latest year with those digits whose time lies at most 50 years after now.
// Compared as times, not years, so the same two digits can go either way within that year.
int fullYear(const QString& item, int month, int day, const TimeOfDay& tod, const QDateTime& now)
{
    const int y = strictDecimal(item);
    // Only a text of exactly two digits is placed in a century; "1994" is taken as the number it
    // is.
    if (item.size() != 2)
        return y;
    const QDateTime limit = now.toUTC().addYears(50);
    // With now at 15 June 2024 the limit is 15 June 2074. "94" becomes 2000 + 94 = 2094, past the
    // limit, so 1994. "74" gives 2074 for a day in March but 1974 for one in December.
    const int full = limit.date().year() - limit.date().year() % 100 + y;
    // Field by field, so a date that is not in the calendar is still placed (and then refused).
    const auto key = [](int yy, int mo, int d, int h, int mi, int se) { return std::tuple{yy, mo, d, h, mi, se}; };
    const QDate ld = limit.date();
    const QTime lt = limit.time();
    if (key(full, month, day, tod.h, tod.mi, tod.se) > key(ld.year(), ld.month(), ld.day(), lt.hour(), lt.minute(), lt.second()))
        return full - 100;
    return full;
}
}  // namespace

QDateTime HTTPDateToDateTime(const QString& text)
{
    return HTTPDateToDateTime(text, programclock::now());
}

// The number of items picks the form; the weekday and the zone word do not affect the result. The
// preferred form without its zone has five items, so it is read as asctime and throws in monthOf
// at the day number.
QDateTime HTTPDateToDateTime(const QString& text, const QDateTime& now)
{
    const QStringList items = httpDateItems(text);
    if (items.size() == 4) {
        // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT".
        const QStringList dmy = items[1].split(QLatin1Char('-'));
        if (dmy.size() != 3)
            throw std::runtime_error("Invalid HTTP date format");
        const int day = strictDecimal(dmy[0]);
        const int month = monthOf(dmy[1]);
        const TimeOfDay tod = timeOfDay(items[2]);
        return utcDateTime(fullYear(dmy[2], month, day, tod, now), month, day, tod);
    }
    if (items.size() == 5) {
        // asctime: "Sun Nov  6 08:49:37 1994", always in UTC.
        const int month = monthOf(items[1]);
        const int day = strictDecimal(items[2]);
        return utcDateTime(strictDecimal(items[4]), month, day, items[3]);
    }
    // Fewer than four items, as from an empty header, end here. Items after the sixth are ignored.
    if (items.size() < 6)
        throw std::runtime_error("Invalid HTTP date format");
    // The preferred form: "Sun, 06 Nov 1994 08:49:37 GMT".
    const int day = strictDecimal(items[1]);
    const int year = strictDecimal(items[3]);
    const int month = monthOf(items[2]);
    return utcDateTime(year, month, day, items[4]);
}

QDateTime updateFallbackTime() { return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC); }

QString updateDateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString updateDateTimeText(const QDateTime& time)
{
    const QDateTime t = time.toUTC();
    // Midnight can be left out because readUpdateDateTime starts from 00:00 and so gives the same
    // time back.
    if (t.time() == QTime(0, 0))
        return updateDateText(t.date());
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Accepts two lengths: 10 for a date, 19 for date, blank and time. A time that does not parse
// fails the whole text rather than becoming midnight, and out is left untouched on failure.
bool readUpdateDateTime(const QString& text, QDateTime& out)
{
    // Date and time are read apart and joined in UTC: a local reading turns the texts of a
    // skipped hour into no time at all.
    QTime time(0, 0);
    if (text.size() == 19 && text[10] == QLatin1Char(' '))
        time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    else if (text.size() != 10)
        return false;
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || !time.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return false;
    out = QDateTime(date, time, Qt::UTC);
    return true;
}

QString defaultModelFileUrl()
{
    return QStringLiteral("https://www.example.com/fileadmin/user_upload/Download/NFC/nfc_model.xml");
}

UpdateCheckOutcome runModelFileUpdateCheck(const UpdateCheckEnvironment& env)
{
    UpdateCheckOutcome out;
    // Without a connection the driver selection opens at once; neither the folder nor the registry
    // is touched.
    if (!env.internetAvailable) {
        out.openDriverSelect = true;
        return out;
    }
    if (!QFileInfo(env.folder).isDir() && !QDir().mkdir(env.folder))
        return out;  // silent stop, as before
    const QString local = env.folder + QStringLiteral("/nfc_model.xml");

    // These values stand when the key cannot be opened. Any server date after 1 January 2000 then
    // counts as newer, and the old day lets the question come although the third value is "Yes".
    QString dateUpdateFile = QStringLiteral("2000-01-01");
    QString dateUserToday = QStringLiteral("2000-01-01");
    QString userAskedToday = QStringLiteral("Yes");
    {
        TRegistry reg;
        if (reg.OpenKey(registryKey(), false)) {
            (void)reg.ReadString(QStringLiteral("Path"));
            dateUpdateFile = reg.ReadString(QStringLiteral("DateUpdateFile"));
            dateUserToday = reg.ReadString(QStringLiteral("DateUserToday"));
            userAskedToday = reg.ReadString(QStringLiteral("UserAskedToday"));
            reg.CloseKey();
        }
    }

    // False stops the check (transport or file failure); a refused body only skips the copy.
    auto download = [&]() -> bool {
        const HttpResult r = env.http->get(env.serverUrl);
        if (!r.ok) {
            out.error = r.error;
            return false;
        }
        // Only a complete answer that is a model file replaces the copy; an error page never does.
        QString why;
        if (r.status != 200) {
            why = QStringLiteral("HTTP status %1").arg(r.status);
        } else if (env.validate) {
            QString reason;
            if (!env.validate(r.body, reason))
                why = reason.isEmpty() ? QStringLiteral("not a model file") : reason;
        }
        if (!why.isEmpty()) {
            out.refused = QStringLiteral("The downloaded nfc_model.xml was not used: %1").arg(why);
            return true;
        }
        QString error;
        if (!saveWhole(local, r.body, error)) {
            out.error = error;
            return false;
        }
        out.downloaded = true;
        return true;
    };

    // The first copy is fetched without a question. A refused body leaves no copy, yet the check
    // goes on.
    if (!QFileInfo::exists(local) && !download())
        return out;

    const HttpResult h = env.http->head(env.serverUrl);
    if (!h.ok) {
        out.error = h.error;
        return out;
    }
    QDateTime serverTime;
    try {
        serverTime = HTTPDateToDateTime(h.lastModified);
    } catch (...) {
        // A missing or unreadable Last-Modified gives the same time as an unreadable stored date,
        // and the strict comparison below then finds nothing newer.
        serverTime = updateFallbackTime();
    }
    QDateTime storedTime;
    if (!readUpdateDateTime(dateUpdateFile, storedTime))
        storedTime = updateFallbackTime();

    // Starts as the server's time, so an update the user declines is recorded as seen and the same
    // server file is not offered again.
    QString recordedTime = updateDateTimeText(serverTime);
    if (serverTime > storedTime) {
        const QString today = updateDateText(env.today);
        // A run that reaches the end records its day and "Yes", whether it asked or not, so a
        // later run on the same UTC day skips the question.
        if (dateUserToday != today || userAskedToday != QLatin1String("Yes")) {
            out.asked = true;
            if (env.askUpdate && env.askUpdate()) {
                // Returns before the registry is written, so the old date stays and a later run
                // can offer the update again.
                if (!download())
                    return out;
                // A refused update is offered again next time.
                if (!out.refused.isEmpty())
                    recordedTime = dateUpdateFile;
            }
        }
    }

    TRegistry reg;
    if (!reg.OpenKey(registryKey(), true)) {
        out.error = QStringLiteral("Can't open HKEY_CURRENT_USER registry");
        return out;
    }
    try {
        reg.WriteString(QStringLiteral("Path"), local);
        reg.WriteString(QStringLiteral("DateUpdateFile"), recordedTime);
        reg.WriteString(QStringLiteral("DateUserToday"), updateDateText(env.today));
        reg.WriteString(QStringLiteral("UserAskedToday"), QStringLiteral("Yes"));
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
        return out;
    }
    out.openDriverSelect = true;
    return out;
}

namespace {
// Turns Qt's signal-driven requests into plain calls: run() returns only once the reply has
// finished. It needs an existing application object, as Qt's event loops do.
class NetworkUpdateHttp : public UpdateHttp {
public:
    HttpResult get(const QString& url) override { return run(url, false); }
    HttpResult head(const QString& url) override { return run(url, true); }

private:
    HttpResult run(const QString& url, bool headOnly)
    {
        QNetworkRequest req{QUrl(url)};
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // A stalled transfer is aborted, which also emits finished; without this a silent server
        // could keep the loop below waiting.
        req.setTransferTimeout(60000);
        QNetworkReply* reply = headOnly ? net_.head(req) : net_.get(req);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // User input is held back while waiting, so a click cannot start another action in the
        // middle of the check.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        HttpResult r;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Any HTTP status counts as an answer, 404 included, and judging it is left to the caller.
        // No status at all, as after a failed name lookup, means a transport failure.
        r.ok = status.isValid();
        r.status = status.toInt();
        r.error = reply->errorString();
        if (r.ok) {
            r.body = reply->readAll();
            r.lastModified = QString::fromLatin1(reply->rawHeader("Last-Modified"));
        }
        // Without this the reply would live as long as net_, its parent.
        reply->deleteLater();
        return r;
    }
    QNetworkAccessManager net_;
};
}  // namespace

std::unique_ptr<UpdateHttp> makeNetworkUpdateHttp() { return std::make_unique<NetworkUpdateHttp>(); }
