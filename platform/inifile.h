// In-memory INI file: the whole file is held in memory, edited there and written back in one piece.
// Settings files rely on its exact rules, so QSettings (which reorders and escapes) is not used.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// Raised when the file cannot be read or written, or a name or value would break the file's structure.
class EIniFileError : public std::runtime_error {
public:
    explicit EIniFileError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

class IniFile {
public:
    // Loads the file at `path` when it exists; a missing file gives an empty object.
    // Throws EIniFileError when an existing file cannot be read.
    explicit IniFile(const QString& path);

    // An object not bound to a file, filled from the bytes of an INI text.
    static IniFile fromBytes(const QByteArray& bytes);

    const QString& fileName() const { return path_; }

    // The key's text; `def` only when the section or the key is missing. Names ignore ASCII case.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Sets a key: an existing key keeps its line, a new key goes to the end of its section,
    // a new section to the end of the file. Throws EIniFileError on a name or value that
    // would break the structure (line breaks, "=" in a key, "]" in a section name).
    void WriteString(const QString& section, const QString& key, const QString& value);
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    // Keys of a section in file order (duplicates included).
    QStringList keys(const QString& section) const;

    // The INI text: UTF-8 without BOM, CRLF line ends, a blank line after each section.
    QByteArray toBytes() const;
    // Writes the whole object to its file through a temporary copy beside it (temporaryPath) and a
    // rename, so a failure leaves the old file as it was and no copy stays behind; a copy left by an
    // interrupted save is replaced and removed. Throws EIniFileError on any failure.
    void UpdateFile() const;
    static QString temporaryPath(const QString& path);

private:
    IniFile() = default;
    struct Line {
        QString key;    // empty for a line kept verbatim (comment or other text)
        QString value;  // the value, or the whole verbatim line
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
        QHash<QString, int> firstKey;  // folded key -> index of its first line
    };
    void parse(const QByteArray& bytes);
    const Line* find(const QString& section, const QString& key) const;
    int firstSection(const QString& folded) const;
    static QString fold(const QString& name);

    QString path_;
    std::vector<QString> preamble_;  // lines before the first section, kept verbatim
    std::vector<Section> sections_;
    QHash<QString, std::vector<int>> sectionIndex_;  // folded name -> sections of that name, in order
};
