#pragma once

#include "printCOM.h"

#include <QPointF>
#include <QRectF>

class QPainter;
class QPrinter;

// The printer's pen for marks is 25 device pixels wide, whatever the resolution.
inline constexpr double markPenPixels = 25.0;

// Sets the painter to millimetres for the sheet drawings: the origin's y at the top of the
// printable area, its x 1 mm right of the area's left edge (scale-left -1.0). The corner of
// the printable area is given in device pixels, the resolution in pixels per millimetre.
void setSheetScale(QPainter &painter, QPointF printableCorner, double pixelsPerMm);

// The same for a printer, whose printable area comes from its page layout.
bool SetPrinterScale(QPainter &painter, const QPrinter &printer);

// Draws the strokes in black, marks with a pen of penPixels device pixels and fine lines as
// wide as they ask, and the texts in their point sizes, on a painter that setSheetScale has
// set.
void drawSheet(QPainter &painter, const SheetDrawing &sheet, double penPixels = markPenPixels);

// For a page that is not a mark sheet (a screen print), right after the painter has begun on
// the printer: what is drawn next is scaled about the corner of the printable area and moved
// by the offsets, as the printer's corrections ask.
void applyPageCorrection(QPainter &painter, const QPrinter &printer, const PrintCorrection &correction);

// What a sheet looks like on paper, fitted into target: the paper with the sheet's mark cells
// outlined and a few of its printed labels (not for a drawing on plain paper), the edge of the
// printer's printable area, and the drawing's marks placed from that area's corner and as
// thick as the printer makes them at printerDpi. printableAreaMm is measured from the paper's corner; the cells stay on the paper
// wherever the printer puts the marks, so that a printer's shift shows.
void paintSheetPicture(QPainter &painter, const QRectF &target, SheetKind kind, const SheetDrawing &sheet,
                       const QRectF &printableAreaMm, int printerDpi);
