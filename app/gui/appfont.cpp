#include "appfont.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

namespace {
const QString kFamily = QStringLiteral("Tahoma");

bool tahomaKnown()
{
    return QFontDatabase::families().contains(kFamily, Qt::CaseInsensitive);
}
}  // namespace

bool installApplicationFont()
{
    if (!tahomaKnown()) {
        // fonts-wine keeps its metric-compatible Tahoma in Wine's own folder, unknown to fontconfig.
        for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            if (QFileInfo::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    QFont f(kFamily);
    f.setPixelSize(11);
    QApplication::setFont(f);
    return tahomaKnown();
}
