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

namespace {
QString registryKey() { return kRegistryRootKey + QStringLiteral("\\NFC_model"); }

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
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}
}  // namespace

QDateTime HTTPDateToDateTime(const QString& text)
{
    const QStringList items = httpDateItems(text);
    if (items.size() < 6)
        throw std::runtime_error("Invalid HTTP date format");
    const int day = strictDecimal(items[1]);
    const int year = strictDecimal(items[3]);
    const QStringList hms = items[4].split(QLatin1Char(':'));
    if (hms.size() != 3)
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(items[4]));
    const int h = strictDecimal(hms[0]), mi = strictDecimal(hms[1]), se = strictDecimal(hms[2]);
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (items[2] == QLatin1String(months[i]))
            month = i + 1;
    if (month == 0)
        throw std::runtime_error("Invalid month in HTTP date");
    const QDate d(year, month, day);
    const QTime t(h, mi, se, 0);
    if (!d.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (!t.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return QDateTime(d, t);
}

QDateTime updateFallbackTime() { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); }

QString updateDateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString updateDateTimeText(const QDateTime& t)
{
    if (t.time() == QTime(0, 0))
        return updateDateText(t.date());
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool readUpdateDateTime(const QString& text, QDateTime& out)
{
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            t = QDateTime(d, QTime(0, 0));
    }
    if (!t.isValid())
        return false;
    out = t;
    return true;
}

QString defaultModelFileUrl()
{
    return QStringLiteral("https://www.example.com/fileadmin/user_upload/Download/NFC/nfc_model.xml");
}

UpdateCheckOutcome runModelFileUpdateCheck(const UpdateCheckEnvironment& env)
{
    UpdateCheckOutcome out;
    if (!env.internetAvailable) {
        out.openDriverSelect = true;
        return out;
    }
    if (!QFileInfo(env.folder).isDir() && !QDir().mkdir(env.folder))
        return out;  // silent stop, as before
    const QString local = env.folder + QStringLiteral("/nfc_model.xml");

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
        serverTime = updateFallbackTime();
    }
    QDateTime storedTime;
    if (!readUpdateDateTime(dateUpdateFile, storedTime))
        storedTime = updateFallbackTime();

    QString recordedTime = updateDateTimeText(serverTime);
    if (serverTime > storedTime) {
        const QString today = updateDateText(env.today);
        if (dateUserToday != today || userAskedToday != QLatin1String("Yes")) {
            out.asked = true;
            if (env.askUpdate && env.askUpdate()) {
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
class NetworkUpdateHttp : public UpdateHttp {
public:
    HttpResult get(const QString& url) override { return run(url, false); }
    HttpResult head(const QString& url) override { return run(url, true); }

private:
    HttpResult run(const QString& url, bool headOnly)
    {
        QNetworkRequest req{QUrl(url)};
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        req.setTransferTimeout(60000);
        QNetworkReply* reply = headOnly ? net_.head(req) : net_.get(req);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        HttpResult r;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        r.ok = status.isValid();
        r.status = status.toInt();
        r.error = reply->errorString();
        if (r.ok) {
            r.body = reply->readAll();
            r.lastModified = QString::fromLatin1(reply->rawHeader("Last-Modified"));
        }
        reply->deleteLater();
        return r;
    }
    QNetworkAccessManager net_;
};
}  // namespace

std::unique_ptr<UpdateHttp> makeNetworkUpdateHttp() { return std::make_unique<NetworkUpdateHttp>(); }
