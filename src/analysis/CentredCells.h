#pragma once

class QTableWidget;

// Draws every cell text and picture of the grid centred, as the analysis grids show them;
// texts stay whole, as in every grid (CellTextDelegate).
void centreCellTexts(QTableWidget *grid);
