#include "PriceGrid.h"

#include "ColourOf.h"
#include "Amount.h"
#include "Colours.h"
#include "GridCellDelegate.h"
#include "GridRoutines.h"
#include "NumberInput.h"

#include <QTableWidget>

namespace {

constexpr int maxDoubles = 9;
constexpr int maxTriples = 4;

} // namespace

void setUpPriceGrid(QTableWidget *grid)
{
    SetGridSize(grid, maxTriples + 2, maxDoubles + 2);
    SetBlockBackColor(grid, {1, maxTriples + 2, 1, 1}, colourOf(Colours::notChosen));
    SetBlockBackColor(grid, {1, 1, 1, maxDoubles + 2}, colourOf(Colours::notChosen));
    for (int triples = 0; triples <= maxTriples; ++triples)
        SetCellText(grid, triples + 2, 1, QStringLiteral("T%1").arg(triples));
    for (int doubles = 0; doubles <= maxDoubles; ++doubles) {
        SetCellText(grid, 1, doubles + 2, QStringLiteral("D%1").arg(doubles));
        for (int triples = 0; triples <= maxTriples; ++triples) {
            const QString cost = priceCellText(doubles, triples);
            SetCellText(grid, triples + 2, doubles + 2, cost);
            SetCellBackColor(grid, triples + 2, doubles + 2,
                             colourOf(cost.isEmpty() ? Colours::unavailableCell : Colours::creamCell));
        }
    }
    SetBlockForeBlack(grid, FullBlock(grid));
    grid->setItemDelegate(new GridCellDelegate(grid));
}

void highlightPrice(QTableWidget *grid, qint64 amount)
{
    for (int row = 2; row <= maxDoubles + 2; ++row) {
        for (int col = 2; col <= maxTriples + 2; ++col) {
            const bool match = readLeadingNumber(GetCellText(grid, col, row)) == double(amount);
            SetCellForeColor(grid, col, row, colourOf(match ? Colours::red : Colours::black));
        }
    }
}
