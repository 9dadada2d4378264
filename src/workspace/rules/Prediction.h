#pragma once

#include "Amount.h"
#include "Store.h"

#include <QList>
#include <QString>

#include <array>

// The user's prediction of one match as the round card holds it and the user store
// keeps it (table toto予想).
struct MatchPrediction {
    // Home win, draw, away win: the store columns 勝, 分, 負 and the sheet digits 1, 0, 2.
    std::array<bool, 3> chosen{};
    QString memo1;
    QString memo2;
    QString mark;     // confidence mark (自信度)
    QString homeTeam; // short names, kept with the prediction
    QString awayTeam;
};

using CardPrediction = std::array<MatchPrediction, matchesPerCard>;

// One match of the round's card with what the user saved for it.
struct CardMatch {
    int number = 0; // toto番号
    QString homeTeam;
    QString awayTeam;
    QString stadium;
    bool saved = false; // a saved prediction came back; the fields below are from it
    std::array<bool, 3> chosen{};
    QString memo1;
    QString memo2;
    QString mark;
};

// The card of the round from the data store, at most 13 matches in toto number order,
// each with the user store's saved prediction. Throws StoreError.
QList<CardMatch> readCardMatches(const Database &data, const Database &user, int round);

// Saves the 13 predictions of the round and the amount, all or nothing: a failure on the
// way (or the program killed half-way) leaves the previous save whole. Throws StoreError.
// Other columns of the amount row (the totals of purchases and payouts) stay as they are.
void savePrediction(const Database &user, int round, const CardPrediction &card, double amount);
