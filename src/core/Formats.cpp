#include "Formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// |value| rounded to `decimals` places, as a string of decimal digits scaled by
// 10^decimals. Works on the 15 significant digits a double holds reliably, so that
// 0.45 rounds as the 0.45 the user sees rather than as 0.4499999....
QString scaledDigits(double magnitude, int decimals)
{
    constexpr int significant = 15;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
    QString mantissa;
    const char *p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mantissa += QLatin1Char(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    // Digits of the mantissa that stay: the whole part plus the wanted decimals.
    const int kept = exponent + 1 + decimals;
    QString digits;
    bool roundUp = false;
    if (kept >= significant) {
        digits = mantissa + QString(kept - significant, QLatin1Char('0'));
    } else if (kept >= 0) {
        digits = mantissa.left(kept);
        roundUp = mantissa.at(kept) >= QLatin1Char('5');
    }
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    return digits;
}

QString groupThousands(const QString &digits)
{
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return grouped;
}

} // namespace

QString formatNumber(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return {};
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    const QString decimalPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const int minWholeDigits = int(wholePattern.count(QLatin1Char('0')));
    const int minDecimals = int(decimalPattern.count(QLatin1Char('0')));
    const int maxDecimals = minDecimals + int(decimalPattern.count(QLatin1Char('#')));

    // A whole number below 10^15 is its own digits; the long way gives the same.
    const double magnitude = std::fabs(value);
    QString digits = maxDecimals == 0 && magnitude < 1e15 && magnitude == std::trunc(magnitude)
                         ? QString::number(qint64(magnitude))
                         : scaledDigits(magnitude, maxDecimals);
    if (digits.size() < maxDecimals + 1)
        digits.prepend(QString(maxDecimals + 1 - digits.size(), QLatin1Char('0')));
    QString whole = digits.left(digits.size() - maxDecimals);
    QString decimals = digits.right(maxDecimals);

    const bool isZero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == QLatin1Char('0'); });

    qsizetype firstSignificant = 0;
    while (firstSignificant < whole.size() && whole.at(firstSignificant) == QLatin1Char('0'))
        ++firstSignificant;
    whole = whole.mid(firstSignificant);
    if (whole.size() < minWholeDigits)
        whole.prepend(QString(minWholeDigits - whole.size(), QLatin1Char('0')));
    if (wholePattern.contains(QLatin1Char(',')))
        whole = groupThousands(whole);

    while (decimals.size() > minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);

    QString text;
    if (value < 0 && !isZero)
        text += QLatin1Char('-');
    text += whole;
    if (point >= 0)
        text += QLatin1Char('.') + decimals;
    return text;
}

QString formatStoredNumber(const QVariant &value, const QString &pattern)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? formatNumber(number, pattern) : QString();
}
