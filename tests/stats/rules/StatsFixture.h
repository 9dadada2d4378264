#pragma once

#include "TestFolder.h"

// A season data store whose saved queries of the league statistics are tables with chosen
// rows, as the vendor's data may bring them:
// - toto番号出目B: number 1 with 5 home wins, 3 draws, 2 away wins; number 2 with none of
//   each; number 3 with 4 draws, 4 away wins and the home wins Null.
// - draws: J1 (0: 1, 3: 4, 8: 2), J2 (2: 5, 5: 6, 6: 3).
// - home wins: J1 (4: 7), J2 (1: 2).
// - away wins: J1 (2: 6) and two rows that are left out (lbl 9, lbl Null); J2 no rows.
// - upsets: J1 (0: 9, 7: 2, 8: 3), J2 (1: 4, 6: 7).
void writeStatsStore(const TestFolder &folder);
