#pragma once

class QTableWidget;

// The caption rows of a grid of single bets, as the expansion window and the reduced-system
// window lay it out: row 1 the numbers and titles, rows 2 and 3 the home and away clubs,
// the outcome counts per league in the columns after the payout. Columns and rows count
// from 1; lastColumn is the grid's last caption column.
void PaintBetCaptions(QTableWidget *grid, int lastColumn);
