#pragma once

#include "TestFolder.h"

// A small season (round 12 of 2002) whose rows make each case of the analysis displays
// visible. Card of round 12:
//   1 磐田 – 浦和 at 磐田, support 45.5 / 30.2
//   2 鹿島 – 柏, 60.0 / 39.9        3 市原 – 京都, 59.9 / 40.0
//   4 謎 – 新顔 (clubs without a banner: codes 0 and 29); no match 13.
// 磐田 has 49 past results, 浦和 50; their four league meetings are
//   2002 04/10 A 1–1, 2002 04/03 H 2–1 (support 55 / 20), 2001 09/05 H 2–1 won in extra
//   time, 2001 04/02 A 0–3.
// 磐田's last ten league results, most recent first: won in extra time, lost, won, drawn,
// won, won, lost, won, drawn, (tenth) lost. 浦和 has four league results only.
// Team indexes: 磐田 95, 浦和 100, 鹿島 9, 柏 110, 市原 −5, 京都 none.
// Scorers of 磐田: 16 players, the 14 leading ones 30 goals; 磐田 conceded 34 in the league,
// and 5 more in a cup match of 2002 (round 3, against 名古屋).
void writeAnalysisStores(const TestFolder &folder);
