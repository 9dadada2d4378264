#pragma once

#include "MatchSource.h"
#include "TotoRounds.h"

#include "Store.h"

#include <QString>

#include <vector>

// The season as the data store shows it in the week of the current round: real results
// up to the end of that round's sales period, simulated toto rounds up to that round.
struct SampleSeason {
    SampleSeason() = default;
    SampleSeason(const SampleSeason &) = delete; // the cards point into `source`
    SampleSeason &operator=(const SampleSeason &) = delete;
    SampleSeason(SampleSeason &&) = default;
    SampleSeason &operator=(SampleSeason &&) = default;

    std::vector<Match> source;   // every match of the converted source
    std::vector<Match> matches;  // the results known that week
    std::vector<TotoRound> rounds; // rounds 1 to the current one
    int currentRound = 0;
    int currentYear = 0;
    unsigned seed = 0;

    const TotoRound &current() const { return rounds.back(); }
};

// Plans and simulates the rounds for a snapshot of `currentRound`. Throws
// std::runtime_error when the source has no such round.
SampleSeason prepareSeason(std::vector<Match> source, int currentRound, unsigned seed);

// Writes every table of the data store (the schema must exist) in one transaction.
void fillDataStore(const Database &db, const SampleSeason &season);

// Writes a plausible player's records of past rounds into a new user store.
void fillUserStore(const Database &db, const SampleSeason &season);

// The counts a newcomer wants to see after a build.
QString describeSeason(const SampleSeason &season);
