#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>

// The league statistics: how many past rounds held 0, 1, 2, … matches of a league ending
// in an outcome (or in an upset), charted per league, and the outcomes by match number.

// One row of the outcomes by match number (the saved query toto番号出目B).
struct NumberOutcomes {
    QVariant number;   // 試合番号
    QVariant homeWins; // column "1"
    QVariant draws;    // column "3"
    QVariant awayWins; // column "2"
};

// The seven cells of the outcome grid's row: the match number, the three counts and each
// count as a whole percentage of their sum ("##0"). A Null count shows nothing and counts
// 0 in the sum; counts that add up to 0 leave the percentages empty.
QStringList numberOutcomeCells(const NumberOutcomes &row);

// Rounds by the number of a league's matches with the chart's outcome: slot n holds the
// rounds with exactly n such matches, n from 0 to 8.
inline constexpr int patternSlots = 9;
using PatternCounts = std::array<qint64, patternSlots>;

// A chart's values: one entry per series, each with its value at the points Ｊ１ and Ｊ２.
using ChartValues = QList<std::array<qint64, 2>>;

// The outcome charts: nine series "０試合" to "８試合"; J2 cards never hold more than
// five or six J2 matches, so its series from "６試合" on stay 0.
ChartValues outcomeChartValues(const PatternCounts &j1, const PatternCounts &j2);
// The upset chart: eight series, the last ("７試合") standing for 7 or more J1 upsets;
// J2 series from "６試合" on stay 0.
ChartValues upsetChartValues(const PatternCounts &j1, const PatternCounts &j2);

// "０試合", "１試合", … for the given number of series.
QStringList seriesLabels(int count);
