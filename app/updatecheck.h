// The model-file update check: keeps a current copy of the maker's model file in the per-user folder.
#pragma once

#include "platform/clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

// Reads an HTTP date in any of its three forms into a UTC time: the preferred one
// ("Sun, 06 Nov 1994 08:49:37 GMT"), RFC 850 ("Sunday, 06-Nov-94 08:49:37 GMT", a two-digit year
// that would put the time more than 50 years after `now` taken from the century before) and asctime
// ("Sun Nov  6 08:49:37 1994"). A leap second, 23:59:60, reads as 23:59:59. Years outside
// 1601..9999 are no date.
// Throws std::runtime_error "Invalid HTTP date format" / "Invalid month in HTTP date", or EConvertError.
QDateTime HTTPDateToDateTime(const QString& text);
QDateTime HTTPDateToDateTime(const QString& text, const QDateTime& now);

// Date texts kept in the registry, all in UTC; written and read with the same rules.
QString updateDateTimeText(const QDateTime& t);  // date, then the time unless it is midnight
QString updateDateText(const QDate& d);
bool readUpdateDateTime(const QString& text, QDateTime& out);
QDateTime updateFallbackTime();  // 1 January 2000, 00:00

struct HttpResult {
    bool ok = false;      // a response arrived
    int status = 0;       // HTTP status code
    QByteArray body;
    QString lastModified;  // first "Last-Modified" header, or empty
    QString error;         // text of the transport failure
};

// HTTP access of the check; tests give their own.
class UpdateHttp {
public:
    virtual ~UpdateHttp() = default;
    virtual HttpResult get(const QString& url) = 0;
    virtual HttpResult head(const QString& url) = 0;
};

// Over QNetworkAccessManager: waits for each request in a local event loop (the window keeps painting),
// 60 s for the transfer, following redirects.
std::unique_ptr<UpdateHttp> makeNetworkUpdateHttp();

struct UpdateCheckEnvironment {
    bool internetAvailable = false;
    QString folder;     // per-user folder that holds the copy
    QString serverUrl;  // address of the server file
    UpdateHttp* http = nullptr;
    // Checks a downloaded body before it replaces the copy; false with a reason refuses it.
    std::function<bool(const QByteArray&, QString&)> validate;
    // Asks "There is a new nfc_model.xml file. Do you want to update?"; true on Yes.
    std::function<bool()> askUpdate;
    QDate today = programclock::now().toUTC().date();  // the day of the check, in UTC
};

struct UpdateCheckOutcome {
    bool openDriverSelect = false;  // false only when the check stopped with an error or no folder
    bool downloaded = false;
    bool asked = false;
    QString error;    // message for the standard error box; the check stopped
    QString refused;  // a downloaded body that was not taken (status or content), for a warning
};

// Runs the check and records it under "Software\ZED idadaduvuvadu Zudodiva QD\NFC_model".
UpdateCheckOutcome runModelFileUpdateCheck(const UpdateCheckEnvironment& env);

// Default address of the server file (a setting of the implementation: "modelFileUrl").
QString defaultModelFileUrl();
