#pragma once

#include "TestFolder.h"

#include <array>

// A small book of past rounds; round 12 of 2002 is the current round, without results.
//
// Finished rounds, newest first:
// - 11: prizes without a first-prize winner (賞金1 Null), no card, nothing stored.
// - 10: 14 card rows, every one a home win; the user predicted a home win for all 14.
//   Stored: spent 8000, paid back 0.
// - 5: 13 matches, H1 … H13 against A1 … A13, rows 1 to 8 J1, 9 to 13 J2. Results as
//   round5Results; match 5 is void, match 13 has no result. The user's predictions are
//   round5Predictions (match 7 has none), with notes and marks. Stored: sheet price 1200,
//   spent 4000, paid back 10200.
// - 3: stored amounts both Null.
// Totals: spent 12000, paid back 10200, 85.0％.
inline constexpr int voidMatch = 5;
inline constexpr int unknownMatch = 13;
// 1 home win, 0 draw, 2 away win; -1 void or unknown.
inline constexpr std::array<int, 13> round5Results{1, 0, 2, 1, -1, 2, 0, 1, 1, 2, 0, 1, -1};
// 勝, 分, 負 as saved; all zero for match 7, which has no row.
inline constexpr std::array<std::array<int, 3>, 13> round5Predictions{{{1, 0, 0},
                                                                       {1, 1, 0},
                                                                       {1, 0, 0},
                                                                       {0, 0, 1},
                                                                       {1, 0, 0},
                                                                       {1, 1, 1},
                                                                       {0, 0, 0},
                                                                       {1, 0, 0},
                                                                       {1, 0, 0},
                                                                       {1, 0, 0},
                                                                       {1, 0, 0},
                                                                       {1, 0, 0},
                                                                       {1, 0, 0}}};
inline constexpr int matchWithoutPrediction = 7;

void writeRecordStores(const TestFolder &folder);
