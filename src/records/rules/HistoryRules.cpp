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

// Full-width digits and the ideographic blank as a Japanese input method types them, in
// their plain forms.
QString plainDigits(const QString &text)
{
    QString plain = text;
    for (QChar &c : plain) {
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        else if (c == QChar(0xFF0C))
            c = QLatin1Char(',');
        else if (c == QChar(0x3000))
            c = QLatin1Char(' ');
    }
    return plain;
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
                          const std::optional<OutcomeFlags> &prediction)
{
    const bool isVoid = isOne(voided);
    const bool predicted = prediction && ((*prediction)[0] || (*prediction)[1] || (*prediction)[2]);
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

int matchesRight(const std::array<QVariant, 3> &result, const std::optional<OutcomeFlags> &prediction)
{
    if (!prediction)
        return 0;
    int right = 0;
    for (size_t outcome = 0; outcome < 3; ++outcome)
        right += isOne(result[outcome]) && (*prediction)[outcome] ? 1 : 0;
    return right;
}

qint64 predictionPrice(const std::array<int, roundMatches> &chosenCounts)
{
    qint64 price = 100;
    for (const int chosen : chosenCounts) {
        if (chosen == 2)
            price *= 2;
        else if (chosen == 3)
            price *= 3;
    }
    return price;
}

QString priceCaption(qint64 price)
{
    return price <= largestSheetPrice ? QString::number(price) : QStringLiteral("超過");
}

QString cardPriceCaption(const std::array<int, roundMatches> &chosenCounts)
{
    const bool nothingChosen =
        std::all_of(chosenCounts.cbegin(), chosenCounts.cend(), [](int chosen) { return chosen == 0; });
    return nothingChosen ? QString() : priceCaption(predictionPrice(chosenCounts));
}

std::optional<qint32> readTypedAmount(const QString &text)
{
    const QString plain = plainDigits(text).trimmed();
    if (plain.isEmpty())
        return 0;
    static const QRegularExpression amount(QStringLiteral("^(\\d+|\\d{1,3}(,\\d{3})+)$"));
    if (!amount.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong yen = QString(plain).remove(QLatin1Char(',')).toLongLong(&ok);
    if (!ok || yen > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(yen);
}

QString returnRateText(qint64 payoutTotal, qint64 purchaseTotal)
{
    if (purchaseTotal == 0)
        return {};
    return formatNumber(double(payoutTotal) / double(purchaseTotal) * 100.0, QStringLiteral("##0.0"))
           + QStringLiteral("％");
}
