#include "SampleFolder.h"

#include "Artwork.h"
#include "Clubs.h"
#include "GifWriter.h"
#include "IconWriter.h"

#include "Globals.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <stdexcept>

namespace {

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
