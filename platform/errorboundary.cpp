/*
 * Turns the exception being handled into an error box; a catch block must be active, because the
 * bare throw ends the program otherwise.
 */
#include "errorboundary.h"

#include "messagebox.h"

#include <stdexcept>

namespace {
QString g_title = QStringLiteral("NFC configuration");
}

QString applicationTitle() { return g_title; }
void setApplicationTitle(const QString& title) { g_title = title; }

void showCurrentException()
{
    QString msg;
    try {
        throw;
    } catch (const std::exception& e) {
        msg = QString::fromUtf8(e.what());
    } catch (...) {
        msg.clear();
    }
    // The default handler ends the text with a period.
    if (!msg.isEmpty() && !msg.endsWith(QLatin1Char('.')))
        msg += QLatin1Char('.');
    // guarded() is noexcept, so an exception from the box would end the program.
    try {
        showMessage(msg, g_title, MsgButtons::Ok, MsgIcon::Error);
    } catch (...) {
    }
}
