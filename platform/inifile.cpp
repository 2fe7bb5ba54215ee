#include "inifile.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifndef _WIN32
#include <unistd.h>
#endif

EIniFileError::EIniFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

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

// Text of the file: UTF-8 (with or without BOM); bytes that are not UTF-8 come from Windows.
QString decode(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(b);
    if (!utf8.hasError())
        return text;
    return fromCp1252(b);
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

IniFile::IniFile(const QString& path) : path_(path)
{
    QFile f(path);
    if (!f.exists())
        return;
    if (QFileInfo(path).isDir())
        throw EIniFileError(QStringLiteral("Cannot open file \"%1\": it is a folder").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw EIniFileError(QStringLiteral("Cannot open file \"%1\": %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EIniFileError(QStringLiteral("Cannot read file \"%1\": %2").arg(path, f.errorString()));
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
    const QString text = decode(bytes);
    Section* current = nullptr;
    int start = 0;
    const int n = text.size();
    while (start <= n) {
        int end = start;
        while (end < n && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        const QString line = text.mid(start, end - start);
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;

        const QString trimmed = trimBlanks(line);
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            Section s;
            s.name = trimBlanks(trimmed.mid(1, trimmed.size() - 2));
            sectionIndex_[fold(s.name)].push_back(static_cast<int>(sections_.size()));
            sections_.push_back(std::move(s));
            current = &sections_.back();
            continue;
        }
        Line l;
        const int eq = line.indexOf(QLatin1Char('='));
        const bool comment = trimmed.startsWith(QLatin1Char(';'));
        if (eq > 0 && !comment) {
            l.key = trimBlanks(line.left(eq));
            l.value = line.mid(eq + 1);  // verbatim: no trimming, no unquoting
        }
        if (l.key.isEmpty()) {
            l.key.clear();
            l.value = line;
        }
        if (!current) {
            preamble_.push_back(line);
            continue;
        }
        if (!l.key.isEmpty()) {
            const QString k = fold(l.key);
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
    for (int si : *it)
        for (const Line& l : sections_[static_cast<size_t>(si)].lines)
            if (!l.key.isEmpty())
                out << l.key;
    return out;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sName = trimBlanks(section);
    const QString kName = trimBlanks(key);
    if (sName.isEmpty() || hasLineBreak(sName) || sName.contains(QLatin1Char(']')))
        throw EIniFileError(QStringLiteral("Invalid section name \"%1\"").arg(section));
    if (kName.isEmpty() || hasLineBreak(kName) || kName.contains(QLatin1Char('=')) ||
        kName.startsWith(QLatin1Char('[')) || kName.startsWith(QLatin1Char(';')))
        throw EIniFileError(QStringLiteral("Invalid key name \"%1\"").arg(key));
    if (hasLineBreak(value))
        throw EIniFileError(QStringLiteral("Line break in the value of key \"%1\"").arg(key));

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
    s.firstKey.insert(fold(kName), static_cast<int>(s.lines.size()));
    s.lines.push_back(Line{kName, value});
}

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

QString IniFile::temporaryPath(const QString& path) { return path + QStringLiteral(".saving"); }

void IniFile::UpdateFile() const
{
    if (path_.isEmpty())
        throw EIniFileError(QStringLiteral("The settings object is bound to no file"));
    // The copy has one fixed name beside the file, so a copy left by an interrupted save is
    // overwritten (or removed) by the next one instead of piling up.
    const QString tmpPath = temporaryPath(path_);
    const QFileInfo target(path_);
    if (target.isDir() || (target.exists() && !target.isWritable())) {
        QFile::remove(tmpPath);
        throw EIniFileError(QStringLiteral("Cannot write file \"%1\": %2")
                                .arg(path_, target.isDir() ? QStringLiteral("it is a folder")
                                                           : QStringLiteral("it is read-only")));
    }
    QFile tmp(tmpPath);
    auto fail = [&](const QString& what, const QString& err) {
        tmp.close();
        QFile::remove(tmpPath);
        throw EIniFileError(QStringLiteral("%1 \"%2\": %3").arg(what, path_, err));
    };
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString err = tmp.errorString();
        QFile::remove(tmpPath);
        throw EIniFileError(QStringLiteral("Cannot create file \"%1\": %2").arg(path_, err));
    }
    const QByteArray bytes = toBytes();
    if (tmp.write(bytes) != bytes.size() || !tmp.flush())
        fail(QStringLiteral("Cannot write file"), tmp.errorString());
#ifndef _WIN32
    if (::fsync(tmp.handle()) != 0)
        fail(QStringLiteral("Cannot write file"), QString::fromLocal8Bit(std::strerror(errno)));
#endif
    tmp.close();
    if (target.exists())
        QFile::setPermissions(tmpPath, QFile::permissions(path_));

    std::error_code ec;
#ifdef _WIN32
    std::filesystem::rename(std::filesystem::path(tmpPath.toStdWString()),
                            std::filesystem::path(path_.toStdWString()), ec);
#else
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(tmpPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(path_).toStdString()), ec);
#endif
    if (ec)
        fail(QStringLiteral("Cannot write file"), QString::fromLocal8Bit(ec.message()));
}
