/*
 * Sets, tests and clears the decoration pictures of grid cells, addressed from 1 by column and
 * then row and turned into QTableWidget's 0-based row and column. Cells outside the grid are
 * ignored, and a cell without an item gets one only when a picture is set.
 */
#include "CellPictures.h"

#include <QTableWidget>

#include <algorithm>

namespace {

// Returns null for coordinates outside the grid, so callers need no check of their own; column 1,
// row 1 maps to item(0, 0).
QTableWidgetItem *existingItem(const QTableWidget *grid, int col, int row)
{
    const bool inside = col >= 1 && row >= 1 && col <= grid->columnCount() && row <= grid->rowCount();
    return inside ? grid->item(row - 1, col - 1) : nullptr;
}

} // namespace

void SetCellPicture(QTableWidget *grid, int col, int row, const QPixmap &picture)
{
    if (col < 1 || row < 1 || col > grid->columnCount() || row > grid->rowCount())
        return;
    QTableWidgetItem *item = existingItem(grid, col, row);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row - 1, col - 1, item);
    }
    // Only the decoration role is written, so the text and colours of an existing item stay.
    item->setData(Qt::DecorationRole, picture);
}

bool CellHasPicture(const QTableWidget *grid, int col, int row)
{
    const QTableWidgetItem *item = existingItem(grid, col, row);
    return item && !item->data(Qt::DecorationRole).isNull();
}

void ClearBlockPictures(QTableWidget *grid, const Block &block)
{
    // The block is clamped to the grid, with its ends cut to the grid size and its starts raised
    // to 1. Cells that have no item are skipped, not created.
    const int col2 = std::min(block.col2, grid->columnCount());
    const int row2 = std::min(block.row2, grid->rowCount());
    for (int row = std::max(block.row1, 1); row <= row2; ++row) {
        for (int col = std::max(block.col1, 1); col <= col2; ++col) {
            if (QTableWidgetItem *item = existingItem(grid, col, row))
                item->setData(Qt::DecorationRole, QVariant());
        }
    }
}
