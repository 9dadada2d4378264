#pragma once

#include "DataInstaller.h"

#include <QString>

#include <optional>
#include <utility>

// Where the program keeps its stores when no folder is given on the command line. A copy
// unpacked into a folder of its own keeps working there; an installed package keeps each
// user's records in that user's data folder, seeded from the season data the package ships.

// The executable's folder when it holds the season data, otherwise the user's data folder.
QString chooseProgramFolder(const QString &executableFolder, const QString &userFolder);

// Where an installed package keeps its shared files: <executable folder>/../share/veltrio2002.
QString packagedDataFolder(const QString &executableFolder);

// The season (year) and round a data store names as current; none when it cannot be read.
std::optional<std::pair<int, int>> currentRoundOf(const QString &dataStorePath);

// Brings the package's season data into the program folder when the folder has none (the
// first start) or older data than the package (after a package upgrade); data the user
// downloaded that is newer than the package's stays. It goes through the installer, so it is
// all or nothing and never touches the user store or the settings. The manual stays in the
// package. Nothing to do gives no report.
std::optional<InstallReport> installPackagedData(const QString &packageFolder, const QString &programFolder);

// The manual: the program folder's own, otherwise the package's.
QString helpFilePath(const QString &programFolder, const QString &packageFolder);
