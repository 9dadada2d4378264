#include "SinglePages.h"

#include "NullSafe.h"
#include "NumberInput.h"

#include <QDir>
#include <QFileInfo>

int pageCount(int bets)
{
    return bets <= 0 ? 0 : (bets + betsPerSheet - 1) / betsPerSheet;
}

int firstBetOfPage(int page)
{
    return betsPerSheet * (page - 1) + 1;
}

std::optional<PageRange> chosenPages(int bets, bool allPages, const QString &fromText, const QString &toText)
{
    const int last = pageCount(bets);
    if (allPages)
        return PageRange{1, last};
    const int from = NzInt(QVariant(readLeadingNumber(fromText)));
    const int to = NzInt(QVariant(readLeadingNumber(toText)));
    if (from < 1 || from > to || to > last)
        return std::nullopt;
    return PageRange{from, to};
}

QString pagePdfPath(const QString &chosenPath, int page)
{
    const QFileInfo file(chosenPath);
    const QString suffix = file.suffix();
    QString name = file.completeBaseName() + QStringLiteral("-%1").arg(page);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return file.dir().filePath(name);
}
