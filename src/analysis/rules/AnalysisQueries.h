#pragma once

#include "AnalysisRules.h"
#include "Store.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// The reads of the match analysis displays, each one or a few queries on the data store.
// Club, stadium and year values are bound parameters, never part of the statement text.
// Years are compared as text, as the season tables hold them.

// チームマスタ.code of a club (its banner number), 0 when the short name is unknown.
quint8 GetTeamIX(const Database &db, const QString &shortName);

// The public's support rates of a card match.
struct SupportRates {
    double home = 0; // H期待度
    double away = 0; // A期待度
};
std::optional<SupportRates> readSupportRates(const Database &db, int round, int totoNumber);

// One 年間成績 row of a club.
struct SeasonRecord {
    int stage = 0;
    int rank = 0;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    double winRate = 0; // stored percentage
    int division = 0;
};
QList<SeasonRecord> readSeasonRecords(const Database &db, const QString &year, const QString &team);

struct ResultCounts {
    int wins = 0;
    int losses = 0;
    int draws = 0;
};
// The saved home/away record ("H" or "A") of a club in a year; its first row.
std::optional<ResultCounts> readHomeAwayRecord(const Database &db, const QString &homeAway, const QString &team,
                                               const QString &year);
// The same counts tabulated from the match records, every competition, a match decided in
// extra time counted as a draw; a kind of result that never occurred counts 0. Nothing
// when the club has no match on that side that year.
std::optional<ResultCounts> tabulateHomeAwayRecord(const Database &db, const QString &homeAway, const QString &team,
                                                   const QString &year);
// The saved record of a club at a stadium in a year; its first row.
std::optional<ResultCounts> readStadiumRecord(const Database &db, const QString &stadium, const QString &team,
                                              const QString &year);

// A club's most recent league results, most recent first, at most `limit`.
struct RecentResult {
    int result = 0;
    int extraTime = 0;
    QString mark; // 記号 as stored
};
QList<RecentResult> readRecentResults(const Database &db, const QString &team, int limit);

// Earlier league meetings of two clubs from the first club's side, as returned; each with
// the other club's support rate in the same meeting when it has one.
struct Meeting {
    QVariant goalsFor;     // 得点 as stored
    QVariant goalsAgainst; // 失点 as stored
    double supportRate = 0;
    std::optional<double> opponentSupportRate;
    QString homeAway;
    QString year;
    QString date;
    int result = 0;
    int extraTime = 0;
};
QList<Meeting> readMeetings(const Database &db, const QString &team, const QString &opponent);

// A club's results in every competition, most recent first: at most `limit` rows, and
// whether more exist.
struct PastResult {
    double year = 0;
    double division = 0;
    int stage = 0;
    double round = 0;
    QString homeAway;
    QString opponent;
    int result = 0;
    int extraTime = 0;
    QVariant goalsFor;
    QVariant goalsAgainst;
};
struct PastResults {
    QList<PastResult> rows;
    bool more = false;
};
PastResults readPastResults(const Database &db, const QString &team, int limit);

// A club's wins, draws and losses of one year by support band; index p − 1 holds point p
// (band 1 = 90 % or more … band 10 = below 10 %).
struct BandCounts {
    int wins = 0;
    int draws = 0;
    int losses = 0;
};
using PopularityRecord = std::array<BandCounts, 10>;
PopularityRecord readPopularityRecord(const Database &db, const QString &team, const QString &year);

// The club's team index, when it has one.
std::optional<double> readTeamIndex(const Database &db, const QString &team);

// League matches of a club in a year, by stage and round.
struct LeagueMatch {
    int stage = 0;
    int round = 0;
    int result = 0;
    int extraTime = 0;
    QString opponent;
    QVariant conceded; // 失点 as stored
};
QList<LeagueMatch> readLeagueMatches(const Database &db, const QString &year, const QString &team);

// The leading scorers of a club, most goals first, at most `limit`; goals[i] holds the
// goals in match number i + 1 (Null where none is stored).
struct Scorer {
    QString name;
    QString position;
    int total = 0;
    std::array<QVariant, 44> goals;
};
QList<Scorer> readScorers(const Database &db, const QString &team, int limit);

// Players of a club who miss or may miss the match, at most `limit`.
struct Absence {
    QString name;
    QString position;
    int status = 0;
};
QList<Absence> readAbsences(const Database &db, const QString &team, int limit);
