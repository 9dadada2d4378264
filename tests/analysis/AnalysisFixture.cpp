/*
 * Builds the data store for round 12 of 2002 and an empty user store in a test folder. Clubs, team
 * indexes, toto cards, season tables, match records and scorers are all written inside one
 * transaction, after which plain PNG banners and a ball picture are written beside the stores.
 * Each small helper turns its arguments into one parameterised INSERT, converting UTF-8 literals
 * to QString. addMeeting writes both clubs' rows of one match, so a meeting can be found from
 * either side. The counts and rates are chosen so that the analysis panel tests can check each
 * display case against known numbers.
 */
#include "AnalysisFixture.h"

#include "Store.h"

#include <QColor>
#include <QImage>

namespace {

// One row of 成績 in column order. result is 1 for a win, 2 for a loss and 3 for a draw, and
// extraTime is 1 when the match went to extra time.
struct Match {
    const char *year;
    const char *team;
    int division;
    const char *homeAway;
    int stage;
    int round;
    QString date;
    const char *opponent;
    const char *stadium;
    int result;
    int extraTime;
    int goalsFor;
    int goalsAgainst;
};

void addMatch(const Database &db, const Match &m)
{
    db.run(QStringLiteral("INSERT INTO 成績 (年, チーム名, ディビジョン, ホームアウエイ, ステージ, 節, 開催日, 相手チーム名, "
                          "競技場, 勝負, 延長フラグ, 得点, 失点) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {QString::fromUtf8(m.year), QString::fromUtf8(m.team), m.division, QString::fromUtf8(m.homeAway), m.stage,
            m.round, m.date, QString::fromUtf8(m.opponent), QString::fromUtf8(m.stadium), m.result, m.extraTime,
            m.goalsFor, m.goalsAgainst});
}

// A meeting from both sides: the second club's row mirrors the first.
void addMeeting(const Database &db, Match home, int opponentStage)
{
    addMatch(db, home);
    // The mirror swaps the teams and H/A, turns a win (1) into a loss (2) and the reverse, maps
    // anything else to 3, and swaps the goals. Date, round and the extra-time flag are kept.
    // opponentStage lets the second club file the match under another stage.
    Match mirror = home;
    mirror.team = home.opponent;
    mirror.opponent = home.team;
    mirror.homeAway = QByteArray(home.homeAway) == "H" ? "A" : "H";
    mirror.stage = opponentStage;
    mirror.result = home.result == 1 ? 2 : home.result == 2 ? 1 : 3;
    mirror.goalsFor = home.goalsAgainst;
    mirror.goalsAgainst = home.goalsFor;
    addMatch(db, mirror);
}

QString dayOf(int month, int day)
{
    // Zero-pads month and day, so dayOf(4, 3) gives "04/03"; the year lives in its own column.
    return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

// win, draw and loss default to null QVariants, which leave the result columns NULL for cards that
// have no result yet. ディビジョン is always 1 and くじ除外 always 0.
void addCard(const Database &db, int round, int number, const char *year, const QString &date, const char *home,
             const char *away, const char *stadium, QVariant homeRate, QVariant awayRate, QVariant win = {},
             QVariant draw = {}, QVariant loss = {})
{
    db.run(QStringLiteral("INSERT INTO totoカードマスタ (開催回, toto番号, 年, 開催日, ホーム, アウェイ, 競技場, ディビジョン, "
                          "H期待度, A期待度, 勝, 分, 負, くじ除外) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0)"),
           {round, number, QString::fromUtf8(year), date, QString::fromUtf8(home), QString::fromUtf8(away),
            QString::fromUtf8(stadium), homeRate, awayRate, win, draw, loss});
}

void addSeason(const Database &db, const char *year, const char *team, int division, int stage, int rank, int wins,
               int losses, int draws, double winRate)
{
    db.run(QStringLiteral("INSERT INTO 年間成績 (年, チーム名, ディビジョン, ステージ, 順位, 勝, 負, 分, 勝率) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {QString::fromUtf8(year), QString::fromUtf8(team), division, stage, rank, wins, losses, draws, winRate});
}

// Fills an image with one colour and always saves it in PNG format whatever the name's extension
// says, so ball.ico is a PNG too.
void writePicture(const TestFolder &folder, const QString &name, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(folder.file(name), "PNG");
}

// Codes 1 to 6 match the banner files written later, while 謎 (0) and 新顔 (29) get none. Every club
// gets brio指数 50 and division 1.
void writeClubs(const Database &db)
{
    const struct {
        const char *name;
        int code;
    } clubs[] = {{"磐田", 1}, {"浦和", 2}, {"鹿島", 3}, {"柏", 4}, {"市原", 5}, {"京都", 6}, {"謎", 0}, {"新顔", 29}};
    for (const auto &club : clubs)
        db.run(QStringLiteral("INSERT INTO チームマスタ (略称, code, brio指数, ディビジョン) VALUES (?, ?, 50, 1)"),
               {QString::fromUtf8(club.name), club.code});
    const struct {
        const char *name;
        double index;
    } indexes[] = {{"磐田", 95}, {"浦和", 100}, {"鹿島", 9}, {"柏", 110}, {"市原", -5}};
    for (const auto &index : indexes)
        db.run(QStringLiteral("INSERT INTO 指数要素 (チーム名, 攻撃, 守備, 調子, 人気) VALUES (?, ?, ?, ?, ?)"),
               {QString::fromUtf8(index.name), index.index, index.index, index.index, index.index});
}

void writeCards(const Database &db)
{
    // Round 12's cards have no results. Their rates sit on band edges: 60.0 against 59.9, and 40.0
    // against 39.9.
    addCard(db, 12, 1, "2002", dayOf(9, 14), "磐田", "浦和", "磐田", 45.5, 30.2);
    addCard(db, 12, 2, "2002", dayOf(9, 14), "鹿島", "柏", "鹿島", 60.0, 39.9);
    addCard(db, 12, 3, "2002", dayOf(9, 14), "市原", "京都", "市原", 59.9, 40.0);
    addCard(db, 12, 4, "2002", dayOf(9, 14), "謎", "新顔", "国立", 50.0, 25.0);
    // Past cards with results: the support rates of the first meeting and the bands.
    addCard(db, 5, 1, "2002", dayOf(4, 3), "磐田", "浦和", "磐田", 55.0, 20.0, 1, 0, 0);
    // A draw for 磐田 at 55.5 in 2002. The 2001 card is a loss at 91.0, which is the only result in
    // the 90 % band.
    addCard(db, 6, 1, "2002", dayOf(5, 18), "磐田", "鹿島", "磐田", 55.5, 20.0, 0, 1, 0);
    addCard(db, 3, 1, "2001", dayOf(4, 7), "磐田", "柏", "磐田", 91.0, 5.0, 0, 0, 1);
}

void writeSeasons(const Database &db)
{
    // 磐田, 2002 stage 1: rank 1, 5 wins, 3 losses, 2 draws, stored win rate 50.
    addSeason(db, "2002", "磐田", 1, 1, 1, 5, 3, 2, 50);
    addSeason(db, "2002", "磐田", 1, 2, 3, 3, 4, 3, 30);
    addSeason(db, "2002", "磐田", 1, 3, 2, 0, 0, 1, 0);
    addSeason(db, "2002", "磐田", 1, 4, 7, 9, 9, 9, 33); // another competition: no line
    addSeason(db, "2002", "浦和", 1, 3, 12, 0, 0, 0, 0);
    // The 2001 win rates 66.7 and 45.5 let the tests check how stored rates are rounded.
    addSeason(db, "2001", "磐田", 1, 1, 2, 10, 4, 1, 66.7);
    addSeason(db, "2001", "磐田", 1, 2, 1, 11, 3, 1, 73.3);
    addSeason(db, "2001", "磐田", 1, 3, 1, 21, 7, 2, 70.0);
    // 浦和 was in division 2 in 2001, unlike 磐田.
    addSeason(db, "2001", "浦和", 2, 3, 5, 20, 20, 4, 45.5);
}

// 磐田 concedes 34 in the league. In stage 1 it concedes 10 in round 1, 1 in each of the other 12
// rounds and 1 in each of the two meetings, which makes 24. Stage 2 adds 1 per round over 10
// rounds. The cup match adds 5 outside the league.
void writeMatches(const Database &db)
{
    // The four meetings; 浦和's side of the oldest one is filed as stage 3.
    addMeeting(db, {"2002", "磐田", 1, "A", 1, 10, dayOf(4, 10), "浦和", "駒場", 3, 0, 1, 1}, 1);
    addMeeting(db, {"2002", "磐田", 1, "H", 1, 3, dayOf(4, 3), "浦和", "磐田", 1, 0, 2, 1}, 1);
    addMeeting(db, {"2001", "磐田", 1, "H", 2, 5, dayOf(9, 5), "浦和", "磐田", 1, 1, 2, 1}, 2);
    addMeeting(db, {"2001", "磐田", 1, "A", 1, 2, dayOf(4, 2), "浦和", "駒場", 2, 0, 0, 3}, 3);

    // 磐田, 2002 first stage: the other 13 rounds; 10 conceded in round 1, 1 in each other.
    for (int round = 1; round <= 15; ++round) {
        // Rounds 3 and 10 are the two 2002 meetings with 浦和 already written above, so stage 1 has
        // one match for each round from 1 to 15.
        if (round == 3 || round == 10)
            continue;
        // Thirteen home draws against 鹿島.
        addMatch(db, {"2002", "磐田", 1, "H", 1, round, dayOf(4, round), "鹿島", "磐田", 3, 0, 1, round == 1 ? 10 : 1});
    }
    // 磐田, 2002 second stage rounds 1 to 10, the last ten league results.
    const struct {
        const char *opponent;
        int result;
        int extraTime;
    } second[] = {{"柏", 2, 0},   {"鹿島", 3, 0}, {"清水", 1, 0}, {"市原", 2, 0}, {"京都", 1, 0},
                  {"札幌", 1, 0}, {"東京Ｖ", 3, 0}, {"仙台", 1, 0}, {"広島", 2, 0}, {"神戸", 1, 1}};
    for (int round = 1; round <= 10; ++round) {
        const auto &m = second[round - 1];
        // 磐田 scores 2 on a win and 1 otherwise, and always concedes 1.
        addMatch(db, {"2002", "磐田", 1, "A", 2, round, dayOf(8, round), m.opponent, "他所", m.result, m.extraTime,
                      m.result == 1 ? 2 : 1, 1});
    }
    // 磐田, 2002 cup: an away match in round 3, lost 0–5, which the scorers window leaves
    // out (it would land in the column of the league's round 3).
    addMatch(db, {"2002", "磐田", 1, "A", 4, 3, dayOf(6, 1), "名古屋", "他所", 2, 0, 0, 5});
    // 磐田, 2001 cup: three home matches (won, won, lost), then away ones: 49 results in all.
    for (int round = 1; round <= 21; ++round) {
        // Rounds 1 and 2 are home wins, round 3 a home loss, and rounds 4 to 21 away draws. With 4
        // meetings, 13 + 10 league rounds and the 2002 cup match, this makes 49 results.
        const bool home = round <= 3;
        addMatch(db, {"2001", "磐田", 1, home ? "H" : "A", 4, round, dayOf(6, round), "柏", "他所",
                      round == 3 ? 2 : home ? 1 : 3, 0, 1, 1});
    }
    // 浦和: 46 older cup results at home, 50 results in all.
    for (int i = 0; i < 46; ++i)
        addMatch(db, {"2001", "浦和", 2, "H", 5, i + 1, dayOf(2, 1), "柏", "駒場", 2, 0, 0, 1});
}

void writeScorers(const Database &db)
{
    // 4 + 13 × 2 = 30 goals for the leading 14; two more players with one goal each.
    for (int i = 0; i < 16; ++i) {
        // Player 1 scores 4, players 2 to 14 score 2 each, and players 15 and 16 score 1 each.
        // Player 2 (i == 1) is given a NULL position.
        const int total = i == 0 ? 4 : i < 14 ? 2 : 1;
        // Names are zero-padded from 選手01 to 選手16, so text order follows number order.
        db.run(QStringLiteral("INSERT INTO 個人得点 (年, チーム名, 背番号, 個人名, ポジション, 総得点) "
                              "VALUES ('2002', '磐田', ?, ?, ?, ?)"),
               {i + 1, QStringLiteral("選手%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                i == 1 ? QVariant() : QVariant(QStringLiteral("FW")), total});
    }
    // The leading scorer's goals: one in match 2, three in match 5.
    db.run(QStringLiteral("UPDATE 個人得点 SET \"2\" = 1, \"5\" = 3 WHERE 個人名 = '選手01'"));

    const struct {
        const char *team;
        const char *name;
        int status;
    } players[] = {{"磐田", "停止の人", 1}, {"磐田", "濃厚な人", 2}, {"磐田", "微妙な人", 3}, {"磐田", "元気な人", 0}};
    for (const auto &p : players)
        db.run(QStringLiteral("INSERT INTO 登録選手 (チーム名, 背番号, 名前, ポジション, 状況) VALUES (?, 1, ?, 'DF', ?)"),
               {QString::fromUtf8(p.team), QString::fromUtf8(p.name), p.status});
    for (int i = 0; i < 17; ++i)
        db.run(QStringLiteral("INSERT INTO 登録選手 (チーム名, 背番号, 名前, ポジション, 状況) VALUES ('浦和', ?, ?, 'MF', 1)"),
               {i + 1, QStringLiteral("浦和%1").arg(i + 1)});
}

} // namespace

void writeAnalysisStores(const TestFolder &folder)
{
    // The data store is opened for round 12 of 2002, while the user store is only created.
    const Database db = Database::open(folder.writeDataStore(12, 2002));
    folder.writeUserStore();
    // Every insert below runs inside this Transaction, which is committed only after the last one.
    Transaction transaction(db);
    writeClubs(db);
    writeCards(db);
    writeSeasons(db);
    writeMatches(db);
    writeScorers(db);
    transaction.commit();

    // Writes banner01.png to banner06.png for codes 1 to 6, each 100×20 in its own shade.
    for (int code = 1; code <= 6; ++code)
        writePicture(folder, QStringLiteral("banner%1.png").arg(code, 2, 10, QLatin1Char('0')), QColor(0, 40 * code, 200),
                     {100, 20});
    writePicture(folder, QStringLiteral("ball.ico"), QColor(255, 255, 255), {16, 16});
}
