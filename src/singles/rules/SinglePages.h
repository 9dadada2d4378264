#pragma once

#include <QString>

#include <optional>

// The pages of a single-sheet print run: ten bets to a sheet.

inline constexpr int betsPerSheet = 10;

int pageCount(int bets);
// The bet index (from 1) that page (from 1) starts with.
int firstBetOfPage(int page);

struct PageRange {
    int first = 1;
    int last = 0;
};
// The pages to print: every page, or the range typed in the two page boxes. A range that
// starts before page 1, ends before it starts or reaches beyond the last page is refused.
std::optional<PageRange> chosenPages(int bets, bool allPages, const QString &fromText, const QString &toText);

// Each page of a run is a document of its own; printed to a PDF file, page p goes to the
// chosen file name with "-p" before its suffix ("bets.pdf" → "bets-2.pdf"), so that no
// page overwrites another.
QString pagePdfPath(const QString &chosenPath, int page);

// What a run to a PDF file wrote, for its last message: the one file, or the number of files
// with the first and the last ("書き出したPDFファイル（3個）：", then bets-1.pdf "～" bets-3.pdf,
// each with its folder).
QString writtenPdfFiles(const QString &chosenPath, int firstPage, int lastPage);
