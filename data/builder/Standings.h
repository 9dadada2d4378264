#pragma once

#include "MatchSource.h"

#include <QString>

#include <vector>

// One line of a league table: a club's record in one stage (3 = the season total).
struct StandingRow {
    int year = 0;
    QString club;
    int division = 0;
    int stage = 0;
    int rank = 0;
    int played = 0;
    int wins = 0;        // every win, in 90 minutes or in extra time
    int extraWins = 0;
    int draws = 0;
    int losses = 0;      // every loss, in 90 minutes or in extra time
    int extraLosses = 0;
    int points = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    double winPercent = 0.0;
};

// Points of one result in the leagues of the time: a win in 90 minutes 3, a win in extra
// time 2, a draw 1 (also after extra time), a loss 0.
int leaguePoints(int goalsFor, int goalsAgainst, bool extraTime);

// The tables of every league and stage the matches cover: for each club and year, a line
// per stage it played in (J1: stages 1 and 2) and its season total under stage 3. Ranks
// order each (year, division, stage) by points, then goal difference, then goals scored.
std::vector<StandingRow> leagueTables(const std::vector<Match> &leagueMatches);
