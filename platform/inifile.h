// In-memory INI file: the whole file is held in memory, edited there and written back in one piece.
// Settings files rely on its exact rules, so QSettings (which reorders and escapes) is not used.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// Why an existing path could not be read as a file.
enum class IniFileProblem {
    Other,       // a name, value or write failure, or a read error of the system
    Folder,      // the path is a folder
    NotRegular,  // a device, pipe, socket or other special file
    NoAccess,    // no permission for the file or a folder on its way
    LinkLoop,    // a symbolic link that leads in a loop
    TooLarge     // larger than kMaxBytes
};

// Raised when the file cannot be read or written, or a name or value would break the file's structure.
class EIniFileError : public std::runtime_error {
public:
    explicit EIniFileError(const QString& message, IniFileProblem problem = IniFileProblem::Other);
    QString message() const { return QString::fromUtf8(what()); }
    IniFileProblem problem() const { return problem_; }

private:
    IniFileProblem problem_;
};

class IniFile {
public:
    // Far above any settings file (a few dozen kB): a larger path is no such file.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    // Loads the file at `path` when it exists; a missing file gives an empty object.
    // Throws EIniFileError when an existing path is no regular readable file of at most kMaxBytes.
    // Never blocks on a pipe or device.
    explicit IniFile(const QString& path);

    // An object not bound to a file, filled from the bytes of an INI text.
    static IniFile fromBytes(const QByteArray& bytes);

    const QString& fileName() const { return path_; }

    // Each line is decoded on its own: UTF-8 when it is valid UTF-8, else Windows-1252, so one
    // stray byte changes no other value.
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
    // Writes the whole object to its file through a temporary copy beside it and an atomic rename,
    // so readers find the old or the new file whole, never a part. Each save has a copy of its own
    // (temporaryPath), so two programs saving the same file at once cannot mix their copies; a
    // failure leaves the old file as it was and removes the copy. Copies that saves of this program
    // left behind when they were killed are removed (staleCopies). Throws EIniFileError on any failure.
    void UpdateFile() const;
    // The copy's name for a save by process `pid` on this computer: "<file>.<host>-<pid>-<nonce>.saving".
    static QString temporaryPath(const QString& path, qint64 pid, quint32 nonce);
    // Copies beside `path` that saves of this program left and that no running save still writes:
    // the writer's process is gone (same computer), or the copy is older than an hour, or it has
    // the one fixed name that earlier versions used and is older than a minute.
    static QStringList staleCopies(const QString& path);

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
