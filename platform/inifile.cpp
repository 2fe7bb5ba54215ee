/*
 * Keeps a settings text of sections and key=value lines in memory and saves it without losing
 * comments, duplicates or the order of lines. Loading runs from readExisting through parse, which
 * fills preamble_, sections_ and the two lookup indexes, sectionIndex_ and each section's
 * firstKey. Reads and WriteString work on that memory alone, so a change reaches the disk only
 * through UpdateFile. That writes the result of toBytes to a new file beside the target and
 * renames it into place, so an interrupted save leaves the old file whole.
 */
#include "inifile.h"

#include "platform/cp1252.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

EIniFileError::EIniFileError(const QString& message, IniFileProblem problem)
    : std::runtime_error(message.toStdString()), problem_(problem)
{
}

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Cuts only spaces and tabs; other white space, such as a no-break space, stays part of the text.
QString trimBlanks(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool hasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

// One line of the file: UTF-8 when it is valid UTF-8, else Windows-1252 (a file edited on Windows).
QString decodeLine(QStringDecoder& utf8, QByteArrayView line)
{
    // The decoder is shared by all lines, so the error of an earlier line must be cleared first.
    // Decoding happens on the conversion to QString, so hasError() has its answer only after that
    // assignment.
    utf8.resetState();
    QString text = utf8(line);
    if (!utf8.hasError())
        return text;
    return fromCp1252(line.toByteArray());
}

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Does not return, so callers need no code for the failed case after it.
[[noreturn]] void refuse(const QString& path, IniFileProblem problem, const QString& why)
{
    throw EIniFileError(QStringLiteral("Cannot read file \"%1\": %2").arg(path, why), problem);
}

#ifndef _WIN32
IniFileProblem problemOfErrno(int e)
{
    switch (e) {
    case EACCES:
    case EPERM: return IniFileProblem::NoAccess;
    case ELOOP: return IniFileProblem::LinkLoop;
    case EISDIR: return IniFileProblem::Folder;
    default: return IniFileProblem::Other;
    }
}

// The type is checked before the size, since st_size means little for anything but a regular file.
// A file of exactly kMaxBytes is still accepted.
void refuseStat(const QString& path, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        refuse(path, IniFileProblem::Folder, QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode))
        refuse(path, IniFileProblem::NotRegular, QStringLiteral("it is no regular file"));
    if (st.st_size > IniFile::kMaxBytes)
        refuse(path, IniFileProblem::TooLarge, QStringLiteral("it is larger than %1 bytes").arg(IniFile::kMaxBytes));
}
#endif

// The bytes of the file at `path`; false when nothing exists there. A pipe is never opened for
// reading (it would wait for a writer), a device never read (it may never end).
bool readExisting(const QString& path, QByteArray& bytes)
{
#ifndef _WIN32
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // ENOTDIR means that a part of the path is a file and not a folder, so nothing can exist below
    // it. Every other error is thrown, so that an unreadable file is not mistaken for a missing
    // one and later overwritten with defaults.
    if (::stat(native.constData(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            // A dangling link or a missing file; a link loop shows as ELOOP above.
            return false;
        }
        refuse(path, problemOfErrno(e), errnoText(e));
    }
    refuseStat(path, st);
    // Should the path have become a pipe since stat, O_NONBLOCK lets open return instead of
    // waiting for a writer. O_NOCTTY keeps a terminal from becoming the controlling one, and
    // O_CLOEXEC keeps the descriptor out of started programs.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        refuse(path, problemOfErrno(e), errnoText(e));
    }
    // Closes the descriptor on every way out, also when refuse throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The path may have changed between the two looks: what counts is what was opened.
    if (::fstat(fd, &st) != 0)
        refuse(path, IniFileProblem::Other, errnoText(errno));
    refuseStat(path, st);
    bytes.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0) {
            // A signal broke off the read before any data came; this is no error of the file.
            if (errno == EINTR)
                continue;
            refuse(path, problemOfErrno(errno), errnoText(errno));
        }
        bytes.append(buf, n);
        // The file can grow after fstat, so the limit is checked again on the bytes really read.
        if (bytes.size() > IniFile::kMaxBytes)
            refuse(path, IniFileProblem::TooLarge,
                   QStringLiteral("it is larger than %1 bytes").arg(IniFile::kMaxBytes));
    }
    return true;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.isDir())
        refuse(path, IniFileProblem::Folder, QStringLiteral("it is a folder"));
    if (!info.isFile())
        refuse(path, IniFileProblem::NotRegular, QStringLiteral("it is no regular file"));
    if (info.size() > IniFile::kMaxBytes)
        refuse(path, IniFileProblem::TooLarge, QStringLiteral("it is larger than %1 bytes").arg(IniFile::kMaxBytes));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        refuse(path, IniFileProblem::NoAccess, f.errorString());
    // Asks for one byte above the limit, so a file that grew after the size check is noticed and
    // not silently cut.
    bytes = f.read(IniFile::kMaxBytes + 1);
    if (bytes.size() > IniFile::kMaxBytes)
        refuse(path, IniFileProblem::TooLarge, QStringLiteral("it is larger than %1 bytes").arg(IniFile::kMaxBytes));
    return true;
#endif
}

// A short mark of this computer, so a copy's process number is only compared on the computer
// that made it (a settings folder may be shared).
QString hostMark()
{
    // Eight hex digits, the length that the pattern in staleCopies expects.
    static const QString mark = QString::fromLatin1(
        QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    return mark;
}

bool processRuns(qint64 pid)
{
#ifndef _WIN32
    // For kill, zero and negative numbers mean process groups, not one process.
    if (pid <= 0)
        return false;
    // Signal 0 sends nothing and only checks for the process. EPERM means that it exists but may
    // not be signalled by this user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;  // only the age tells
#endif
}

qint64 ownPid()
{
#ifndef _WIN32
    return static_cast<qint64>(::getpid());
#else
    return 0;
#endif
}
}  // namespace

QString IniFile::fold(const QString& name)
{
    // ASCII letters only, so names compare the same whatever the user's locale.
    QString f = name;
    for (QChar& c : f)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return f;
}

// A missing file gives an empty object without an error. One that exists but cannot be read
// throws, so no object comes about.
IniFile::IniFile(const QString& path) : path_(path)
{
    QByteArray bytes;
    if (readExisting(path, bytes))
        parse(bytes);
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

void IniFile::parse(const QByteArray& bytes)
{
    // Line ends are the same bytes in both encodings, so the lines are cut before decoding.
    const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Stateless makes a sequence cut off at the end of a line an error, so such a line is read as
    // Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The section being filled, the last in sections_. It is taken anew after each append, as a
    // growing container may move its elements.
    Section* current = nullptr;
    qsizetype start = bom;
    const qsizetype n = bytes.size();
    // For "a=1\n", n is 4: the first round sets start to 4, the second sees an empty line and sets
    // it to 5, which ends the loop.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QString line = decodeLine(utf8, QByteArrayView(bytes).sliced(start, end - start));
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;

        const QString trimmed = trimBlanks(line);
        // Blank lines are not kept; toBytes puts one after each section instead.
        if (trimmed.isEmpty())
            continue;
        // A header must end with its bracket: "[ Main ]" opens section "Main", while "[Main] ;x"
        // is kept as an ordinary line.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            Section s;
            s.name = trimBlanks(trimmed.mid(1, trimmed.size() - 2));
            // The size before the append is the new section's position. A repeated name adds a
            // second position, so both sections stay apart and in file order.
            sectionIndex_[fold(s.name)].push_back(static_cast<int>(sections_.size()));
            sections_.push_back(std::move(s));
            current = &sections_.back();
            continue;
        }
        Line l;
        const int eq = line.indexOf(QLatin1Char('='));
        const bool comment = trimmed.startsWith(QLatin1Char(';'));
        // "Size = 10 " gives the key "Size" and the value " 10 ". With eq at 0 there is no key.
        if (eq > 0 && !comment) {
            l.key = trimBlanks(line.left(eq));
            l.value = line.mid(eq + 1);  // verbatim: no trimming, no unquoting
        }
        // An empty key marks a line that is written back as it stands: a comment, a line without
        // "=", or one with only blanks before it.
        if (l.key.isEmpty()) {
            l.key.clear();
            l.value = line;
        }
        // Lines above the first header are written back, but no lookup finds them, even if they
        // look like key=value.
        if (!current) {
            preamble_.push_back(line);
            continue;
        }
        if (!l.key.isEmpty()) {
            const QString k = fold(l.key);
            // The first of several equal keys counts for lookups; the later ones stay in lines and
            // are saved again.
            if (!current->firstKey.contains(k))
                current->firstKey.insert(k, static_cast<int>(current->lines.size()));
        }
        current->lines.push_back(std::move(l));
    }
}

int IniFile::firstSection(const QString& folded) const
{
    const auto it = sectionIndex_.constFind(folded);
    return it == sectionIndex_.constEnd() ? -1 : it->front();
}

// Searches all sections of that name in file order, so with [A] x=1 and a later [a] y=2, section
// "a" and key "Y" give the second line. The pointer leads into the section's lines; use it before
// anything is added.
const IniFile::Line* IniFile::find(const QString& section, const QString& key) const
{
    const auto it = sectionIndex_.constFind(fold(section));
    if (it == sectionIndex_.constEnd())
        return nullptr;
    const QString k = fold(key);
    for (int si : *it) {
        const Section& s = sections_[static_cast<size_t>(si)];
        const auto ki = s.firstKey.constFind(k);
        if (ki != s.firstKey.constEnd())
            return &s.lines[static_cast<size_t>(*ki)];
    }
    return nullptr;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const Line* l = find(section, key);
    // An existing key with nothing after "=" gives an empty string, not def.
    return l ? l->value : def;
}

bool IniFile::SectionExists(const QString& section) const { return firstSection(fold(section)) >= 0; }

bool IniFile::ValueExists(const QString& section, const QString& key) const { return find(section, key) != nullptr; }

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section& s : sections_)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const auto it = sectionIndex_.constFind(fold(section));
    if (it == sectionIndex_.constEnd())
        return out;
    // Keys come in file order and as spelled there, with duplicates repeated.
    for (int si : *it)
        for (const Line& l : sections_[static_cast<size_t>(si)].lines)
            if (!l.key.isEmpty())
                out << l.key;
    return out;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Names that parse would read back differently are refused before anything changes. A key "[x"
    // with the value "y]", for example, would be saved as "[x=y]" and come back as a section
    // header.
    const QString sName = trimBlanks(section);
    const QString kName = trimBlanks(key);
    if (sName.isEmpty() || hasLineBreak(sName) || sName.contains(QLatin1Char(']')))
        throw EIniFileError(QStringLiteral("Invalid section name \"%1\"").arg(section));
    if (kName.isEmpty() || hasLineBreak(kName) || kName.contains(QLatin1Char('=')) ||
        kName.startsWith(QLatin1Char('[')) || kName.startsWith(QLatin1Char(';')))
        throw EIniFileError(QStringLiteral("Invalid key name \"%1\"").arg(key));
    if (hasLineBreak(value))
        throw EIniFileError(QStringLiteral("Line break in the value of key \"%1\"").arg(key));

    // Changes the line that ReadString would find, which may be in a later section of the same
    // name, and keeps the key's spelling. A new key goes to the end of the first such section.
    if (Line* l = const_cast<Line*>(find(sName, kName))) {
        l->value = value;
        return;
    }
    const QString folded = fold(sName);
    int si = firstSection(folded);
    if (si < 0) {
        Section s;
        s.name = sName;
        si = static_cast<int>(sections_.size());
        sectionIndex_[folded].push_back(si);
        sections_.push_back(std::move(s));
    }
    Section& s = sections_[static_cast<size_t>(si)];
    // The index must be taken before push_back, while the size is still the new line's position.
    s.firstKey.insert(fold(kName), static_cast<int>(s.lines.size()));
    s.lines.push_back(Line{kName, value});
}

// Line ends become CRLF and the text UTF-8 without a byte order mark, whatever was read. The blank
// line after each section does not pile up over saves, because parse drops blank lines.
QByteArray IniFile::toBytes() const
{
    QString out;
    const QLatin1String eol("\r\n");
    for (const QString& l : preamble_)
        out += l + eol;
    for (const Section& s : sections_) {
        out += QLatin1Char('[') + s.name + QLatin1Char(']') + eol;
        for (const Line& l : s.lines) {
            if (l.key.isEmpty())
                out += l.value;
            else
                out += l.key + QLatin1Char('=') + l.value;
            out += eol;
        }
        out += eol;
    }
    return out.toUtf8();
}

QString IniFile::temporaryPath(const QString& path, qint64 pid, quint32 nonce)
{
    // The nonce is padded to eight hex digits, 0x1a2b giving "00001a2b". The pattern in
    // staleCopies must follow any change to this form.
    return path + QStringLiteral(".%1-%2-%3.saving").arg(hostMark()).arg(pid).arg(nonce, 8, 16, QLatin1Char('0'));
}

QStringList IniFile::staleCopies(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString name = target.fileName();
    static const QRegularExpression copyName(QStringLiteral("^\\.([0-9a-f]{8})-([0-9]+)-[0-9a-f]{8}\\.saving$"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList out;
    const QStringList candidates = folder.entryList({name + QStringLiteral(".*saving")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : candidates) {
        // The name filter ignores case and reads wildcards in the name, so the exact start is
        // checked here.
        if (!entry.startsWith(name))
            continue;
        const QString rest = entry.mid(name.size());
        const QFileInfo copy(folder.filePath(entry));
        const qint64 age = copy.lastModified().toUTC().secsTo(now);
        bool stale = false;
        // This name carries no host or process, so age alone decides, after a minute.
        if (rest == QLatin1String(".saving")) {
            stale = age > 60;
        } else if (const auto m = copyName.match(rest); m.hasMatch()) {
            const qint64 pid = m.captured(2).toLongLong();
            const bool here = m.captured(1) == hostMark();
            // A copy 10 seconds old is stale if its process on this computer has ended, but one
            // from another computer stays until it is over an hour old. Copies of this very
            // process may belong to a save still under way, so only their age counts.
            stale = age > 3600 || (here && pid != ownPid() && !processRuns(pid));
        }
        if (stale)
            out << copy.filePath();
    }
    return out;
}

void IniFile::UpdateFile() const
{
    if (path_.isEmpty())
        throw EIniFileError(QStringLiteral("The settings object is bound to no file"));
    // A link to the settings file stays a link: the file it leads to is replaced.
    QString dest = path_;
    // canonicalFilePath() is empty for a link that leads nowhere; then the link itself is replaced
    // by the new file.
    if (const QFileInfo link(path_); link.isSymLink() && !link.canonicalFilePath().isEmpty())
        dest = link.canonicalFilePath();
    const QFileInfo target(dest);
    // A rename can replace a read-only file where the folder is writable, so the write protection
    // has to be checked here.
    if (target.isDir() || (target.exists() && !target.isWritable()))
        throw EIniFileError(QStringLiteral("Cannot write file \"%1\": %2")
                                .arg(path_, target.isDir() ? QStringLiteral("it is a folder")
                                                           : QStringLiteral("it is read-only")));
    for (const QString& stale : staleCopies(dest))
        QFile::remove(stale);

    // A name of its own for each save, created only if it does not exist yet.
    QString tmpPath;
    QFile tmp;
    for (int attempt = 0;; ++attempt) {
        tmpPath = temporaryPath(dest, ownPid(), QRandomGenerator::system()->generate());
        tmp.setFileName(tmpPath);
        if (tmp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // Only a name already taken is worth another try, up to nine in all. If no such file
        // exists, the cause is another, such as missing rights in the folder, and a new name would
        // not help.
        if (attempt >= 8 || QFile::exists(tmpPath) == false)
            throw EIniFileError(QStringLiteral("Cannot create file \"%1\": %2").arg(path_, tmp.errorString()));
    }
    // Removes the unfinished copy before throwing; the settings file itself is still untouched at
    // each call.
    auto fail = [&](const QString& what, const QString& err) {
        tmp.close();
        QFile::remove(tmpPath);
        throw EIniFileError(QStringLiteral("%1 \"%2\": %3").arg(what, path_, err));
    };
    const QByteArray bytes = toBytes();
    if (tmp.write(bytes) != bytes.size() || !tmp.flush())
        fail(QStringLiteral("Cannot write file"), tmp.errorString());
#ifndef _WIN32
    // flush only hands the bytes to the system; fsync brings them to the disk before the rename,
    // so that a crash cannot leave the name on an incomplete file.
    if (::fsync(tmp.handle()) != 0)
        fail(QStringLiteral("Cannot write file"), errnoText(errno));
#endif
    // Windows does not rename a file that is still open here.
    tmp.close();
    // The rename puts a new file in the old one's place, so the old permissions must be copied
    // first or they would be lost.
    if (target.exists())
        QFile::setPermissions(tmpPath, QFile::permissions(dest));

    // With an error code, rename does not throw its own exception, so fail can remove the copy.
    // Unlike QFile::rename, it replaces an existing target.
    std::error_code ec;
#ifdef _WIN32
    std::filesystem::rename(std::filesystem::path(tmpPath.toStdWString()),
                            std::filesystem::path(dest.toStdWString()), ec);
#else
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(tmpPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(dest).toStdString()), ec);
#endif
    if (ec)
        fail(QStringLiteral("Cannot write file"), QString::fromLocal8Bit(ec.message()));
}
