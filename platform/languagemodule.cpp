/*
 * Finds the text file for a locale identifier, reads it into a hash keyed "window.control" and
 * answers lookups from that hash. load() collects the texts locally and replaces the members only
 * at its end, so after a failed load text() still serves the previous language. The program shares
 * one instance, created on first use.
 */
#include "languagemodule.h"

#include <QFile>
#include <QFileInfo>

QString localeAbbreviation(int lcid)
{
    switch (lcid) {
    case 1033: return QStringLiteral("ENU");
    case 1031: return QStringLiteral("DEU");
    case 1036: return QStringLiteral("FRA");
    case 1034: return QStringLiteral("ESP");
    case 1045: return QStringLiteral("PLK");
    case 1049: return QStringLiteral("RUS");
    case 1053: return QStringLiteral("SVE");
    default: return QString();
    }
}

bool LanguageModule::load(int lcid, const QString& dir, const QString& baseName)
{
    const QString abbr = localeAbbreviation(lcid);
    if (abbr.isEmpty())
        return false;
    QString path = dir + QLatin1Char('/') + baseName + QLatin1Char('.') + abbr;
    // For 1031 and "nfcconfig" the names tried are nfcconfig.DEU, then nfcconfig.DE.
    if (!QFileInfo::exists(path))
        path = dir + QLatin1Char('/') + baseName + QLatin1Char('.') + abbr.left(2);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QHash<QString, QString> texts;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The first "=" splits the line, so a text may itself contain "=". A line with no "=" or
        // nothing before it is skipped; a repeated key keeps its last text.
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        QString value = QString::fromUtf8(line.mid(eq + 1));
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        texts.insert(QString::fromUtf8(line.left(eq)), value);
    }
    texts_ = std::move(texts);
    lcid_ = lcid;
    file_ = path;
    loaded_ = true;
    return true;
}

QString LanguageModule::text(const QString& window, const QString& control) const
{
    const auto it = texts_.constFind(window + QLatin1Char('.') + control);
    return it == texts_.constEnd() ? QString() : it.value();
}

LanguageModule& currentLanguageModule()
{
    static LanguageModule m;
    return m;
}
