#include "HistoryRules.h"

#include "Formats.h"
#include "NullSafe.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

bool isOne(const QVariant &flag)
{
    return NzInt(flag) == 1;
}

} // namespace

QString roundItemText(int round)
{
    return QStringLiteral("第") + formatNumber(round, QStringLiteral("000")) + QStringLiteral("回");
}

std::optional<int> roundOfItem(const QString &item)
{
    static const QRegularExpression pattern(QStringLiteral("^第(\\d{1,5})回$"));
    const QRegularExpressionMatch match = pattern.match(item);
    const int round = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (round < 1 || round > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return round;
}

QString supportField(const QVariant &rate)
{
    const QString text = rate.isNull() || !rate.isValid() ? QString() : formatNumber(NzSingle(rate), QStringLiteral("0"));
    return text.left(2).rightJustified(2, QLatin1Char(' '));
}

QString homeCellText(const QVariant &home, const QVariant &rate)
{
    return NzStr(home) + QLatin1Char(' ') + supportField(rate);
}

QString awayCellText(const QVariant &rate, const QVariant &away)
{
    return supportField(rate) + QLatin1Char(' ') + NzStr(away);
}

MatchJudgement judgeMatch(const std::array<QVariant, 3> &result, const QVariant &voided,
                          const std::optional<MatchChoice> &prediction)
{
    const bool isVoid = isOne(voided);
    const bool predicted = prediction && !prediction->isEmpty();
    MatchJudgement judgement;
    for (size_t outcome = 0; outcome < 3; ++outcome) {
        if (!isOne(result[outcome]) && !isVoid)
            continue;
        judgement.happened[outcome] = true;
        if (predicted)
            judgement.verdict = isVoid || (*prediction)[outcome] ? MatchVerdict::Hit : MatchVerdict::Miss;
    }
    return judgement;
}

QString verdictText(MatchVerdict verdict)
{
    switch (verdict) {
    case MatchVerdict::Hit:
        return QStringLiteral("的中");
    case MatchVerdict::Miss:
        return QStringLiteral("はずれ");
    case MatchVerdict::None:
        break;
    }
    return {};
}

int matchesRight(const std::array<QVariant, 3> &result, const std::optional<MatchChoice> &prediction)
{
    if (!prediction)
        return 0;
    int right = 0;
    for (size_t outcome = 0; outcome < 3; ++outcome)
        right += isOne(result[outcome]) && (*prediction)[outcome] ? 1 : 0;
    return right;
}

std::optional<int> bestBetRight(const QList<std::array<int, matchesPerCard>> &bets,
                                const std::array<std::array<QVariant, 3>, matchesPerCard> &results)
{
    std::optional<int> best;
    for (const auto &bet : bets) {
        int right = 0;
        for (size_t m = 0; m < bet.size(); ++m) {
            const int outcome = outcomeOfDigit(bet[m]);
            if (outcome < 0)
                continue;
            MatchChoice single;
            single.set(outcome, true);
            right += matchesRight(results[m], single);
        }
        best = std::max(best.value_or(0), right);
    }
    return best;
}

QString cardPriceCaption(const Prediction &prediction)
{
    if (prediction.isEmpty())
        return {};
    return priceText(Prediction::priceOf(prediction.doubles(), prediction.triples()), sheetLimit);
}

QString returnRateText(qint64 payoutTotal, qint64 purchaseTotal)
{
    if (purchaseTotal == 0)
        return {};
    return formatNumber(double(payoutTotal) / double(purchaseTotal) * 100.0, QStringLiteral("##0.0"))
           + QStringLiteral("％");
}
