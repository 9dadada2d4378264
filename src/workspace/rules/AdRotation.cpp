#include "AdRotation.h"

#include "AdPictures.h"
#include "NullSafe.h"
#include "Store.h"

namespace {

Advertisement advertisementFrom(const Statement &row, const QString &pictureColumn)
{
    const auto part = [&row](const char *column) {
        return qBound(0, int(NzInt(row.value(QString::fromLatin1(column)))), 255);
    };
    return {NzStr(row.value(pictureColumn)), NzStr(row.value(QStringLiteral("Url"))),
            NzStr(row.value(QStringLiteral("Caption"))), part("rcolor"), part("gcolor"), part("bcolor")};
}

} // namespace

quint8 nextAdSeq(quint8 shown, quint8 count)
{
    return int(shown) + 1 > int(count) ? 1 : quint8(shown + 1);
}

std::optional<Advertisement> readOwnAdvertisement(const Database &db, const QString &adCode)
{
    Statement row = queryOwnAdvertiser(db, adCode);
    if (!row.next())
        return std::nullopt;
    return advertisementFrom(row, QStringLiteral("Fname"));
}

qint64 countRotatingAdvertisements(const Database &db)
{
    return NzLong(db.scalar(QStringLiteral("SELECT Count(seqno) AS seqnoCnt FROM 広告掲載000")));
}

QList<Advertisement> readRotatingAdvertisements(const Database &db, quint8 seq)
{
    QList<Advertisement> found;
    Statement rows = db.query(QStringLiteral("SELECT * FROM 広告掲載000 WHERE seqno=?"), {int(seq)});
    while (rows.next())
        found << advertisementFrom(rows, QStringLiteral("fname"));
    return found;
}

void countAdvertisementClick(const Database &userDb)
{
    userDb.run(QStringLiteral("UPDATE adcnt SET cnt = IFNULL(cnt, 0) + 1 WHERE id = ?"), {1});
}
