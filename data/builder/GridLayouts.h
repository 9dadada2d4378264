#pragma once

#include <QString>

#include <vector>

// One row of the layout table: the geometry of one grid of one window, in pixels of a
// normal screen (the grid maps one stored unit to one pixel).
struct GridLayout {
    QString window;
    QString grid;
    int visibleColumns = 0;
    int visibleRows = 0;
    double rowHeight = 0.0;
    int sizedRows = 0;
    std::vector<double> widths;  // columns 1, 2, … (at most 50)
};

// The layouts of every grid that takes its geometry from the layout table, sized so that
// the windows fit 800 × 560 pixels.
const std::vector<GridLayout> &gridLayouts();
