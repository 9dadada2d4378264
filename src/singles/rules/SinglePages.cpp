#include "SinglePages.h"

#include "FileRoutines.h"
#include "NullSafe.h"
#include "NumberInput.h"

#include <QDir>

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
    return taggedFilePath(chosenPath, QString::number(page));
}

QString writtenPdfFiles(const QString &chosenPath, int firstPage, int lastPage)
{
    const QString first = QDir::toNativeSeparators(pagePdfPath(chosenPath, firstPage));
    if (lastPage <= firstPage)
        return QStringLiteral("書き出したPDFファイル：\n") + first;
    return QStringLiteral("書き出したPDFファイル（%1個）：\n%2\n～ %3")
        .arg(QString::number(lastPage - firstPage + 1), first,
             QDir::toNativeSeparators(pagePdfPath(chosenPath, lastPage)));
}
