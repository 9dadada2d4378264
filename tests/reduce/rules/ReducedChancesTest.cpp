#include "ReducedChances.h"
#include "PrintQString.h"
#include "ReduceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Every result within the prediction, by the plain full expansion.
QList<BetDigits> everyResult(const Prediction &chosen)
{
    return reducePrediction(chosen, firstPrize, {}).bets;
}

// The chances counted the long way: every result within the prediction against every bet.
SystemChances bruteForce(const Prediction &chosen, const QList<BetDigits> &bets, const QList<OddsCardRow> &card)
{
    SystemChances chances;
    for (const BetDigits &result : everyResult(chosen)) {
        int fewest = matchesPerCard + 1;
        for (const BetDigits &bet : bets)
            fewest = std::min(fewest, wrongMatches(result, bet));
        const double chance = betChance(result, card);
        chances.first += fewest == 0 ? chance : 0;
        chances.second += fewest <= 1 ? chance : 0;
        chances.third += fewest <= 2 ? chance : 0;
    }
    return chances;
}

} // namespace

TEST(ReducedChancesTest, AResultsChanceIsTheProductOfItsMatches)
{
    const QList<OddsCardRow> card = realisticCard();
    EXPECT_EQ(matchChances(card, 1), (std::array<double, 3>{0.62f, 0.20f, 0.18f}));
    // A match missing from the card has three equal outcomes.
    const QList<OddsCardRow> twelve = card.mid(0, 12);
    EXPECT_EQ(matchChances(twelve, 13), (std::array<double, 3>{1.0 / 3, 1.0 / 3, 1.0 / 3}));

    const BetDigits bet = betOf("1021012110120");
    double product = 1;
    for (int m = 0; m < matchesPerCard; ++m) {
        const std::array<double, 3> chance = matchChances(card, m + 1);
        product *= chance[std::size_t(outcomeOfDigit(bet[std::size_t(m)]))];
    }
    EXPECT_DOUBLE_EQ(betChance(bet, card), product);
    EXPECT_NEAR(betChance(bet, twelve), product / matchChances(card, 13)[1] / 3, product * 1e-12);
}

// The full expansion's chance of 1等 is the sum of all its bets' chances, which is also the
// product over the matches of their chosen outcomes' chances.
TEST(ReducedChancesTest, TheFullExpansionsFirstPrizeIsTheSumOfItsBets)
{
    const QList<OddsCardRow> card = realisticCard();
    for (const char *text : {"1,102,2,10,0,12,1,102,02,1,2,1,0", "102,102,102,102,10,10,10,1,1,1,1,1,1",
                             "1,1,1,1,1,1,1,1,1,1,1,1,1"}) {
        const Prediction chosen = predictionOf(text);
        const QList<BetDigits> full = everyResult(chosen);
        double sum = 0;
        for (const BetDigits &bet : full)
            sum += betChance(bet, card);
        double product = 1;
        for (int m = 0; m < matchesPerCard; ++m) {
            double match = 0;
            for (const int outcome : chosen[std::size_t(m)].outcomes())
                match += matchChances(card, m + 1)[std::size_t(outcome)];
            product *= match;
        }
        const SystemChances chances = chancesOf(chosen, full, card);
        EXPECT_NEAR(chances.first, sum, 1e-12) << text;
        EXPECT_NEAR(chances.first, product, 1e-12) << text;
        // Every result within the prediction is bought: the lower prizes add nothing.
        EXPECT_NEAR(chances.second, sum, 1e-12) << text;
        EXPECT_NEAR(chances.third, sum, 1e-12) << text;
    }
}

// A 2等 system on a small card against a count of every result; a system that misses some
// results, and bets outside the prediction, which win only where they come near its results.
TEST(ReducedChancesTest, ASystemsChancesAgreeWithABruteForceCount)
{
    const QList<OddsCardRow> card = realisticCard();
    // Two triples and a double: 18 results.
    const Prediction chosen = predictionOf("102,102,10,1,0,2,1,1,1,1,1,1,1");
    const Reduction second = reducePrediction(chosen, 2, card);
    ASSERT_TRUE(second.refusal.isEmpty()) << second.refusal.toStdString();
    ASSERT_LT(second.bets.size(), 18);

    const QList<BetDigits> partial{betOf("1011021111111"), betOf("2201021111111")};
    // Match 3 an away win, match 5 a home win: outside the prediction.
    const QList<BetDigits> outside{betOf("1121021111111"), betOf("1111121111111")};
    for (const QList<BetDigits> &bets : {second.bets, partial, partial + outside, outside}) {
        SCOPED_TRACE(bets.size());
        const SystemChances want = bruteForce(chosen, bets, card);
        const SystemChances got = chancesOf(chosen, bets, card);
        EXPECT_NEAR(got.first, want.first, 1e-12);
        EXPECT_NEAR(got.second, want.second, 1e-12);
        EXPECT_NEAR(got.third, want.third, 1e-12);
    }
    // The 2等 system wins 12 right on every result within the prediction, 13 only on its own.
    const SystemChances chances = chancesOf(chosen, second.bets, card);
    EXPECT_NEAR(chances.second, chancesOf(chosen, everyResult(chosen), card).first, 1e-12);
    EXPECT_LT(chances.first, chances.second);
    // Bets outside the prediction never win 1等 on its results, but come within one match of some.
    const SystemChances far = chancesOf(chosen, outside, card);
    EXPECT_EQ(far.first, 0.0);
    EXPECT_GT(far.second, 0.0);
}

TEST(ReducedChancesTest, ChancesShowTwoSignificantDigits)
{
    struct Case {
        double chance;
        const char *text;
    };
    const Case cases[] = {
        {0.5, "50%"},       {0.0123, "1.2%"},  {0.0000347, "0.0035%"}, {1.0, "100%"},  {0.0, "0%"},
        {0.0625, "6.3%"},   {0.12345, "12%"},  {0.0996, "10%"},        {0.000999, "0.10%"},
        {0.9996, "100%"},   {0.07, "7.0%"},    {0.00001, "0.0010%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chanceText(c.chance), QString::fromUtf8(c.text)) << c.chance;
}

// Half the stakes, 70 % of it to the first prize, over the bet's chance; a match without
// expectations gives the cap, as the expansion window shows it.
TEST(ReducedChancesTest, TheEstimatedPayoutIsTheExpansions)
{
    const QList<OddsCardRow> card = realisticCard();
    const BetDigits bet = betOf("1021012110120");
    double product = 1;
    for (int m = 0; m < matchesPerCard; ++m) {
        const std::array<float, 3> chance = outcomeProbabilities(card.at(m).homeExpect, card.at(m).awayExpect);
        product *= double(chance[std::size_t(outcomeOfDigit(bet[std::size_t(m)]))]);
    }
    EXPECT_DOUBLE_EQ(estimatedPayout(bet, card), 35.0 / product);
    EXPECT_EQ(estimatedPayout(bet, card.mid(0, 12)), payoutCap);
    // A draw expected at 0 % leaves the bet with a chance of 0.
    QList<OddsCardRow> sure = card;
    sure[0].homeExpect = 100;
    sure[0].awayExpect = 0;
    EXPECT_EQ(estimatedPayout(betOf("0021012110120"), sure), payoutCap);
}
