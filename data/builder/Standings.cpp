/*
 * Builds league tables from match results. leagueTables files each league match into one map row
 * per club and stage, updated by addResult, which scores it with leaguePoints. Every match counts
 * in its own stage and again in the season total under stage 3; a match already marked stage 3
 * counts once. The map's key order, then a stable sort by table and by points, goal difference,
 * goals scored and club name, fixes the output order. Ranks restart at 1 for each (year, division,
 * stage).
 */
#include "Standings.h"

#include <algorithm>
#include <map>
#include <tuple>

// Extra time changes only a win: the extra-time winner gets 2, the loser 0 like any loss, and
// equal goals give 1 whatever the flag. Example: 2-1 after extra time gives 2.
int leaguePoints(int goalsFor, int goalsAgainst, bool extraTime)
{
    if (goalsFor > goalsAgainst)
        return extraTime ? 2 : 3;
    return goalsFor == goalsAgainst ? 1 : 0;
}

namespace {

// Counts one match from one club's side, so the caller passes the goals swapped for the away club.
// extraWins and extraLosses are also counted in wins and losses.
void addResult(StandingRow &row, int goalsFor, int goalsAgainst, bool extraTime)
{
    ++row.played;
    row.goalsFor += goalsFor;
    row.goalsAgainst += goalsAgainst;
    row.points += leaguePoints(goalsFor, goalsAgainst, extraTime);
    if (goalsFor > goalsAgainst) {
        ++row.wins;
        row.extraWins += extraTime ? 1 : 0;
    } else if (goalsFor < goalsAgainst) {
        ++row.losses;
        row.extraLosses += extraTime ? 1 : 0;
    } else {
        ++row.draws;
    }
}

} // namespace

std::vector<StandingRow> leagueTables(const std::vector<Match> &leagueMatches)
{
    // Keyed by (year, division, stage, club) so that the output order is fixed.
    std::map<std::tuple<int, int, int, QString>, StandingRow> rows;
    // rows[] default-constructs a row on first use; the identifying fields are written on every
    // call so new rows carry them.
    auto rowFor = [&](const Match &m, int stage, const QString &club) -> StandingRow & {
        StandingRow &row = rows[{m.year, m.division, stage, club}];
        row.year = m.year;
        row.club = club;
        row.division = m.division;
        row.stage = stage;
        return row;
    };
    for (const Match &m : leagueMatches) {
        if (!m.isLeague())
            continue;
        // Example: a stage 1 match gives {1, 3}, counting in stage 1 and the season total; a stage
        // 3 match gives {3} only, so it is not counted twice.
        std::vector<int> stages{3};
        if (m.stage != 3)
            stages.insert(stages.begin(), m.stage);
        for (int stage : stages) {
            addResult(rowFor(m, stage, m.home), m.homeGoals, m.awayGoals, m.extraTime);
            addResult(rowFor(m, stage, m.away), m.awayGoals, m.homeGoals, m.extraTime);
        }
    }

    std::vector<StandingRow> table;
    for (auto &[key, row] : rows) {
        row.winPercent = row.played ? 100.0 * row.wins / row.played : 0.0;
        table.push_back(row);
    }
    auto better = [](const StandingRow &a, const StandingRow &b) {
        if (a.points != b.points)
            return a.points > b.points;
        const int diffA = a.goalsFor - a.goalsAgainst, diffB = b.goalsFor - b.goalsAgainst;
        if (diffA != diffB)
            return diffA > diffB;
        if (a.goalsFor != b.goalsFor)
            return a.goalsFor > b.goalsFor;
        return a.club < b.club;
    };
    std::stable_sort(table.begin(), table.end(), [&](const StandingRow &a, const StandingRow &b) {
        if (std::tie(a.year, a.division, a.stage) != std::tie(b.year, b.division, b.stage))
            return std::tie(a.year, a.division, a.stage) < std::tie(b.year, b.division, b.stage);
        return better(a, b);
    });
    // Ranks are positions, so clubs level on every criterion still get distinct ranks, ordered by
    // club name.
    int rank = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const bool newTable = i == 0 || std::tie(table[i].year, table[i].division, table[i].stage)
                                            != std::tie(table[i - 1].year, table[i - 1].division, table[i - 1].stage);
        rank = newTable ? 1 : rank + 1;
        table[i].rank = rank;
    }
    return table;
}
