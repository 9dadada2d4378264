#include "ForecastQueries.h"

#include "NullSafe.h"

QList<RoundCardRow> readRoundCard(const Database &db, int round)
{
    QList<RoundCardRow> card;
    Statement row = db.query(QStringLiteral("SELECT * FROM totoカードマスタ WHERE 開催回=? order by toto番号"), {round});
    while (card.size() < 13 && row.next())
        card << RoundCardRow{row.value(QStringLiteral("toto番号")), NzStr(row.value(QStringLiteral("ホーム"))),
                          NzStr(row.value(QStringLiteral("アウェイ"))), row.value(QStringLiteral("ディビジョン"))};
    return card;
}

QHash<QString, qint16> readTeamKeys(const Database &db)
{
    QHash<QString, qint16> keys;
    Statement row = db.query(QStringLiteral("SELECT 略称, brio指数 FROM チームマスタ"));
    while (row.next()) {
        const QVariant name = row.value(0);
        if (!name.isNull() && !keys.contains(name.toString()))
            keys.insert(name.toString(), NzInt(row.value(1)));
    }
    return keys;
}

QString readForecastMode(const Database &db)
{
    Statement row = db.query(QStringLiteral("SELECT * FROM 予想MODE "));
    return row.next() ? NzStr(row.value(QStringLiteral("mode"))) : QString();
}

ForecastTable readForecastTable(const Database &db, const QString &mode)
{
    ForecastTable table;
    Statement row = db.query(QStringLiteral("SELECT yoso, div, jyuni, Y1, Y0, Y2 FROM 予想TBL WHERE mode=?"), {mode});
    while (row.next())
        table.add(row.value(0), row.value(1), row.value(2), row.value(3), row.value(4), row.value(5));
    return table;
}

QList<ForecasterRecord> readForecasterRecords(const Database &db, int limit)
{
    QList<ForecasterRecord> records;
    Statement row = db.query(QStringLiteral("SELECT * FROM q_予想家成績TBL "));
    while (records.size() < limit && row.next()) {
        ForecasterRecord record;
        record.round = row.value(QStringLiteral("回"));
        for (int k = 1; k <= 4; ++k)
            record.correct[std::size_t(k - 1)] = row.value(QString::number(k));
        records << record;
    }
    return records;
}
