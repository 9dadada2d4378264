#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The screen print: a window's image on one page of the chosen printer.

// Where the image goes: as large as the printable area allows without changing its
// proportions, centred in it. Empty when either has no size.
QRectF fitImageRect(const QSizeF &image, const QRectF &printable);

// The printable area of a page, in the units of the page: the paper less, on each side,
// the larger of the margin set and the printer's own least margin.
QRectF printableArea(const QRectF &paper, const QMarginsF &margins, const QMarginsF &minimumMargins);

// A screen print to a PDF file goes to a file of its own beside the chosen one, so that it
// never overwrites the sheets printed there: "/out/bets.pdf" → "/out/bets-画面印刷.pdf".
QString screenPrintPdfPath(const QString &chosenPath);

// The screen print's error numbers.
namespace ScreenPrintError {
inline constexpr int noImage = 1;         // the window's image could not be taken
inline constexpr int printerMissing = 2;  // the chosen printer is not installed
inline constexpr int printerNotReady = 3; // the printer (or PDF file) could not start the document
inline constexpr int printFailed = 4;     // the printer failed while printing
} // namespace ScreenPrintError

// The description of an error number, as the failure box shows it.
QString screenPrintErrorDescription(int code);

// The failure box's text: "コード" TAB "：" code, a line break, "内  容" TAB "：" description.
QString screenPrintErrorText(int code, const QString &description);
