#pragma once

#include <QLineF>
#include <QList>
#include <QString>

// A straight stroke read back from a PDF page, in millimetres from the paper's corner.
struct PdfStroke {
    QLineF line;
    double widthMm = 0;
};

// The strokes of the first page of a PDF in the order they were drawn, read through
// pdftocairo (poppler-utils); empty when the file cannot be read.
QList<PdfStroke> strokesOfPdf(const QString &pdf);

// Compares strokes with the lines expected, one by one in order, both ends within
// toleranceMm; empty when all match, otherwise the first difference.
QString strokeMismatch(const QList<PdfStroke> &strokes, const QList<QLineF> &expected, double toleranceMm = 0.1);

// The text of the file's pages as pdftotext (poppler-utils) reads it, trimmed.
QString textOfPdf(const QString &pdf);
