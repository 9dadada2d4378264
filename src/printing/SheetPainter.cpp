#include "SheetPainter.h"

#include "ChosenPrinter.h"
#include "Colours.h"

#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// The drawings measure x from 1 mm right of the printable area's left edge.
constexpr double scaleLeft = sheetScaleLeft;

// A font of the given points on a painter that draws in millimetres: the device turns
// points into its pixels, and the painter's scale would multiply them once more.
QFont sheetFont(const QPainter &painter, const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points * 25.4 / painter.device()->logicalDpiY());
    font.setBold(bold);
    return font;
}

// Mark sheets print their cells and captions in a light red that the reader ignores.
const QColor cellColour = QColor::fromRgb(Colours::rgb(0xE0, 0x60, 0x80));
const QString labelFamily = QStringLiteral("IPAPGothic");

void drawLabel(QPainter &painter, double x, double y, const QString &text, Qt::Alignment align)
{
    // Centred on (x, y) horizontally as align asks; vertically on y.
    const QRectF box(x - 10, y - 5, 20, 10);
    QRectF place = box;
    if (align & Qt::AlignRight)
        place.moveRight(x);
    else if (align & Qt::AlignLeft)
        place.moveLeft(x);
    painter.drawText(place, int(align | Qt::AlignVCenter), text);
}

// Captions printed on the sheets themselves, placed like the cells: where the marks land
// with the base correction alone.
void drawSheetLabels(QPainter &painter, SheetKind kind)
{
    const QPointF base(baseOffsetX, baseOffsetY);
    painter.save();
    painter.translate(base);
    painter.setPen(cellColour);
    painter.setFont(sheetFont(painter, labelFamily, 5, false));
    const MarkPlace consent = consentMark();
    drawLabel(painter, consent.x1 - 1.0, consent.y, QStringLiteral("承諾"), Qt::AlignRight);

    const auto matchNumbers = [&](double y) {
        for (int match = 1; match <= 13; ++match) {
            const MarkSpan column = matchColumn(match);
            drawLabel(painter, (column.x1 + column.x2) / 2, y, QString::number(match), Qt::AlignHCenter);
        }
    };
    const auto rowDigits = [&](double y1, double y0, double y2) {
        const double x = matchColumn(1).x1 - 1.0;
        drawLabel(painter, x, y1, QStringLiteral("1"), Qt::AlignRight);
        drawLabel(painter, x, y0, QStringLiteral("0"), Qt::AlignRight);
        drawLabel(painter, x, y2, QStringLiteral("2"), Qt::AlignRight);
    };

    if (kind == SheetKind::Multi) {
        matchNumbers(multiOutcomeRow(2) - 3.5);
        rowDigits(multiOutcomeRow(0), multiOutcomeRow(1), multiOutcomeRow(2));
        drawLabel(painter, 19.0 - 2.0, 34.0, QStringLiteral("金額"), Qt::AlignRight);
    } else {
        matchNumbers(singleBetRow(1, QStringLiteral("1")) + 3.5);
        for (int bet = 1; bet <= 10; ++bet) {
            rowDigits(singleBetRow(bet, QStringLiteral("1")), singleBetRow(bet, QStringLiteral("0")),
                      singleBetRow(bet, QStringLiteral("2")));
            drawLabel(painter, matchColumn(13).x2 + 1.5, singleBetRow(bet, QStringLiteral("0")),
                      QString::number(bet), Qt::AlignLeft);
        }
        for (char digit = '0'; digit <= '9'; ++digit) {
            const MarkSpan column = *roundDigitColumn(QLatin1Char(digit));
            drawLabel(painter, (column.x1 + column.x2) / 2, roundTensRow + 2.5, QString(QLatin1Char(digit)),
                      Qt::AlignHCenter);
        }
        drawLabel(painter, roundDigitColumn(QLatin1Char('1'))->x1 - 1.0, (roundTensRow + roundUnitsRow) / 2,
                  QStringLiteral("開催回"), Qt::AlignRight);
    }
    painter.restore();
}

} // namespace

void setSheetScale(QPainter &painter, QPointF printableCorner, double pixelsPerMm)
{
    painter.resetTransform();
    painter.translate(printableCorner);
    painter.scale(pixelsPerMm, pixelsPerMm);
    painter.translate(-scaleLeft, 0.0);
}

bool SetPrinterScale(QPainter &painter, const QPrinter &printer)
{
    if (!painter.isActive() || printer.printerState() == QPrinter::Error)
        return false;
    const double pixelsPerMm = printer.resolution() / 25.4;
    // A full-page printer's painter starts at the paper's corner, any other at the corner of
    // its printable area.
    const QPointF corner = printer.fullPage() ? printableArea(printer).topLeft() * pixelsPerMm : QPointF();
    setSheetScale(painter, corner, pixelsPerMm);
    return true;
}

void drawSheet(QPainter &painter, const SheetDrawing &sheet, double penPixels)
{
    QPen markPen(Qt::black);
    markPen.setWidthF(penPixels);
    markPen.setCosmetic(true);
    markPen.setCapStyle(Qt::RoundCap);
    QPen finePen(Qt::black);
    finePen.setCapStyle(Qt::FlatCap);
    // The pen changes only between lines of different widths: a change of pen costs every
    // printer a change of its state.
    double penWidth = -1;
    for (const SheetLine &line : sheet.lines) {
        if (line.widthMm != penWidth) {
            penWidth = line.widthMm;
            finePen.setWidthF(penWidth);
            painter.setPen(penWidth > 0 ? finePen : markPen);
        }
        painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
    }
    for (const SheetText &text : sheet.texts) {
        painter.setFont(sheetFont(painter, text.font.family, text.font.pointSize, text.font.bold));
        painter.drawText(QRectF(text.x, text.y, 50.0, 20.0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text.text);
    }
}

void applyPageCorrection(QPainter &painter, const QPrinter &printer, const PrintCorrection &correction)
{
    const double pixelsPerMm = printer.resolution() / 25.4;
    const QPointF corner = printer.fullPage() ? printableArea(printer).topLeft() * pixelsPerMm : QPointF();
    painter.translate(corner + QPointF(correction.horizontal, correction.vertical) * pixelsPerMm);
    painter.scale(correction.scaleX / 100.0, correction.scaleY / 100.0);
    painter.translate(-corner);
}

void paintSheetPicture(QPainter &painter, const QRectF &target, SheetKind kind, const SheetDrawing &sheet,
                       const QRectF &printableAreaMm, int printerDpi)
{
    const QSizeF paper = sheetPaperSize(kind);
    const double scale = std::min(target.width() / paper.width(), target.height() / paper.height());
    const QPointF paperCorner(target.center().x() - paper.width() * scale / 2,
                              target.center().y() - paper.height() * scale / 2);
    const QRectF paperRect(QPointF(0, 0), paper);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(paperCorner);
    painter.scale(scale, scale);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    painter.setBrush(Qt::white);
    painter.drawRect(paperRect);

    // Where the printer can mark, when its margins leave some of the paper out.
    const QRectF printable = printableAreaMm.intersected(paperRect);
    if (printable != paperRect) {
        QPen edge(QColor(0xA0, 0xA0, 0xA0), 0, Qt::DashLine);
        painter.setPen(edge);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(printable);
    }

    // The cells are printed on the sheet: they lie where a printer without margins puts the
    // marks of an uncorrected drawing.
    if (!sheet.plainPaper) {
        painter.save();
        painter.translate(-scaleLeft, 0.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(cellColour, 0.15));
        for (const QRectF &cell : sheetCells(kind))
            painter.drawEllipse(cell);
        drawSheetLabels(painter, kind);
        painter.restore();
    }

    // The marks are measured from the printer's printable corner, then scale-left.
    painter.translate(printableAreaMm.topLeft());
    painter.translate(-scaleLeft, 0.0);
    const double penMm = markPenPixels * 25.4 / printerDpi;
    drawSheet(painter, sheet, penMm * scale);
    painter.restore();
}
