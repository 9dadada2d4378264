#pragma once

#include <QString>

class Database;

// The current round: the first row of the data store's table 開催回.
// Leaves round and year at 0 when the table is empty.
void ReadKaisaikai();

// The round header of the main window: "第N回", the sales period and the result date.
struct RoundHeader {
    bool found = false;
    QString kai;    // "第12回"
    QString kikan;  // sales period as stored
    QString kekka;  // "結果発表　" + announcement date
};
RoundHeader readRoundHeader();

// How many matches of a round's card are J2 matches; the forecasters and the single-sheet
// conditions both need the card to hold four to six of them.
int countJ2Matches(const Database &db, int round);

// Years of the season data, newest first, formatted "0000".
QStringList readYears();
