#include "CardPrediction.h"

#include "NullSafe.h"

namespace {

const QStringList outcomeColumns{QStringLiteral("勝"), QStringLiteral("分"), QStringLiteral("負")};

} // namespace

QList<CardMatch> readCardMatches(const Database &data, const Database &user, int round)
{
    QList<CardMatch> matches;
    Statement card = data.query(QStringLiteral("SELECT * FROM totoカードマスタ WHERE 開催回=? ORDER BY toto番号"),
                                {round});
    Statement saved = user.prepare(QStringLiteral("SELECT * FROM toto予想 WHERE 開催回=? AND toto番号=?"));
    while (matches.size() < matchesPerCard && card.next()) {
        CardMatch match;
        match.number = NzInt(card.value(QStringLiteral("toto番号")));
        match.homeTeam = NzStr(card.value(QStringLiteral("ホーム")));
        match.awayTeam = NzStr(card.value(QStringLiteral("アウェイ")));
        match.stadium = NzStr(card.value(QStringLiteral("競技場")));
        saved.reset();
        saved.bindAll({round, match.number});
        if (saved.next()) {
            match.saved = true;
            for (int i = 0; i < 3; ++i)
                match.chosen.set(i, NzInt(saved.value(outcomeColumns.at(i))) == 1);
            match.memo1 = NzStr(saved.value(QStringLiteral("memo1")));
            match.memo2 = NzStr(saved.value(QStringLiteral("memo2")));
            match.mark = NzStr(saved.value(QStringLiteral("自信度")));
        }
        matches << match;
    }
    return matches;
}

void savePrediction(const Database &user, int round, const Prediction &prediction, const CardNotes &notes,
                    double amount)
{
    const QStringList keys{QStringLiteral("開催回"), QStringLiteral("toto番号")};
    const QStringList columns = outcomeColumns
                                + QStringList{QStringLiteral("memo1"), QStringLiteral("memo2"), QStringLiteral("自信度"),
                                              QStringLiteral("ホーム"), QStringLiteral("アウェイ")};
    Transaction transaction(user);
    for (int m = 0; m < matchesPerCard; ++m) {
        const MatchChoice &chosen = prediction[std::size_t(m)];
        const MatchNotes &match = notes.at(std::size_t(m));
        upsertRow(user, QStringLiteral("toto予想"), keys, {round, m + 1}, columns,
                  {int(chosen[0]), int(chosen[1]), int(chosen[2]), match.memo1, match.memo2, match.mark,
                   match.homeTeam, match.awayTeam});
    }
    upsertRow(user, QStringLiteral("toto購入金額"), {QStringLiteral("開催回")}, {round}, {QStringLiteral("購入金額")},
              {amount});
    transaction.commit();
}
