#include "RecordsFixture.h"

#include "Globals.h"
#include "Store.h"

namespace {

void addRound(const Database &data, int round, const QVariantList &prizes, const QVariantList &winners,
              const QString &sales, const QString &announcement)
{
    data.run(QStringLiteral("INSERT INTO totoマスタ (開催回, 年, 販売期間, 結果発表, 賞金1, 賞金2, 賞金3, 口数1, 口数2, 口数3) "
                            "VALUES (?, '2002', ?, ?, ?, ?, ?, ?, ?, ?)"),
             QVariantList{round, sales, announcement} + prizes + winners);
}

QVariant flag(int result, int outcome)
{
    return result < 0 ? QVariant() : QVariant(result == outcome ? 1 : 0);
}

} // namespace

void writeRecordStores(const TestFolder &folder)
{
    Database data = Database::open(folder.writeDataStore(12, 2002));
    Transaction transaction(data);
    addRound(data, 3, {1000000.0, 20000.0, 3000.0}, {1, 10, 100}, QStringLiteral("３月２日（土）～３月８日（金）"),
             QStringLiteral("３月１１日（月）"));
    addRound(data, 5, {100000000.0, 1558807.0, 108488.0}, {2, 57, 819},
             QStringLiteral("３月１６日（土）～３月２２日（金）"), QStringLiteral("３月２５日（月）"));
    addRound(data, 10, {30366708.0, 110603.0, 9170.0}, {23, 623, 7514}, QStringLiteral("５月４日（土）～５月１０日（金）"),
             QStringLiteral("５月１３日（月）"));
    addRound(data, 11, {QVariant(), 452304.0, 35436.0}, {0, 165, 2106}, QStringLiteral("５月１１日（土）～５月１７日（金）"),
             QStringLiteral("５月２０日（月）"));
    const QString card = QStringLiteral("INSERT INTO totoカードマスタ (開催回, toto番号, 年, ホーム, アウェイ, ディビジョン, "
                                        "H期待度, A期待度, 勝, 分, 負, くじ除外) VALUES (?, ?, '2002', ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Support rates: 45.4 and 5 (match 1), 100 and 0 (match 2), none (match 3), then 40 and 30.
    for (int n = 1; n <= 13; ++n) {
        const int result = round5Results[size_t(n - 1)];
        const QVariant home = n == 1 ? QVariant(45.4) : n == 2 ? QVariant(100) : n == 3 ? QVariant() : QVariant(40);
        const QVariant away = n == 1 ? QVariant(5) : n == 2 ? QVariant(0) : n == 3 ? QVariant() : QVariant(30);
        data.run(card, {5, n, QStringLiteral("H%1").arg(n), QStringLiteral("A%1").arg(n), n <= 8 ? 1 : 2, home, away,
                        flag(result, 1), flag(result, 0), flag(result, 2), n == voidMatch ? 1 : 0});
    }
    for (int n = 1; n <= 14; ++n)
        data.run(card, {10, n, QStringLiteral("K%1").arg(n), QStringLiteral("L%1").arg(n), 1, 50, 20, 1, 0, 0, 0});
    transaction.commit();

    Database user = Database::open(folder.writeUserStore());
    const QString prediction = QStringLiteral("INSERT INTO toto予想 (開催回, toto番号, 勝, 分, 負, memo1, memo2, 自信度, "
                                              "ホーム, アウェイ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int n = 1; n <= 13; ++n) {
        if (n == matchWithoutPrediction)
            continue;
        const auto &flags = round5Predictions[size_t(n - 1)];
        user.run(prediction, {5, n, flags[0], flags[1], flags[2], QStringLiteral("note%1").arg(n), QVariant(),
                              QStringLiteral("◎"), QStringLiteral("H%1").arg(n), QStringLiteral("A%1").arg(n)});
    }
    for (int n = 1; n <= 14; ++n)
        user.run(prediction, {10, n, 1, 0, 0, QVariant(), QVariant(), QVariant(), QStringLiteral("K%1").arg(n),
                              QStringLiteral("L%1").arg(n)});
    const QString amounts = QStringLiteral("INSERT INTO toto購入金額 (開催回, 購入金額, 総購入金額, 総払戻金額) VALUES (?, ?, ?, ?)");
    user.run(amounts, {3, 400, QVariant(), QVariant()});
    user.run(amounts, {5, 1200, 4000, 10200});
    user.run(amounts, {10, 9600, 8000, 0});
}
