#include "ForecastQueries.h"
#include "ForecastRules.h"
#include "Schema.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

// A list whose positions 1 to keys.size() hold rows 1, 2, … with those keys.
J1Tbl listOf(const std::vector<qint16> &keys)
{
    J1Tbl table{};
    for (size_t i = 0; i < keys.size(); ++i)
        table[i + 1] = {qint16(i + 1), QStringLiteral("away%1").arg(i + 1), keys[i]};
    return table;
}

std::vector<qint16> rowsOf(const J1Tbl &table, int count)
{
    std::vector<qint16> rows;
    for (int p = 1; p <= count; ++p)
        rows.push_back(table[size_t(p)].row);
    return rows;
}

RoundCardRow match(int number, int division)
{
    return {number, QStringLiteral("H%1").arg(number), QStringLiteral("A%1").arg(number), division};
}

// Ranks by card row, as "row:division:rank".
QStringList ranksOf(const QList<RankedMatch> &ranked)
{
    QStringList texts;
    for (const RankedMatch &m : ranked)
        texts << QStringLiteral("%1:%2:%3").arg(m.row).arg(m.division).arg(m.rank);
    return texts;
}

} // namespace

TEST(ExchangeSort, SwapsOnlyStrictlySmallerEntriesSoTiesFallAsTheSortLeavesThem)
{
    const struct {
        std::vector<qint16> keys;
        std::vector<qint16> rows; // card rows in sorted order
    } cases[] = {
        {{30, 10, 20}, {2, 3, 1}},
        {{5, 5, 1}, {3, 2, 1}},         // the two 5s change places: not a stable sort
        {{50, 30, 50, 10}, {4, 2, 3, 1}}, // row 3 passes row 1 while both are swapped down
        {{7, 7, 7}, {1, 2, 3}},          // equal keys alone never move
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto &c : cases) {
        J1Tbl table = listOf(c.keys);
        SORT_J1(table, int(c.keys.size()));
        EXPECT_EQ(rowsOf(table, int(c.keys.size())), c.rows) << c.keys.size();
        // Whole entries move: each row keeps its away club.
        for (size_t p = 1; p <= c.keys.size(); ++p)
            EXPECT_EQ(table[p].away, QStringLiteral("away%1").arg(table[p].row));
        SORT_J1_row(table, int(c.keys.size()));
        std::vector<qint16> cardOrder(c.keys.size());
        for (size_t i = 0; i < cardOrder.size(); ++i)
            cardOrder[i] = qint16(i + 1);
        EXPECT_EQ(rowsOf(table, int(c.keys.size())), cardOrder);
    }
}

TEST(ExchangeSort, NothingMovesForNoneOrOneEntryAndTheCountStaysInsideTheList)
{
    J1Tbl table = listOf({9, 1});
    SORT_J1(table, 1);
    EXPECT_EQ(rowsOf(table, 2), (std::vector<qint16>{1, 2}));
    SORT_J1(table, 0);
    EXPECT_EQ(rowsOf(table, 2), (std::vector<qint16>{1, 2}));
    J2Tbl j2{};
    for (int p = 1; p <= 6; ++p)
        j2[size_t(p)] = {qint16(p), QString(), qint16(10 - p)};
    SORT_J2(j2, 40);
    EXPECT_EQ(j2[1].row, 6);
    EXPECT_EQ(j2[6].row, 1);
}

TEST(ForecastBranch, ByTheNumberOfJ2Matches)
{
    const struct {
        qint64 j2;
        ForecastBranch branch;
    } cases[] = {
        {0, ForecastBranch::Refused},    {3, ForecastBranch::Refused},     {4, ForecastBranch::ByDivision},
        {5, ForecastBranch::ByDivision}, {6, ForecastBranch::ByDivision}, {7, ForecastBranch::Fixed},
        {13, ForecastBranch::Fixed},
    };
    for (const auto &c : cases)
        EXPECT_EQ(forecastBranch(c.j2), c.branch) << c.j2;
}

TEST(RankCard, NormalCardIsSplitByDivisionAndRankedByTheAwayIndexLowestFirst)
{
    QList<RoundCardRow> card;
    for (int n = 1; n <= 13; ++n)
        card << match(n, n <= 8 ? 1 : 2);
    // J1 away indexes fall with the card row, J2 rise; a club without a key counts 0.
    const auto key = [](const QString &away) -> qint16 {
        const int n = away.mid(1).toInt();
        if (n == 13)
            return 0;
        return qint16(n <= 8 ? 100 - n : n);
    };
    const auto ranked = rankCard(card, ForecastBranch::ByDivision, key);
    ASSERT_TRUE(ranked);
    EXPECT_EQ(ranksOf(*ranked), (QStringList{"1:1:8", "2:1:7", "3:1:6", "4:1:5", "5:1:4", "6:1:3", "7:1:2",
                                             "8:1:1", "9:2:2", "10:2:3", "11:2:4", "12:2:5", "13:2:1"}));
}

TEST(RankCard, SevenJ2MatchesSplitEightAndFiveByPosition)
{
    QList<RoundCardRow> card;
    for (int n = 1; n <= 13; ++n)
        card << match(n, n <= 6 ? 1 : 2);
    const auto ranked = rankCard(card, ForecastBranch::Fixed, [](const QString &away) {
        return qint16(away.mid(1).toInt());
    });
    ASSERT_TRUE(ranked);
    // Rows 7 and 8 are J2 matches on the card but take J1 ranks 7 and 8.
    EXPECT_EQ(ranksOf(*ranked), (QStringList{"1:1:1", "2:1:2", "3:1:3", "4:1:4", "5:1:5", "6:1:6", "7:1:7",
                                             "8:1:8", "9:2:1", "10:2:2", "11:2:3", "12:2:4", "13:2:5"}));
}

TEST(RankCard, TiedAwayIndexesTakeTheRanksTheExchangeSortGives)
{
    // J1 keys 50, 30, 50, 10 by card row: the sort leaves rows 4, 2, 3, 1.
    QList<RoundCardRow> card{match(1, 1), match(2, 1), match(3, 1), match(4, 1), match(5, 2), match(6, 2),
                             match(7, 2), match(8, 2)};
    const QHash<QString, qint16> keys{{"A1", 50}, {"A2", 30}, {"A3", 50}, {"A4", 10},
                                      {"A5", 20}, {"A6", 20}, {"A7", 20}, {"A8", 5}};
    const auto ranked = rankCard(card, ForecastBranch::ByDivision, [&keys](const QString &a) { return keys.value(a); });
    ASSERT_TRUE(ranked);
    // J2 keys 20, 20, 20, 5: row 8 first, then the three 20s as the swaps leave them (6, 7, 5).
    EXPECT_EQ(ranksOf(*ranked), (QStringList{"1:1:4", "2:1:2", "3:1:3", "4:1:1", "5:2:4", "6:2:2", "7:2:3",
                                             "8:2:1"}));
}

TEST(RankCard, DivisionsInAnyOrderRankTheirOwnRows)
{
    // A J2 match between J1 matches: each rank stays with its own card row.
    QList<RoundCardRow> card{match(1, 1), match(2, 2), match(3, 1), match(4, 2), match(5, 2), match(6, 2)};
    const auto ranked = rankCard(card, ForecastBranch::ByDivision, [](const QString &a) {
        return qint16(100 - a.mid(1).toInt());
    });
    ASSERT_TRUE(ranked);
    EXPECT_EQ(ranksOf(*ranked), (QStringList{"1:1:2", "2:2:4", "3:1:1", "4:2:3", "5:2:2", "6:2:1"}));
}

TEST(RankCard, RefusedAndOverfullCardsHaveNoRanks)
{
    QList<RoundCardRow> nineJ1;
    for (int n = 1; n <= 13; ++n)
        nineJ1 << match(n, n <= 9 ? 1 : 2);
    const auto none = [](const QString &) { return qint16(0); };
    EXPECT_FALSE(rankCard(nineJ1, ForecastBranch::ByDivision, none));
    EXPECT_FALSE(rankCard(nineJ1, ForecastBranch::Refused, none));
    // Divisions other than 1 count as J2: seven of them overfill the J2 list.
    QList<RoundCardRow> oddDivisions;
    for (int n = 1; n <= 13; ++n)
        oddDivisions << match(n, n <= 6 ? 1 : 3);
    EXPECT_FALSE(rankCard(oddDivisions, ForecastBranch::ByDivision, none));
    // A short card ranks the matches it has.
    QList<RoundCardRow> shortCard{match(1, 1), match(2, 2)};
    ASSERT_TRUE(rankCard(shortCard, ForecastBranch::ByDivision, none));
    EXPECT_EQ(ranksOf(*rankCard(shortCard, ForecastBranch::ByDivision, none)), (QStringList{"1:1:1", "2:2:1"}));
}

TEST(ForecastTableTest, FirstRowOfAKeyCountsAndOnlyOnesPick)
{
    ForecastTable table;
    table.add(1, 1, 1, 1, 0, 1);
    table.add(1, 1, 1, 0, 1, 0); // a second row of the same key is never reached
    table.add(2, 2, 3, QVariant(), 2, 1.0);
    table.add(3, 1, 1.5, 1, 1, 1); // no rank 1.5 is ever looked up
    EXPECT_EQ(table.find(1, 1, 1), (MatchChoice{true, false, true}));
    EXPECT_EQ(table.find(2, 2, 3), (MatchChoice{false, false, true}));
    EXPECT_FALSE(table.find(3, 1, 1));
    EXPECT_FALSE(table.find(1, 2, 1));

    const QList<RankedMatch> ranked{{4, 1, 1}, {9, 2, 3}, {10, 2, 6}};
    const auto picks = forecastPicks(ranked, table, 1);
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks.at(0).first, 4);
}

TEST(RecordText, WinsThenLossesOfThirteen)
{
    EXPECT_EQ(recordText(12), QStringLiteral("12勝1敗"));
    EXPECT_EQ(recordText(9), QStringLiteral("9勝4敗"));
    EXPECT_EQ(recordText(0), QStringLiteral("0勝13敗"));
    EXPECT_EQ(recordText(QVariant()), QString());
}

TEST(ForecastQueriesTest, ReadsTheCardKeysModeTableAndRecordsOnce)
{
    TestFolder folder;
    Database db = Database::open(folder.writeDataStore(12, 2002));
    for (int n = 1; n <= 14; ++n)
        db.run(QStringLiteral("INSERT INTO totoカードマスタ (開催回, toto番号, ホーム, アウェイ, ディビジョン) VALUES (12, ?, ?, ?, ?)"),
               {n, QStringLiteral("H%1").arg(n), QStringLiteral("A%1").arg(n), n <= 9 ? 1 : 2});
    db.run(QStringLiteral("INSERT INTO totoカードマスタ (開催回, toto番号, ホーム, アウェイ, ディビジョン) VALUES (11, 1, 'x', 'y', 2)"));
    EXPECT_EQ(countJ2Matches(db, 12), 5);
    EXPECT_EQ(countJ2Matches(db, 13), 0);
    const QList<RoundCardRow> card = readRoundCard(db, 12);
    ASSERT_EQ(card.size(), 13);
    EXPECT_EQ(card.at(12).away, QStringLiteral("A13"));

    db.run(QStringLiteral("INSERT INTO チームマスタ (略称, brio指数) VALUES ('A1', 57), ('A2', NULL)"));
    const QHash<QString, qint16> keys = readTeamKeys(db);
    EXPECT_EQ(keys.value(QStringLiteral("A1")), 57);
    EXPECT_EQ(keys.value(QStringLiteral("A2"), -1), 0);

    EXPECT_EQ(readForecastMode(db), QString());
    db.run(QStringLiteral("INSERT INTO 予想MODE (mode) VALUES ('B'), ('A')"));
    EXPECT_EQ(readForecastMode(db), QStringLiteral("B"));
    db.run(QStringLiteral("INSERT INTO 予想TBL (mode, yoso, div, jyuni, Y1, Y0, Y2) VALUES "
                          "('A', 1, 1, 1, 1, 0, 0), ('B', 1, 1, 1, 0, 0, 1)"));
    EXPECT_EQ(readForecastTable(db, QStringLiteral("B")).find(1, 1, 1), (MatchChoice{false, false, true}));
    EXPECT_FALSE(readForecastTable(db, QString()).find(1, 1, 1));

    db.run(QStringLiteral("INSERT INTO 予想家成績TBL (回, 予想家, 的中) VALUES (20, 3, 12), (19, 1, 8), (18, 1, 7)"));
    const QList<ForecasterRecord> records = readForecasterRecords(db, 2);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).round.toInt(), 20);
    EXPECT_EQ(recordText(records.at(0).correct[2]), QStringLiteral("12勝1敗"));
    EXPECT_TRUE(records.at(0).correct[0].isNull());
}
