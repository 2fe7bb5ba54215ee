// The Windows-1252 code page, used wherever the system keeps 8-bit ANSI text.
#pragma once

#include <QByteArray>
#include <QString>

QString fromCp1252(const QByteArray& bytes);
// Appends the decoded bytes to out, as fromCp1252 decodes them.
void appendCp1252(QString& out, const char* bytes, qsizetype size);
// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& text);
// True when every character of the text has a Windows-1252 byte.
bool isCp1252(const QString& text);
