// The saved queries of the data store on small hand-made stores: each count must equal
// what a direct query over the same rows gives.

#include "Schema.h"
#include "Store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

namespace {

class ViewsTest : public ::testing::Test {
protected:
    // Each test gets an empty store with the full schema in its own temporary folder; dir is
    // declared before db.
    void SetUp() override
    {
        db = Database::open(dir.filePath(QStringLiteral("views.mdb")), Database::Mode::CreateIfMissing);
        createDataStoreSchema(db);
    }

    // One row of 成績 from the club's side.
    void result(const char *year, const char *club, const char *side, int stage, int section, const char *day,
                const char *opponent, const char *stadium, int goalsFor, int goalsAgainst, int extra)
    {
        // The result code follows the goals alone: 1 win, 2 loss, 3 draw. Extra time is recorded
        // separately in 延長フラグ.
        const int code = goalsFor > goalsAgainst ? 1 : (goalsFor < goalsAgainst ? 2 : 3);
        db.run(QStringLiteral("INSERT INTO 成績 (年, チーム名, ディビジョン, ホームアウエイ, ステージ, 節, 開催日, 相手チーム名, "
                              "競技場, 勝負, 延長フラグ, 得点, 失点) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QString::fromUtf8(year), QString::fromUtf8(club), QString::fromUtf8(side), stage, section,
                QString::fromUtf8(day), QString::fromUtf8(opponent), QString::fromUtf8(stadium), code, extra, goalsFor,
                goalsAgainst});
    }

    // One card line; result digit 1, 0, 2, or -1 for none (void or not played).
    void card(int round, int number, const char *home, const char *away, int division, double homeRate,
              double awayRate, int digit, const char *day = "09/14")
    {
        // For digit -1 all three values stay null QVariants, so the result columns are stored as
        // NULL.
        QVariant win, draw, loss;
        if (digit >= 0) {
            win = digit == 1 ? 1 : 0;
            draw = digit == 0 ? 1 : 0;
            loss = digit == 2 ? 1 : 0;
        }
        // くじ除外 is 1 only for result-less lines of rounds below 99. Round 99 lines stand for a
        // round still on sale, not a void match.
        db.run(QStringLiteral("INSERT INTO totoカードマスタ (開催回, toto番号, 年, 開催日, ホーム, アウェイ, ディビジョン, "
                              "H期待度, A期待度, 勝, 分, 負, くじ除外) VALUES (?, ?, '2002', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {round, number, QString::fromUtf8(day), QString::fromUtf8(home), QString::fromUtf8(away), division,
                homeRate, awayRate, win, draw, loss, digit < 0 && round < 99 ? 1 : 0});
    }

    void finishRound(int round)
    {
        // A totoマスタ row with prizes marks the round as finished. Rounds without one are left out
        // of the upset and pattern counts.
        db.run(QStringLiteral("INSERT INTO totoマスタ (開催回, 賞金1, 賞金2, 賞金3) VALUES (?, 0, 0, 0)"), {round});
    }

    QVariantList row(const QString &sql, const QVariantList &params = {})
    {
        Statement s = db.query(sql, params);
        QVariantList values;
        // Returns the first row's values, or an empty list when the query has no rows.
        if (s.next())
            for (int i = 0; i < s.columnCount(); ++i)
                values << s.value(i);
        return values;
    }

    QTemporaryDir dir;
    Database db;
};

TEST_F(ViewsTest, HomeAwayAndStadiumCountsTakeExtraTimeAsADraw)
{
    // Home: a win, a win in extra time, a loss in extra time, a draw after extra time, a loss.
    result("2001", "鹿島", "H", 1, 1, "03/10", "柏", "カシマ", 2, 0, 0);
    result("2001", "鹿島", "H", 1, 2, "03/17", "浦和", "カシマ", 2, 1, 1);
    result("2001", "鹿島", "H", 1, 3, "03/24", "市原", "カシマ", 0, 1, 1);
    result("2001", "鹿島", "H", 1, 4, "03/31", "清水", "カシマ", 0, 0, 1);
    result("2001", "鹿島", "H", 2, 1, "08/11", "磐田", "カシマ", 0, 3, 0);
    result("2001", "鹿島", "A", 2, 2, "08/18", "柏", "柏", 1, 0, 0);
    // A cup match at home does not count in the league records.
    result("2001", "鹿島", "H", 4, 1, "04/04", "柏", "カシマ", 5, 0, 0);

    // 延長フラグ IS NOT 1 also accepts NULL. Traced over the home league rows: 2-0 is a win, the three
    // extra-time games are draws, and 0-3 is a loss, giving 1, 1, 3. The cup row is excluded by
    // ステージ<=3.
    const QString direct = QStringLiteral(
        "SELECT sum(延長フラグ IS NOT 1 AND 勝負=1), sum(延長フラグ IS NOT 1 AND 勝負=2), sum(延長フラグ=1 OR 勝負=3) "
        "FROM 成績 WHERE ステージ<=3 AND ホームアウエイ='H' AND チーム名='鹿島' AND 年='2001'");
    const QVariantList expected = row(direct);
    EXPECT_EQ(expected, (QVariantList{1, 1, 3}));
    EXPECT_EQ(row(QStringLiteral("SELECT \"1\", \"2\", \"3\" FROM HA別成績_V2 WHERE ホームアウエイ='H' and チーム名='鹿島' "
                                 "and 年='2001'")),
              expected);
    // Every home match was at カシマ, so the stadium count equals the home count.
    EXPECT_EQ(row(QStringLiteral("SELECT \"1\", \"2\", \"3\" FROM 競技場別成績_V2 WHERE 競技場='カシマ' and チーム名='鹿島' "
                                 "and 年='2001'")),
              expected);
    EXPECT_EQ(row(QStringLiteral("SELECT \"1\", \"2\", \"3\" FROM HA別成績_V2 WHERE ホームアウエイ='A' and チーム名='鹿島' "
                                 "and 年='2001'")),
              (QVariantList{1, 0, 0}));
}

TEST_F(ViewsTest, RecentAndPastMatchesComeMostRecentFirst)
{
    // Twelve league matches over two seasons, entered out of order, and one cup match.
    const char *days[] = {"11/24", "03/10", "08/11", "05/03", "10/13", "04/07"};
    for (int i = 0; i < 6; ++i) {
        // 2001 scores are i%3 against 1; 2002 scores are 1 against i%3, with 08/11 (i=2, 1-2) in
        // extra time.
        result("2001", "柏", "H", 1, i + 1, days[i], "鹿島", "柏", i % 3, 1, 0);
        result("2002", "柏", "A", 1, i + 1, days[i], "浦和", "駒場", 1, i % 3, i == 2 ? 1 : 0);
    }
    result("2002", "柏", "H", 4, 1, "11/30", "磐田", "柏", 3, 0, 0);

    // The recent view keeps ten league matches, newest first. The cup match on 11/30 is excluded,
    // and the two oldest 2001 matches fall off.
    Statement recent = db.query(QStringLiteral("SELECT * FROM 近10試合_V2 WHERE チーム名='柏'"));
    QStringList order;
    QStringList marks;
    while (recent.next()) {
        order << recent.value("年").toString() + QLatin1Char('/') + recent.value("開催日").toString();
        marks << recent.value("記号").toString();
    }
    EXPECT_EQ(order, (QStringList{"2002/11/24", "2002/10/13", "2002/08/11", "2002/05/03", "2002/04/07",
                                  "2002/03/10", "2001/11/24", "2001/10/13", "2001/08/11", "2001/05/03"}));
    EXPECT_EQ(marks.at(0), QStringLiteral("○")); // 1-0
    EXPECT_EQ(marks.at(1), QStringLiteral("＝")); // 1-1
    EXPECT_EQ(marks.at(2), QStringLiteral("×")); // lost 1-2 in extra time: the mark keeps the loss

    Statement past = db.query(QStringLiteral("SELECT * FROM 過去成績_V2 WHERE チーム名='柏'"));
    ASSERT_TRUE(past.next());
    // The past view includes the cup match, making 13 rows, and the 11/30 cup date is the latest
    // of them.
    EXPECT_EQ(past.value("ステージ").toInt(), 4); // the cup match is the latest of all
    int rows = 1;
    // Year plus MM/dd strings compare in date order, so each row must not be later than the one
    // before.
    QString previous = past.value("年").toString() + past.value("開催日").toString();
    while (past.next()) {
        const QString current = past.value("年").toString() + past.value("開催日").toString();
        EXPECT_GE(previous, current);
        previous = current;
        ++rows;
    }
    EXPECT_EQ(rows, 13);
}

TEST_F(ViewsTest, HeadToHeadCarriesTheSupportOfTheMeetingWhenItWasOnACard)
{
    result("2002", "磐田", "H", 2, 3, "09/14", "浦和", "磐田", 2, 1, 1);
    result("2002", "浦和", "A", 2, 3, "09/14", "磐田", "磐田", 1, 2, 1);
    result("2002", "磐田", "A", 1, 5, "04/06", "浦和", "駒場", 0, 0, 0);
    result("2002", "浦和", "H", 1, 5, "04/06", "磐田", "駒場", 0, 0, 0);
    // Only the 09/14 meeting was on a card, with 58.5 for the home club 磐田 and 17.5 for 浦和.
    card(40, 1, "磐田", "浦和", 1, 58.5, 17.5, 0, "09/14");

    Statement home = db.query(QStringLiteral("SELECT * FROM 直接対決_V2 WHERE チーム名='磐田' and 相手チーム名='浦和'"));
    ASSERT_TRUE(home.next());
    EXPECT_EQ(home.value("開催日").toString(), QStringLiteral("09/14"));
    EXPECT_DOUBLE_EQ(home.value("期待度").toDouble(), 58.5);
    ASSERT_TRUE(home.next());
    EXPECT_TRUE(home.value("期待度").isNull()); // not on a card
    EXPECT_FALSE(home.next());
    // From 浦和's side the view gives 浦和's own away rate, not the home rate.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT 期待度 FROM 直接対決_V2 WHERE チーム名='浦和' and "
                                              "相手チーム名='磐田' and 節=3 and 年='2002'"))
                         .toDouble(),
                     17.5);
}

TEST_F(ViewsTest, PopularityBandsFollowTheClubsOwnSupport)
{
    struct Line {
        double homeRate, awayRate;
        int digit;
    };
    // 鹿島 at home: bands 50 (59.9), 60 (60.0), 90 (100); away: band 0 (9.9 %).
    const Line lines[] = {{59.9, 20, 1}, {60.0, 20, 2}, {100.0, 0, 0}, {45, 9.9, 2}};
    for (int i = 0; i < 4; ++i) {
        const bool away = i == 3;
        card(i + 1, 1, away ? "柏" : "鹿島", away ? "鹿島" : "柏", 1, lines[i].homeRate, lines[i].awayRate,
             lines[i].digit);
    }
    // The void line has no result, so it is not counted in any band.
    card(5, 1, "鹿島", "柏", 1, 55, 20, -1); // void: no result, not counted
    db.run(QStringLiteral("INSERT INTO チームマスタ (略称, code) VALUES ('鹿島', 3), ('柏', 5)"));

    Statement bands = db.query(QStringLiteral("SELECT * FROM 人気別成績_V2 WHERE チーム名='鹿島' and 年='2002' ORDER BY 人気"));
    QList<QVariantList> got;
    while (bands.next())
        got << QVariantList{bands.value("人気"), bands.value("1"), bands.value("2"), bands.value("3")};
    const QList<QVariantList> expected{{0, 1, 0, 0}, {50, 1, 0, 0}, {60, 0, 1, 0}, {90, 0, 0, 1}};
    EXPECT_EQ(got, expected);
}

TEST_F(ViewsTest, UpsetsAndPatternsCountFinishedRoundsOnly)
{
    // Round 1: a J1 favourite (60 %) draws, an away favourite wins, a 59.9 % club loses.
    card(1, 1, "鹿島", "柏", 1, 60, 10, 0);
    card(1, 2, "浦和", "磐田", 1, 10, 70, 2);
    card(1, 3, "市原", "清水", 1, 59.9, 10, 2);
    card(1, 4, "大宮", "水戸", 2, 65, 10, 1);
    // Round 2: a home favourite beaten, an away favourite held to a draw, a void match.
    card(2, 1, "鹿島", "柏", 1, 75, 10, 2);
    card(2, 2, "浦和", "磐田", 1, 15, 60, 0);
    card(2, 3, "市原", "清水", 1, 90, 2, -1);
    card(2, 4, "大宮", "水戸", 2, 30, 30, 0);
    // Round 99 is on sale: no result, no count.
    card(99, 1, "鹿島", "柏", 1, 80, 5, -1);
    finishRound(1);
    finishRound(2);

    auto distribution = [&](const char *view) {
        Statement s = db.query(QStringLiteral("SELECT lbl, Ccnt FROM ") + QString::fromUtf8(view));
        std::map<int, int> counts;
        while (s.next())
            counts[s.value("lbl").toInt()] = s.value("Ccnt").toInt();
        return counts;
    };
    EXPECT_EQ(distribution("Q_波乱試合分布J1"), (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(distribution("Q_波乱試合分布J2"), (std::map<int, int>{{0, 2}}));
    EXPECT_EQ(distribution("Q_出現パターン引分J1"), (std::map<int, int>{{1, 2}}));
    EXPECT_EQ(distribution("Q_出現パターンA勝J1"), (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(distribution("Q_出現パターンH勝J2"), (std::map<int, int>{{0, 1}, {1, 1}}));

    Statement numbers = db.query(QStringLiteral("SELECT * FROM toto番号出目B"));
    std::map<int, QVariantList> byNumber;
    while (numbers.next())
        byNumber[numbers.value("試合番号").toInt()] = {numbers.value("1"), numbers.value("3"), numbers.value("2")};
    EXPECT_EQ(byNumber[1], (QVariantList{0, 1, 1}));
    EXPECT_EQ(byNumber[3], (QVariantList{0, 0, 1})); // the void match is left out
}

TEST_F(ViewsTest, SingleBetsCombineTheWorkTablesWithTheirPayout)
{
    // Match 1 has two outcomes, match 2 three, the rest one each: six bets.
    db.run(QStringLiteral("INSERT INTO wk_me01 (me, odds) VALUES (1, 0.5), (0, 0.25)"));
    db.run(QStringLiteral("INSERT INTO wk_me02 (me, odds) VALUES (1, 0.5), (0, 0.3), (2, 0.2)"));
    for (int m = 3; m <= 13; ++m)
        db.run(QStringLiteral("INSERT INTO wk_me%1 (me, odds) VALUES (1, 0.5)").arg(m, 2, 10, QLatin1Char('0')));

    Statement bets = db.query(QStringLiteral("SELECT * FROM Q_シングル買い目 order by 予想配当 desc;"));
    int count = 0;
    double previous = 1e18;
    while (bets.next()) {
        ++count;
        const double o1 = bets.value("wk_me01.me").toInt() == 1 ? 0.5 : 0.25;
        const int me2 = bets.value("wk_me02.me").toInt();
        const double o2 = me2 == 1 ? 0.5 : (me2 == 0 ? 0.3 : 0.2);
        // For example, outcome 1 in both matches gives a product of 0.5^13 = 1/8192, so the payout
        // is 35 × 8192 = 286,720.
        const double expected = 100 * 0.5 * 0.7 / (o1 * o2 * std::pow(0.5, 11));
        EXPECT_NEAR(bets.value("予想配当").toDouble(), expected, expected * 1e-9);
        EXPECT_EQ(bets.value("wk_me13.me").toInt(), 1);
        EXPECT_LE(bets.value("予想配当").toDouble(), previous);
        previous = bets.value("予想配当").toDouble();
    }
    EXPECT_EQ(count, 6);

    // An outcome without support makes the product 0: the payout is the cap.
    db.run(QStringLiteral("DELETE FROM wk_me02"));
    db.run(QStringLiteral("INSERT INTO wk_me02 (me, odds) VALUES (2, 0)"));
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT max(予想配当) FROM Q_シングル買い目")).toDouble(), 100000000.0);
}

TEST_F(ViewsTest, ForecasterRecordsAndAbsencesHaveTheirColumns)
{
    db.run(QStringLiteral("INSERT INTO 予想家成績TBL (回, 予想家, 的中) VALUES (20, 1, 9), (20, 2, 7), (20, 3, 12), "
                          "(20, 4, 8), (21, 1, 5), (21, 2, 6), (21, 3, 4), (21, 4, 10)"));
    Statement records = db.query(QStringLiteral("SELECT * FROM q_予想家成績TBL "));
    // Rows come with the newest round first, one column per forecaster number.
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.value("回").toInt(), 21);
    ASSERT_TRUE(records.next());
    EXPECT_EQ((QVariantList{records.value("1"), records.value("2"), records.value("3"), records.value("4")}),
              (QVariantList{9, 7, 12, 8}));

    db.run(QStringLiteral("INSERT INTO 登録選手 (チーム名, 背番号, 名前, ポジション, 状況) VALUES ('柏', 9, 'A', 'FW', 0), "
                          "('柏', 5, 'B', 'DF', 3), ('柏', 7, 'C', 'MF', 1), ('鹿島', 1, 'D', 'GK', 2)"));
    // Only the status-0 player is left out, and the two others come in the order C then B.
    Statement absent = db.query(QStringLiteral("SELECT * FROM Q_出場停止情報 WHERE チーム名='柏'"));
    QStringList names;
    while (absent.next())
        names << absent.value("名前").toString() + absent.value("状況").toString();
    EXPECT_EQ(names, (QStringList{"C1", "B3"}));

    db.run(QStringLiteral("INSERT INTO 指数要素 (チーム名, 攻撃, 守備, 調子, 人気) VALUES ('柏', 60, 50, 40, 30)"));
    // The inputs 60, 50, 40 and 30 give 47.5, not their plain mean of 45.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT Veltrio指数 FROM ●brio指数計算b where チーム名='柏'")).toDouble(),
                     47.5);
}

} // namespace
