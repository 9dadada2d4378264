#include "Conditions.h"
#include "Globals.h"
#include "Schema.h"
#include "SinglePages.h"
#include "SinglesFixture.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

Pattern pattern(const char *text)
{
    return patternFromText(QString::fromLatin1(text));
}

std::array<Pattern, 4> defaults()
{
    return defaultConditions().patterns;
}

} // namespace

TEST(ConditionsTest, DefaultsAllowTheUsualCounts)
{
    const Conditions conditions = defaultConditions();
    EXPECT_EQ(conditions.patterns[0], pattern("0011110000011100"));
    EXPECT_EQ(conditions.patterns[1], pattern("0011000001100000"));
    EXPECT_EQ(conditions.patterns[2], pattern("0111000001111000"));
    EXPECT_EQ(conditions.patterns[3], pattern("0011000001110000"));
    EXPECT_EQ(conditions.fromText, QStringLiteral("0"));
    EXPECT_EQ(conditions.toText, QStringLiteral("100000000"));
}

TEST(ConditionsTest, PatternTextsReadCharacterByCharacter)
{
    EXPECT_EQ(pattern("1"), (Pattern{1}));
    EXPECT_EQ(pattern("10 1x2"), (Pattern{1, 0, 0, 1, 0, 2}));
    EXPECT_EQ(pattern(""), Pattern{});
    EXPECT_EQ(pattern("11111111111111111"), (Pattern{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(ConditionsTest, PatternCellsAreReadFromTheirStart)
{
    struct Case {
        const char *typed;
        qint16 pattern;
    };
    const Case cases[] = {
        {"5000", 5000}, {"1,000", 1}, {"abc", 0}, {"", 0}, {" 1", 1},
        {"1.5", 2},     {"2.5", 2},   {"-300", -300}, {"5000000000", 32767},
    };
    for (const Case &c : cases)
        EXPECT_EQ(patternValue(QString::fromLatin1(c.typed)), c.pattern) << c.typed;
}

// The payout bounds are amounts of yen as the grid shows them, with commas; any other
// text is refused rather than read as another number.
TEST(ConditionsTest, PayoutBoundsAreWholeYenOrRefused)
{
    struct Case {
        const char *typed;
        std::optional<qint32> bound;
    };
    const Case cases[] = {
        {"5000", 5000},
        {"50,000,000", 50000000},
        {"５０，０００，０００", 50000000},
        {"100,000,000", 100000000},
        {"1,000", 1000},
        {" 1 ", 1},
        {"", 0},
        {"0", 0},
        {"2,147,483,647", 2147483647},
        {"2,147,483,648", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"-300", std::nullopt},
        {"1,00", std::nullopt},
        {"50,000,000円", std::nullopt},
        {"5000000000", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(payoutBound(QString::fromUtf8(c.typed)), c.bound) << c.typed;
}

TEST(ConditionsTest, EveryCheckMustPass)
{
    const CountCells goodBet{3, 2, 3, 2, 2, 1, 2, 1};
    struct Case {
        const char *name;
        CountCells counts;
        qint64 payout;
        qint32 from, to;
        std::array<bool, 8> passed;
        bool payoutPassed;
    };
    const std::array<bool, 8> all{true, true, true, true, true, true, true, true};
    const auto failing = [&all](int index) {
        std::array<bool, 8> passed = all;
        passed[std::size_t(index)] = false;
        return passed;
    };
    const Case cases[] = {
        {"the default-pattern bet", goodBet, 500000, 0, 100000000, all, true},
        {"J1 draw count 1", {4, 1, 3, 2, 2, 1, 2, 1}, 500000, 0, 100000000, failing(1), true},
        {"J1 count 9 has no position", {9, 2, 0, 2, 2, 1, 2, 1}, 500000, 0, 100000000,
         {false, true, false, true, true, true, true, true}, true},
        {"J2 count 7 has no position", {3, 2, 3, 2, 7, 0, 0, 1}, 500000, 0, 100000000,
         {true, true, true, true, false, true, true, true}, true},
        {"J2 upsets 3", {3, 2, 3, 2, 2, 1, 2, 3}, 500000, 0, 100000000, failing(7), true},
        {"payout on the lower bound", goodBet, 1000, 1000, 2000, all, true},
        {"payout on the upper bound", goodBet, 2000, 1000, 2000, all, true},
        {"payout below the range", goodBet, 900, 1000, 2000, all, false},
        {"payout above the range", goodBet, 2100, 1000, 2000, all, false},
    };
    for (const Case &c : cases) {
        const Verdict verdict = judgeBet(c.counts, c.payout, defaults(), c.from, c.to);
        EXPECT_EQ(verdict.countPassed, c.passed) << c.name;
        EXPECT_EQ(verdict.payoutPassed, c.payoutPassed) << c.name;
        EXPECT_EQ(verdict.ticked, c.passed == all && c.payoutPassed) << c.name;
    }
}

// The last count each league has a position for: 8 over the J1 matches (position 9) and 6
// over the J2 matches (position 16), passing when their pattern cell is on and failing when
// it is off; and the first, 0 (positions 1 and 10).
TEST(ConditionsTest, TheEndCountsOfEachLeagueHaveTheirPositions)
{
    struct Case {
        const char *name;
        int counter; // 0..7 as the grid's count columns
        int count;
        int position; // 1..16
    };
    const Case cases[] = {
        {"J1 home wins 8", 0, 8, 9},  {"J1 draws 8", 1, 8, 9},  {"J1 away wins 8", 2, 8, 9},
        {"J1 upsets 8", 3, 8, 9},     {"J2 home wins 6", 4, 6, 16}, {"J2 draws 6", 5, 6, 16},
        {"J2 away wins 6", 6, 6, 16}, {"J2 upsets 6", 7, 6, 16}, {"J1 home wins 0", 0, 0, 1},
        {"J2 upsets 0", 7, 0, 10},
    };
    for (const Case &c : cases) {
        CountCells counts{3, 2, 3, 2, 2, 1, 2, 1};
        counts[std::size_t(c.counter)] = c.count;
        std::array<Pattern, 4> patterns = defaults();
        Pattern &pattern = patterns[std::size_t(c.counter % 4)];
        pattern[std::size_t(c.position - 1)] = 1;
        const Verdict on = judgeBet(counts, 500000, patterns, 0, 100000000);
        EXPECT_TRUE(on.countPassed[std::size_t(c.counter)]) << c.name;
        EXPECT_TRUE(on.ticked) << c.name;
        pattern[std::size_t(c.position - 1)] = 0;
        const Verdict off = judgeBet(counts, 500000, patterns, 0, 100000000);
        EXPECT_FALSE(off.countPassed[std::size_t(c.counter)]) << c.name;
        EXPECT_FALSE(off.ticked) << c.name;
    }
}

TEST(ConditionsTest, OnlyAPatternValueOfOnePasses)
{
    std::array<Pattern, 4> patterns = defaults();
    patterns[0][3] = 2; // J1 home wins 3
    EXPECT_FALSE(judgeBet({3, 2, 3, 2, 2, 1, 2, 1}, 0, patterns, 0, 0).countPassed[0]);
}

TEST(ConditionsTest, StoredConditionsComeBack)
{
    TestFolder folder;
    Database user = Database::open(folder.writeUserStore());
    EnsureUserTable(QStringLiteral("U_SET"), user);
    EXPECT_FALSE(readConditions(user).has_value());

    writeConditions(user, {QStringLiteral("1111111111111111"), QStringLiteral("0000000000000000"),
                           QStringLiteral("1010101010101010"), QStringLiteral("0101010101010101")},
                    500, 250000);
    writeConditions(user, {QStringLiteral("1111111111111110"), QStringLiteral("0000000000000000"),
                           QStringLiteral("1010101010101010"), QStringLiteral("0101010101010101")},
                    1000, 250000);
    EXPECT_EQ(user.scalar(QStringLiteral("SELECT COUNT(*) FROM U_SET")).toInt(), 1);
    const std::optional<Conditions> stored = readConditions(user);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->patterns[0], pattern("1111111111111110"));
    EXPECT_EQ(stored->patterns[3], pattern("0101010101010101"));
    EXPECT_EQ(stored->fromText, QStringLiteral("1000"));
    EXPECT_EQ(stored->toText, QStringLiteral("250000"));

    // A damaged row: short and Null texts read as zeros, a Null bound as empty text.
    user.run(QStringLiteral("UPDATE U_SET SET P1 = '11', P2 = NULL, HaitoFR = NULL"));
    const std::optional<Conditions> damaged = readConditions(user);
    ASSERT_TRUE(damaged.has_value());
    EXPECT_EQ(damaged->patterns[0], pattern("11"));
    EXPECT_EQ(damaged->patterns[1], Pattern{});
    EXPECT_EQ(damaged->fromText, QString());
}

TEST(ConditionsTest, TheFilterNeedsFourToSixJ2Matches)
{
    for (const int j2 : {0, 3, 7, 13})
        EXPECT_TRUE(isIrregularCard(j2)) << j2;
    for (const int j2 : {4, 5, 6})
        EXPECT_FALSE(isIrregularCard(j2)) << j2;

    TestFolder folder;
    Database db = Database::open(folder.writeDataStore(12, 2002));
    writeCard(db, 12, regularCard());
    writeCard(db, 13, QList<FixtureMatch>(10, FixtureMatch{1, 50, 30}) + QList<FixtureMatch>(3, FixtureMatch{2, 50, 30}));
    EXPECT_EQ(countJ2Matches(db, 12), 5);
    EXPECT_EQ(countJ2Matches(db, 13), 3);
    EXPECT_EQ(countJ2Matches(db, 14), 0);
}

TEST(SinglePagesTest, TenBetsToASheet)
{
    EXPECT_EQ(pageCount(0), 0);
    EXPECT_EQ(pageCount(1), 1);
    EXPECT_EQ(pageCount(10), 1);
    EXPECT_EQ(pageCount(23), 3);
    EXPECT_EQ(pageCount(100), 10);
    EXPECT_EQ(pageCount(648), 65);
    EXPECT_EQ(firstBetOfPage(1), 1);
    EXPECT_EQ(firstBetOfPage(3), 21);
}

TEST(SinglePagesTest, PageRangesAreCheckedAgainstThePages)
{
    struct Case {
        bool all;
        const char *from, *to;
        int first, last; // last 0: refused
    };
    const Case cases[] = {
        {true, "5", "9", 1, 3},  // every page, whatever the boxes say
        {false, "2", "3", 2, 3}, {false, "1", "1", 1, 1}, {false, "3", "3", 3, 3},
        {false, "2", "4", 0, 0}, // beyond the last page
        {false, "4", "4", 0, 0}, {false, "0", "2", 0, 0}, // before page 1
        {false, "3", "2", 0, 0}, // from after to
        {false, "abc", "2", 0, 0}, {false, "2ページ", "3", 2, 3},
    };
    for (const Case &c : cases) {
        const std::optional<PageRange> range = chosenPages(23, c.all, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        if (c.last == 0) {
            EXPECT_FALSE(range.has_value()) << c.from << "-" << c.to;
        } else {
            ASSERT_TRUE(range.has_value()) << c.from << "-" << c.to;
            EXPECT_EQ(range->first, c.first);
            EXPECT_EQ(range->last, c.last);
        }
    }
}

TEST(SinglePagesTest, EachPageHasAPdfFileOfItsOwn)
{
    EXPECT_EQ(pagePdfPath(QStringLiteral("/tmp/out/bets.pdf"), 2), QStringLiteral("/tmp/out/bets-2.pdf"));
    EXPECT_EQ(pagePdfPath(QStringLiteral("/tmp/out/bets"), 12), QStringLiteral("/tmp/out/bets-12"));
    EXPECT_EQ(pagePdfPath(QStringLiteral("/tmp/a.b/toto.round.pdf"), 1), QStringLiteral("/tmp/a.b/toto.round-1.pdf"));
}

TEST(SinglePagesTest, TheFilesWrittenAreNamedFirstAndLast)
{
    const QString chosen = QStringLiteral("/tmp/out/bets.pdf");
    EXPECT_EQ(writtenPdfFiles(chosen, 1, 1), QStringLiteral("書き出したPDFファイル：\n/tmp/out/bets-1.pdf"));
    EXPECT_EQ(writtenPdfFiles(chosen, 2, 3),
              QStringLiteral("書き出したPDFファイル（2個）：\n/tmp/out/bets-2.pdf\n～ /tmp/out/bets-3.pdf"));
    EXPECT_EQ(writtenPdfFiles(chosen, 1, 65),
              QStringLiteral("書き出したPDFファイル（65個）：\n/tmp/out/bets-1.pdf\n～ /tmp/out/bets-65.pdf"));
}
