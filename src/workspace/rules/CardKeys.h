#pragma once

#include "Prediction.h"

// The round card from the keyboard. A cursor stands on one outcome cell of the card: a match
// (0 to 12) and an outcome (0 home win, 1 draw, 2 away win). The arrows move it and stop at
// the card's edges; 1, 0 and 2 (main keys or keypad) toggle the home win, draw or away win of
// the cursor's match, Space the outcome under the cursor; Delete clears the match; Enter
// picks it for the statistics panel.
struct CardCursor {
    int match = 0;
    int outcome = 0;
    bool operator==(const CardCursor &) const = default;
};

enum class CardKeyAction {
    None,   // not a key of the card: it goes on to the grid and the window
    Move,   // the cursor moves to `cursor`
    Toggle, // `outcome` of the cursor's match is chosen or no longer chosen
    Clear,  // no outcome of the cursor's match is chosen
    Pick,   // the cursor's match becomes the picked one
};

struct CardKeyResult {
    CardKeyAction action = CardKeyAction::None;
    CardCursor cursor; // where the cursor stands afterwards
    int outcome = -1;  // for Toggle
};

// key: the Qt::Key value of the key pressed.
CardKeyResult cardKey(int key, CardCursor cursor);

// The cursor on the cell nearest to the given card cell (columns and rows counted from 1:
// rows 2 to 14 are the matches, columns 4 to 6 their outcomes).
CardCursor cursorNearCell(int col, int row);
