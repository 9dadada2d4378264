#pragma once

#include "MatchSource.h"
#include "Random.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

// A registered player of the sample store. Names are plainly fictional.
struct Player {
    QString club;
    int number = 0;     // 背番号
    QString name;
    QString position;   // "GK", "DF", "MF", "FW"
    int status = 0;     // 0 available, 1 suspended, 2 likely to miss, 3 doubtful
    std::array<int, 44> goals{}; // by the club's league match number 1 to 44
    int totalGoals() const;
};

// Squads of 25 for the given clubs, with the goals of the season's league matches shared
// out among them (forwards most often) and a few absences. Deterministic for a seed.
std::vector<Player> buildSquads(const std::vector<QString> &clubs, const std::vector<Match> &seasonLeagueMatches,
                                unsigned seed);
