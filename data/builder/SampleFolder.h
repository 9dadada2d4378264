#pragma once

#include "SampleStore.h"

#include <QString>

#include <utility>

// Writes the sample program folder: "Veltrio.mdb", a sample "totoUser.mdb", the
// advertisement pictures "AD*.gif", "ball.ico" and the club banners "banner01.png" …
// "banner28.png". Existing files of those names are replaced. Needs a QGuiApplication.
// Throws StoreError or std::runtime_error.
void writeSampleFolder(const SampleSeason &season, const QString &folder);

// What refreshSampleFolder did.
struct SampleRefresh {
    enum class Outcome {
        Installed, // the build's season data is in the folder now
        KeptNewer, // the folder holds a later round (a downloaded one), which stays
        Failed,    // nothing changed; detail says why
    };
    Outcome outcome = Outcome::Failed;
    std::pair<int, int> offered{0, 0}; // season and round of the build's data
    std::pair<int, int> held{0, 0};    // season and round the folder held; 0, 0 when none
    QString detail;
};

// Brings the season data of a built sample folder into the program folder that ./scripts/run
// starts on: the build's data replaces what the folder holds unless the folder names a later
// season or round (data downloaded into it), which is kept, as an installed package keeps a
// download newer than its own data. The build's user store is copied only when the folder has
// none; the user's records are never replaced. The season data goes through the installer:
// all or nothing.
SampleRefresh refreshSampleFolder(const QString &builtFolder, const QString &programFolder);
