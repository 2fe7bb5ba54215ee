// Result table of one log statement: column names of the first row and the cell texts of every row.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct sqlite3_stmt;

class SQLiteAnswerClass {
public:
    SQLiteAnswerClass() = default;
    SQLiteAnswerClass(const SQLiteAnswerClass&) = delete;
    SQLiteAnswerClass& operator=(const SQLiteAnswerClass&) = delete;

    void Clear();
    // One row in the engine's callback form; a null cell pointer is SQL NULL.
    void Insert(int count, char** values, char** names);
    // The current row of a stepped statement; unlike the callback form it keeps NUL characters.
    void Insert(sqlite3_stmt* statement);

    QString GetHeader(int col) const;
    QString Get(int col, int row) const;  // "NULL" for SQL NULL, "ERROR" outside the table
    QString Get(int col, int row, const QString& nullText) const;
    int GetInt(int col, int row, int def) const;
    double GetFloat(int col, int row, double def) const;  // "." is the decimal separator whatever the locale
    bool IsNull(int col, int row) const;
    // The cell, or nothing for SQL NULL and for indexes outside the table.
    std::optional<QString> Value(int col, int row) const;

    int GetRowCount() const { return rowCount; }
    int GetColoumCount() const { return coloumCount; }

private:
    using Row = std::vector<std::optional<QString>>;
    const std::optional<QString>* cell(int col, int row) const;
    void takeHeader(int count, const QStringList& names);
    void append(Row row);

    int rowCount = 0;
    int coloumCount = 0;
    bool firstRow = true;
    QStringList header;
    std::vector<Row> rows;
};
