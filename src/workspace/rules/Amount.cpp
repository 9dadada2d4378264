#include "Amount.h"

#include "Formats.h"
#include "NumberInput.h"

namespace {

qint64 linesCost(int doubles, int triples)
{
    qint64 amount = 100;
    for (int i = 0; i < doubles; ++i)
        amount *= 2;
    for (int i = 0; i < triples; ++i)
        amount *= 3;
    return amount;
}

} // namespace

qint64 purchaseAmount(const ChosenCounts &counts)
{
    int doubles = 0;
    int triples = 0;
    bool unchosen = false;
    for (const int count : counts) {
        if (count == 0)
            unchosen = true;
        else if (count == 2)
            ++doubles;
        else if (count == 3)
            ++triples;
    }
    return unchosen ? 0 : linesCost(doubles, triples);
}

QString amountCaption(qint64 amount)
{
    if (amount > largestShownAmount)
        return QStringLiteral("超過");
    return formatNumber(double(amount), QStringLiteral("0"));
}

QString priceCellText(int doubles, int triples)
{
    const qint64 cost = linesCost(doubles, triples);
    return cost > largestShownAmount ? QString() : formatNumber(double(cost), QStringLiteral("0"));
}

double savedAmount(const QString &caption)
{
    const double amount = readLeadingNumber(caption);
    return amount <= double(largestSheetAmount) ? amount : 0;
}
