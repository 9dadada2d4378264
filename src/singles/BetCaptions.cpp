#include "BetCaptions.h"

#include "ColourOf.h"
#include "Colours.h"
#include "GridRoutines.h"
#include "Prediction.h"

#include <QStringList>

void PaintBetCaptions(QTableWidget *grid, int lastColumn)
{
    constexpr int number = 1;
    constexpr int firstOutcome = 2;
    constexpr int payout = 15;
    constexpr int firstCount = 16;
    constexpr int captionRows = 3;
    SetBlockBackColor(grid, {1, lastColumn, 1, captionRows}, colourOf(Colours::headerBack));
    SetBlockForeColor(grid, {1, lastColumn, 1, captionRows}, colourOf(Colours::white));
    SetBlockBackColor(grid, {firstOutcome, payout - 1, 2, 2}, colourOf(Colours::homeCell));
    SetBlockBackColor(grid, {firstOutcome, payout - 1, 3, 3}, colourOf(Colours::awayCell));
    SetBlockForeColor(grid, {firstOutcome, payout - 1, 2, 3}, colourOf(Colours::black));
    SetCellText(grid, number, 1, QStringLiteral("No"));
    for (int m = 1; m <= matchesPerCard; ++m)
        SetCellText(grid, firstOutcome + m - 1, 1, QString::number(m));
    SetCellText(grid, payout, 1, QStringLiteral("予想配当"));
    SetCellText(grid, firstCount, 1, QStringLiteral("J1"));
    SetCellText(grid, firstCount + 4, 1, QStringLiteral("J2"));
    const QStringList counters{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("乱")};
    for (int k = 0; k < 8; ++k)
        SetCellText(grid, firstCount + k, 2, counters.at(k % 4));
}
