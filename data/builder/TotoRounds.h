#pragma once

#include "MatchSource.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// One match of a round's card with the public's support and the result as toto counts it.
struct CardLine {
    int number = 0;            // toto番号
    const Match *match = nullptr;
    double homeSupport = 0.0;  // H期待度, per cent
    double awaySupport = 0.0;  // A期待度, per cent
    bool voided = false;       // くじ除外
    // 1 home win in 90 minutes, 0 draw or extra time, 2 away win; empty while unknown.
    std::optional<int> result;
    double drawSupport() const { return 100.0 - homeSupport - awaySupport; }
    // The share of the public's lines that holds the given outcome digit.
    double supportOf(int outcome) const;
};

struct Prize {
    long long perLine = 0;  // yen
    long long winners = 0;
};

struct TotoRound {
    int number = 0;
    int year = 0;
    QDate weekend;          // the Saturday of the matches
    QDate salesFrom;
    QDate salesTo;
    QDate announcement;
    std::vector<CardLine> card;
    bool finished = false;  // results and prizes known
    long long sales = 0;
    long long carryOver = 0;  // carried into this round's first prize
    std::array<Prize, 3> prizes{};
};

// The result digit of a match as toto counts it: a match that went to extra time is 0.
int totoOutcome(const Match &match);

// "９月７日（土）": month and day in full-width digits with the weekday.
QString fullWidthDayText(const QDate &date);
// "９月７日（土）～９月１３日（金）"
QString salesPeriodText(const TotoRound &round);

// The rounds: one per weekend with at least seven J1 and thirteen league matches on
// the Saturday and Sunday; the card holds up to eight J1 matches, then J2 matches, each
// in match order. Rounds are numbered from 1 across the seasons.
std::vector<TotoRound> planRounds(const std::vector<Match> &matches);

// Fills support rates, void matches, results, sales and prizes for the rounds up to and
// including `current`; the current round gets its support rates but no result.
// Deterministic for a given seed.
void simulateRounds(std::vector<TotoRound> &rounds, const std::vector<Match> &matches, int current,
                    unsigned seed);

// Expected numbers of lines with 13, 12 and 11 correct among `lines` public lines, each
// match picked with the public's support shares; a void match is correct for every line.
std::array<double, 3> expectedWinners(const std::vector<CardLine> &card, long long lines);
