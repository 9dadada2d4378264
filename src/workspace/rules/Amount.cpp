#include "Amount.h"

#include "NumberInput.h"
#include "Prediction.h"

QString priceCellText(int doubles, int triples)
{
    const qint64 cost = Prediction::priceOf(doubles, triples);
    return cost > purchaseLimit ? QString() : QString::number(cost);
}

double savedAmount(const QString &caption)
{
    const double amount = readLeadingNumber(caption);
    return amount <= double(sheetLimit) ? amount : 0;
}
