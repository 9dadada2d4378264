#pragma once

#include "Prediction.h"
#include "printCOM.h"

#include <QString>

// The round card as the multi-sheet print reads it.

// Why a multi sheet is not printed, checked in this order.
enum class MultiSheetRefusal {
    None,
    MatchWithoutOutcome, // some match has no outcome chosen
    AmountNotAllowed,    // the amount shows "0", "超過" or more than 9600 yen
};

// The amount caption is the price label's text: the amount in yen, or "超過" when it is
// beyond the purchase limit.
MultiSheetRefusal checkMultiSheet(const Prediction &card, const QString &amountCaption);

// "1" or "0" per outcome of each match.
MultiMarks multiMarksOf(const Prediction &card);

// The amount of the caption as the drawing takes it: its number rounded to an integer.
qint16 multiSheetAmount(const QString &amountCaption);
