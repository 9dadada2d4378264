#include "KeptSystem.h"

#include "Schema.h"

#include <QHash>
#include <QStringList>

namespace {

const QString table = QStringLiteral("U_Reduce");

std::optional<BetDigits> betOfText(const QString &text)
{
    if (text.size() != matchesPerCard)
        return std::nullopt;
    BetDigits bet{};
    for (int m = 0; m < matchesPerCard; ++m) {
        const int digit = text.at(m).digitValue();
        if (outcomeOfDigit(digit) < 0)
            return std::nullopt;
        bet[std::size_t(m)] = digit;
    }
    return bet;
}

} // namespace

QString predictionFlags(const Prediction &chosen)
{
    QStringList groups;
    for (const MatchChoice &match : chosen)
        groups << match.flags();
    return groups.join(QLatin1Char(','));
}

std::optional<Prediction> predictionOfFlags(const QString &text)
{
    const QStringList groups = text.split(QLatin1Char(','));
    if (groups.size() != matchesPerCard)
        return std::nullopt;
    Prediction chosen;
    for (int m = 0; m < matchesPerCard; ++m) {
        const QString &group = groups.at(m);
        if (group.size() != 3)
            return std::nullopt;
        for (int outcome = 0; outcome < 3; ++outcome) {
            const QChar flag = group.at(outcome);
            if (flag != u'0' && flag != u'1')
                return std::nullopt;
            chosen[std::size_t(m)].set(outcome, flag == u'1');
        }
    }
    return chosen;
}

QString betsText(const QList<BetDigits> &bets)
{
    QStringList texts;
    for (const BetDigits &bet : bets)
        texts << betText(bet);
    return texts.join(QLatin1Char(','));
}

std::optional<QList<BetDigits>> betsOfText(const QString &text)
{
    QList<BetDigits> bets;
    if (text.isEmpty())
        return bets;
    const QStringList texts = text.split(QLatin1Char(','));
    if (texts.size() > mostSingleBets)
        return std::nullopt;
    for (const QString &one : texts) {
        const std::optional<BetDigits> bet = betOfText(one);
        if (!bet)
            return std::nullopt;
        bets << *bet;
    }
    return bets;
}

void writeKeptSystem(const Database &user, int round, const KeptSystem &kept)
{
    EnsureUserTable(table, user);
    Transaction transaction(user);
    upsertRow(user, table, {QStringLiteral("開催回")}, {round},
              {QStringLiteral("保証"), QStringLiteral("条件付き"), QStringLiteral("予想"), QStringLiteral("買い目")},
              {kept.prize, int(kept.conditional), predictionFlags(kept.chosen), betsText(kept.bets)});
    transaction.commit();
}

std::optional<KeptSystem> readKeptSystem(const Database &user, int round)
{
    if (!user.hasTable(table))
        return std::nullopt;
    Statement row = user.query(QStringLiteral("SELECT 保証, 条件付き, 予想, 買い目 FROM U_Reduce WHERE 開催回 = ?"), {round});
    if (!row.next())
        return std::nullopt;
    bool numeric = false;
    KeptSystem kept;
    kept.prize = row.value(0).toInt(&numeric);
    if (!numeric || kept.prize < firstPrize || kept.prize > thirdPrize)
        return std::nullopt;
    kept.conditional = row.value(1).toInt() != 0;
    const std::optional<Prediction> chosen = predictionOfFlags(row.value(2).toString());
    const std::optional<QList<BetDigits>> bets = betsOfText(row.value(3).toString());
    if (!chosen || !bets)
        return std::nullopt;
    kept.chosen = *chosen;
    kept.bets = *bets;
    return kept;
}

QHash<int, QList<BetDigits>> readKeptBets(const Database &user)
{
    QHash<int, QList<BetDigits>> kept;
    if (!user.hasTable(table))
        return kept;
    Statement row = user.query(QStringLiteral("SELECT 開催回, 買い目 FROM U_Reduce"));
    while (row.next()) {
        bool numeric = false;
        const int round = row.value(0).toInt(&numeric);
        if (!numeric)
            continue;
        if (const std::optional<QList<BetDigits>> bets = betsOfText(row.value(1).toString()))
            kept.insert(round, *bets);
    }
    return kept;
}

bool isStale(const KeptSystem &kept, const Prediction &now)
{
    return kept.chosen != now;
}
