// The Windows-1252 code page, used wherever the system keeps 8-bit ANSI text.
#pragma once

#include <QByteArray>
#include <QString>

QString fromCp1252(const QByteArray& bytes);
// Writes the bytes decoded as fromCp1252 decodes them at out, one character a byte; answers the end.
QChar* decodeCp1252(const char* bytes, qsizetype size, QChar* out);
// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& text);
// True when every character of the text has a Windows-1252 byte.
bool isCp1252(const QString& text);
