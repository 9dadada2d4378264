#pragma once

#include <QString>

// What the main window shows and saves of a prediction's price (Prediction.h counts it).

// The cost in the price grid's cell for the given numbers of doubles (0 to 9) and
// triples (0 to 4), in plain digits; empty where it exceeds the purchase limit.
QString priceCellText(int doubles, int triples);

// The amount saved for what the label shows: its number when that is at most a multi
// sheet's limit, otherwise 0 (so "超過" and any amount a multi sheet cannot hold are saved
// as 0).
double savedAmount(const QString &caption);
