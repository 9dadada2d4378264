#pragma once

#include <QString>

// The confidence marks of a match in the order a click moves through them: none, "◎",
// "○", "▲", "？", then none again. Any other text stays as it is.
QString nextConfidenceMark(const QString &mark);
