#include "TextRoutines.h"

QString ReplaceAll(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(search, from, Qt::CaseSensitive);
        if (found < 0)
            break;
        result += QStringView(text).mid(from, found - from);
        result += replacement;
        from = found + search.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString ToCrLf(const QString &text)
{
    // Existing pairs are parked under a marker so that their LF is not doubled.
    const QString marker = QStringLiteral("qzqz");
    const QString crLf = QStringLiteral("\r\n");
    QString result = ReplaceAll(text, crLf, marker);
    result = ReplaceAll(result, QStringLiteral("\n"), crLf);
    return ReplaceAll(result, marker, crLf);
}
