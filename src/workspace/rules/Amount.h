#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The cost of a multi-choice prediction: one 100-yen line per combination of the chosen
// outcomes.

inline constexpr int matchesPerCard = 13;
// The largest amount the window shows as a number (three doubles and four triples).
inline constexpr qint64 largestShownAmount = 64800;
// The most a multi sheet can hold, and so the most that is saved as the amount.
inline constexpr qint64 largestSheetAmount = 9600;

// Chosen outcomes (0 to 3) of each match of the card, match 1 first.
using ChosenCounts = std::array<int, matchesPerCard>;

// 100 × 2^doubles × 3^triples; 0 when any match has no outcome chosen.
qint64 purchaseAmount(const ChosenCounts &counts);

// What the amount label shows: the amount in plain digits up to 64800, "超過" above.
QString amountCaption(qint64 amount);

// The cost in the price grid's cell for the given numbers of doubles (0 to 9) and
// triples (0 to 4), in plain digits; empty where it exceeds 64800.
QString priceCellText(int doubles, int triples);

// The amount saved for what the label shows: its number when that is at most 9600,
// otherwise 0 (so "超過" and any amount a multi sheet cannot hold are saved as 0).
double savedAmount(const QString &caption);
