#pragma once

#include "printCOM.h"

#include <QString>

#include <array>

// The round card as the multi-sheet print reads it: for match j (element j - 1) whether
// the home win, draw and away win are chosen, in that order.
struct MultiCard {
    std::array<std::array<bool, 3>, 13> chosen{};
};

// Why a multi sheet is not printed, checked in this order.
enum class MultiSheetRefusal {
    None,
    MatchWithoutOutcome, // some match has no outcome chosen
    AmountNotAllowed,    // the amount shows "0", "超過" or more than 9600 yen
};

// The amount caption is the price label's text: the amount in yen, or "超過" when it is
// beyond the purchase limit.
MultiSheetRefusal checkMultiSheet(const MultiCard &card, const QString &amountCaption);

// "1" or "0" per outcome of each match.
MultiMarks multiMarksOf(const MultiCard &card);

// The amount of the caption as the drawing takes it: its number rounded to an integer.
qint16 multiSheetAmount(const QString &amountCaption);
