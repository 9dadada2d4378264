#include "CentredCells.h"

#include "CellTextDelegate.h"

#include <QTableWidget>

void centreCellTexts(QTableWidget *grid)
{
    auto *delegate = qobject_cast<CellTextDelegate *>(grid->itemDelegate());
    if (!delegate) {
        delegate = new CellTextDelegate(grid);
        grid->setItemDelegate(delegate);
    }
    delegate->setDefaultAlignment(Qt::AlignCenter);
    delegate->setCentredPictures(true);
    // The layout's narrow columns hold their figures exactly, up to the grid lines.
    delegate->setTextMargin(0);
}
