#pragma once

#include <QLineF>
#include <QList>
#include <QString>

// A stroke read back from a PDF file, in millimetres from the paper's corner.
struct PdfStroke {
    QLineF line;
    double widthMm = 0;
};

// The straight strokes of the file's first page in drawing order, read through pdftocairo
// (poppler-utils). Empty when the file cannot be read.
QList<PdfStroke> strokesOfPdf(const QString &pdf);

// The text of the file's pages as pdftotext (poppler-utils) reads it, trimmed.
QString textOfPdf(const QString &pdf);
