#include "AidsFixture.h"

#include "Globals.h"
#include "Schema.h"
#include "Store.h"

#include <QImage>
#include <QPainter>

namespace {

// Away keys by card row: J1 rows 1 to 8 rank 4, 2, 6, 5, 8, 1, 7, 3; J2 rows 9 to 13 rank
// 4, 2, 1, 3, 5 (row 11's club has no team row and so key 0).
const int awayKeys[13] = {40, 20, 60, 50, 80, 10, 70, 30, 35, 15, -1, 25, 45};
const int ranks[13] = {4, 2, 6, 5, 8, 1, 7, 3, 4, 2, 1, 3, 5};

void addCardRow(const Database &db, int round, int number, const QString &home, const QString &away, int division,
                int result = -1)
{
    const auto flag = [result](int outcome) { return result < 0 ? QVariant() : QVariant(result == outcome ? 1 : 0); };
    db.run(QStringLiteral("INSERT INTO totoカードマスタ (開催回, toto番号, 年, ホーム, アウェイ, ディビジョン, 勝, 分, 負) "
                          "VALUES (?, ?, '2002', ?, ?, ?, ?, ?, ?)"),
           {round, number, home, away, division, flag(1), flag(0), flag(2)});
}

void addPrediction(const Database &db, int round, int number, const char *home, const char *away, int w, int d, int l)
{
    db.run(QStringLiteral("INSERT INTO toto予想 (開催回, toto番号, 勝, 分, 負, ホーム, アウェイ) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {round, number, w, d, l, QString::fromUtf8(home), QString::fromUtf8(away)});
}

void setIndex(const Database &db, const char *club, double index)
{
    db.run(QStringLiteral("INSERT INTO 指数要素 (チーム名, 攻撃, 守備, 調子, 人気) VALUES (?, ?, ?, ?, ?)"),
           {QString::fromUtf8(club), index, index, index, index});
}

} // namespace

int expectedRank(int cardRow)
{
    return ranks[cardRow - 1];
}

std::optional<MatchChoice> fixturePicks(int forecaster, int division, int rank)
{
    if (forecaster == 2 && division == 2 && rank == 5)
        return std::nullopt;
    const int code = (forecaster * 3 + division * 5 + rank) % 7 + 1; // 1 to 7: every non-empty pick
    return MatchChoice{(code & 1) != 0, (code & 2) != 0, (code & 4) != 0};
}

void writeAidsStores(const TestFolder &folder, CardKind card)
{
    Database data = Database::open(folder.writeDataStore(12, 2002));
    Transaction transaction(data);
    int j1Rows = 8;
    int rows = 13;
    switch (card) {
    case CardKind::EightAndFive:
        break;
    case CardKind::SevenJ2:
        j1Rows = 6;
        break;
    case CardKind::ThreeJ2:
        j1Rows = 10;
        break;
    case CardKind::NineJ1:
        j1Rows = 9;
        break;
    case CardKind::TwelveMatches:
        rows = 12;
        break;
    }
    for (int n = 1; n <= rows; ++n) {
        const QString away = QStringLiteral("A%1").arg(n);
        addCardRow(data, 12, n, QStringLiteral("H%1").arg(n), away, n <= j1Rows ? 1 : 2);
        if (awayKeys[n - 1] >= 0)
            data.run(QStringLiteral("INSERT INTO チームマスタ (略称, brio指数) VALUES (?, ?)"), {away, awayKeys[n - 1]});
    }
    data.run(QStringLiteral("INSERT INTO 予想MODE (mode) VALUES ('M')"));
    for (int k = 1; k <= 4; ++k) {
        for (int division = 1; division <= 2; ++division) {
            for (int rank = 1; rank <= (division == 1 ? 8 : 6); ++rank) {
                const std::optional<MatchChoice> picks = fixturePicks(k, division, rank);
                if (!picks)
                    continue;
                data.run(QStringLiteral("INSERT INTO 予想TBL (mode, yoso, div, jyuni, Y1, Y0, Y2) VALUES ('M', ?, ?, ?, ?, ?, ?)"),
                         {k, division, rank, (*picks)[0] ? 1 : 0, (*picks)[1] ? 1 : 0, (*picks)[2] ? 1 : 0});
            }
        }
    }
    // Another mode's rows are never used.
    data.run(QStringLiteral("INSERT INTO 予想TBL (mode, yoso, div, jyuni, Y1, Y0, Y2) VALUES ('X', 1, 1, 1, 1, 1, 1)"));
    data.run(QStringLiteral("INSERT INTO 予想家成績TBL (回, 予想家, 的中) VALUES (20, 2, 9), (20, 3, 12), (20, 4, 0), "
                            "(19, 1, 7), (19, 2, 8), (19, 3, 6), (19, 4, 10)"));

    setIndex(data, "H1", 57.5);
    setIndex(data, "A1", 100);
    setIndex(data, "H2", 110);
    setIndex(data, "A2", 9);
    setIndex(data, "H3", 37);
    setIndex(data, "H4", 0);
    setIndex(data, "A4", 99.9);

    // The diagnosis season.
    data.run(QStringLiteral("UPDATE 保有年 SET 回FR = 5, 回to = 40 WHERE 年 = '2002'"));
    data.run(QStringLiteral("UPDATE 保有年 SET 回FR = 1, 回to = 3 WHERE 年 = '2001'"));
    const struct {
        const char *name;
        int division;
        int code;
    } clubs[] = {{"札幌", 1, 1}, {"鹿島", 1, 3}, {"浦和", 1, 4}, {"柏", 1, 5}, {"磐田", 1, 11}, {"水戸", 2, 18}, {"大宮", 2, 19}};
    for (const auto &club : clubs) {
        for (const char *year : {"2001", "2002"})
            data.run(QStringLiteral("INSERT INTO チームマスタV2 (年, 略称, ディビジョン, code) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(year), QString::fromUtf8(club.name), club.division, club.code});
    }
    addCardRow(data, 4, 1, QStringLiteral("磐田"), QStringLiteral("浦和"), 1, 1);
    addCardRow(data, 10, 1, QStringLiteral("磐田"), QStringLiteral("浦和"), 1, 0);
    addCardRow(data, 10, 2, QStringLiteral("鹿島"), QStringLiteral("柏"), 1, 1);
    addCardRow(data, 11, 1, QStringLiteral("浦和"), QStringLiteral("磐田"), 1, 2);
    addCardRow(data, 11, 2, QStringLiteral("柏"), QStringLiteral("鹿島"), 1, 0);
    addCardRow(data, 11, 3, QStringLiteral("水戸"), QStringLiteral("大宮"), 2, 1);
    transaction.commit();

    Database user = Database::open(folder.writeUserStore());
    EnsureUserTable(QStringLiteral("U_Sisu"), user);
    addPrediction(user, 4, 1, "磐田", "浦和", 0, 0, 1);   // before the range
    addPrediction(user, 10, 1, "磐田", "浦和", 1, 1, 0);  // drawn: 勝・分 for 磐田, 分・負 for 浦和, both right
    addPrediction(user, 10, 2, "鹿島", "柏", 1, 1, 1);    // triple
    addPrediction(user, 11, 1, "浦和", "磐田", 1, 0, 0);  // away win: 勝 for 浦和, 負 for 磐田, both wrong
    addPrediction(user, 11, 2, "柏", "鹿島", 0, 1, 1);    // drawn: 分・負 for 柏, 勝・分 for 鹿島, both right
    addPrediction(user, 11, 3, "水戸", "大宮", 1, 0, 1);  // home win: 勝・負 for both, right
    addPrediction(user, 12, 1, "H1", "A1", 1, 0, 0);      // the current round: not graded
}

void writeBallPicture(const TestFolder &folder)
{
    QImage ball(16, 16, QImage::Format_ARGB32);
    ball.fill(Qt::transparent);
    QPainter painter(&ball);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::black);
    painter.drawEllipse(1, 1, 13, 13);
    painter.end();
    if (!ball.save(folder.file(QStringLiteral("ball.ico")), "ICO"))
        qFatal("cannot write ball.ico");
}
