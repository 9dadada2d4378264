#pragma once

class QTableWidget;

// Draws every cell text and picture of the grid centred, as the analysis grids show them.
void centreCellTexts(QTableWidget *grid);
