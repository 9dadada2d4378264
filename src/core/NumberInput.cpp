#include "NumberInput.h"

#include <QRegularExpression>

#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000); // ideographic space
}

// The digit's value, or -1 for anything that is not a digit.
int digitValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - u'0';
    if (c >= QChar(0xFF10) && c <= QChar(0xFF19)) // full-width ０ to ９
        return c.unicode() - 0xFF10;
    return -1;
}

// Full-width digits and commas and the ideographic blank, as a Japanese input method types
// them, in their plain forms.
QString plainDigits(const QString &text)
{
    QString plain = text;
    for (QChar &c : plain) {
        if (const int digit = digitValue(c); digit >= 0)
            c = QLatin1Char(char('0' + digit));
        else if (c == QChar(0xFF0C)) // full-width comma
            c = QLatin1Char(',');
        else if (c == QChar(0x3000))
            c = QLatin1Char(' ');
    }
    return plain;
}

} // namespace

std::optional<double> readLeadingNumberIfAny(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;

    QString number;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += text.at(i++);

    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int digit = digitValue(c);
        if (digit >= 0) {
            number += QLatin1Char(char('0' + digit));
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            number += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    return number.toDouble();
}

double readLeadingNumber(const QString &text)
{
    return readLeadingNumberIfAny(text).value_or(0.0);
}

std::optional<qint32> readYenAmount(const QString &text)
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
