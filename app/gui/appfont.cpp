#include "appfont.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

namespace {
const QString kFamily = QStringLiteral("Tahoma");

bool tahomaKnown()
{
    return QFontDatabase::families().contains(kFamily, Qt::CaseInsensitive);
}
}  // namespace

FontCatalogueWarmUp::FontCatalogueWarmUp()
    : worker_([] {
          // What the toolkit's font database asks of the library when it is first filled; the library
          // keeps it for the process.
          if (!FcInit())
              return;
          FcPattern* all = FcPatternCreate();
          FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
          if (all && fields)
              if (FcFontSet* fonts = FcFontList(nullptr, all, fields))
                  FcFontSetDestroy(fonts);
          if (fields)
              FcObjectSetDestroy(fields);
          if (all)
              FcPatternDestroy(all);
      })
{
}

void FontCatalogueWarmUp::finish()
{
    if (worker_.joinable())
        worker_.join();
}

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
