#include "AdPictures.h"

#include "FileRoutines.h"
#include "Store.h"

#include <QStringList>

namespace {

const QString rotatingCode = QStringLiteral("000");
const QString pictureFiles = QStringLiteral("AD*.gif");

} // namespace

QString readAdCode(const Database &userDb)
{
    Statement rows = userDb.query(QStringLiteral("SELECT * FROM AD"));
    if (!rows.next())
        return {};
    return rows.value(QStringLiteral("Advertiser")).toString();
}

Statement queryOwnAdvertiser(const Database &dataDb, const QString &adCode)
{
    return dataDb.query(QStringLiteral("SELECT * FROM 広告掲載 WHERE Advertiser = ? COLLATE NOCASE"), {adCode});
}

void pruneAdPictures(const QString &folder, const QString &adCode, const Database &dataDb, QString *adFile)
{
    QString ownPicture;
    const QStringList pictures = listFiles(folder, pictureFiles);
    if (adCode != rotatingCode) {
        Statement rows = queryOwnAdvertiser(dataDb, adCode);
        if (rows.next())
            ownPicture = rows.value(QStringLiteral("Fname")).toString();
        for (const QString &picture : pictures) {
            if (picture != ownPicture)
                DeleteFileIn(folder, picture);
        }
    } else {
        for (const QString &picture : pictures) {
            const QVariant listed =
                dataDb.scalar(QStringLiteral("SELECT 1 FROM 広告掲載000 WHERE fname = ? COLLATE NOCASE"), {picture});
            if (listed.isNull())
                DeleteFileIn(folder, picture);
        }
    }
    if (adFile)
        *adFile = ownPicture;
}
