#include "HistoryRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ItemCase {
    const char *item;
    std::optional<int> round;
};

TEST(HistoryRules, RoundItemsNameTheirRound)
{
    EXPECT_EQ(roundItemText(5), QStringLiteral("第005回"));
    EXPECT_EQ(roundItemText(41), QStringLiteral("第041回"));
    const ItemCase cases[] = {
        {"第005回", 5},        {"第012回", 12},         {"第123回", 123},        {"第1234回", 1234},
        {"第32767回", 32767},  {"第32768回", std::nullopt}, {"第000回", std::nullopt}, {"第-005回", std::nullopt},
        {"", std::nullopt},    {"005", std::nullopt},   {"第回", std::nullopt},  {"第00a回", std::nullopt},
    };
    for (const ItemCase &c : cases)
        EXPECT_EQ(roundOfItem(QString::fromUtf8(c.item)), c.round) << c.item;
}

struct FieldCase {
    QVariant rate;
    const char *field;
};

TEST(HistoryRules, SupportRatesTakeTwoCharacters)
{
    const FieldCase cases[] = {
        {45.4, "45"}, {45.5, "46"}, {5, " 5"}, {0, " 0"}, {100, "10"}, {QVariant(), "  "}, {9.6, "10"},
    };
    for (const FieldCase &c : cases)
        EXPECT_EQ(supportField(c.rate), QString::fromUtf8(c.field)) << c.rate.toString().toStdString();
    EXPECT_EQ(homeCellText(QStringLiteral("鹿島"), 62.0), QStringLiteral("鹿島 62"));
    EXPECT_EQ(awayCellText(8, QStringLiteral("柏")), QStringLiteral(" 8 柏"));
    EXPECT_EQ(awayCellText(QVariant(), QVariant()), QStringLiteral("   "));
}

struct JudgeCase {
    const char *name;
    std::array<QVariant, 3> result;
    QVariant voided;
    std::optional<MatchChoice> prediction;
    std::array<bool, 3> happened;
    MatchVerdict verdict;
    int right;
};

TEST(HistoryRules, EachMatchIsJudgedByWhatHappened)
{
    const QVariant one(1), zero(0), none;
    const JudgeCase cases[] = {
        {"home win predicted", {one, zero, zero}, zero, MatchChoice{true, false, false}, {true, false, false},
         MatchVerdict::Hit, 1},
        {"predicted 1, ended 2", {zero, zero, one}, zero, MatchChoice{true, false, false}, {false, false, true},
         MatchVerdict::Miss, 0},
        {"a double holding the draw", {zero, one, zero}, zero, MatchChoice{true, true, false}, {false, true, false},
         MatchVerdict::Hit, 1},
        {"a triple", {zero, zero, one}, zero, MatchChoice{true, true, true}, {false, false, true}, MatchVerdict::Hit, 1},
        {"void: all three shown, a hit for any prediction", {none, none, none}, one,
         MatchChoice{false, false, true}, {true, true, true}, MatchVerdict::Hit, 0},
        {"void with a flag on the card: counted by the card alone", {one, zero, zero}, one,
         MatchChoice{true, false, false}, {true, true, true}, MatchVerdict::Hit, 1},
        {"void without a prediction", {none, none, none}, one, std::nullopt, {true, true, true}, MatchVerdict::None, 0},
        {"no prediction row", {one, zero, zero}, zero, std::nullopt, {true, false, false}, MatchVerdict::None, 0},
        {"a row with nothing chosen", {one, zero, zero}, zero, MatchChoice{}, {true, false, false},
         MatchVerdict::None, 0},
        {"no result yet", {none, none, none}, zero, MatchChoice{true, false, false}, {false, false, false},
         MatchVerdict::None, 0},
        {"void flag Null", {zero, one, zero}, none, MatchChoice{false, true, false}, {false, true, false},
         MatchVerdict::Hit, 1},
    };
    for (const JudgeCase &c : cases) {
        const MatchJudgement judged = judgeMatch(c.result, c.voided, c.prediction);
        EXPECT_EQ(judged.happened, c.happened) << c.name;
        EXPECT_EQ(judged.verdict, c.verdict) << c.name;
        EXPECT_EQ(matchesRight(c.result, c.prediction), c.right) << c.name;
    }
    EXPECT_EQ(verdictText(MatchVerdict::Hit), QStringLiteral("的中"));
    EXPECT_EQ(verdictText(MatchVerdict::Miss), QStringLiteral("はずれ"));
    EXPECT_EQ(verdictText(MatchVerdict::None), QString());
}

struct PriceCase {
    int doubles;
    int triples;
    int unchosen;
    const char *caption;
};

// A card with the given numbers of doubles and triples, then unchosen matches, and single
// choices elsewhere.
Prediction cardOf(int doubles, int triples, int unchosen)
{
    Prediction prediction;
    prediction.fill({true, false, false});
    std::size_t m = 0;
    for (int i = 0; i < doubles; ++i)
        prediction[m++] = {true, true, false};
    for (int i = 0; i < triples; ++i)
        prediction[m++] = {true, true, true};
    for (int i = 0; i < unchosen; ++i)
        prediction[m++] = {};
    return prediction;
}

TEST(HistoryRules, PriceCountsDoublesAndTriplesUpToOneSheet)
{
    const PriceCase cases[] = {
        {0, 0, 0, "100"},      {2, 1, 0, "1200"},    {5, 1, 0, "9600"},
        {6, 1, 0, "超過"},     {0, 4, 0, "8100"},    {1, 3, 0, "5400"},
        {2, 3, 0, "超過"},     {6, 0, 0, "6400"},    {7, 0, 0, "超過"},
        // A match without a choice is one line, as one with a single choice.
        {1, 0, 12, "200"},     {0, 13, 0, "超過"},
    };
    for (const PriceCase &c : cases)
        EXPECT_EQ(cardPriceCaption(cardOf(c.doubles, c.triples, c.unchosen)), QString::fromUtf8(c.caption))
            << c.doubles << " doubles, " << c.triples << " triples, " << c.unchosen << " unchosen";
}

TEST(HistoryRules, ACardWithoutAnyChoiceHasNoPrice)
{
    Prediction card;
    EXPECT_EQ(cardPriceCaption(card), QString());
    // One outcome of one match is a prediction of one line.
    card[12] = {false, true, false};
    EXPECT_EQ(cardPriceCaption(card), QStringLiteral("100"));
    card[12] = {};
    card[0] = {true, true, true};
    EXPECT_EQ(cardPriceCaption(card), QStringLiteral("300"));
}

struct RateCase {
    qint64 payout;
    qint64 purchase;
    const char *rate;
};

TEST(HistoryRules, ReturnRateIsPaidBackOverSpent)
{
    const RateCase cases[] = {
        {10200, 12000, "85.0％"}, {0, 4800, "0.0％"},    {490, 96400, "0.5％"}, {1, 3, "33.3％"},
        {1, 16, "6.3％"},         {30000, 1200, "2500.0％"}, {0, 0, ""},        {5000, 0, ""},
    };
    for (const RateCase &c : cases)
        EXPECT_EQ(returnRateText(c.payout, c.purchase), QString::fromUtf8(c.rate)) << c.payout << "/" << c.purchase;
}

// The best bet of a kept system: each match counted as the history counts its matches right.
TEST(HistoryRules, TheBestBetHasTheMostMatchesRight)
{
    // Home wins everywhere, but match 2 a draw, match 3 void (all three flagged), match 4 without a result.
    std::array<std::array<QVariant, 3>, matchesPerCard> results;
    results.fill({1, 0, 0});
    results[1] = {0, 1, 0};
    results[2] = {1, 1, 1};
    results[3] = {QVariant(), QVariant(), QVariant()};
    const auto bet = [](const char *digits) {
        std::array<int, matchesPerCard> made{};
        for (std::size_t m = 0; m < made.size(); ++m)
            made[m] = digits[m] - '0';
        return made;
    };
    EXPECT_EQ(bestBetRight({bet("1011111111111")}, results), 12);
    EXPECT_EQ(bestBetRight({bet("1121111111111")}, results), 11);
    EXPECT_EQ(bestBetRight({bet("0000000000000"), bet("1121111111111"), bet("2222222222222")}, results), 11);
    EXPECT_EQ(bestBetRight({bet("0000000000000")}, results), 2);
    EXPECT_EQ(bestBetRight({}, results), std::nullopt);
}

} // namespace
