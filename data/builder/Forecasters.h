#pragma once

#include "Prediction.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One row of the forecast table: what forecaster `yoso` picks for the match of rank
// `jyuni` in league `div`.
struct ForecastRow {
    int forecaster = 0;
    int division = 0;
    int rank = 0;
    MatchChoice picks;
};

// The forecast mode in force and its table: four forecasters with their own tastes,
// from the favourite backer to the one who covers with doubles.
QString forecastMode();
const std::vector<ForecastRow> &forecastTable();

struct CardEntry {
    QString home;
    QString away;
    int division = 0;
};

// The picks of one forecaster for a card of up to 13 matches, by the ranking rule of the
// forecasters' window (ForecastRules.h): within each league the matches are ranked by the away club's
// index, lowest first (an exchange sort, so ties fall as that sort leaves them), and the
// rank is looked up in the table. A card with 0 to 3 J2 matches gets no forecast; a card
// with 7 or more is split 8 + 5 by position; a league with more matches than ranks gets
// none either. A match whose rank has no row gets no pick.
std::optional<std::vector<MatchChoice>> forecastCard(const std::vector<CardEntry> &card,
                                                     const std::function<int(const QString &)> &indexOf,
                                                     int forecaster);
