#pragma once

#include "StatsRules.h"
#include "Store.h"

#include <QList>

// The reads of the league statistics window: saved queries of the season data, read once
// while the window loads. Every routine throws StoreError.

// The rows of toto番号出目B in the order the query gives them.
QList<NumberOutcomes> readNumberOutcomes(const Database &data);

// The outcomes the charts count, in the order of the window's charts Chart2D1(0) to (2).
enum class ChartOutcome { Draws = 0, HomeWins = 1, AwayWins = 2 };

// Rounds by count from one of the pattern queries (lbl, Ccnt): slot lbl takes Ccnt. A row
// whose lbl lies outside 0 to 8 is left out; slots without a row hold 0.
PatternCounts readOutcomePattern(const Database &data, ChartOutcome outcome, int league);
PatternCounts readUpsetPattern(const Database &data, int league);

// Everything the window shows.
struct LeagueStatistics {
    QList<NumberOutcomes> numbers;
    std::array<ChartValues, 3> outcomes; // by ChartOutcome
    ChartValues upsets;
};
LeagueStatistics readLeagueStatistics(const Database &data);
