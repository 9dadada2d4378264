#include "ConfidenceMark.h"

#include <QStringList>

QString nextConfidenceMark(const QString &mark)
{
    static const QStringList cycle{QString(), QStringLiteral("◎"), QStringLiteral("○"), QStringLiteral("▲"),
                                   QStringLiteral("？")};
    const qsizetype at = mark.isEmpty() ? 0 : cycle.indexOf(mark);
    if (at < 0)
        return mark;
    return cycle.at((at + 1) % cycle.size());
}
