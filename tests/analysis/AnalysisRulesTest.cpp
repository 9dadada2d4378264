#include "AnalysisQueries.h"
#include "AnalysisRules.h"
#include "Schema.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <optional>

TEST(SupportRateColour, BandsMeetAtSixtyAndForty)
{
    const struct {
        double rate;
        Colours::Value colour;
    } cases[] = {
        {100.0, Colours::highSupport}, {60.0, Colours::highSupport}, {59.9, Colours::middleSupport},
        {40.0, Colours::middleSupport}, {39.9, Colours::lowSupport}, {0.0, Colours::lowSupport},
    };
    for (const auto &c : cases)
        EXPECT_EQ(supportRateColour(c.rate), c.colour) << c.rate;
}

TEST(SupportRateColour, RatesReadWithOneDecimalAndTheDrawIsTheRest)
{
    EXPECT_EQ(supportRateText(45.5), QStringLiteral("45.5％"));
    EXPECT_EQ(supportRateText(30.2), QStringLiteral("30.2％"));
    EXPECT_EQ(supportRateText(100 - 30.2 - 45.5), QStringLiteral("24.3％"));
    EXPECT_EQ(supportRateText(60), QStringLiteral("60.0％"));
}

TEST(Ritsucolor, BlueFromFiftyRedBelowThirty)
{
    const struct {
        qint16 percent;
        Colours::Value colour;
    } cases[] = {
        {100, Colours::blue}, {50, Colours::blue}, {49, Colours::magenta}, {30, Colours::magenta},
        {29, Colours::red},   {0, Colours::red},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Ritsucolor(c.percent), c.colour) << c.percent;
}

TEST(RecordLine, CountsPercentagesAndTheirColours)
{
    const struct {
        int wins, losses, draws;
        const char *winPercent;
        std::optional<Colours::Value> winColour;
        const char *drawPercent;
        std::optional<Colours::Value> drawColour;
    } cases[] = {
        {5, 3, 2, "50", Colours::blue, "20", Colours::red},
        {3, 4, 3, "30", Colours::magenta, "30", Colours::magenta},
        {0, 0, 1, "0", Colours::red, "100", Colours::blue},
        {1, 7, 0, "13", Colours::red, "0", Colours::red}, // 12.5 rounds away from zero
        {0, 0, 0, "", std::nullopt, "", std::nullopt},     // no match: counts only
    };
    for (const auto &c : cases) {
        const RecordLine line = recordLine(c.wins, c.losses, c.draws);
        EXPECT_EQ(line.wins, QString::number(c.wins));
        EXPECT_EQ(line.losses, QString::number(c.losses));
        EXPECT_EQ(line.draws, QString::number(c.draws));
        EXPECT_EQ(line.winPercent, QString::fromUtf8(c.winPercent)) << c.wins << c.losses << c.draws;
        EXPECT_EQ(line.winColour, c.winColour);
        EXPECT_EQ(line.drawPercent, QString::fromUtf8(c.drawPercent));
        EXPECT_EQ(line.drawColour, c.drawColour);
    }
}

TEST(RecordLine, LastSeasonTakesTheStoredWinRate)
{
    const RecordLine line = recordLineWithStoredWinRate(13, 1, 1, 45.5);
    EXPECT_EQ(line.winPercent, QStringLiteral("46"));
    EXPECT_EQ(line.winColour, Colours::magenta);
    EXPECT_EQ(line.drawPercent, QStringLiteral("7")); // computed: 1 of 15
    EXPECT_EQ(line.drawColour, Colours::red);
    EXPECT_TRUE(recordLineWithStoredWinRate(0, 0, 0, 0).winPercent.isEmpty());
}

TEST(Divisions, LabelsAndColours)
{
    EXPECT_EQ(divisionLabel(1), QStringLiteral("J1"));
    EXPECT_EQ(divisionLabel(2), QStringLiteral("J2"));
    EXPECT_EQ(divisionLabel(3), QStringLiteral("JFL"));
    EXPECT_EQ(divisionLabel(0), QStringLiteral("J1"));
    EXPECT_EQ(divisionColour(QStringLiteral("J1")), Colours::blue);
    EXPECT_EQ(divisionColour(QStringLiteral("J2")), Colours::black);
    EXPECT_EQ(divisionColour(QStringLiteral("JFL")), Colours::red);
    EXPECT_EQ(divisionColour(QString()), Colours::red);
    EXPECT_EQ(yearLabel(2001), QStringLiteral("2001年"));
    EXPECT_EQ(rankText(1), QStringLiteral("1位"));
    EXPECT_EQ(rankText(16), QStringLiteral("16位"));
}

TEST(Tally, ExtraTimeCountsAsADrawWhateverTheResult)
{
    Tally tally;
    tally.count(1, 0);
    tally.count(1, 1); // won in extra time
    tally.count(2, 1); // lost in extra time
    tally.count(2, 0);
    tally.count(3, 0);
    tally.count(9, 0); // no count to go to
    EXPECT_EQ(tally.wins, 1);
    EXPECT_EQ(tally.losses, 1);
    EXPECT_EQ(tally.draws, 3);
    EXPECT_EQ(summaryText(tally), QStringLiteral("1勝1敗3分"));
    EXPECT_EQ(summaryText(Tally{}), QStringLiteral("0勝0敗0分"));
    EXPECT_EQ(roundedPercent(0, 0), std::nullopt);
}

TEST(ResultMarks, ExtraTimeShowsADrawInTheColourOfTheResult)
{
    const struct {
        ResultMark mark;
        const char *text;
        Colours::Value colour;
    } cases[] = {
        {recentResultMark(QStringLiteral("○"), 0), "○", Colours::blue},
        {recentResultMark(QStringLiteral("○"), 1), "＝", Colours::blue},
        {recentResultMark(QStringLiteral("×"), 1), "＝", Colours::red},
        {recentResultMark(QStringLiteral("＝"), 0), "＝", Colours::black},
        {pastResultMark(1, 0), "○", Colours::blue},
        {pastResultMark(2, 0), "×", Colours::red},
        {pastResultMark(3, 0), "＝", Colours::black},
        {pastResultMark(1, 1), "＝", Colours::blue},
        {pastResultMark(2, 1), "＝", Colours::red},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.mark.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.mark.colour, c.colour) << c.text;
    }
}

TEST(ResultMarks, MeetingGoalsColourTheWinnerBlue)
{
    const std::optional<GoalColours> won = meetingGoalColours(2, 1, 0);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->home, Colours::blue);
    EXPECT_EQ(won->away, Colours::red);
    const std::optional<GoalColours> lost = meetingGoalColours(0, 3, 0);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->home, Colours::red);
    EXPECT_EQ(lost->away, Colours::blue);
    EXPECT_FALSE(meetingGoalColours(1, 1, 0));
    EXPECT_FALSE(meetingGoalColours(2, 1, 1)); // decided in extra time
    EXPECT_EQ(meetingText(QStringLiteral("H"), QStringLiteral("2002"), QStringLiteral("04/13")),
              QStringLiteral("H 2002/04/13"));
}

TEST(PastResults, StageText)
{
    EXPECT_EQ(stageText(1), QStringLiteral("1"));
    EXPECT_EQ(stageText(2), QStringLiteral("2"));
    EXPECT_EQ(stageText(3), QStringLiteral("-"));
    EXPECT_EQ(stageText(4), QStringLiteral("他"));
    EXPECT_EQ(stageText(6), QStringLiteral("他"));
}

TEST(Popularity, OnlyTheTenMultiplesOfTenHaveAPoint)
{
    EXPECT_EQ(popularityPoint(90), 1);
    EXPECT_EQ(popularityPoint(50), 5);
    EXPECT_EQ(popularityPoint(10), 9);
    EXPECT_EQ(popularityPoint(0), 10);
    for (int other : {55, 100, -10, 5, 95})
        EXPECT_EQ(popularityPoint(other), 0) << other;
}

TEST(TeamIndex, OneBallPerFullTenUpToTen)
{
    const struct {
        double index;
        int balls;
    } cases[] = {{95, 9}, {100, 10}, {9, 0}, {9.9, 0}, {10, 1}, {110, 10}, {250, 10}, {0, 0}, {-5, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ballCount(c.index), c.balls) << c.index;
}

TEST(ScorersGrid, MatchNumberColumns)
{
    const struct {
        int stage, round, column;
    } cases[] = {
        {1, 3, 6},   {2, 3, 21}, {1, 1, 4},  {1, 15, 18}, {2, 1, 19}, {2, 15, 33},
        {3, 1, 4},   {3, 44, 47}, {3, 45, 0}, {1, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scorerColumn(c.stage, c.round), c.column) << c.stage << "/" << c.round;
    EXPECT_EQ(matchNumber(2, 3), 18);
}

TEST(ScorersGrid, OpponentColoursAndAbsenceTexts)
{
    EXPECT_EQ(opponentColour(1, 0), Colours::blue);
    EXPECT_EQ(opponentColour(2, 0), Colours::red);
    EXPECT_EQ(opponentColour(1, 1), Colours::black);
    EXPECT_EQ(opponentColour(2, 1), Colours::black);
    EXPECT_EQ(opponentColour(3, 0), std::nullopt);

    EXPECT_EQ(absenceStatus(1).text, QStringLiteral("停止"));
    EXPECT_EQ(absenceStatus(1).colour, Colours::red);
    EXPECT_EQ(absenceStatus(2).text, QStringLiteral("濃厚"));
    EXPECT_EQ(absenceStatus(2).colour, Colours::magenta);
    EXPECT_EQ(absenceStatus(3).text, QStringLiteral("微妙"));
    EXPECT_EQ(absenceStatus(3).colour, Colours::black);
    EXPECT_TRUE(absenceStatus(0).text.isEmpty());
}

namespace {

// A data store holding only match records.
class MatchRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = Database::open(m_folder.file(QStringLiteral("Veltrio.mdb")), Database::Mode::CreateIfMissing);
        createDataStoreSchema(m_db);
    }

    void add(const char *team, const char *homeAway, int stage, int result, int extraTime, const char *year = "2001")
    {
        m_db.run(QStringLiteral("INSERT INTO 成績 (年, チーム名, ホームアウエイ, ステージ, 節, 開催日, 相手チーム名, 競技場, "
                                "勝負, 延長フラグ, 得点, 失点) VALUES (?, ?, ?, ?, 1, '05/01', '柏', '国立', ?, ?, 1, 0)"),
                 {QString::fromUtf8(year), QString::fromUtf8(team), QString::fromUtf8(homeAway), stage, result,
                  extraTime});
    }

    TestFolder m_folder;
    Database m_db;
};

} // namespace

TEST_F(MatchRecords, CrosstabCountsExtraTimeAsADraw)
{
    add("磐田", "H", 1, 1, 0);
    add("磐田", "H", 1, 1, 1); // won in extra time
    add("磐田", "H", 2, 2, 1); // lost in extra time
    add("磐田", "H", 2, 2, 0);
    add("磐田", "H", 2, 3, 0);
    add("磐田", "H", 4, 1, 0); // a cup match counts as well
    add("磐田", "A", 1, 1, 0); // other side
    add("浦和", "H", 1, 1, 0); // other club
    add("磐田", "H", 1, 1, 0, "2002"); // other year
    const std::optional<ResultCounts> counts =
        tabulateHomeAwayRecord(m_db, QStringLiteral("H"), QStringLiteral("磐田"), QStringLiteral("2001"));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->wins, 2);
    EXPECT_EQ(counts->losses, 1);
    EXPECT_EQ(counts->draws, 3);
}

TEST_F(MatchRecords, CrosstabReadsAMissingKindOfResultAsZero)
{
    add("浦和", "A", 1, 2, 1);
    const std::optional<ResultCounts> counts =
        tabulateHomeAwayRecord(m_db, QStringLiteral("A"), QStringLiteral("浦和"), QStringLiteral("2001"));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->wins, 0);
    EXPECT_EQ(counts->losses, 0);
    EXPECT_EQ(counts->draws, 1);
    EXPECT_FALSE(tabulateHomeAwayRecord(m_db, QStringLiteral("H"), QStringLiteral("浦和"), QStringLiteral("2001")));
}

TEST_F(MatchRecords, CrosstabAgreesWithTheSavedHomeAwayRecordOnLeagueMatches)
{
    const int results[][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 0}, {1, 0}};
    for (const auto &r : results)
        add("磐田", "A", 2, r[0], r[1]);
    const auto saved = readHomeAwayRecord(m_db, QStringLiteral("A"), QStringLiteral("磐田"), QStringLiteral("2001"));
    const auto tabulated = tabulateHomeAwayRecord(m_db, QStringLiteral("A"), QStringLiteral("磐田"), QStringLiteral("2001"));
    ASSERT_TRUE(saved && tabulated);
    EXPECT_EQ(tabulated->wins, saved->wins);
    EXPECT_EQ(tabulated->losses, saved->losses);
    EXPECT_EQ(tabulated->draws, saved->draws);
    EXPECT_EQ(tabulated->draws, 4);
}

TEST_F(MatchRecords, NamesWithQuotesAreValuesNotStatementText)
{
    add("O'Neil", "H", 1, 1, 0);
    const auto counts =
        tabulateHomeAwayRecord(m_db, QStringLiteral("H"), QStringLiteral("O'Neil"), QStringLiteral("2001"));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->wins, 1);
    EXPECT_EQ(GetTeamIX(m_db, QStringLiteral("x' OR '1'='1")), 0);
}
