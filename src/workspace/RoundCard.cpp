#include "RoundCard.h"

#include "ColourOf.h"
#include "Colours.h"
#include "Formats.h"
#include "GridCellDelegate.h"
#include "GridRoutines.h"

#include <QTableWidget>

namespace {

bool isOutcomeChosen(const QTableWidget *card, int row, int outcome)
{
    return GetCellBackColor(card, CardCol::firstOutcome + outcome, row).rgba() == Colours::chosen;
}

} // namespace

void setUpRoundCard(QTableWidget *card)
{
    SetGridSize(card, CardCol::count, cardLastMatchRow);
    const QStringList captions{QStringLiteral("No"), QStringLiteral("ホーム"), QStringLiteral("アウェイ"),
                               QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("選択")};
    for (int col = 1; col <= captions.size(); ++col)
        SetCellText(card, col, 1, captions.at(col - 1));
    SetBlockBackColor(card, {1, CardCol::count, 1, 1}, colourOf(Colours::headerBack));
    SetBlockForeColor(card, {1, CardCol::count, 1, 1}, colourOf(Colours::white));

    const auto column = [](int col) { return Block{col, col, cardFirstMatchRow, cardLastMatchRow}; };
    SetBlockBackColor(card, column(CardCol::number), colourOf(Colours::numberCell));
    SetBlockBackColor(card, column(CardCol::home), colourOf(Colours::homeCell));
    SetBlockBackColor(card, column(CardCol::away), colourOf(Colours::awayCell));
    SetBlockBackColor(card, {CardCol::firstOutcome, CardCol::firstOutcome + 2, cardFirstMatchRow, cardLastMatchRow},
                      colourOf(Colours::notChosen));
    SetBlockBackColor(card, column(CardCol::button), colourOf(Colours::buttonCell));

    auto *look = new GridCellDelegate(card);
    look->setButtonCells(CardCol::button, cardFirstMatchRow, cardLastMatchRow);
    // Under matches 3, 6 and 9, as on the printed card: in place of the grid line, clear
    // of the names above and below.
    look->setRuleBelowRows({4, 7, 10}, colourOf(Colours::red));
    look->setCursorCells(CardCol::firstOutcome, CardCol::firstOutcome + 2, cardFirstMatchRow, cardLastMatchRow);
    card->setShowGrid(false);
    card->setItemDelegate(look);
}

void setUpCardKeys(QTableWidget *card)
{
    for (int col = CardCol::stadium; col <= CardCol::count; ++col)
        card->setColumnHidden(col - 1, true);
}

void fillRoundCard(QTableWidget *card, const QList<CardMatch> &matches)
{
    int row = cardFirstMatchRow;
    for (const CardMatch &match : matches) {
        if (row > cardLastMatchRow)
            break;
        SetCellText(card, CardCol::number, row, formatNumber(match.number, QStringLiteral("#")));
        SetCellText(card, CardCol::home, row, match.homeTeam);
        SetCellText(card, CardCol::away, row, match.awayTeam);
        if (match.saved) {
            for (int outcome = 0; outcome < 3; ++outcome) {
                if (match.chosen[outcome])
                    setOutcomeChosen(card, row, outcome, true);
            }
            SetCellText(card, CardCol::memo1, row, match.memo1);
            SetCellText(card, CardCol::memo2, row, match.memo2);
            SetCellText(card, CardCol::button, row, match.mark);
        }
        SetCellText(card, CardCol::stadium, row, match.stadium);
        ++row;
    }
}

void setOutcomeChosen(QTableWidget *card, int row, int outcome, bool chosen)
{
    SetCellBackColor(card, CardCol::firstOutcome + outcome, row,
                     colourOf(chosen ? Colours::chosen : Colours::notChosen));
}

Prediction cardPrediction(const QTableWidget *card)
{
    Prediction prediction;
    for (int m = 0; m < matchesPerCard; ++m)
        for (int outcome = 0; outcome < 3; ++outcome)
            prediction[std::size_t(m)].set(outcome, isOutcomeChosen(card, cardFirstMatchRow + m, outcome));
    return prediction;
}

CardNotes cardNotes(const QTableWidget *card)
{
    CardNotes notes;
    for (int m = 0; m < matchesPerCard; ++m) {
        const int row = cardFirstMatchRow + m;
        MatchNotes &match = notes[std::size_t(m)];
        match.memo1 = GetCellText(card, CardCol::memo1, row);
        match.memo2 = GetCellText(card, CardCol::memo2, row);
        match.mark = GetCellText(card, CardCol::button, row);
        match.homeTeam = GetCellText(card, CardCol::home, row);
        match.awayTeam = GetCellText(card, CardCol::away, row);
    }
    return notes;
}
