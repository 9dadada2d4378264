#include "Forecasters.h"

namespace {

struct RankEntry {
    int row = 0;
    QString away;
    int key = 0;
};

// Exchange sort over positions 1 to count; position 0 is the spare slot of the swaps.
void exchangeSort(std::vector<RankEntry> &list, int count, bool byRow)
{
    auto value = [&](int p) { return byRow ? list[static_cast<size_t>(p)].row : list[static_cast<size_t>(p)].key; };
    for (int i = 1; i <= count - 1; ++i) {
        for (int j = i + 1; j <= count; ++j) {
            if (value(j) < value(i)) {
                list[0] = list[static_cast<size_t>(i)];
                list[static_cast<size_t>(i)] = list[static_cast<size_t>(j)];
                list[static_cast<size_t>(j)] = list[0];
            }
        }
    }
}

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

std::optional<std::vector<std::array<bool, 3>>> forecastCard(const std::vector<CardEntry> &card,
                                                             const std::function<int(const QString &)> &indexOf,
                                                             int forecaster)
{
    int j2Count = 0;
    for (const CardEntry &entry : card)
        j2Count += entry.division == 2 ? 1 : 0;
    if (j2Count <= 3)
        return std::nullopt;
    const bool fixedSplit = j2Count >= 7;

    std::vector<RankEntry> j1(9), j2(7);
    int c1 = 0, c2 = 0;
    for (size_t n = 0; n < card.size() && n < 13; ++n) {
        const int row = static_cast<int>(n) + 1;
        const bool isJ1 = fixedSplit ? row <= 8 : card[n].division == 1;
        if (isJ1 ? c1 >= 8 : c2 >= 6)
            return std::nullopt; // more matches than the lists hold
        RankEntry entry{row, card[n].away, indexOf(card[n].away)};
        if (isJ1)
            j1[static_cast<size_t>(++c1)] = entry;
        else
            j2[static_cast<size_t>(++c2)] = entry;
    }
    exchangeSort(j1, c1, false);
    for (int p = 1; p <= 8; ++p)
        j1[static_cast<size_t>(p)].key = p;
    exchangeSort(j2, c2, false);
    for (int p = 1; p <= 6; ++p)
        j2[static_cast<size_t>(p)].key = p;
    exchangeSort(j1, c1, true);
    exchangeSort(j2, c2, true);

    std::vector<std::array<bool, 3>> picks(card.size());
    for (int j = 1; j <= static_cast<int>(card.size()) && j <= 13; ++j) {
        const bool isJ1 = j <= c1;
        const int division = isJ1 ? 1 : 2;
        const int rank = isJ1 ? j1[static_cast<size_t>(j)].key : j2[static_cast<size_t>(j - c1)].key;
        for (const ForecastRow &r : forecastTable())
            if (r.forecaster == forecaster && r.division == division && r.rank == rank)
                picks[static_cast<size_t>(j - 1)] = r.picks;
    }
    return picks;
}
