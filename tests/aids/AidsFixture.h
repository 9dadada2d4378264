#pragma once

#include "ForecastRules.h"
#include "TestFolder.h"

// A small season for the prediction-aid windows: round 12 of 2002 is the current round.
//
// The card of round 12 comes in several kinds. Every kind has the same away clubs
// A1 … A13 (home clubs H1 … H13) with brio指数 such that card rows 1 to 8 rank
// 4, 2, 6, 5, 8, 1, 7, 3 and rows 9 to 13 rank 4, 2, 1, 3, 5 (A11 has no team row).
enum class CardKind {
    EightAndFive,  // 8 J1 then 5 J2: split by division
    SevenJ2,       // 6 J1 then 7 J2: rows 1 to 8 count as J1 whatever their division
    ThreeJ2,       // 10 J1 then 3 J2: refused
    NineJ1,        // 9 J1 then 4 J2: more J1 matches than ranks
    TwelveMatches, // 8 J1 then 4 J2, no match 13
};

// The rank of each card row 1 to 13 in its league, as the away indexes give them.
int expectedRank(int cardRow);

// The forecast of the mode in force ("M") for (forecaster, league, rank): every kind of
// pick occurs; forecaster 2 has no row for J2 rank 5.
std::optional<MatchChoice> fixturePicks(int forecaster, int division, int rank);

// Team indexes of ●brio指数計算b: H1 57.5, A1 100, H2 110, A2 9, H3 37, H4 0, A4 99.9;
// A3 has none.
// Forecasters' records: round 20 first, forecaster 3 with 12 correct matches, forecaster
// 1 without a figure; then round 19.
// Diagnosis (year 2002 graded from round 5 up to the current round 12): J1 clubs 札幌,
// 鹿島, 浦和, 柏, 磐田 and J2 clubs 水戸, 大宮 with saved predictions in rounds 4, 10, 11
// and 12 (only 10 and 11 count); 2001 has clubs and no prediction.
void writeAidsStores(const TestFolder &folder, CardKind card = CardKind::EightAndFive);

// A ball picture in the folder, as the season data brings it.
void writeBallPicture(const TestFolder &folder);
