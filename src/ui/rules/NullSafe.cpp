#include "NullSafe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// The value as a number; Null, blank text and text that is no number give 0.
double numberOf(const QVariant &value)
{
    if (isNull(value))
        return 0;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

// Integer conversion rounds halves to the even neighbour, as the store's integer
// conversion always has; values beyond the type's range stop at its limits.
template <typename Int>
Int toInteger(const QVariant &value)
{
    const double rounded = std::nearbyint(numberOf(value));
    const double low = double(std::numeric_limits<Int>::min());
    const double high = double(std::numeric_limits<Int>::max());
    return Int(std::clamp(rounded, low, high));
}

} // namespace

QString NzStr(const QVariant &value)
{
    return isNull(value) ? QString() : value.toString();
}

float NzSingle(const QVariant &value)
{
    return float(numberOf(value));
}

qint16 NzInt(const QVariant &value)
{
    return toInteger<qint16>(value);
}

qint32 NzLong(const QVariant &value)
{
    return toInteger<qint32>(value);
}
