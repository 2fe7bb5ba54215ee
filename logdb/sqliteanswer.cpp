#include "sqliteanswer.h"

#include "platform/conversions.h"
#include "logdb/logtext.h"
#include "platform/messagebox.h"

#include <sqlite3.h>

namespace {
const QString kOutOfRange = QStringLiteral("ERROR");
const QString kNullText = QStringLiteral("NULL");

void showIndexError()
{
    showMessage(QStringLiteral("SQL Spalten Zeilenazahl falsch"), QString());
}
}  // namespace

void SQLiteAnswerClass::Clear()
{
    rowCount = 0;
    coloumCount = 0;
    firstRow = true;
    header.clear();
    rows.clear();
}

void SQLiteAnswerClass::takeHeader(int count, const QStringList& names)
{
    if (!firstRow)
        return;
    firstRow = false;
    coloumCount = count;
    header = names;
}

void SQLiteAnswerClass::append(Row row)
{
    ++rowCount;
    // A row of another width than the first is counted but not kept.
    if (static_cast<int>(row.size()) != coloumCount)
        return;
    rows.push_back(std::move(row));
}

void SQLiteAnswerClass::Insert(int count, char** values, char** names)
{
    if (count < 0)
        count = 0;
    if (firstRow) {
        QStringList n;
        for (int i = 0; i < count; ++i)
            n.append(names && names[i] ? logTextFromBytes(names[i]) : QString());
        takeHeader(count, n);
    }
    Row row;
    row.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (values && values[i])
            row.emplace_back(logTextFromBytes(values[i]));
        else
            row.emplace_back(std::nullopt);
    }
    append(std::move(row));
}

void SQLiteAnswerClass::Insert(sqlite3_stmt* statement)
{
    const int count = sqlite3_column_count(statement);
    if (firstRow) {
        QStringList n;
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            n.append(name ? logTextFromBytes(name) : QString());
        }
        takeHeader(count, n);
    }
    Row row;
    row.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
            row.emplace_back(std::nullopt);
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        const int bytes = sqlite3_column_bytes(statement, i);
        row.emplace_back(logTextFromBytes(text, bytes));
    }
    append(std::move(row));
}

const std::optional<QString>* SQLiteAnswerClass::cell(int col, int row) const
{
    if (col < 0 || col >= coloumCount || row < 0 || row >= rowCount || row >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

QString SQLiteAnswerClass::GetHeader(int col) const
{
    if (col < 0 || col >= coloumCount || col >= header.size())
        return kOutOfRange;
    return header[col];
}

QString SQLiteAnswerClass::Get(int col, int row) const { return Get(col, row, kNullText); }

QString SQLiteAnswerClass::Get(int col, int row, const QString& nullText) const
{
    const auto* c = cell(col, row);
    if (!c)
        return kOutOfRange;
    return c->has_value() ? **c : nullText;
}

int SQLiteAnswerClass::GetInt(int col, int row, int def) const
{
    try {
        const auto* c = cell(col, row);
        if (!c) {
            showIndexError();
            return def;
        }
        return c->has_value() ? StrToIntDef(**c, def) : def;
    } catch (...) {
        return def;
    }
}

double SQLiteAnswerClass::GetFloat(int col, int row, double def) const
{
    try {
        const auto* c = cell(col, row);
        if (!c) {
            showIndexError();
            return def;
        }
        double v = def;
        if (c->has_value() && TryStrToFloat(**c, v, QLatin1Char('.')))
            return v;
        return def;
    } catch (...) {
        return def;
    }
}

bool SQLiteAnswerClass::IsNull(int col, int row) const
{
    const auto* c = cell(col, row);
    return !c || !c->has_value();
}

std::optional<QString> SQLiteAnswerClass::Value(int col, int row) const
{
    const auto* c = cell(col, row);
    return c ? *c : std::nullopt;
}
