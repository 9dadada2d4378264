// The builder's output against facts of the real seasons and the snapshot rule.

#include "Artwork.h"
#include "IconWriter.h"
#include "MatchSource.h"
#include "SampleFolder.h"
#include "SampleStore.h"

#include "Globals.h"
#include "Schema.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Creates a QGuiApplication at most once, on the offscreen platform so it needs no display. The
// folder test calls it before pictures are written.
void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    // The platform plugin is chosen when the application is constructed, so the variable must be
    // set before the object below exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so both are static and outlive this call.
    // The application object is a function static and lives until the program exits.
    static int argc = 1;
    static char name[] = "databuild_tests";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::vector<Match> realSource()
{
    // Rereads the real match source on every call, for the 2001 and 2002 seasons only. The path is
    // fixed at compile time by VELTRIO_DATA_SOURCE.
    return readMatchSource(QStringLiteral(VELTRIO_DATA_SOURCE), {2001, 2002});
}

// A data store of the given round in a temporary folder.
struct BuiltStore {
    // Declared before db, so members are destroyed in reverse order: the database goes first and
    // the folder is removed after it.
    QTemporaryDir dir;
    Database db;
    explicit BuiltStore(int round)
    {
        // The schema must exist before fillDataStore writes the prepared season of the given round
        // into it.
        const SampleSeason season = prepareSeason(realSource(), round, 2002);
        db = Database::open(dir.filePath(g_DataStoreName), Database::Mode::CreateIfMissing);
        createDataStoreSchema(db);
        fillDataStore(db, season);
    }
    // A NULL scalar, such as max() over no rows, converts to 0.
    int count(const QString &sql, const QVariantList &params = {}) const { return db.scalar(sql, params).toInt(); }
};

class SampleBuildTest : public ::testing::Test {
protected:
    // Builds the round 42 store once for every test of the fixture, because building reads and
    // prepares the whole source. The tests only read it through a const reference.
    static void SetUpTestSuite() { s_store = new BuiltStore(42); }
    static void TearDownTestSuite()
    {
        delete s_store;
        s_store = nullptr;
    }
    static BuiltStore *s_store;
};
BuiltStore *SampleBuildTest::s_store = nullptr;

TEST_F(SampleBuildTest, EverySnapshotJ1MatchOf2002AppearsOnceFromEachSide)
{
    const BuiltStore &s = *s_store;
    int checked = 0;
    for (const Match &m : realSource()) {
        // 13 September 2002 is the last day of round 42's sales period, the text checked in
        // CurrentRoundHasItsCardAndNoResult. Later matches must not be in the snapshot.
        if (m.year != 2002 || m.division != 1 || m.date > QDate(2002, 9, 13))
            continue;
        // Each match is stored twice: once from the home club's side marked H and once from the
        // away club's side marked A. Each side must match exactly one row.
        for (const auto &[club, side, opponent] : {std::tuple{m.home, "H", m.away}, std::tuple{m.away, "A", m.home}}) {
            EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM 成績 WHERE 年='2002' AND チーム名=? AND 相手チーム名=? "
                                             "AND ホームアウエイ=? AND ステージ=? AND 節=?"),
                              {club, opponent, QString::fromLatin1(side), m.stage, m.section}),
                      1)
                << qPrintable(m.home) << " v " << qPrintable(m.away) << " " << m.stage << "/" << m.section;
        }
        ++checked;
    }
    // Stage 1 (120 matches) and the first two rounds of stage 2 were played by 13 September.
    EXPECT_EQ(checked, 136);
    // With 136 matches that is 272 rows, so no J1 match after the cutoff and no duplicate row is
    // in stages 1 and 2.
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM 成績 WHERE 年='2002' AND ディビジョン=1 AND ステージ<=2")),
              2 * checked);
}

TEST_F(SampleBuildTest, SeasonTotalsEqualTheCountsOfTheMatchRows)
{
    const BuiltStore &s = *s_store;
    // Stage 3 rows are the season totals, one per club and year.
    Statement tables = s.db.query(QStringLiteral("SELECT * FROM 年間成績 WHERE ステージ=3"));
    int clubs = 0;
    while (tables.next()) {
        const QVariantList key{tables.value("年"), tables.value("チーム名")};
        auto rows = [&](const char *condition) {
            // ステージ<=3 keeps only league rows. Stage 4 rows, cup matches in ViewsTest, would
            // otherwise inflate the counts. 勝負 is 1 for a win, 2 for a loss and 3 for a draw.
            return s.count(QStringLiteral("SELECT count(*) FROM 成績 WHERE 年=? AND チーム名=? AND ステージ<=3 AND ")
                               + QString::fromUtf8(condition),
                           key);
        };
        EXPECT_EQ(tables.value("勝").toInt(), rows("勝負=1")) << qPrintable(key[1].toString());
        EXPECT_EQ(tables.value("負").toInt(), rows("勝負=2"));
        EXPECT_EQ(tables.value("分").toInt(), rows("勝負=3"));
        EXPECT_EQ(tables.value("延長勝").toInt(), rows("勝負=1 AND 延長フラグ=1"));
        // For example, 20 wins in 30 league matches gives 66.67. The stored percentage may differ
        // from the exact ratio by up to 0.05.
        EXPECT_NEAR(tables.value("勝率").toDouble(), 100.0 * rows("勝負=1") / rows("1=1"), 0.05);
        ++clubs;
    }
    EXPECT_EQ(clubs, 56); // 28 clubs in each of two seasons
}

TEST_F(SampleBuildTest, TablesRankByThePointsOfTheTime)
{
    const BuiltStore &s = *s_store;
    auto leader = [&](const char *year, int division, int stage) {
        // 年 is a text column, so the year is bound as a string.
        return s.db
            .scalar(QStringLiteral("SELECT チーム名 FROM 年間成績 WHERE 年=? AND ディビジョン=? AND ステージ=? AND 順位=1"),
                    {QString::fromLatin1(year), division, stage})
            .toString();
    };
    // The published winners: Iwata took both 2001 stage 1 and 2002 stage 1, Kashima 2001
    // stage 2, Kyoto the 2001 J2 title.
    EXPECT_EQ(leader("2001", 1, 1), QStringLiteral("磐田"));
    EXPECT_EQ(leader("2001", 1, 2), QStringLiteral("鹿島"));
    // A J2 season has no stage winners here, so its champion is the rank 1 club of the season
    // total, stage 3.
    EXPECT_EQ(leader("2001", 2, 3), QStringLiteral("京都"));
    EXPECT_EQ(leader("2002", 1, 1), QStringLiteral("磐田"));
    // Ranks 1 to 16 once each per J1 stage.
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(DISTINCT 順位) FROM 年間成績 WHERE 年='2002' AND ステージ=1")), 16);
}

TEST_F(SampleBuildTest, CurrentRoundHasItsCardAndNoResult)
{
    const BuiltStore &s = *s_store;
    // The 開催回 table holds the store's current round.
    EXPECT_EQ(s.count(QStringLiteral("SELECT 開催回 FROM 開催回")), 42);
    EXPECT_EQ(s.db.scalar(QStringLiteral("SELECT 販売期間 FROM totoマスタ WHERE 開催回=42")).toString(),
              QStringLiteral("９月７日（土）～９月１３日（金）"));
    EXPECT_TRUE(s.db.scalar(QStringLiteral("SELECT 賞金3 FROM totoマスタ WHERE 開催回=42")).isNull());
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM totoカードマスタ WHERE 開催回=42")), 13);
    // The card's first eight numbers are the J1 matches.
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM totoカードマスタ WHERE 開催回=42 AND ディビジョン=1 "
                                     "AND toto番号<=8")),
              8);
    // Each line of the round on sale has both support rates, with their sum below 100, and all
    // three result columns still NULL.
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM totoカードマスタ WHERE 開催回=42 AND H期待度>0 AND "
                                     "A期待度>0 AND H期待度+A期待度<100 AND 勝 IS NULL AND 分 IS NULL AND 負 IS NULL")),
              13);
    // Every earlier round is finished, with prizes, and its card carries results.
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM totoマスタ WHERE 賞金3 IS NOT NULL")), 41);
    // The first prize is capped at 100,000,000 yen, and the sample's rounds reach the cap.
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM totoマスタ WHERE 賞金1 > 100000000")), 0);
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM totoマスタ WHERE 賞金1 = 100000000")), 12);
    // coalesce turns NULL into 0, so this finds any non-void line of a finished round without
    // exactly one result set.
    EXPECT_EQ(s.count(QStringLiteral("SELECT count(*) FROM totoカードマスタ WHERE 開催回<42 AND くじ除外=0 AND "
                                     "coalesce(勝,0)+coalesce(分,0)+coalesce(負,0)<>1")),
              0);
    EXPECT_GT(s.count(QStringLiteral("SELECT count(*) FROM totoカードマスタ WHERE くじ除外=1")), 0);
}

TEST(SampleSnapshot, NoResultAfterTheSalesPeriodOfTheRound)
{
    for (int round : {5, 27, 42}) {
        const SampleSeason season = prepareSeason(realSource(), round, 2002);
        // The sales period's last day is the snapshot cutoff for that round.
        const QDate cutoff = season.current().salesTo;
        BuiltStore store(round);
        EXPECT_EQ(store.count(QStringLiteral("SELECT max(開催回) FROM totoマスタ")), round);
        // Neither the current round nor any later one may carry results.
        EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM totoカードマスタ WHERE 勝 IS NOT NULL AND 開催回>=?"),
                              {round}),
                  0);
        // The latest match day in the store lies within the sales period.
        const QString year = QString::number(cutoff.year());
        // 開催日 is stored as MM/dd, so "year/MM/dd" strings sort in date order and max() gives the
        // latest match day.
        const QString latest = store.db
                                   .scalar(QStringLiteral("SELECT max(年 || '/' || 開催日) FROM 成績"))
                                   .toString();
        EXPECT_LE(latest, year + QLatin1Char('/') + cutoff.toString(QStringLiteral("MM/dd"))) << round;
        // The latest match must lie no earlier than seven days before the sales period starts, so
        // the snapshot is not stale.
        EXPECT_GE(latest, year + QLatin1Char('/') + season.current().salesFrom.addDays(-7).toString(QStringLiteral("MM/dd")));
    }
}

TEST(SampleFolderTest, BuildsTheSameFolderTwice)
{
    ensureGuiApplication();
    const SampleSeason season = prepareSeason(realSource(), 42, 2002);
    QTemporaryDir first, second;
    // Both folders come from the same prepared season. Any difference in bytes means the writer
    // depends on something other than its input.
    writeSampleFolder(season, first.path());
    writeSampleFolder(season, second.path());
    QStringList names{g_DataStoreName, g_UserStoreName, QStringLiteral("AD001.gif"), QStringLiteral("AD101.gif"),
                      QStringLiteral("ball.ico"), QStringLiteral("banner01.png"), QStringLiteral("banner28.png")};
    for (const QString &name : names) {
        QFile a(first.filePath(name)), b(second.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << qPrintable(name);
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        QByteArray bytesA = a.readAll(), bytesB = b.readAll();
        if (name.endsWith(QLatin1String(".mdb"))) {
            // SQLite's change counters in the file header.
            for (QByteArray *bytes : {&bytesA, &bytesB}) {
                // In the SQLite header, offset 24 holds the 4-byte file change counter. Offsets 92
                // to 99 hold the version-valid-for number and the library version number. Both can
                // differ between two writes of the same content.
                bytes->replace(24, 4, QByteArray(4, '\0'));
                bytes->replace(92, 8, QByteArray(8, '\0'));
            }
        }
        EXPECT_TRUE(bytesA == bytesB) << qPrintable(name);
    }
    EXPECT_FALSE(QImage(first.filePath(QStringLiteral("ball.ico"))).isNull());
    // Every byte of the icon follows from the ball's pixels, the mask's row padding too.
    QFile ball(first.filePath(QStringLiteral("ball.ico")));
    ASSERT_TRUE(ball.open(QIODevice::ReadOnly));
    // The icon file must equal, byte for byte, a fresh encoding of the 16-pixel ball.
    EXPECT_TRUE(ball.readAll() == encodeIco(ballPicture(16)));
    EXPECT_EQ(QImage(first.filePath(QStringLiteral("banner07.png"))).size(), QSize(100, 20));
    // The sample user store holds earlier rounds only.
    Database user = Database::open(first.filePath(g_UserStoreName));
    EXPECT_GT(user.scalar(QStringLiteral("SELECT count(*) FROM toto購入金額")).toInt(), 10);
    EXPECT_EQ(user.scalar(QStringLiteral("SELECT count(*) FROM toto予想 WHERE 開催回>=42")).toInt(), 0);
    // The comparison returns 1 when every purchase row is at most 9600.
    EXPECT_EQ(user.scalar(QStringLiteral("SELECT max(購入金額) <= 9600 FROM toto購入金額")).toInt(), 1);
    // The book of past rounds shows real figures: the last round with results is looked up
    // with a prediction, and in 2002 sheets bought more than once and prizes paid back.
    EXPECT_EQ(user.scalar(QStringLiteral("SELECT count(*) FROM toto予想 WHERE 開催回=41")).toInt(), 13);
    // A total above the single purchase amount means the sheet was bought more than once in that
    // round.
    EXPECT_GT(user.scalar(QStringLiteral("SELECT count(*) FROM toto購入金額 WHERE 開催回>=27 AND 総購入金額 > 購入金額"))
                  .toInt(),
              0);
    EXPECT_GT(user.scalar(QStringLiteral("SELECT count(*) FROM toto購入金額 WHERE 開催回>=27 AND 総払戻金額 > 0")).toInt(), 0);
}

} // namespace
