// Sets the host's local time zone for the tests that depend on it.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// The host's local time in the given zone while it lives; the zone before is restored after.
class HostZone {
public:
    explicit HostZone(const char* zone) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~HostZone()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    HostZone(const HostZone&) = delete;
    HostZone& operator=(const HostZone&) = delete;

private:
    QByteArray old_;
    bool had_;
};
