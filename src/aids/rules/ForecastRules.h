#pragma once

#include "Prediction.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

// How the forecasters' window ranks the card's matches and finds each forecaster's picks.
// Within each league a match's rank is its place when the league's matches are ordered by
// the away club's index, lowest first; the forecast table is keyed by mode, forecaster,
// league and rank.

// One match of a league list: its card row (1 to 13), its away club and a key that is
// first the away club's index and then the match's rank.
struct RankEntry {
    qint16 row = 0;
    QString away;
    qint16 key = 0;
};

// Position 0 of each list is the spare slot of the swaps; the matches sit from position 1.
using J1Tbl = std::array<RankEntry, 9>;
using J2Tbl = std::array<RankEntry, 7>;

// Exchange sorts over positions 1 to tousu, by key or by card row, ascending. An entry is
// swapped only with a strictly smaller one, whole, through position 0; equal keys keep the
// order this procedure leaves them in (which is not always their first order). tousu is
// clamped to the list.
void SORT_J1(J1Tbl &table, int tousu);
void SORT_J2(J2Tbl &table, int tousu);
void SORT_J1_row(J1Tbl &table, int tousu);
void SORT_J2_row(J2Tbl &table, int tousu);

// Which filling the card gets, decided by its number of J2 matches.
enum class ForecastBranch {
    Fixed,      // 7 or more: card rows 1 to 8 count as J1, 9 to 13 as J2 (setYosoFixed)
    ByDivision, // 4 to 6: ディビジョン 1 is J1, anything else J2 (setYosoDiv)
    Refused,    // 0 to 3: no forecast for this card
};
ForecastBranch forecastBranch(qint64 j2Count);

// A row of the round's card as the window shows it.
struct RoundCardRow {
    QVariant number; // toto番号
    QString home;
    QString away;
    QVariant division; // ディビジョン
};

// A ranked match: where it sits on the card, its league (1 or 2) and its rank there.
struct RankedMatch {
    int row = 0;
    int division = 0;
    int rank = 0;
};

// Ranks the card (at most its first 13 rows) for the branch: the lists are filled in card
// order with the away club's key (awayKey), sorted by key, given ranks 1 to 8 and 1 to 6,
// and put back into card order. Nothing when the branch is Refused or when a league has
// more matches than its list holds (8 J1, 6 J2).
std::optional<QList<RankedMatch>> rankCard(const QList<RoundCardRow> &card, ForecastBranch branch,
                                           const std::function<qint16(const QString &)> &awayKey);

// The forecast table of one mode: the first row of each (forecaster, league, rank) counts,
// with the forecaster's picks for such a match.
class ForecastTable {
public:
    struct Key {
        int forecaster = 0;
        int division = 0;
        int rank = 0;
        bool operator==(const Key &) const = default;
    };

    // Keeps the row unless its key already has one; a row whose key is not a whole number
    // is never looked up. A flag picks only when it is 1.
    void add(const QVariant &forecaster, const QVariant &division, const QVariant &rank, const QVariant &y1,
             const QVariant &y0, const QVariant &y2);
    std::optional<MatchChoice> find(int forecaster, int division, int rank) const;

private:
    QHash<Key, MatchChoice> m_rows;
};
size_t qHash(const ForecastTable::Key &key, size_t seed = 0);

// The picks of forecaster 1 to 4 for the ranked matches, by card row; a match whose rank
// has no row in the table is left out.
QList<std::pair<int, MatchChoice>> forecastPicks(const QList<RankedMatch> &ranked, const ForecastTable &table,
                                                 int forecaster);

// A forecaster's record in one round: c + "勝" + (13 − c) + "敗"; empty when the round has no
// figure for the forecaster.
QString recordText(const QVariant &correct);
