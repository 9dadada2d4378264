// The builder's own rules: points, tables, toto outcomes, texts, prizes, forecasts and the
// picture encoders.

#include "Forecasters.h"
#include "GifWriter.h"
#include "IconWriter.h"
#include "Standings.h"
#include "TotoRounds.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

namespace {

Match match(const char *home, const char *away, int homeGoals, int awayGoals, bool extra = false, int stage = 1)
{
    Match m;
    m.year = 2001;
    m.stage = stage;
    m.division = 1;
    m.section = 1;
    m.date = QDate(2001, 3, 10);
    m.home = QString::fromUtf8(home);
    m.away = QString::fromUtf8(away);
    m.homeGoals = homeGoals;
    m.awayGoals = awayGoals;
    m.extraTime = extra;
    return m;
}

TEST(StandingsTest, PointsOfTheTimeAndTheirOrder)
{
    EXPECT_EQ(leaguePoints(2, 1, false), 3);
    EXPECT_EQ(leaguePoints(2, 1, true), 2);
    EXPECT_EQ(leaguePoints(0, 0, true), 1);
    EXPECT_EQ(leaguePoints(1, 2, true), 0);

    // B: two extra-time wins; A: a win, an extra-time loss and a draw after extra time.
    const std::vector<Match> matches{
        match("A", "C", 1, 0), match("B", "A", 2, 1, true), match("B", "C", 1, 0, true),
        match("C", "D", 3, 0), match("D", "A", 0, 0, true),
    };
    const std::vector<StandingRow> table = leagueTables(matches);
    std::map<QString, StandingRow> stage1;
    for (const StandingRow &r : table)
        if (r.stage == 1)
            stage1[r.club] = r;
    EXPECT_EQ(stage1["B"].points, 4);
    EXPECT_EQ(stage1["B"].rank, 1);
    EXPECT_EQ(stage1["A"].points, 4); // 3 + 0 + 1, behind B on goal difference (0 against +2)
    EXPECT_EQ(stage1["A"].rank, 2);
    EXPECT_EQ(stage1["C"].points, 3);
    EXPECT_EQ(stage1["C"].rank, 3);
    EXPECT_EQ(stage1["B"].wins, 2);
    EXPECT_EQ(stage1["B"].extraWins, 2);
    EXPECT_EQ(stage1["A"].losses, 1);
    EXPECT_EQ(stage1["A"].draws, 1);
    EXPECT_NEAR(stage1["A"].winPercent, 100.0 / 3.0, 1e-9);
    // Every stage row has its season total under stage 3.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const StandingRow &r) { return r.stage == 3; }), 4);
}

TEST(TotoRoundsTest, OutcomesAndTexts)
{
    EXPECT_EQ(totoOutcome(match("A", "B", 2, 1)), 1);
    EXPECT_EQ(totoOutcome(match("A", "B", 2, 1, true)), 0);
    EXPECT_EQ(totoOutcome(match("A", "B", 1, 1)), 0);
    EXPECT_EQ(totoOutcome(match("A", "B", 0, 3)), 2);
    EXPECT_EQ(fullWidthDayText(QDate(2002, 9, 7)), QStringLiteral("９月７日（土）"));
    EXPECT_EQ(fullWidthDayText(QDate(2002, 11, 24)), QStringLiteral("１１月２４日（日）"));
}

TEST(TotoRoundsTest, ExpectedWinnersFromTheSupportOfTheResults)
{
    std::vector<CardLine> card(13);
    for (CardLine &line : card) {
        line.homeSupport = 50;
        line.awaySupport = 25;
        line.result = 1;
    }
    card[0].result = 0;   // a draw held by 25 % of the lines
    card[1].voided = true; // correct for every line
    card[1].result.reset();
    const std::array<double, 3> winners = expectedWinners(card, 1000000);
    const double first = 1e6 * 0.25 * std::pow(0.5, 11);
    EXPECT_NEAR(winners[0], first, 1e-9);
    // One miss: at the draw (0.75 of lines) or at one of the eleven home wins.
    EXPECT_NEAR(winners[1], 1e6 * (0.75 * std::pow(0.5, 11) + 11 * 0.25 * std::pow(0.5, 11)), 1e-6);
}

TEST(ForecastersTest, RanksByTheAwayIndexWithinEachLeague)
{
    // Eight J1 matches then five J2 matches; away indexes chosen so that the J1 ranks are
    // the reverse of card order and J2 ranks follow it.
    std::vector<CardEntry> card;
    std::map<QString, int> index;
    for (int i = 0; i < 13; ++i) {
        const QString away = QStringLiteral("away%1").arg(i);
        card.push_back({QStringLiteral("home%1").arg(i), away, i < 8 ? 1 : 2});
        index[away] = i < 8 ? 80 - i : 10 + i;
    }
    const auto indexOf = [&](const QString &club) { return index.count(club) ? index[club] : 0; };
    const auto picks = forecastCard(card, indexOf, 1);
    ASSERT_TRUE(picks);
    // Forecaster 1, J1: ranks 1 to 5 home win, 6 home or draw, 7 draw, 8 away win.
    EXPECT_EQ((*picks)[7], (MatchChoice{true, false, false})); // rank 1
    EXPECT_EQ((*picks)[2], (MatchChoice{true, true, false}));  // rank 6
    EXPECT_EQ((*picks)[0], (MatchChoice{false, false, true})); // rank 8
    // J2 ranks 1 to 5 in card order: rank 5 is a draw.
    EXPECT_EQ((*picks)[12], (MatchChoice{false, true, false}));

    // A card with three J2 matches gets no forecast.
    for (int i = 8; i < 10; ++i)
        card[static_cast<size_t>(i)].division = 1;
    EXPECT_FALSE(forecastCard(card, indexOf, 1));
}

TEST(GifWriterTest, QtReadsBackEveryPixel)
{
    // A few colours, and a noisy picture large enough to fill the code table several times.
    QImage few(37, 11, QImage::Format_RGB32);
    few.fill(Qt::darkBlue);
    for (int x = 0; x < 37; x += 3)
        few.setPixel(x, x % 11, qRgb(255, 255, 0));
    QImage noisy(200, 150, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            state = state * 1103515245u + 12345u;
            const int v = static_cast<int>((state >> 16) % 200);
            noisy.setPixel(x, y, qRgb(v, 255 - v, (v * 7) % 256 / 32 * 32));
        }
    for (const QImage &image : {few, noisy}) {
        QByteArray bytes = encodeGif(image);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "gif");
        const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(decoded.isNull()) << qPrintable(reader.errorString());
        ASSERT_EQ(decoded.size(), image.size());
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                wrong += (decoded.pixel(x, y) | 0xFF000000u) != (image.pixel(x, y) | 0xFF000000u) ? 1 : 0;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(IconWriterTest, EveryByteFollowsFromThePixelsAndQtReadsThemBack)
{
    // 16 pixels wide, as the ball: each mask row is 2 bytes of bits and 2 of padding; 33
    // wide: 5 bytes of bits and 3 of padding.
    for (const QSize size : {QSize(16, 16), QSize(33, 7)}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((x + 2 * y) % 5 != 0)
                    image.setPixel(x, y, qRgba(10 * x % 256, 255 - 9 * y, 128, (x * 37 + y * 11) % 256));
        const QByteArray bytes = encodeIco(image);
        const int maskRow = (size.width() + 31) / 32 * 4;
        const int pixels = size.width() * size.height();
        ASSERT_EQ(bytes.size(), 6 + 16 + 40 + 4 * pixels + maskRow * size.height());

        // The mask, bottom row first: a set bit for each pixel less than half opaque, and the
        // padding at the end of each row zero.
        const QByteArray mask = bytes.right(maskRow * size.height());
        for (int row = 0; row < size.height(); ++row) {
            const int y = size.height() - 1 - row;
            for (int x = 0; x < size.width(); ++x) {
                const bool set = (mask[row * maskRow + x / 8] >> (7 - x % 8)) & 1;
                EXPECT_EQ(set, qAlpha(image.pixel(x, y)) < 128) << x << "," << y;
            }
            for (int x = size.width(); x < maskRow * 8; ++x)
                EXPECT_EQ((mask[row * maskRow + x / 8] >> (7 - x % 8)) & 1, 0) << "padding of row " << row;
        }

        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        QImageReader reader(&buffer, "ico");
        // Qt keeps the colours multiplied by their alpha.
        const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(decoded.isNull()) << qPrintable(reader.errorString());
        ASSERT_EQ(decoded.size(), size);
        const QImage expected = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                wrong += decoded.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
