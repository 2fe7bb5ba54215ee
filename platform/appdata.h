// Per-user application-data folder.
#pragma once

#include <QString>

// The per-user data folder name of this program.
extern const QString kAppDataFolder;  // "ZED idadaduvuvadu Zudodiva QD"

// Roaming application-data folder (XDG data folder here); empty when it cannot be found.
QString userAppDataFolder();

// Creates <appdata>/<folder>/<subfolder> and returns it with a trailing separator.
// Without an application-data folder it prints the server-log error and exits with code 1.
QString Create_dir_in_Appdata(const QString& folder, const QString& subfolder);
