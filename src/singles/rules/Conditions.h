#pragma once

#include "RoundContext.h"
#include "Store.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The purchase conditions of the single bets: per league, which numbers of home wins,
// draws, away wins and upsets a bet may have, and the range of its shown payout. The user
// store keeps them in U_SET, row SEQ = 1.

// Position p (1 to 16) of a pattern at index p - 1: positions 1..9 allow the J1 counts
// 0..8, positions 10..16 the J2 counts 0..6. A position allows its count when it holds 1.
inline constexpr int patternPositions = 16;
using Pattern = std::array<qint16, patternPositions>;

// P1 home wins, P2 draws (extra time included), P3 away wins, P4 upsets.
struct Conditions {
    std::array<Pattern, 4> patterns{};
    QString fromText; // HaitoFR as text
    QString toText;   // HaitoTO as text
};

// What the window starts with when nothing is stored.
Conditions defaultConditions();

// A pattern from its stored text: each character's number, 0 where the text is too
// short or the character is blank.
Pattern patternFromText(const QString &text);

// The stored conditions, or nothing when U_SET has no row 1. The table must exist.
// Throws StoreError.
std::optional<Conditions> readConditions(const Database &db);
// Stores the pattern texts and the payout range in row 1, adding it when missing.
// Throws StoreError.
void writeConditions(const Database &db, const std::array<QString, 4> &patternTexts, qint32 payoutFrom,
                     qint32 payoutTo);

// A payout bound as typed: a whole amount of yen as the money boxes take it (commas in
// threes and full-width digits allowed, an empty box 0); nothing for any other text, which
// the window refuses rather than read as another number.
std::optional<qint32> payoutBound(const QString &text);

// A pattern cell as typed, as the filter reads it: the whole number at its start.
qint16 patternValue(const QString &text);

// The eight counters of a bet in grid order: J1 home wins, draws, away wins, upsets, then
// the same over the J2 matches.
using CountCells = std::array<int, 8>;

// The verdict on one bet: which counters pass their pattern, whether the payout lies in
// the range, and whether all nine checks pass. A J1 count above 8 or a J2 count above 6
// has no position and fails.
struct Verdict {
    std::array<bool, 8> countPassed{};
    bool payoutPassed = false;
    bool ticked = false;
};
Verdict judgeBet(const CountCells &counts, qint64 payout, const std::array<Pattern, 4> &patterns, qint32 payoutFrom,
                  qint32 payoutTo);

// The filter needs 4 to 6 J2 matches; other cards are irregular.
bool isIrregularCard(int j2Matches);
