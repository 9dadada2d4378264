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

void pruneAdPictures(const QString &folder, const QString &adCode, const Database &dataDb, QString *adFile)
{
    QString ownPicture;
    const QStringList pictures = listFiles(folder, pictureFiles);
    if (adCode != rotatingCode) {
        // Text comparison ignores case, as the advertisement tables were first kept in a
        // database that compares text that way.
        Statement rows = dataDb.query(
            QStringLiteral("SELECT * FROM 広告掲載 WHERE Advertiser = ? COLLATE NOCASE"), {adCode});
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
