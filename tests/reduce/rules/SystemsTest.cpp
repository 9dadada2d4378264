#include "Systems.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct SizeBound {
    int triples;
    int doubles;
    int radius;
    std::size_t most; // bets
};

// Sizes from the public tables of covering codes: triples alone, radius 1, are proven
// smallest up to five (1, 3, 5, 9, 27); 73, 186 and 486 are the best known. Doubles alone,
// radius 1, are the binary football-pool sizes.
constexpr SizeBound publishedSizes[] = {
    {1, 0, 1, 1},  {2, 0, 1, 3},  {3, 0, 1, 5},  {4, 0, 1, 9},   {5, 0, 1, 27},  {6, 0, 1, 73},
    {7, 0, 1, 186}, {8, 0, 1, 486}, {0, 1, 1, 1},  {0, 2, 1, 2},   {0, 3, 1, 2},   {0, 4, 1, 4},
    {0, 5, 1, 7},  {0, 6, 1, 12}, {0, 7, 1, 16}, {0, 8, 1, 32},  {0, 9, 1, 62},
};

int distance(const SystemWord &a, const SystemWord &b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d += a[i] != b[i];
    return d;
}

} // namespace

TEST(SystemsTest, EveryShapeUpTo19683PointsIsShippedForBothGuarantees)
{
    std::set<SystemShape> expected;
    for (int radius = 1; radius <= 2; ++radius)
        for (int triples = 0; triples <= 13; ++triples)
            for (int doubles = 0; triples + doubles <= 13; ++doubles)
                if (Prediction::singleBetsOf(doubles, triples) <= mostSystemPoints)
                    expected.insert({triples, doubles, radius});
    std::set<SystemShape> shipped;
    for (const CoveringSystem &system : shippedSystems())
        EXPECT_TRUE(shipped.insert(system.shape).second) << "shipped twice: " << system.shape.triples << ' '
                                                          << system.shape.doubles << ' ' << system.shape.radius;
    EXPECT_EQ(shipped, expected);
    // The largest spaces are shipped, and none beyond them.
    EXPECT_NE(shippedSystem({9, 0, 2}), nullptr);
    EXPECT_NE(shippedSystem({0, 13, 1}), nullptr);
    EXPECT_EQ(shippedSystem({9, 1, 1}), nullptr);
    EXPECT_EQ(shippedSystem({0, 14, 1}), nullptr);
}

// Every shipped system, checked over every point of its space.
TEST(SystemsTest, EveryShippedSystemCoversItsWholeSpace)
{
    ASSERT_FALSE(shippedSystems().empty());
    for (const CoveringSystem &system : shippedSystems()) {
        const SystemShape &s = system.shape;
        const std::optional<std::vector<int>> hole = uncoveredPoint(system);
        EXPECT_FALSE(hole.has_value()) << "shape " << s.triples << ' ' << s.doubles << ' ' << s.radius;
        const std::set<SystemWord> distinct(system.words.begin(), system.words.end());
        EXPECT_EQ(distinct.size(), system.words.size()) << "a bet twice in " << s.triples << ' ' << s.doubles;
    }
}

TEST(SystemsTest, PublishedSizesAreMet)
{
    for (const SizeBound &bound : publishedSizes) {
        const CoveringSystem *system = shippedSystem({bound.triples, bound.doubles, bound.radius});
        ASSERT_NE(system, nullptr);
        EXPECT_LE(system->words.size(), bound.most)
            << "shape " << bound.triples << ' ' << bound.doubles << ' ' << bound.radius;
    }
}

// No system is larger than a plain construction from its neighbours gives: one free
// coordinate more (three times the bets for a triple, twice for a double), a triple narrowed
// to a double, or the same prediction with a stricter guarantee.
TEST(SystemsTest, NoSystemIsLargerThanItsNeighboursMakeIt)
{
    auto size = [](int triples, int doubles, int radius) -> std::size_t {
        const CoveringSystem *system = shippedSystem({triples, doubles, radius});
        return system ? system->words.size() : std::size_t(1) << 40; // none: no bound
    };
    for (const CoveringSystem &system : shippedSystems()) {
        const auto [t, d, r] = system.shape;
        const std::size_t bets = system.words.size();
        if (t > 0) {
            EXPECT_LE(bets, 3 * size(t - 1, d, r)) << t << ' ' << d << ' ' << r;
        }
        if (d > 0) {
            EXPECT_LE(bets, 2 * size(t, d - 1, r)) << t << ' ' << d << ' ' << r;
            EXPECT_LE(bets, size(t + 1, d - 1, r)) << t << ' ' << d << ' ' << r;
        }
        if (r == 2) {
            EXPECT_LE(bets, size(t, d, 1)) << t << ' ' << d;
        }
    }
}

// Four triples have a perfect code: 9 bets, and each of the 81 results is within one match of
// exactly one of them.
TEST(SystemsTest, FourTriplesTakeThePerfectCodeOfNineBets)
{
    const CoveringSystem *system = shippedSystem({4, 0, 1});
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->words.size(), 9u);
    for (int v = 0; v < 81; ++v) {
        SystemWord result(4);
        for (int i = 0, rest = v; i < 4; ++i, rest /= 3)
            result[std::size_t(i)] = std::uint8_t(rest % 3);
        int near = 0;
        for (const SystemWord &word : system->words)
            near += distance(word, result) <= 1;
        EXPECT_EQ(near, 1) << "result " << v;
    }
}

// A hole is found, and a point at exactly the radius counts as covered.
TEST(SystemsTest, UncoveredPointFindsTheHoleLeftByARemovedBet)
{
    CoveringSystem system = *shippedSystem({4, 0, 1});
    const SystemWord removed = system.words.back();
    system.words.pop_back();
    const std::optional<std::vector<int>> hole = uncoveredPoint(system);
    ASSERT_TRUE(hole.has_value());
    // The perfect code covers each result once: the hole lies in the removed bet's ball only.
    const SystemWord holeWord(hole->begin(), hole->end());
    EXPECT_LE(distance(holeWord, removed), 1);
    for (const SystemWord &word : system.words)
        EXPECT_GE(distance(holeWord, word), 2);

    // Two doubles, one bet 00: 01 and 10 are one away, 11 is two away.
    EXPECT_EQ(uncoveredPoint({2, 2}, {{0, 0}}, 1), (std::vector<int>{1, 1}));
    EXPECT_EQ(uncoveredPoint({2, 2}, {{0, 0}}, 2), std::nullopt);
    // A symbol outside the alphabet differs everywhere: with radius 1 it covers only 0 on the
    // other coordinate.
    EXPECT_EQ(uncoveredPoint({2, 2}, {{-1, 0}}, 1), (std::vector<int>{0, 1}));
}

TEST(SystemsTest, ParseReadsTheShippedFormAndRefusesDamagedText)
{
    const std::optional<std::vector<CoveringSystem>> good =
        parseSystems("# comment\n1 1 1 2\n00\n21\n\n0 0 1 1\n\n");
    ASSERT_TRUE(good.has_value());
    ASSERT_EQ(good->size(), 2u);
    EXPECT_EQ(good->at(0).shape, (SystemShape{1, 1, 1}));
    EXPECT_EQ(good->at(0).words.at(1), (SystemWord{2, 1}));
    EXPECT_EQ(good->at(1).words.size(), 1u);

    const char *const damaged[] = {
        "1 1 1 3\n00\n21\n",     // fewer bets than counted
        "1 1 1 1\n02\n",         // 2 on a double
        "1 1 1 1\n30\n",         // 3 on a triple
        "1 1 1 1\n001\n",        // a bet too long
        "1 1 1\n00\n",           // a header without its count
        "1 1 1 0\n",             // no bets
        "10 0 1 1\n0000000000\n", // beyond 19,683 points
        "1 1 1 x\n00\n",         // a count that is no number
    };
    for (const char *text : damaged)
        EXPECT_FALSE(parseSystems(text).has_value()) << text;
}
