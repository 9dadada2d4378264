#pragma once

#include "Reduction.h"
#include "Store.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The reduced system the user keeps for a round, in the user store's U_Reduce: one row per
// round with the guarantee, whether the system is conditional, the prediction it was made
// from and its bets.

struct KeptSystem {
    int prize = 2;
    bool conditional = false;
    Prediction chosen;
    QList<BetDigits> bets;

    bool operator==(const KeptSystem &) const = default;
};

// Writes the round's system in one transaction, replacing what was kept for the round, and
// creates U_Reduce when the store lacks it. Throws StoreError and then leaves the store as
// it was.
void writeKeptSystem(const Database &user, int round, const KeptSystem &kept);

// The round's kept system; nothing when the store has none for the round. A row that is
// not one the program writes (a guarantee other than 1 to 3, a prediction without 13
// matches of outcome flags, a bet that is not 13 outcome digits, more than 648 bets) is no
// kept system either. Throws StoreError.
std::optional<KeptSystem> readKeptSystem(const Database &user, int round);

// Every round's kept bets that can be read, by round, for the user's history. Throws StoreError.
QHash<int, QList<BetDigits>> readKeptBets(const Database &user);

// A kept system was made from another prediction than the one now on the card: it is shown
// as such and offered to be made again, never mixed with the card's.
bool isStale(const KeptSystem &kept, const Prediction &now);

// The forms the store keeps: "101,010,…" for a prediction and "1021…,…" for the bets.
QString predictionFlags(const Prediction &chosen);
std::optional<Prediction> predictionOfFlags(const QString &text);
QString betsText(const QList<BetDigits> &bets);
std::optional<QList<BetDigits>> betsOfText(const QString &text);
