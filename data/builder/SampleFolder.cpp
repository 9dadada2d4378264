/*
 * Builds a sample program folder from a prepared season, and brings a built folder's season data
 * into a program folder. writeSampleFolder creates both stores from empty files and fills them,
 * then writes the advertisement GIFs, the icon and the club banners. refreshSampleFolder compares
 * the current round of the built data store with the round already in the target folder. It hands
 * the data to the installer only when the target's round is not later, and it copies the sample
 * user store only into a folder that has none.
 */
#include "SampleFolder.h"

#include "Artwork.h"
#include "Clubs.h"
#include "GifWriter.h"
#include "IconWriter.h"

#include "DataInstaller.h"
#include "Globals.h"
#include "ProgramFolder.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <stdexcept>

namespace {

// A short write fails just as a failed open does.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeImage(const QString &path, const QImage &image, const char *format)
{
    QImageWriter writer(path, format);
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

} // namespace

void writeSampleFolder(const SampleSeason &season, const QString &folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot create " + folder.toStdString());

    const QString dataPath = dir.filePath(g_DataStoreName);
    // The old file is removed so the schema is created on an empty store rather than over earlier
    // tables.
    QFile::remove(dataPath);
    {
        Database db = Database::open(dataPath, Database::Mode::CreateIfMissing);
        createDataStoreSchema(db);
        fillDataStore(db, season);
    }
    const QString userPath = dir.filePath(g_UserStoreName);
    QFile::remove(userPath);
    {
        Database db = createUserStore(userPath);
        fillUserStore(db, season);
    }

    for (const auto *list : {&ownAdvertisements(), &rotatingAdvertisements()})
        for (const Advertisement &ad : *list)
            writeBytes(dir.filePath(ad.fileName), encodeGif(advertisementPicture(ad)));
    writeBytes(dir.filePath(QStringLiteral("ball.ico")), encodeIco(ballPicture(16)));
    for (const Club &club : allClubs())
        writeImage(dir.filePath(bannerFileName(club.code)), clubBanner(club), "png");
}

SampleRefresh refreshSampleFolder(const QString &builtFolder, const QString &programFolder)
{
    SampleRefresh result;
    // An empty result means the built data store could not be read; the outcome then stays Failed.
    const std::optional<std::pair<int, int>> offered = currentRoundOf(QDir(builtFolder).filePath(g_DataStoreName));
    if (!offered) {
        result.detail = QStringLiteral("no readable %1 in %2").arg(g_DataStoreName, builtFolder);
        return result;
    }
    result.offered = *offered;
    const QDir folder(programFolder);
    // A store that cannot be read holds nothing worth keeping.
    const std::optional<std::pair<int, int>> held = currentRoundOf(folder.filePath(g_DataStoreName));
    if (held)
        result.held = *held;
    // The pairs compare season first, then round, so (2003, 1) counts as later than (2002, 30). An
    // equal pair is installed again.
    if (held && *held > *offered) {
        result.outcome = SampleRefresh::Outcome::KeptNewer;
        return result;
    }
    if (!folder.mkpath(QStringLiteral("."))) {
        result.detail = QStringLiteral("cannot create %1").arg(programFolder);
        return result;
    }
    // Only season data moves; the user's own files of a folder a program ran on stay behind.
    const InstallReport report =
        installDataFolder(builtFolder, programFolder, {g_UserStoreName, g_SettingsFileName, g_LockFileName});
    if (!report.installed()) {
        result.detail = report.detail;
        return result;
    }
    const QString userStore = folder.filePath(g_UserStoreName);
    const QString builtUserStore = QDir(builtFolder).filePath(g_UserStoreName);
    // The build's user store is copied only into a folder that has none, so an existing user store
    // is never replaced.
    if (!QFileInfo::exists(userStore) && QFileInfo::exists(builtUserStore)) {
        if (!QFile::copy(builtUserStore, userStore)) {
            result.detail = QStringLiteral("cannot copy %1 into %2").arg(builtUserStore, programFolder);
            return result;
        }
    }
    // Whether it was copied just now or was already there, the user store ends up readable and
    // writable by its owner only.
    if (QFileInfo::exists(userStore))
        QFile::setPermissions(userStore, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    result.outcome = SampleRefresh::Outcome::Installed;
    return result;
}
