/*
 * Picks the reader library that callers get: an installed one wins, otherwise a simulated world is
 * created and loaded on first use and then kept.
 */
#include "platform/feiglib/feiglib.h"

#include "platform/appsettings.h"
#include "platform/feiglib/simworld.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstring>
#include <memory>

namespace feiglib {

namespace {
FeigLibrary* g_installed = nullptr;
std::unique_ptr<SimWorld> g_default;
QString g_loadError;
}  // namespace

QString defaultWorldPath()
{
    const QString configured = appSetting(QStringLiteral("simworld"), QString()).toString();
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/simworld.json");
}

QString defaultWorldLoadError() { return g_loadError; }

FeigLibrary& library()
{
    if (g_installed)
        return *g_installed;
    if (!g_default) {
        g_default = std::make_unique<SimWorld>();
        const QString path = defaultWorldPath();
        // The world stays in use after a failed load, empty and without another attempt, because
        // g_default is set by then.
        if (!g_default->loadFile(path, &g_loadError))
            qWarning().noquote() << "simulated reader world not loaded:" << g_loadError;
    }
    return *g_default;
}

void setLibrary(FeigLibrary* impl) { g_installed = impl; }

int copyBounded(const QByteArray& text, char* buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    // One place is kept for the zero byte: "COM3" into a capacity of 4 gives "COM" and the result
    // 3.
    const int n = std::min<int>(int(text.size()), capacity - 1);
    if (n > 0)
        std::memcpy(buffer, text.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}

}  // namespace feiglib
