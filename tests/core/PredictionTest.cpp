#include "Prediction.h"

#include <gtest/gtest.h>

namespace {

// A card with the given numbers of doubles and triples, then unchosen matches, and single
// choices (the away win) elsewhere.
Prediction cardOf(int doubles, int triples, int unchosen = 0)
{
    Prediction prediction;
    prediction.fill({false, false, true});
    std::size_t m = 0;
    for (int i = 0; i < doubles; ++i)
        prediction[m++] = {true, false, true};
    for (int i = 0; i < triples; ++i)
        prediction[m++] = {true, true, true};
    for (int i = 0; i < unchosen; ++i)
        prediction[m++] = {};
    return prediction;
}

} // namespace

TEST(PredictionTest, CountsBetsAndPriceOfTheCard)
{
    struct Case {
        int doubles, triples, unchosen;
        qint64 bets;
        qint64 price;
        const char *withinPurchase; // caption against the purchase limit
        const char *withinSheet;    // caption against a multi sheet's limit
    };
    const Case cases[] = {
        {0, 0, 0, 1, 100, "100", "100"},
        {3, 2, 0, 72, 7200, "7200", "7200"},
        {5, 1, 0, 96, 9600, "9600", "9600"},
        {6, 1, 0, 192, 19200, "19200", "超過"},
        {0, 5, 0, 243, 24300, "24300", "超過"},
        {2, 4, 0, 324, 32400, "32400", "超過"},
        {3, 4, 0, 648, 64800, "64800", "超過"},
        {10, 0, 0, 1024, 102400, "超過", "超過"},
        {13, 0, 0, 8192, 819200, "超過", "超過"},
        {0, 13, 0, 1594323, 159432300, "超過", "超過"},
        // A match without a choice leaves nothing to buy, wherever it is.
        {3, 2, 1, 0, 0, "0", "0"},
        {0, 0, 13, 0, 0, "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.doubles << " doubles, " << c.triples << " triples, " << c.unchosen
                                        << " unchosen");
        const Prediction card = cardOf(c.doubles, c.triples, c.unchosen);
        EXPECT_EQ(card.doubles(), c.doubles);
        EXPECT_EQ(card.triples(), c.triples);
        EXPECT_EQ(card.isComplete(), c.unchosen == 0);
        EXPECT_EQ(card.singleBets(), c.bets);
        EXPECT_EQ(card.price(), c.price);
        EXPECT_EQ(priceText(card.price(), purchaseLimit), QString::fromUtf8(c.withinPurchase));
        EXPECT_EQ(priceText(card.price(), sheetLimit), QString::fromUtf8(c.withinSheet));
    }
    Prediction lastUnchosen = cardOf(0, 0);
    lastUnchosen[12].clear();
    EXPECT_FALSE(lastUnchosen.isComplete());
    EXPECT_EQ(lastUnchosen.price(), 0);
}

TEST(PredictionTest, PriceOfDoublesAndTriplesAndTheLimits)
{
    EXPECT_EQ(Prediction::singleBetsOf(0, 0), 1);
    EXPECT_EQ(Prediction::singleBetsOf(1, 0), 2);
    EXPECT_EQ(Prediction::singleBetsOf(0, 1), 3);
    EXPECT_EQ(Prediction::singleBetsOf(4, 9), 314928);
    EXPECT_EQ(Prediction::priceOf(0, 0), 100);
    EXPECT_EQ(Prediction::priceOf(1, 0), 200);
    EXPECT_EQ(Prediction::priceOf(0, 1), 300);
    EXPECT_EQ(Prediction::priceOf(5, 1), sheetLimit);
    EXPECT_EQ(Prediction::priceOf(3, 4), purchaseLimit);
    EXPECT_EQ(Prediction::priceOf(9, 0), 51200);
    EXPECT_EQ(mostSingleBets, 648);
    // The last price each limit shows as digits, and the first it does not.
    EXPECT_EQ(priceText(9600, sheetLimit), QStringLiteral("9600"));
    EXPECT_EQ(priceText(9601, sheetLimit), QStringLiteral("超過"));
    EXPECT_EQ(priceText(64800, purchaseLimit), QStringLiteral("64800"));
    EXPECT_EQ(priceText(64801, purchaseLimit), QStringLiteral("超過"));
}

TEST(PredictionTest, NothingChosenIsEmptyAndAnyChoiceIsNot)
{
    Prediction card;
    EXPECT_TRUE(card.isEmpty());
    EXPECT_FALSE(card.isComplete());
    EXPECT_EQ(card.doubles(), 0);
    EXPECT_EQ(card.triples(), 0);
    card[12].set(1, true);
    EXPECT_FALSE(card.isEmpty());
    EXPECT_FALSE(card.isComplete());
    card[12].set(1, false);
    EXPECT_TRUE(card.isEmpty());
    EXPECT_EQ(card, Prediction());
}

TEST(MatchChoiceTest, OutcomesKeepTheCardsOrderAndSheetDigits)
{
    struct Case {
        MatchChoice choice;
        int count;
        const char *digits;
        const char *flags;
    };
    const Case cases[] = {
        {{}, 0, "", "000"},
        {{true, false, false}, 1, "1", "100"},
        {{false, true, false}, 1, "0", "010"},
        {{false, false, true}, 1, "2", "001"},
        {{false, true, true}, 2, "02", "011"},
        {{true, false, true}, 2, "12", "101"},
        {{true, true, true}, 3, "102", "111"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(c.choice.count(), c.count);
        EXPECT_EQ(c.choice.isEmpty(), c.count == 0);
        EXPECT_EQ(c.choice.digits(), QString::fromLatin1(c.digits));
        EXPECT_EQ(c.choice.flags(), QString::fromLatin1(c.flags));
        EXPECT_EQ(c.choice.outcomes().size(), std::size_t(c.count));
    }
    for (int outcome = 0; outcome < 3; ++outcome)
        EXPECT_EQ(outcomeOfDigit(outcomeDigit(outcome)), outcome);
    EXPECT_EQ(outcomeDigit(0), 1);
    EXPECT_EQ(outcomeDigit(1), 0);
    EXPECT_EQ(outcomeDigit(2), 2);
    EXPECT_EQ(outcomeOfDigit(3), -1);
    EXPECT_EQ(outcomeOfDigit(-1), -1);
}

TEST(MatchChoiceTest, SetToggleAndClearChangeOnlyTheirOutcome)
{
    MatchChoice choice;
    choice.toggle(2);
    EXPECT_EQ(choice, (MatchChoice{false, false, true}));
    choice.set(0, true);
    EXPECT_EQ(choice, (MatchChoice{true, false, true}));
    choice.toggle(2);
    EXPECT_EQ(choice, (MatchChoice{true, false, false}));
    choice.set(0, true); // choosing it again changes nothing
    EXPECT_EQ(choice, (MatchChoice{true, false, false}));
    choice.set(1, true);
    choice.clear();
    EXPECT_EQ(choice, MatchChoice());
}
