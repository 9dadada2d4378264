#pragma once

#include "Prediction.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>

// The rules of the user's book of past rounds: the round list's items, the card's support
// fields, the verdict of each match, the price of a prediction and the return rate. The
// amounts typed into the window are read by readYenAmount (NumberInput.h).

// "第012回".
QString roundItemText(int round);
// The round an item of the list names: the number between "第" and "回" ("第005回" → 5);
// nothing for any other text, or for a round outside 1 to 32767, which no round is.
std::optional<int> roundOfItem(const QString &item);

// A support rate in a field of two characters: the rate formatted "0", a blank before a
// single character, only the first two characters of a longer text, two blanks for none.
QString supportField(const QVariant &rate);
// The card's club columns: "name rate" for the home side and "rate name" for the away side.
QString homeCellText(const QVariant &home, const QVariant &rate);
QString awayCellText(const QVariant &rate, const QVariant &away);

enum class MatchVerdict { None, Hit, Miss };

// A match of the card as the user's book shows it.
struct MatchJudgement {
    std::array<bool, 3> happened{}; // the result cells painted black
    MatchVerdict verdict = MatchVerdict::None;
};

// The result cells and the verdict of one match. An outcome happened when the card flags
// it 1; a void match (くじ除外 1) shows all three and is a hit for any prediction. A match
// without a prediction, or without any result, gets no verdict; otherwise the verdict
// follows the outcome that happened (the last one, should the card flag more than one).
MatchJudgement judgeMatch(const std::array<QVariant, 3> &result, const QVariant &voided,
                          const std::optional<MatchChoice> &prediction);
// "的中", "はずれ", or empty.
QString verdictText(MatchVerdict verdict);

// The outcomes both flagged 1 on the card and chosen in the prediction: the history's
// count of matches right. A void match counts by its card flags alone.
int matchesRight(const std::array<QVariant, 3> &result, const std::optional<MatchChoice> &prediction);

// The most matches right of any of a kept system's single bets (each match's outcome digit,
// 1, 0 or 2) against the round's card results, each match counted as matchesRight counts it;
// nothing for a system without bets.
std::optional<int> bestBetRight(const QList<std::array<int, matchesPerCard>> &bets,
                                const std::array<std::array<QVariant, 3>, matchesPerCard> &results);

// The caption of the card's price: its doubles and triples priced, a match with none or one
// outcome as one line, in plain digits up to a multi sheet's limit and "超過" above; nothing
// when no outcome of any match is chosen (a round without a prediction has no price).
QString cardPriceCaption(const Prediction &prediction);

// Payouts as a share of purchases, "##0.0" followed by "％" (12000 spent, 10200 paid back:
// "85.0％"); empty when nothing was spent.
QString returnRateText(qint64 payoutTotal, qint64 purchaseTotal);
