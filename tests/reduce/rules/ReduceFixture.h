#pragma once

#include "Reduction.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A card of matches with the expectations (home, away) in percent, all J1 unless told.
inline QList<OddsCardRow> expectationCard(const std::vector<std::pair<float, float>> &expectations)
{
    QList<OddsCardRow> card;
    for (std::size_t i = 0; i < expectations.size(); ++i)
        card.append({int(i) + 1, QStringLiteral("H%1").arg(i + 1), QStringLiteral("A%1").arg(i + 1), 1,
                     expectations[i].first, expectations[i].second});
    return card;
}

// Expectations like a real round's: some favourites, some open matches.
inline QList<OddsCardRow> realisticCard()
{
    return expectationCard({{62, 18}, {35, 40}, {20, 65}, {48, 27}, {30, 30}, {71, 9}, {40, 33}, {25, 50},
                            {55, 20}, {33, 34}, {44, 31}, {27, 52}, {60, 15}});
}

inline Prediction predictionOf(const char *text)
{
    QString reason;
    const std::optional<Prediction> chosen = parsePrediction(QString::fromUtf8(text), &reason);
    EXPECT_TRUE(chosen.has_value()) << text << ": " << reason.toStdString();
    return chosen.value_or(Prediction{});
}

inline BetDigits betOf(const char *digits)
{
    BetDigits bet{};
    for (std::size_t m = 0; m < bet.size(); ++m)
        bet[m] = digits[m] - '0';
    return bet;
}

inline int wrongMatches(const BetDigits &a, const BetDigits &b)
{
    int wrong = 0;
    for (std::size_t m = 0; m < a.size(); ++m)
        wrong += a[m] != b[m];
    return wrong;
}
