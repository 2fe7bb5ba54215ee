#include "logtext.h"

#include "platform/cp1252.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

QByteArray logTextBytes(const QString& text) { return text.toUtf8(); }

QChar* logTextInto(const char* bytes, qsizetype size, QChar* out)
{
    if (!bytes || size <= 0)
        return out;
    // Most cells are ASCII: copied straight, the decoder only sees what follows the first other byte.
    qsizetype i = 0;
    for (; i < size && static_cast<unsigned char>(bytes[i]) < 0x80; ++i)
        out[i] = QChar(static_cast<char16_t>(bytes[i]));
    if (i == size)
        return out + size;
    // A leading U+FEFF is part of the text, not a mark to drop.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString rest = utf8(QByteArrayView(bytes + i, size - i));
    if (!utf8.hasError())
        return std::copy(rest.begin(), rest.end(), out + i);
    return decodeCp1252(bytes + i, size - i, out + i);
}

QString logTextFromBytes(const char* bytes, qsizetype size)
{
    if (!bytes || size <= 0)
        return QString();
    QString text(size, Qt::Uninitialized);
    text.truncate(logTextInto(bytes, size, text.data()) - text.constData());
    return text;
}

QString logTextFromBytes(const char* nulTerminated)
{
    return nulTerminated ? logTextFromBytes(nulTerminated, static_cast<qsizetype>(std::strlen(nulTerminated)))
                         : QString();
}
