#pragma once

#include <QString>
#include <QVariant>

// Renders a number with one of the program's digit patterns: "0", "#", "#0", "##", "##0",
// "#####0", "###0", "###,###,##0", "0.0", "##0.0", "00", "000", "0000".
// '0' is a digit that always shows, '#' a digit that shows only when significant (so 0
// with "#" is empty), ',' in the whole part groups thousands, '.' starts the decimals.
// The number is rounded to the decimals of the pattern with halves away from zero; a
// value that rounds to zero shows no minus sign. A value that is no number (0 ÷ 0) shows
// nothing.
QString formatNumber(double value, const QString &pattern);

// A value read from a store in one of the patterns: Null, and text that is no number,
// show nothing.
QString formatStoredNumber(const QVariant &value, const QString &pattern);
