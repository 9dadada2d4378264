#pragma once

#include "CardPrediction.h"
#include "Prediction.h"

#include <QList>

class QTableWidget;

// The round card grid: row 1 holds the captions, rows 2 to 14 the matches 1 to 13. An
// outcome is chosen exactly when its cell is black; cardPrediction is the one reader of
// that.
namespace CardCol {
inline constexpr int number = 1;
inline constexpr int home = 2;
inline constexpr int away = 3;
inline constexpr int firstOutcome = 4; // home win; draw and away win follow
inline constexpr int button = 7;       // the match's button; its text is the confidence mark
inline constexpr int stadium = 8;
inline constexpr int memo1 = 9;
inline constexpr int memo2 = 10;
inline constexpr int count = 12;
} // namespace CardCol

inline constexpr int cardFirstMatchRow = 2;
inline constexpr int cardLastMatchRow = cardFirstMatchRow + matchesPerCard - 1;

// The card as designed: its size, captions, column colours, outcomes not chosen, the
// button cells and the red rules under matches 3, 6 and 9.
void setUpRoundCard(QTableWidget *card);

// Once the grid routines have set the card up: the stadium and note columns are kept out of
// sight and out of reach, so that the card never scrolls.
void setUpCardKeys(QTableWidget *card);

// Writes the matches into rows 2 onwards; a saved prediction blackens its chosen outcomes
// and brings back its notes and mark. Cells without a match keep their design state.
void fillRoundCard(QTableWidget *card, const QList<CardMatch> &matches);

// outcome: 0 home win, 1 draw, 2 away win.
void setOutcomeChosen(QTableWidget *card, int row, int outcome, bool chosen);

// The outcomes the card shows chosen.
Prediction cardPrediction(const QTableWidget *card);
// The notes, marks and short names the card keeps of each match.
CardNotes cardNotes(const QTableWidget *card);
