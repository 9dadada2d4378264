#pragma once

#include "GridRoutines.h"

#include <QPixmap>

class QTableWidget;

// Picture cells of a grid, beside the grid routines: the picture is the cell's
// decoration, which a grid with centred texts (centreCellTexts) draws centred in the cell.
void SetCellPicture(QTableWidget *grid, int col, int row, const QPixmap &picture);
bool CellHasPicture(const QTableWidget *grid, int col, int row);
// Removes the pictures of every cell of the block; texts and colours stay.
void ClearBlockPictures(QTableWidget *grid, const Block &block);
