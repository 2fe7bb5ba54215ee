// Per-user registry stand-in over QSettings. Keys are backslash paths below HKEY_CURRENT_USER.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

class QSettings;

class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The registry key of this program.
extern const QString kRegistryRootKey;  // "Software\ZED idadaduvuvadu Zudodiva QD"

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    // Opens the key; with canCreate a missing key is created. False when the store cannot be used.
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    bool ValueExists(const QString& name) const;
    // Throws ERegistryException when the value is missing or not an integer.
    int32_t ReadInteger(const QString& name) const;
    QString ReadString(const QString& name) const;  // "" when missing
    // Throw ERegistryException when the value cannot be written.
    void WriteInteger(const QString& name, int32_t value);
    void WriteString(const QString& name, const QString& value);
    bool DeleteValue(const QString& name);

    // Path of the file that holds the per-user values.
    static QString storePath();

private:
    QString qualified(const QString& name) const;
    std::unique_ptr<QSettings> settings_;
    QString group_;
};
