#include "Forecasters.h"

#include "ForecastRules.h"

namespace {

ForecastRow row(int forecaster, int division, int rank, const char *picks)
{
    const QString text = QString::fromLatin1(picks);
    return {forecaster, division, rank,
            {text.contains(QLatin1Char('1')), text.contains(QLatin1Char('0')), text.contains(QLatin1Char('2'))}};
}

} // namespace

QString forecastMode()
{
    return QStringLiteral("1");
}

const std::vector<ForecastRow> &forecastTable()
{
    static const std::vector<ForecastRow> table = [] {
        // Picks by rank: rank 1 is the match with the weakest away club.
        const char *j1[4][8] = {
            {"1", "1", "1", "1", "1", "10", "0", "2"},   // the favourite backer
            {"1", "1", "1", "10", "0", "0", "02", "2"},  // the draw spotter
            {"1", "1", "0", "0", "2", "2", "2", "2"},    // the upset hunter
            {"1", "1", "1", "1", "10", "10", "02", "2"}, // the cautious one, with doubles
        };
        const char *j2[4][6] = {
            {"1", "1", "1", "1", "0", "2"},
            {"1", "1", "0", "0", "02", "2"},
            {"1", "0", "0", "2", "2", "2"},
            {"1", "1", "1", "10", "02", "2"},
        };
        std::vector<ForecastRow> rows;
        for (int f = 0; f < 4; ++f) {
            for (int r = 0; r < 8; ++r)
                rows.push_back(row(f + 1, 1, r + 1, j1[f][r]));
            for (int r = 0; r < 6; ++r)
                rows.push_back(row(f + 1, 2, r + 1, j2[f][r]));
        }
        return rows;
    }();
    return table;
}

std::optional<std::vector<MatchChoice>> forecastCard(const std::vector<CardEntry> &card,
                                                     const std::function<int(const QString &)> &indexOf,
                                                     int forecaster)
{
    qint64 j2Count = 0;
    QList<RoundCardRow> rows;
    for (size_t n = 0; n < card.size(); ++n) {
        j2Count += card[n].division == 2 ? 1 : 0;
        rows << RoundCardRow{static_cast<int>(n) + 1, card[n].home, card[n].away, card[n].division};
    }
    const auto ranked = rankCard(rows, forecastBranch(j2Count),
                                 [&indexOf](const QString &away) { return static_cast<qint16>(indexOf(away)); });
    if (!ranked)
        return std::nullopt;
    ForecastTable table;
    for (const ForecastRow &r : forecastTable())
        table.add(r.forecaster, r.division, r.rank, r.picks[0] ? 1 : 0, r.picks[1] ? 1 : 0, r.picks[2] ? 1 : 0);
    std::vector<MatchChoice> picks(card.size());
    for (const auto &[row, pick] : forecastPicks(*ranked, table, forecaster))
        picks[static_cast<size_t>(row - 1)] = pick;
    return picks;
}
