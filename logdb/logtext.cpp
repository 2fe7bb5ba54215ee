#include "logtext.h"

#include "platform/cp1252.h"

#include <QStringDecoder>
#include <cstring>

QByteArray logTextBytes(const QString& text) { return text.toUtf8(); }

QString logTextFromBytes(const char* bytes, qsizetype size)
{
    if (!bytes || size <= 0)
        return QString();
    const QByteArrayView view(bytes, size);
    // A leading U+FEFF is part of the text, not a mark to drop.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(view);
    if (!utf8.hasError())
        return text;
    return fromCp1252(view.toByteArray());
}

QString logTextFromBytes(const char* nulTerminated)
{
    return nulTerminated ? logTextFromBytes(nulTerminated, static_cast<qsizetype>(std::strlen(nulTerminated)))
                         : QString();
}
