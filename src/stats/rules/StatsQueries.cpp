#include "StatsQueries.h"

#include "NullSafe.h"

namespace {

PatternCounts readPattern(const Database &data, const QString &query)
{
    PatternCounts counts{};
    Statement row = data.query(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(query)));
    while (row.next()) {
        const QVariant label = row.value(QStringLiteral("lbl"));
        const qint16 slot = NzInt(label);
        if (label.isNull() || slot < 0 || slot >= patternSlots)
            continue;
        counts[size_t(slot)] = NzLong(row.value(QStringLiteral("Ccnt")));
    }
    return counts;
}

QString leagueSuffix(int league)
{
    return league == 1 ? QStringLiteral("J1") : QStringLiteral("J2");
}

} // namespace

QList<NumberOutcomes> readNumberOutcomes(const Database &data)
{
    QList<NumberOutcomes> rows;
    Statement row = data.query(QStringLiteral("SELECT * FROM toto番号出目B"));
    while (row.next())
        rows << NumberOutcomes{row.value(QStringLiteral("試合番号")), row.value(QStringLiteral("1")),
                               row.value(QStringLiteral("3")), row.value(QStringLiteral("2"))};
    return rows;
}

PatternCounts readOutcomePattern(const Database &data, ChartOutcome outcome, int league)
{
    static const QString names[] = {QStringLiteral("Q_出現パターン引分"), QStringLiteral("Q_出現パターンH勝"),
                                    QStringLiteral("Q_出現パターンA勝")};
    return readPattern(data, names[int(outcome)] + leagueSuffix(league));
}

PatternCounts readUpsetPattern(const Database &data, int league)
{
    return readPattern(data, QStringLiteral("Q_波乱試合分布") + leagueSuffix(league));
}

LeagueStatistics readLeagueStatistics(const Database &data)
{
    LeagueStatistics statistics;
    statistics.numbers = readNumberOutcomes(data);
    for (const ChartOutcome outcome : {ChartOutcome::Draws, ChartOutcome::HomeWins, ChartOutcome::AwayWins})
        statistics.outcomes[size_t(outcome)] =
            outcomeChartValues(readOutcomePattern(data, outcome, 1), readOutcomePattern(data, outcome, 2));
    statistics.upsets = upsetChartValues(readUpsetPattern(data, 1), readUpsetPattern(data, 2));
    return statistics;
}
