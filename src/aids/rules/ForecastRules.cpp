/*
 * Ranks a round's matches within each league and looks up what each forecaster picked for them.
 * rankCard splits the card into a J1 list and a J2 list, by card row or by division as the branch
 * says. It sorts each list by the away club's key, overwrites the key with the rank 1, 2, 3 and so
 * on, sorts the list back by card row, and merges both into card order. ForecastTable keeps one
 * choice per (forecaster, league, rank), and forecastPicks joins the ranked matches to it through
 * find. recordText turns a forecaster's correct count into the window's win and loss text.
 */
#include "ForecastRules.h"

#include "NullSafe.h"

#include <algorithm>
#include <cmath>

namespace {

// Each pass fixes position i by comparing it with every later position and swapping whenever the
// later value is strictly smaller, so after pass i position i holds the smallest of i..last.
// Position 0 is overwritten by every swap and holds nothing meaningful afterwards.
template <std::size_t N, typename Value>
void exchangeSort(std::array<RankEntry, N> &table, int tousu, Value value)
{
    // For J1Tbl N is 9, so a tousu of 12 still sorts only positions 1 to 8. A tousu of 0 or 1
    // leaves the inner loop empty and nothing moves.
    const int last = std::clamp(tousu, 0, int(N) - 1);
    for (int i = 1; i <= last - 1; ++i) {
        for (int j = i + 1; j <= last; ++j) {
            if (value(table[std::size_t(j)]) < value(table[std::size_t(i)])) {
                table[0] = table[std::size_t(i)];
                table[std::size_t(i)] = table[std::size_t(j)];
                table[std::size_t(j)] = table[0];
            }
        }
    }
}

qint16 byKey(const RankEntry &entry)
{
    return entry.key;
}

qint16 byRow(const RankEntry &entry)
{
    return entry.row;
}

// A store value that equals 1, as a comparison "= 1" in a statement takes it.
bool isOne(const QVariant &value)
{
    // A text such as "1" converts to 1.0 and counts. A text that does not convert reads as 0 and
    // does not count, and neither does a Null or invalid value.
    return value.isValid() && !value.isNull() && value.toDouble() == 1.0;
}

// A whole number that fits an int, or nothing.
std::optional<int> wholeNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A fraction such as 2.5, a non-number, or a magnitude above 1e9 gives nothing, so the int
    // conversion below cannot overflow.
    if (!ok || number != std::trunc(number) || std::abs(number) > 1e9)
        return std::nullopt;
    return int(number);
}

bool isJ1(ForecastBranch branch, int row, const QVariant &division)
{
    // In the Fixed branch only the card row decides, whatever the division column says.
    if (branch == ForecastBranch::Fixed)
        return row <= 8;
    return isOne(division);
}

} // namespace

void SORT_J1(J1Tbl &table, int tousu)
{
    exchangeSort(table, tousu, byKey);
}

void SORT_J2(J2Tbl &table, int tousu)
{
    exchangeSort(table, tousu, byKey);
}

void SORT_J1_row(J1Tbl &table, int tousu)
{
    exchangeSort(table, tousu, byRow);
}

void SORT_J2_row(J2Tbl &table, int tousu)
{
    exchangeSort(table, tousu, byRow);
}

ForecastBranch forecastBranch(qint64 j2Count)
{
    if (j2Count >= 7)
        return ForecastBranch::Fixed;
    if (j2Count >= 4)
        return ForecastBranch::ByDivision;
    return ForecastBranch::Refused;
}

std::optional<QList<RankedMatch>> rankCard(const QList<RoundCardRow> &card, ForecastBranch branch,
                                           const std::function<qint16(const QString &)> &awayKey)
{
    if (branch == ForecastBranch::Refused)
        return std::nullopt;
    J1Tbl j1{};
    J2Tbl j2{};
    int c1 = 0;
    int c2 = 0;
    // Rows past the 13th are ignored, so a longer card is cut rather than refused.
    const int rows = std::min<int>(int(card.size()), 13);
    for (int n = 1; n <= rows; ++n) {
        const RoundCardRow &match = card.at(n - 1);
        const RankEntry entry{qint16(n), match.away, awayKey(match.away)};
        if (isJ1(branch, n, match.division)) {
            // A ninth J1 match or a seventh J2 match refuses the whole card, not just the extra
            // match.
            if (c1 == 8)
                return std::nullopt;
            // The pre-increment fills from position 1 and keeps position 0 as the swap slot.
            j1[std::size_t(++c1)] = entry;
        } else {
            if (c2 == 6)
                return std::nullopt;
            j2[std::size_t(++c2)] = entry;
        }
    }
    SORT_J1(j1, c1);
    // Ranks are written to all eight positions, including unfilled ones past c1; only positions 1
    // to c1 are read later.
    for (int p = 1; p <= 8; ++p)
        j1[std::size_t(p)].key = qint16(p);
    SORT_J2(j2, c2);
    for (int p = 1; p <= 6; ++p)
        j2[std::size_t(p)].key = qint16(p);
    // Card rows are distinct, so this sort restores card order exactly even though the exchange
    // sort is not stable.
    SORT_J1_row(j1, c1);
    SORT_J2_row(j2, c2);

    QList<RankedMatch> ranked;
    for (int p = 1; p <= c1; ++p)
        ranked << RankedMatch{j1[std::size_t(p)].row, 1, j1[std::size_t(p)].key};
    for (int p = 1; p <= c2; ++p)
        ranked << RankedMatch{j2[std::size_t(p)].row, 2, j2[std::size_t(p)].key};
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedMatch &a, const RankedMatch &b) { return a.row < b.row; });
    return ranked;
}

void ForecastTable::add(const QVariant &forecaster, const QVariant &division, const QVariant &rank,
                        const QVariant &y1, const QVariant &y0, const QVariant &y2)
{
    const std::optional<int> k = wholeNumber(forecaster);
    const std::optional<int> d = wholeNumber(division);
    const std::optional<int> r = wholeNumber(rank);
    if (!k || !d || !r)
        return;
    const Key key{*k, *d, *r};
    // A duplicate key keeps the first row's flags; later rows with the same key are dropped.
    if (!m_rows.contains(key))
        m_rows.insert(key, MatchChoice{isOne(y1), isOne(y0), isOne(y2)});
}

std::optional<MatchChoice> ForecastTable::find(int forecaster, int division, int rank) const
{
    const auto found = m_rows.constFind(Key{forecaster, division, rank});
    if (found == m_rows.constEnd())
        return std::nullopt;
    return *found;
}

size_t qHash(const ForecastTable::Key &key, size_t seed)
{
    // This hashes the same three fields that the defaulted operator== compares, so equal keys
    // always hash alike.
    return qHashMulti(seed, key.forecaster, key.division, key.rank);
}

QList<std::pair<int, MatchChoice>> forecastPicks(const QList<RankedMatch> &ranked, const ForecastTable &table,
                                                 int forecaster)
{
    QList<std::pair<int, MatchChoice>> picks;
    for (const RankedMatch &match : ranked)
        if (const std::optional<MatchChoice> found = table.find(forecaster, match.division, match.rank))
            picks.append({match.row, *found});
    return picks;
}

QString recordText(const QVariant &correct)
{
    // Null or invalid gives an empty text, so a round without a figure leaves the cell blank.
    if (correct.isNull() || !correct.isValid())
        return {};
    const qint32 c = NzLong(correct);
    // For example, a figure of 9 gives "9勝4敗", because the card always counts 13 matches.
    return QString::number(c) + QStringLiteral("勝") + QString::number(13 - c) + QStringLiteral("敗");
}
