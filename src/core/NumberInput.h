#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Reads what the user typed as a number: the number at the start of the text, 0 when
// there is none. Leading blanks are skipped; then an optional sign, digits and at most
// one decimal point are taken, and reading stops at anything else ("3mm" → 3,
// "1,000" → 1, "1.2.3" → 1.2, ".5" → 0.5, "abc" → 0). Full-width digits count as digits,
// as a Japanese input method types them.
double readLeadingNumber(const QString &text);

// The same reading for a box that must hold a number: the number at the start of the text,
// or nothing when the text does not start with one ("3mm" → 3, "abc" and "" → nothing).
std::optional<double> readLeadingNumberIfAny(const QString &text);

// A whole amount of yen as the user types it into a box that holds money: digits (also full
// width, as a Japanese input method types them), optionally grouped by commas in threes
// ("50,000,000", "１２，０００"), blanks around it ignored; an empty box is 0. Nothing for
// anything else (signs, decimals, letters, a comma out of place) or for an amount beyond 32
// bits, so that a box never stands for another number than the one the user sees.
std::optional<qint32> readYenAmount(const QString &text);
