#include "StatsFixture.h"

#include "Globals.h"
#include "Store.h"

namespace {

void replaceView(const Database &data, const QString &name, const QString &columns, const QString &rows)
{
    data.run(QStringLiteral("DROP VIEW %1").arg(quoteIdentifier(name)));
    data.run(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(name), columns));
    if (!rows.isEmpty())
        data.run(QStringLiteral("INSERT INTO %1 VALUES %2").arg(quoteIdentifier(name), rows));
}

} // namespace

void writeStatsStore(const TestFolder &folder)
{
    Database data = Database::open(folder.writeDataStore(12, 2002));
    Transaction transaction(data);
    replaceView(data, QStringLiteral("toto番号出目B"), QStringLiteral("試合番号, \"1\", \"2\", \"3\""),
                QStringLiteral("(1, 5, 2, 3), (2, 0, 0, 0), (3, NULL, 4, 4)"));
    const QString pattern = QStringLiteral("lbl, Ccnt");
    replaceView(data, QStringLiteral("Q_出現パターン引分J1"), pattern, QStringLiteral("(0, 1), (3, 4), (8, 2)"));
    replaceView(data, QStringLiteral("Q_出現パターン引分J2"), pattern, QStringLiteral("(2, 5), (5, 6), (6, 3)"));
    replaceView(data, QStringLiteral("Q_出現パターンH勝J1"), pattern, QStringLiteral("(4, 7)"));
    replaceView(data, QStringLiteral("Q_出現パターンH勝J2"), pattern, QStringLiteral("(1, 2)"));
    replaceView(data, QStringLiteral("Q_出現パターンA勝J1"), pattern, QStringLiteral("(9, 5), (NULL, 3), (2, 6)"));
    replaceView(data, QStringLiteral("Q_出現パターンA勝J2"), pattern, {});
    replaceView(data, QStringLiteral("Q_波乱試合分布J1"), pattern, QStringLiteral("(0, 9), (7, 2), (8, 3)"));
    replaceView(data, QStringLiteral("Q_波乱試合分布J2"), pattern, QStringLiteral("(1, 4), (6, 7)"));
    transaction.commit();
    folder.writeUserStore();
}
