#pragma once

#include "Prediction.h"
#include "Store.h"

#include <QList>
#include <QString>

#include <array>

// What the round card keeps of one match beside its chosen outcomes, saved with them in the
// user store (table toto予想).
struct MatchNotes {
    QString memo1;
    QString memo2;
    QString mark;     // confidence mark (自信度)
    QString homeTeam; // short names, kept with the prediction
    QString awayTeam;
};

using CardNotes = std::array<MatchNotes, matchesPerCard>;

// One match of the round's card with what the user saved for it.
struct CardMatch {
    int number = 0; // toto番号
    QString homeTeam;
    QString awayTeam;
    QString stadium;
    bool saved = false; // a saved prediction came back; the fields below are from it
    MatchChoice chosen; // the store columns 勝, 分, 負
    QString memo1;
    QString memo2;
    QString mark;
};

// The card of the round from the data store, at most 13 matches in toto number order,
// each with the user store's saved prediction. Throws StoreError.
QList<CardMatch> readCardMatches(const Database &data, const Database &user, int round);

// Saves the 13 matches' chosen outcomes (勝, 分, 負) and notes of the round and the amount, all or nothing: a failure on the
// way (or the program killed half-way) leaves the previous save whole. Throws StoreError.
// Other columns of the amount row (the totals of purchases and payouts) stay as they are.
void savePrediction(const Database &user, int round, const Prediction &prediction, const CardNotes &notes,
                    double amount);
