#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSizeF>

class QPrinter;
class QMainWindow;
class QWidget;

// The screen print behind the "画面印刷" menus: the image of a window, scaled to fit the
// printable area of one page, on the printer chosen in the calibration window (the
// default printer, a named printer or a PDF file), after the preview when the user chose
// to see one first.

// A PDF file is written on A4; the page turns to landscape for a landscape image.
inline constexpr QSizeF screenPrintPdfPaperMm{210.0, 297.0};

// The page of a printer: the paper and its printable area, in device pixels from the
// painter's origin, and the resolution.
struct ScreenPage {
    QRectF paper;
    QRectF printable;
    int dpi = 0;
};
ScreenPage screenPageOf(const QPrinter &printer);

struct ScreenPrintResult {
    enum class Outcome { Printed, Cancelled, Failed };
    Outcome outcome = Outcome::Printed;
    int errorCode = 0; // for Failed: one of ScreenPrintError
};

// Prints the image; nothing is printed when the preview is cancelled.
ScreenPrintResult printScreenImage(const QPixmap &image);

// The menu handler: prints the window's image; a failure shows the error box (OK only,
// no icon, the program's title); a print or a cancelled preview shows nothing.
void HardCopy(QWidget *window);

// Adds the menu "画面印刷(&C)" (HardCopy) to a window's menu bar, printing that window.
void addHardCopyMenu(QMainWindow *window);
