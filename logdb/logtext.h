// Texts as the log files hold them: written as UTF-8, so other programs read them; logs written
// before keep their Windows-1252 bytes and still read right.
#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a text handed to the engine (statements, bound values).
QByteArray logTextBytes(const QString& text);
// A text that the engine gives back: UTF-8, or Windows-1252 when the bytes are no valid UTF-8.
QString logTextFromBytes(const char* bytes, qsizetype size);
QString logTextFromBytes(const char* nulTerminated);
// The same, written at out (at most size characters); answers the end.
QChar* logTextInto(const char* bytes, qsizetype size, QChar* out);
