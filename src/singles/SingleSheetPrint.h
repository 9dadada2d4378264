#pragma once

#include "Expansion.h"

#include <QList>
#include <QString>

#include <array>

// The print options of the expansion window as they stand when its print button is pressed.
struct SinglePrintOptions {
    bool allPages = true;
    QString fromText; // the page boxes as typed
    QString toText;
    bool consentMark = true;
    bool pageNumbers = true;
    bool pausePerPage = true;
};

// One ticked bet: the outcome digit of each match.
using TickedBet = std::array<QString, matchesPerCard>;

// Prints the ticked bets ten to a single sheet, each sheet a document of its own on the
// printer the user chose, after the confirmation, the page range check and, when the user
// asked for it, the preview of every page; asks before each page when told to.
void runSingleSheetPrint(const QList<TickedBet> &bets, const SinglePrintOptions &options);
