/*
 * Collects the rows of a log statement as raw bytes in one buffer and decodes a cell when it is
 * asked for. Either Insert() form takes the column names and the table width from the first row,
 * then calls beginRow() and appends one text or null per column. The getters find a cell through
 * cell(), which rejects indexes outside the table. Without a row there are no headers and the
 * width stays 0. Clear() is needed before the object takes another statement's result.
 */
#include "sqliteanswer.h"

#include "platform/conversions.h"
#include "logdb/logtext.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {
const QString kOutOfRange = QStringLiteral("ERROR");
const QString kNullText = QStringLiteral("NULL");

void showIndexError()
{
    showMessage(QStringLiteral("SQL Spalten Zeilenazahl falsch"), QString());
}
}  // namespace

// Setting firstRow again makes the next Insert() take new headers and a new width.
void SQLiteAnswerClass::Clear()
{
    rowCount = 0;
    coloumCount = 0;
    firstRow = true;
    header.clear();
    text.clear();
    rowStarts.clear();
    cellEnds.clear();
}

// On false the caller must append nothing: cells are found by row times width, so stray ends would
// shift the rows after it. rowCount can exceed the stored rows, which is why cell() checks both.
bool SQLiteAnswerClass::beginRow(int count)
{
    ++rowCount;
    // A row of another width than the first is counted but not kept.
    if (count != coloumCount)
        return false;
    rowStarts.push_back(text.size());
    return true;
}

// Needs a row opened by beginRow(). The cells "12", NULL, "abc" leave the ends 2, 2 with the null
// flag, and 5, so the third cell starts at 2 and is 3 bytes long.
void SQLiteAnswerClass::appendText(const char* bytes, qsizetype size)
{
    const qsizetype at = text.size();
    text.resize(at + size);
    std::memcpy(text.data() + at, bytes, static_cast<size_t>(size));
    // The engine keeps a row below 2^31 bytes (its length limit), so a row offset fits.
    cellEnds.push_back(static_cast<quint32>(text.size() - rowStarts.back()));
}

// Repeats the previous end, so the next cell starts in the right place; the flag tells NULL from
// an empty text.
void SQLiteAnswerClass::appendNull()
{
    cellEnds.push_back(static_cast<quint32>(text.size() - rowStarts.back()) | kNullFlag);
}

void SQLiteAnswerClass::Insert(int count, char** values, char** names)
{
    if (count < 0)
        count = 0;
    if (firstRow) {
        firstRow = false;
        coloumCount = count;
        for (int i = 0; i < count; ++i)
            header.append(names && names[i] ? logTextFromBytes(names[i]) : QString());
    }
    if (!beginRow(count))
        return;
    for (int i = 0; i < count; ++i) {
        if (values && values[i])
            appendText(values[i], static_cast<qsizetype>(std::strlen(values[i])));
        else
            appendNull();
    }
}

// The statement must stand on a row. The bytes are copied before the next column is read, as the
// engine's pointer lasts only until a later conversion, step or finalize.
void SQLiteAnswerClass::Insert(sqlite3_stmt* statement)
{
    const int count = sqlite3_column_count(statement);
    if (firstRow) {
        firstRow = false;
        coloumCount = count;
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            header.append(name ? logTextFromBytes(name) : QString());
        }
    }
    if (!beginRow(count))
        return;
    for (int i = 0; i < count; ++i) {
        // Only SQL NULL (or a conversion without memory) gives no text; the type is asked only then.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        if (!t && sqlite3_column_type(statement, i) == SQLITE_NULL) {
            appendNull();
            continue;
        }
        // The size is asked after the text, so it counts the UTF-8 form. A failed conversion is
        // stored as an empty text.
        appendText(t ? t : "", t ? sqlite3_column_bytes(statement, i) : 0);
    }
}

QString SQLiteAnswerClass::GetHeader(int col) const
{
    if (col < 0 || col >= coloumCount || col >= header.size())
        return kOutOfRange;
    return header[col];
}

QString SQLiteAnswerClass::Get(int col, int row) const { return Get(col, row, kNullText); }

// Decoding never gives more characters than bytes, so the string starts at the byte size and is
// cut: 61 C3 A9 is three bytes but two characters.
QString SQLiteAnswerClass::Get(int col, int row, const QString& nullText) const
{
    qsizetype begin, size;
    if (!cell(col, row, begin, size))
        return kOutOfRange;
    if (size < 0)
        return nullText;
    QString s(size, Qt::Uninitialized);
    s.truncate(logTextInto(text.constData() + begin, size, s.data()) - s.constData());
    return s;
}

// Covers the fixed words too: 5 for "ERROR", 4 for "NULL". GetInto() does not check the room at
// out, so callers reserve by this bound.
qsizetype SQLiteAnswerClass::GetSizeBound(int col, int row) const
{
    qsizetype begin, size;
    if (!cell(col, row, begin, size))
        return kOutOfRange.size();
    return size < 0 ? kNullText.size() : size;
}

QChar* SQLiteAnswerClass::GetInto(int col, int row, QChar* out) const
{
    qsizetype begin, size;
    const QString* fixed = !cell(col, row, begin, size) ? &kOutOfRange : size < 0 ? &kNullText : nullptr;
    if (fixed)
        return std::copy(fixed->begin(), fixed->end(), out);
    return logTextInto(text.constData() + begin, size, out);
}

// NULL gives def silently, an index outside the table also shows a box. The size test keeps the
// word "NULL" from being parsed as a number.
int SQLiteAnswerClass::GetInt(int col, int row, int def) const
{
    try {
        qsizetype begin, size;
        if (!cell(col, row, begin, size)) {
            showIndexError();
            return def;
        }
        return size >= 0 ? StrToIntDef(Get(col, row), def) : def;
    } catch (...) {
        return def;
    }
}

double SQLiteAnswerClass::GetFloat(int col, int row, double def) const
{
    try {
        qsizetype begin, size;
        if (!cell(col, row, begin, size)) {
            showIndexError();
            return def;
        }
        double v = def;
        if (size >= 0 && TryStrToFloat(Get(col, row), v, QLatin1Char('.')))
            return v;
        return def;
    } catch (...) {
        return def;
    }
}

// An index outside the table counts as NULL here.
bool SQLiteAnswerClass::IsNull(int col, int row) const
{
    qsizetype begin, size;
    return !cell(col, row, begin, size) || size < 0;
}

// Tells SQL NULL from a stored text "NULL", which Get() answers alike.
std::optional<QString> SQLiteAnswerClass::Value(int col, int row) const
{
    qsizetype begin, size;
    if (!cell(col, row, begin, size) || size < 0)
        return std::nullopt;
    return Get(col, row);
}
