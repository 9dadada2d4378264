#pragma once

#include <QtGlobal>

class QTableWidget;

// The price grid: every cost a prediction of up to nine doubles and four triples can
// reach, doubles down the rows (D0 to D9), triples across the columns (T0 to T4).

// The grid as designed; the program changes only its text colours afterwards.
void setUpPriceGrid(QTableWidget *grid);

// Red text for the cell whose cost is the amount, black for every other cost.
void highlightPrice(QTableWidget *grid, qint64 amount);
