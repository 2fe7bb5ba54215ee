// Result table of one log statement: column names of the first row and the cell texts of every row.
#pragma once

#include <QByteArray>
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
    // For texts joined from many cells without a string per cell: the most characters that Get can
    // give, and what Get gives written at out (answering the end).
    qsizetype GetSizeBound(int col, int row) const;
    QChar* GetInto(int col, int row, QChar* out) const;
    int GetInt(int col, int row, int def) const;
    double GetFloat(int col, int row, double def) const;  // "." is the decimal separator whatever the locale
    bool IsNull(int col, int row) const;
    // The cell, or nothing for SQL NULL and for indexes outside the table.
    std::optional<QString> Value(int col, int row) const;

    int GetRowCount() const { return rowCount; }
    int GetColoumCount() const { return coloumCount; }

private:
    // All cells lie in one buffer as the engine's 8-bit texts, a row's cells one after another: a report
    // fetches tens of thousands of short cells. Per cell only its end within the row is kept, with a flag
    // for SQL NULL; the text is decoded when it is read.
    static constexpr quint32 kNullFlag = 0x80000000u;
    bool cell(int col, int row, qsizetype& begin, qsizetype& size) const
    {
        if (col < 0 || col >= coloumCount || row < 0 || row >= rowCount || row >= static_cast<int>(rowStarts.size()))
            return false;
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(coloumCount) + static_cast<size_t>(col);
        const quint32 end = cellEnds[at];
        const qsizetype start = col == 0 ? 0 : qsizetype(cellEnds[at - 1] & ~kNullFlag);
        begin = rowStarts[static_cast<size_t>(row)] + start;
        size = end & kNullFlag ? -1 : qsizetype(end) - start;
        return true;
    }
    bool beginRow(int count);
    void appendText(const char* bytes, qsizetype size);
    void appendNull();

    int rowCount = 0;
    int coloumCount = 0;
    bool firstRow = true;
    QStringList header;
    QByteArray text;
    std::vector<qsizetype> rowStarts;  // one per stored row
    std::vector<quint32> cellEnds;     // coloumCount per stored row
};
