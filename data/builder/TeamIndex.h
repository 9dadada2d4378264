#pragma once

#include "MatchSource.h"
#include "TotoRounds.h"

#include <QDate>
#include <QString>

#include <map>
#include <vector>

// The four parts of a club's team index, each 0 to 100, kept to one decimal.
struct IndexParts {
    double attack = 0.0;     // goals scored over the last 15 league matches
    double defence = 0.0;    // goals conceded over the same matches
    double form = 0.0;       // points from the last 5 league matches
    double popularity = 0.0; // support on its last 5 cards
    // The index as the data store's saved query computes it.
    double value() const;
};

// Rounds a value to one decimal as the index query does (halves away from zero).
double roundTenth(double value);

// The parts of every club that played a league match before `before`, from the matches
// and cards known at that day.
std::map<QString, IndexParts> teamIndex(const std::vector<Match> &matches, const std::vector<TotoRound> &rounds,
                                        const QDate &before);
