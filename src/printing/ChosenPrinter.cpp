#include "ChosenPrinter.h"

#include "Messages.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString defaultPrinterCaption = QStringLiteral("通常使うプリンタ");
const QString pdfCaption = QStringLiteral("PDFファイル");

} // namespace

QList<PrinterEntry> printerEntries()
{
    QList<PrinterEntry> entries{{PrinterKind::Default, {}, defaultPrinterCaption}};
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        entries << PrinterEntry{PrinterKind::Named, name, name};
    entries << PrinterEntry{PrinterKind::PdfFile, {}, pdfCaption};
    return entries;
}

std::unique_ptr<QPrinter> createChosenPrinter(const PrinterChoice &choice, const QSizeF &pdfPaperMm)
{
    if (choice.kind == PrinterKind::Named && !QPrinterInfo::availablePrinterNames().contains(choice.printerName))
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(programTitle());
    if (choice.kind == PrinterKind::Named) {
        printer->setPrinterName(choice.printerName);
    } else if (choice.kind == PrinterKind::PdfFile) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(choice.pdfPath);
        printer->setPageLayout(QPageLayout(QPageSize(pdfPaperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                           QMarginsF(), QPageLayout::Millimeter));
    }
    printer->setFullPage(true);
    return printer;
}

QString describePrinterChoice(const PrinterChoice &choice)
{
    switch (choice.kind) {
    case PrinterKind::Named:
        return choice.printerName;
    case PrinterKind::PdfFile:
        return pdfCaption + QStringLiteral("：") + choice.pdfPath;
    case PrinterKind::Default:
        break;
    }
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? defaultPrinterCaption : defaultPrinterCaption + QStringLiteral("（") + name + QStringLiteral("）");
}
