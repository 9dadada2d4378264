#pragma once

#include "Globals.h"
#include "Store.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// Screen scaling. Windows give control rectangles in design units, 1/15 pixel (twips on a
// screen of 15 twips per pixel). The screen factor is twips-per-pixel ÷ 15: 1 on a normal
// screen, 0.8 on a large-font screen of 12 twips per pixel. Sizes and fonts are scaled so
// that every control keeps its size in pixels on both.

// The whole part of points × twipsPerPixel ÷ 15: 9 stays 9 at 15, and becomes 7 at 12.
int scaledFontSize(int points, int twipsPerPixel = g_TwipsPerPixelX);

// A design value of a control placed directly on a window: pixels.
double designToPixels(double design);
// A design value of a control inside a container measured in twips: that container's twips.
double designToContainerTwips(double design, int twipsPerPixel = g_TwipsPerPixelX);
double twipsToPixels(double twips, int twipsPerPixel = g_TwipsPerPixelX);

// Grid geometry. The layout table stores row heights and column widths in grid units as
// they are on a normal screen. A grid unit is 15 twips: one pixel on a normal screen, and
// always the same physical size, so that the scaled units keep the grid's pixel size on a
// large-font screen (rows exactly, columns a little narrower: 15.5 instead of 15).
double gridRowHeight(double gtakasa, int twipsPerPixel = g_TwipsPerPixelX);
double gridColumnWidth(double width, int twipsPerPixel = g_TwipsPerPixelX);
int gridUnitsToPixels(double units, int twipsPerPixel = g_TwipsPerPixelX);

// One row of the layout table spread25, all read as single-precision numbers (Null → 0).
struct GridLayout {
    float loopcol = 0; // columns whose width is set, at most 50
    float Hcol = 0;    // visible columns
    float Hrow = 0;    // visible rows
    float Gtakasa = 0; // height of each row
    float MaxRow = 0;  // rows whose height is set
    std::array<float, 51> widths{}; // widths[i] = width of column i, 1 to 50; [0] unused
};

// The layout row of (window name, grid name), or nothing when the table has none.
// Names compare without regard to case, as window names always have in this table.
std::optional<GridLayout> readGridLayout(const Database &db, const QString &windowName, const QString &gridName);

// The grid geometry a layout row gives on a screen, in grid units: rows and columns are
// counted from 1 and listed in the order they are set (special rows last, so they win).
struct GridGeometry {
    QList<std::pair<int, double>> rowHeights;
    QList<std::pair<int, double>> columnWidths;
    int visibleCols = 0;
    int visibleRows = 0;
};
GridGeometry gridGeometry(const GridLayout &layout, const QString &windowName, const QString &gridName,
                          int twipsPerPixel = g_TwipsPerPixelX);
