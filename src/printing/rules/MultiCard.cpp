#include "MultiCard.h"

#include "NumberInput.h"

#include <algorithm>
#include <cmath>

MultiSheetRefusal checkMultiSheet(const Prediction &card, const QString &amountCaption)
{
    if (!card.isComplete())
        return MultiSheetRefusal::MatchWithoutOutcome;
    if (amountCaption == QLatin1String("0") || amountCaption == QStringLiteral("超過")
        || readLeadingNumber(amountCaption) > double(sheetLimit))
        return MultiSheetRefusal::AmountNotAllowed;
    return MultiSheetRefusal::None;
}

MultiMarks multiMarksOf(const Prediction &card)
{
    MultiMarks marks;
    for (std::size_t match = 0; match < marks.size(); ++match)
        marks[match] = card[match].flags();
    return marks;
}

qint16 multiSheetAmount(const QString &amountCaption)
{
    return qint16(std::lround(std::clamp(readLeadingNumber(amountCaption), -32768.0, 32767.0)));
}
