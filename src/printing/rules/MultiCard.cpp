#include "MultiCard.h"

#include "NumberInput.h"

#include <algorithm>
#include <cmath>

namespace {

// The most a multi sheet can carry.
constexpr double multiSheetLimit = 9600;

} // namespace

MultiSheetRefusal checkMultiSheet(const MultiCard &card, const QString &amountCaption)
{
    for (const std::array<bool, 3> &match : card.chosen)
        if (!match[0] && !match[1] && !match[2])
            return MultiSheetRefusal::MatchWithoutOutcome;
    if (amountCaption == QLatin1String("0") || amountCaption == QStringLiteral("超過")
        || readLeadingNumber(amountCaption) > multiSheetLimit)
        return MultiSheetRefusal::AmountNotAllowed;
    return MultiSheetRefusal::None;
}

MultiMarks multiMarksOf(const MultiCard &card)
{
    MultiMarks marks;
    for (std::size_t match = 0; match < card.chosen.size(); ++match) {
        QString flags;
        for (const bool chosen : card.chosen[match])
            flags += chosen ? QLatin1Char('1') : QLatin1Char('0');
        marks[match] = flags;
    }
    return marks;
}

qint16 multiSheetAmount(const QString &amountCaption)
{
    return qint16(std::lround(std::clamp(readLeadingNumber(amountCaption), -32768.0, 32767.0)));
}
