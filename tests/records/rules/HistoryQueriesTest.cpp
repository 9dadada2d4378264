#include "HistoryQueries.h"
#include "RecordsFixture.h"

#include "Globals.h"
#include "KeptSystem.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HistoryQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::make_unique<TestFolder>();
        writeRecordStores(*m_folder);
        m_data = Database::open(m_folder->file(g_DataStoreName));
        m_user = Database::open(m_folder->file(g_UserStoreName));
    }

    QVariant user(const QString &sql, const QVariantList &params = {}) const { return m_user.scalar(sql, params); }

    // Round 5 as the window would save it after changing match 1 to a draw and choosing
    // match 7.
    RoundRecord changedRound5() const
    {
        RoundRecord record;
        for (int m = 0; m < matchesPerCard; ++m) {
            const auto &saved = round5Predictions[size_t(m)];
            record.choices[size_t(m)] = {saved[0] == 1, saved[1] == 1, saved[2] == 1};
            record.homes[size_t(m)] = QStringLiteral("H%1").arg(m + 1);
            record.aways[size_t(m)] = QStringLiteral("A%1").arg(m + 1);
        }
        record.choices[0] = {false, true, false};
        record.choices[matchWithoutPrediction - 1] = {false, false, true};
        record.purchase = 5000;
        record.payout = 0;
        return record;
    }

    std::unique_ptr<TestFolder> m_folder;
    Database m_data;
    Database m_user;
};

TEST_F(HistoryQueries, FinishedRoundsAreThoseWithAThirdPrize)
{
    EXPECT_EQ(readFinishedRounds(m_data), (QList<int>{11, 10, 5, 3}));
}

TEST_F(HistoryQueries, ARoundShowsItsDatesPrizesAndStoredAmounts)
{
    const std::optional<RoundSummary> summary = readRoundSummary(m_data, 5);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->salesPeriod, QStringLiteral("３月１６日（土）～３月２２日（金）"));
    EXPECT_EQ(summary->announcement, QStringLiteral("結果発表　３月２５日（月）"));
    EXPECT_EQ(summary->prizes, (std::array<QString, 3>{QStringLiteral("100,000,000"), QStringLiteral("1,558,807"),
                                                       QStringLiteral("108,488")}));
    EXPECT_EQ(summary->winners, (std::array<QString, 3>{QStringLiteral("2"), QStringLiteral("57"), QStringLiteral("819")}));
    EXPECT_EQ(readRoundSummary(m_data, 11)->prizes[0], QString());
    EXPECT_FALSE(readRoundSummary(m_data, 99));

    const std::optional<RoundAmounts> amounts = readRoundAmounts(m_user, 5);
    ASSERT_TRUE(amounts);
    EXPECT_EQ(amounts->price, QStringLiteral("1200"));
    EXPECT_EQ(amounts->purchase, QStringLiteral("4000"));
    EXPECT_EQ(amounts->payout, QStringLiteral("10200"));
    const std::optional<RoundAmounts> empty = readRoundAmounts(m_user, 3);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->purchase, QString());
    EXPECT_EQ(empty->payout, QString());
    EXPECT_FALSE(readRoundAmounts(m_user, 11));
}

TEST_F(HistoryQueries, TheCardComesWithTheSavedPredictions)
{
    const QList<RecordCardRow> card = readRecordCard(m_data, m_user, 5);
    ASSERT_EQ(card.size(), 13);
    EXPECT_EQ(card.at(0).home.toString(), QStringLiteral("H1"));
    EXPECT_EQ(card.at(0).homeSupport.toDouble(), 45.4);
    EXPECT_EQ(card.at(1).prediction, (MatchChoice{true, true, false}));
    EXPECT_FALSE(card.at(matchWithoutPrediction - 1).prediction);
    EXPECT_EQ(card.at(voidMatch - 1).voided.toInt(), 1);
    // At most 13 matches, in toto番号 order.
    const QList<RecordCardRow> fourteen = readRecordCard(m_data, m_user, 10);
    ASSERT_EQ(fourteen.size(), 13);
    EXPECT_EQ(fourteen.constLast().number.toInt(), 13);
}

TEST_F(HistoryQueries, TheHistoryListsEveryFinishedRoundWithItsTotals)
{
    const History history = readHistory(m_data, m_user);
    ASSERT_EQ(history.rows.size(), 4);
    const auto row = [&history](int i) { return history.rows.at(i).cells.join(QLatin1Char('|')); };
    // Nothing stored, no card: empty amounts and counts, no match right.
    EXPECT_EQ(row(0), QStringLiteral("11||452,304|35,436||||||0"));
    // 14 card rows: the counts and the matches right take the first 13.
    EXPECT_EQ(row(1), QStringLiteral("10|30,366,708|110,603|9,170|0|8,000|13|0|0|13"));
    // The void match counts by its card flags (none) and the match without a result neither.
    EXPECT_EQ(row(2), QStringLiteral("5|100,000,000|1,558,807|108,488|10,200|4,000|5|3|3|6"));
    // Null amounts show nothing and add nothing.
    EXPECT_EQ(row(3), QStringLiteral("3|1,000,000|20,000|3,000||||||0"));
    EXPECT_EQ(history.purchaseTotal, 12000);
    EXPECT_EQ(history.payoutTotal, 10200);
    EXPECT_EQ(history.purchaseText, QStringLiteral("12,000"));
    EXPECT_EQ(history.payoutText, QStringLiteral("10,200"));
    EXPECT_EQ(history.rateText, QStringLiteral("85.0％"));
}

TEST_F(HistoryQueries, NothingSpentLeavesTheRateEmpty)
{
    m_user.run(QStringLiteral("UPDATE toto購入金額 SET 総購入金額 = 0"));
    const History history = readHistory(m_data, m_user);
    EXPECT_EQ(history.purchaseText, QStringLiteral("0"));
    EXPECT_EQ(history.rateText, QString());
}

TEST_F(HistoryQueries, SavingWritesChoicesNamesAndAmountsOnly)
{
    saveRoundRecord(m_user, 5, changedRound5());
    EXPECT_EQ(user(QStringLiteral("SELECT count(*) FROM toto予想 WHERE 開催回=5")).toInt(), 13);
    EXPECT_EQ(user(QStringLiteral("SELECT 勝 || 分 || 負 FROM toto予想 WHERE 開催回=5 AND toto番号=1")).toString(),
              QStringLiteral("010"));
    // Notes and marks keep their values; the added row has none.
    EXPECT_EQ(user(QStringLiteral("SELECT memo1 FROM toto予想 WHERE 開催回=5 AND toto番号=1")).toString(),
              QStringLiteral("note1"));
    EXPECT_EQ(user(QStringLiteral("SELECT 自信度 FROM toto予想 WHERE 開催回=5 AND toto番号=1")).toString(),
              QStringLiteral("◎"));
    Statement added = m_user.query(QStringLiteral("SELECT * FROM toto予想 WHERE 開催回=5 AND toto番号=?"),
                                   {matchWithoutPrediction});
    ASSERT_TRUE(added.next());
    EXPECT_EQ(added.value(QStringLiteral("負")).toInt(), 1);
    EXPECT_EQ(added.value(QStringLiteral("ホーム")).toString(), QStringLiteral("H7"));
    EXPECT_TRUE(added.value(QStringLiteral("memo1")).isNull());
    EXPECT_TRUE(added.value(QStringLiteral("自信度")).isNull());
    // The sheet price stays; the two amounts are numbers.
    Statement amounts = m_user.query(QStringLiteral("SELECT 購入金額, 総購入金額, 総払戻金額, typeof(総購入金額) "
                                                    "FROM toto購入金額 WHERE 開催回=5"));
    ASSERT_TRUE(amounts.next());
    EXPECT_EQ(amounts.value(0).toDouble(), 1200.0);
    EXPECT_EQ(amounts.value(1).toInt(), 5000);
    EXPECT_EQ(amounts.value(2).toInt(), 0);
    EXPECT_EQ(amounts.value(3).toString(), QStringLiteral("integer"));
    // A round never stored gets its rows.
    saveRoundRecord(m_user, 11, changedRound5());
    EXPECT_EQ(user(QStringLiteral("SELECT count(*) FROM toto予想 WHERE 開催回=11")).toInt(), 13);
    EXPECT_TRUE(user(QStringLiteral("SELECT 購入金額 FROM toto購入金額 WHERE 開催回=11")).isNull());
}

TEST_F(HistoryQueries, ASaveThatFailsHalfWayLeavesTheRowsWhole)
{
    const char *triggers[] = {
        "CREATE TRIGGER refuse BEFORE UPDATE ON toto予想 WHEN NEW.toto番号 = 9 BEGIN SELECT RAISE(ABORT, 'full'); END",
        "CREATE TRIGGER refuse BEFORE UPDATE ON toto購入金額 BEGIN SELECT RAISE(ABORT, 'full'); END",
    };
    const QString before = QStringLiteral("SELECT group_concat(勝 || 分 || 負 || ifnull(ホーム, ''), ',') FROM "
                                          "(SELECT * FROM toto予想 WHERE 開催回=5 ORDER BY toto番号)");
    const QString saved = user(before).toString();
    for (const char *trigger : triggers) {
        m_user.run(QString::fromUtf8(trigger));
        EXPECT_THROW(saveRoundRecord(m_user, 5, changedRound5()), StoreError) << trigger;
        EXPECT_EQ(user(before).toString(), saved) << trigger;
        EXPECT_EQ(user(QStringLiteral("SELECT count(*) FROM toto予想 WHERE 開催回=5")).toInt(), 12) << trigger;
        EXPECT_EQ(user(QStringLiteral("SELECT 総購入金額 FROM toto購入金額 WHERE 開催回=5")).toInt(), 4000) << trigger;
        m_user.run(QStringLiteral("DROP TRIGGER refuse"));
    }
}

TEST_F(HistoryQueries, KeysThatAreNoWholeNumbersFindNothing)
{
    m_user.run(QStringLiteral("DELETE FROM toto購入金額"));
    m_user.run(QStringLiteral("CREATE TABLE loose AS SELECT * FROM toto購入金額"));
    m_user.run(QStringLiteral("DROP TABLE toto購入金額"));
    m_user.run(QStringLiteral("ALTER TABLE loose RENAME TO toto購入金額"));
    m_user.run(QStringLiteral("INSERT INTO toto購入金額 (開催回, 総購入金額, 総払戻金額) VALUES (5.5, 100, 100), "
                              "('abc', 100, 100), (NULL, 100, 100), (5, 300, 30), (5, 999, 999)"));
    const History history = readHistory(m_data, m_user);
    // The first row of round 5 is the one a look-up finds.
    EXPECT_EQ(history.purchaseTotal, 300);
    EXPECT_EQ(history.payoutTotal, 30);
    EXPECT_EQ(history.rateText, QStringLiteral("10.0％"));
}

// A finished round with a kept reduced system shows its best bet's matches right; the others
// nothing.
TEST_F(HistoryQueries, AKeptSystemShowsItsBestBet)
{
    EXPECT_EQ(readHistory(m_data, m_user).rows.at(2).bestBet, QString());
    // Round 5's results with match 5 void and match 13 unknown: 11 right at best, 3 for the other.
    KeptSystem kept;
    kept.chosen.fill({true, true, true});
    kept.bets = {{1, 0, 2, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    writeKeptSystem(m_user, 5, kept);
    kept.bets = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    writeKeptSystem(m_user, 10, kept);
    writeKeptSystem(m_user, 12, kept); // the current round, not finished
    const History history = readHistory(m_data, m_user);
    ASSERT_EQ(history.rows.size(), 4);
    EXPECT_EQ(history.rows.at(0).bestBet, QString()); // round 11: nothing kept
    EXPECT_EQ(history.rows.at(1).bestBet, QStringLiteral("0")); // round 10: every match a home win
    EXPECT_EQ(history.rows.at(2).bestBet, QStringLiteral("11"));
    EXPECT_EQ(history.rows.at(3).bestBet, QString());
    // The other columns are as they were.
    EXPECT_EQ(history.rows.at(2).cells.join(QLatin1Char('|')),
              QStringLiteral("5|100,000,000|1,558,807|108,488|10,200|4,000|5|3|3|6"));
}

} // namespace
