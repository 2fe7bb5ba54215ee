// Language modules: one text file per language beside the executable, named like the executable
// with the extension replaced by the locale's abbreviated language name ("nfcconfig.DEU").
// Each line is "<window>.<control>=<text>"; "\n" in a text stands for a line break.
#pragma once

#include <QHash>
#include <QString>

// Three-letter abbreviation of a Windows locale identifier ("ENU" for 1033); empty when unknown.
QString localeAbbreviation(int lcid);

class LanguageModule {
public:
    // Looks for <dir>/<base>.<ABBR>, then <dir>/<base>.<AB>. False (and unchanged) when none loads.
    bool load(int lcid, const QString& dir, const QString& baseName);
    bool loaded() const { return loaded_; }
    int lcid() const { return lcid_; }
    QString fileName() const { return file_; }
    // Text for "<window>.<control>"; null QString when the module has none.
    QString text(const QString& window, const QString& control) const;
    const QHash<QString, QString>& texts() const { return texts_; }

private:
    bool loaded_ = false;
    int lcid_ = 0;
    QString file_;
    QHash<QString, QString> texts_;
};

// The module in force for the whole program.
LanguageModule& currentLanguageModule();
