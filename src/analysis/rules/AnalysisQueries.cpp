/*
 * Reads data-store rows into plain structs for the analysis displays; nothing here writes. Each
 * function runs one bound-parameter query and reads its columns by name through the Nz helpers.
 * Single-row reads return an optional, so a missing row differs from zeros; list reads stop at a
 * limit, and the popularity read fills a fixed array. Only readMeetings runs a second, prepared
 * statement for each row it reads.
 */
#include "AnalysisQueries.h"

#include "NullSafe.h"

quint8 GetTeamIX(const Database &db, const QString &shortName)
{
    Statement row = db.query(QStringLiteral("SELECT * FROM チームマスタ where 略称=?"), {shortName});
    if (!row.next())
        return 0;
    // The code is clamped to 0..255 before narrowing, so 300 gives 255 and -5 gives 0 instead of
    // wrapping; an unknown club also gives 0.
    return quint8(qBound(0, int(NzInt(row.value(QStringLiteral("code")))), 255));
}

std::optional<SupportRates> readSupportRates(const Database &db, int round, int totoNumber)
{
    Statement row = db.query(QStringLiteral("SELECT * FROM totoカードマスタ WHERE 開催回=? and toto番号=?"),
                             {round, totoNumber});
    if (!row.next())
        return std::nullopt;
    // Only the first matching card row is used.
    return SupportRates{NzSingle(row.value(QStringLiteral("H期待度"))), NzSingle(row.value(QStringLiteral("A期待度")))};
}

QList<SeasonRecord> readSeasonRecords(const Database &db, const QString &year, const QString &team)
{
    QList<SeasonRecord> records;
    Statement row = db.query(QStringLiteral("SELECT * FROM 年間成績 WHERE 年=? and チーム名=?"), {year, team});
    // Every matching row is returned in the order the store yields it, since the query has no
    // ORDER BY.
    while (row.next()) {
        SeasonRecord record;
        record.stage = NzInt(row.value(QStringLiteral("ステージ")));
        record.rank = NzInt(row.value(QStringLiteral("順位")));
        record.wins = NzInt(row.value(QStringLiteral("勝")));
        record.losses = NzInt(row.value(QStringLiteral("負")));
        record.draws = NzInt(row.value(QStringLiteral("分")));
        record.winRate = NzSingle(row.value(QStringLiteral("勝率")));
        record.division = NzInt(row.value(QStringLiteral("ディビジョン")));
        records << record;
    }
    return records;
}

namespace {

// The count columns "1" wins, "2" losses, "3" draws of the first row, Null read as 0.
std::optional<ResultCounts> firstCounts(Statement &row)
{
    // Only the first row is read. No row gives nullopt, which callers can tell apart from a row of
    // zeros.
    if (!row.next())
        return std::nullopt;
    // Columns "1", "2" and "3" go to wins, losses and draws in that order.
    return ResultCounts{NzInt(row.value(QStringLiteral("1"))), NzInt(row.value(QStringLiteral("2"))),
                        NzInt(row.value(QStringLiteral("3")))};
}

} // namespace

std::optional<ResultCounts> readHomeAwayRecord(const Database &db, const QString &homeAway, const QString &team,
                                               const QString &year)
{
    Statement row = db.query(QStringLiteral("SELECT * FROM HA別成績_V2 WHERE ホームアウエイ=? and チーム名=? and 年=?"),
                             {homeAway, team, year});
    return firstCounts(row);
}

std::optional<ResultCounts> tabulateHomeAwayRecord(const Database &db, const QString &homeAway, const QString &team,
                                                   const QString &year)
{
    // One group per club and side; each kind of result is counted as a column of its own,
    // so a kind that never occurred reads 0 rather than going missing.
    static const QString sql = QStringLiteral(
        "SELECT チーム名, ホームアウエイ,"
        " count(CASE WHEN 結果 = 1 THEN 年 END) AS \"1\","
        " count(CASE WHEN 結果 = 2 THEN 年 END) AS \"2\","
        " count(CASE WHEN 結果 = 3 THEN 年 END) AS \"3\""
        " FROM (SELECT チーム名, ホームアウエイ, 年, CASE WHEN 延長フラグ = 1 THEN 3 ELSE 勝負 END AS 結果"
        "       FROM 成績 WHERE ホームアウエイ=? and チーム名=? and 年=?)"
        " GROUP BY チーム名, ホームアウエイ");
    // The inner query maps extra time to 3 before counting, so a win in extra time counts under
    // "3". With club and side fixed there is at most one group, and no match gives no row, hence
    // nullopt.
    Statement row = db.query(sql, {homeAway, team, year});
    return firstCounts(row);
}

std::optional<ResultCounts> readStadiumRecord(const Database &db, const QString &stadium, const QString &team,
                                              const QString &year)
{
    Statement row = db.query(QStringLiteral("SELECT * FROM 競技場別成績_V2 WHERE 競技場=? and チーム名=? and 年=?"),
                             {stadium, team, year});
    return firstCounts(row);
}

QList<RecentResult> readRecentResults(const Database &db, const QString &team, int limit)
{
    QList<RecentResult> results;
    Statement row = db.query(QStringLiteral("SELECT * FROM 近10試合_V2 WHERE チーム名=?"), {team});
    // The limit is tested before next(), so rows beyond it are never fetched, and a limit of 0
    // reads nothing.
    while (results.size() < limit && row.next()) {
        results << RecentResult{NzInt(row.value(QStringLiteral("勝負"))), NzInt(row.value(QStringLiteral("延長フラグ"))),
                                NzStr(row.value(QStringLiteral("記号")))};
    }
    return results;
}

QList<Meeting> readMeetings(const Database &db, const QString &team, const QString &opponent)
{
    QList<Meeting> meetings;
    Statement row = db.query(QStringLiteral("SELECT * FROM 直接対決_V2 WHERE チーム名=? and 相手チーム名=?"),
                             {team, opponent});
    // Prepared once outside the loop and re-bound for each meeting. The club pair is swapped and
    // the same 節 and 年 are kept, to find the other club's row of the same match.
    Statement opposite = db.prepare(
        QStringLiteral("SELECT * FROM 直接対決_V2 WHERE チーム名=? and 相手チーム名=? and 節=? and 年=?"));
    while (row.next()) {
        Meeting meeting;
        // Goals stay raw QVariants, so a Null score stays distinct from 0.
        meeting.goalsFor = row.value(QStringLiteral("得点"));
        meeting.goalsAgainst = row.value(QStringLiteral("失点"));
        meeting.supportRate = NzSingle(row.value(QStringLiteral("期待度")));
        meeting.homeAway = NzStr(row.value(QStringLiteral("ホームアウエイ")));
        meeting.year = NzStr(row.value(QStringLiteral("年")));
        meeting.date = NzStr(row.value(QStringLiteral("開催日")));
        meeting.result = NzInt(row.value(QStringLiteral("勝負")));
        meeting.extraTime = NzInt(row.value(QStringLiteral("延長フラグ")));
        // Reset before each rebinding, so each meeting's lookup runs on its own binding.
        opposite.reset();
        opposite.bindAll({opponent, team, row.value(QStringLiteral("節")), row.value(QStringLiteral("年"))});
        // Only the first matching row counts; with none, opponentSupportRate stays empty.
        if (opposite.next())
            meeting.opponentSupportRate = NzSingle(opposite.value(QStringLiteral("期待度")));
        meetings << meeting;
    }
    return meetings;
}

PastResults readPastResults(const Database &db, const QString &team, int limit)
{
    PastResults past;
    Statement row = db.query(QStringLiteral("SELECT * FROM 過去成績_V2 WHERE チーム名=?"), {team});
    while (row.next()) {
        // The test comes before storing. With limit 10 and 11 rows, 10 are kept and more is true;
        // with exactly 10 rows the loop ends on next() and more stays false.
        if (past.rows.size() == limit) {
            past.more = true;
            break;
        }
        PastResult result;
        // Year, division and round are read with NzSingle into doubles, unlike stage.
        result.year = NzSingle(row.value(QStringLiteral("年")));
        result.division = NzSingle(row.value(QStringLiteral("ディビジョン")));
        result.stage = NzInt(row.value(QStringLiteral("ステージ")));
        result.round = NzSingle(row.value(QStringLiteral("節")));
        result.homeAway = NzStr(row.value(QStringLiteral("ホームアウエイ")));
        result.opponent = NzStr(row.value(QStringLiteral("相手チーム名")));
        result.result = NzInt(row.value(QStringLiteral("勝負")));
        result.extraTime = NzInt(row.value(QStringLiteral("延長フラグ")));
        result.goalsFor = row.value(QStringLiteral("得点"));
        result.goalsAgainst = row.value(QStringLiteral("失点"));
        past.rows << result;
    }
    return past;
}

PopularityRecord readPopularityRecord(const Database &db, const QString &team, const QString &year)
{
    PopularityRecord record{};
    Statement row = db.query(QStringLiteral("SELECT * FROM 人気別成績_V2 WHERE チーム名=? and 年=?"), {team, year});
    while (row.next()) {
        // 人気 0, 10 … 90 map to points 10 … 1; any other value gives 0 and is skipped. For example,
        // 人気 70 is point 3 and fills index 2. A band with no row keeps zeros, and a repeated band
        // keeps its last row.
        const int point = popularityPoint(NzInt(row.value(QStringLiteral("人気"))));
        if (point == 0)
            continue;
        // BandCounts order is wins, draws, losses, so column "3" comes before column "2" here.
        record[point - 1] = {NzInt(row.value(QStringLiteral("1"))), NzInt(row.value(QStringLiteral("3"))),
                             NzInt(row.value(QStringLiteral("2")))};
    }
    return record;
}

std::optional<double> readTeamIndex(const Database &db, const QString &team)
{
    // Only the first row is read; no row gives nullopt.
    Statement row = db.query(QStringLiteral("SELECT * FROM ●brio指数計算b where チーム名=?"), {team});
    if (!row.next())
        return std::nullopt;
    return NzSingle(row.value(QStringLiteral("Veltrio指数")));
}

QList<LeagueMatch> readLeagueMatches(const Database &db, const QString &year, const QString &team)
{
    QList<LeagueMatch> matches;
    Statement row = db.query(
        QStringLiteral("SELECT * FROM 成績 WHERE ステージ <= 3 and 年=? and チーム名=? order by ステージ asc , 節 asc"),
        {year, team});
    while (row.next()) {
        matches << LeagueMatch{NzInt(row.value(QStringLiteral("ステージ"))), NzInt(row.value(QStringLiteral("節"))),
                               NzInt(row.value(QStringLiteral("勝負"))), NzInt(row.value(QStringLiteral("延長フラグ"))),
                               NzStr(row.value(QStringLiteral("相手チーム名"))), row.value(QStringLiteral("失点"))};
    }
    return matches;
}

QList<Scorer> readScorers(const Database &db, const QString &team, int limit)
{
    // The goals of match number 1 are the seventh column, counted from 1.
    constexpr int firstMatchColumn = 6;
    QList<Scorer> scorers;
    Statement row = db.query(QStringLiteral("SELECT * FROM 個人得点 WHERE チーム名=? order by 総得点 desc"), {team});
    while (scorers.size() < limit && row.next()) {
        Scorer scorer;
        scorer.name = NzStr(row.value(QStringLiteral("個人名")));
        scorer.position = NzStr(row.value(QStringLiteral("ポジション")));
        scorer.total = NzInt(row.value(QStringLiteral("総得点")));
        // Bounded by both the 44 slots and the actual column count. With 30 columns only
        // goals[0..23] are filled, and the rest stay Null.
        const int columns = row.columnCount();
        for (int i = 0; i < 44 && firstMatchColumn + i < columns; ++i)
            scorer.goals[i] = row.value(firstMatchColumn + i);
        scorers << scorer;
    }
    return scorers;
}

QList<Absence> readAbsences(const Database &db, const QString &team, int limit)
{
    QList<Absence> absences;
    Statement row = db.query(QStringLiteral("SELECT * FROM Q_出場停止情報 WHERE チーム名=?"), {team});
    // The limit is again checked before fetching the next row.
    while (absences.size() < limit && row.next()) {
        absences << Absence{NzStr(row.value(QStringLiteral("名前"))), NzStr(row.value(QStringLiteral("ポジション"))),
                            NzInt(row.value(QStringLiteral("状況")))};
    }
    return absences;
}
