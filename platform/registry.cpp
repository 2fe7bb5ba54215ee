/*
 * Keeps values in one INI file, with the registry path turned into a QSettings group prefix.
 * OpenKey() sets settings_ and group_ together and CloseKey() clears both. With no key open, reads
 * treat the value as missing and writes throw.
 */
#include "registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

const QString kRegistryRootKey = QStringLiteral("Software\\ZED idadaduvuvadu Zudodiva QD");

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

QString TRegistry::storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ZED idadaduvuvadu Zudodiva QD/registry.ini");
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    // Closing first means that a failed open leaves no key open, not the previous one.
    CloseKey();
    const QString path = storePath();
    const QFileInfo fi(path);
    if (fi.exists() && (!fi.isFile() || !fi.isReadable()))
        return false;
    if (!fi.exists()) {
        if (!canCreate)
            return false;
        if (!QDir().mkpath(fi.absolutePath()))
            return false;
    }
    auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (s->status() != QSettings::NoError)
        return false;
    QString g = key;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    // A key exists only through its values, so one value below the prefix is enough. The added
    // slash keeps "Software/AB" from counting as "Software/A". With canCreate no entry is written
    // here; the key appears with its first value.
    if (!canCreate) {
        bool any = false;
        for (const QString& k : s->allKeys())
            if (k.startsWith(g + QLatin1Char('/'))) {
                any = true;
                break;
            }
        if (!any)
            return false;
    }
    group_ = g;
    settings_ = std::move(s);
    return true;
}

void TRegistry::CloseKey()
{
    if (settings_)
        settings_->sync();
    settings_.reset();
    group_.clear();
}

QString TRegistry::qualified(const QString& name) const { return group_ + QLatin1Char('/') + name; }

bool TRegistry::ValueExists(const QString& name) const
{
    return settings_ && settings_->contains(qualified(name));
}

int32_t TRegistry::ReadInteger(const QString& name) const
{
    if (!ValueExists(name))
        throw ERegistryException("Invalid data type for '" + name.toStdString() + "'");
    bool ok = false;
    // Read as text because WriteInteger() stores text; "12a" or a number beyond 32 bits leaves ok
    // false.
    const int v = settings_->value(qualified(name)).toString().toInt(&ok);
    if (!ok)
        throw ERegistryException("Invalid data type for '" + name.toStdString() + "'");
    return v;
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!ValueExists(name))
        return QString();
    return settings_->value(qualified(name)).toString();
}

void TRegistry::WriteInteger(const QString& name, int32_t value)
{
    WriteString(name, QString::number(value));
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    if (!settings_)
        throw ERegistryException("Failed to set data for '" + name.toStdString() + "'");
    settings_->setValue(qualified(name), value);
    // setValue() changes only memory; the sync makes a write failure show in status() while the
    // caller can still be told.
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw ERegistryException("Failed to set data for '" + name.toStdString() + "'");
}

bool TRegistry::DeleteValue(const QString& name)
{
    if (!ValueExists(name))
        return false;
    // Later reads miss the value at once; CloseKey() syncs the removal to the file.
    settings_->remove(qualified(name));
    return true;
}
