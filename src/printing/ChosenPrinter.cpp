#include "ChosenPrinter.h"

#include "Messages.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString defaultPrinterCaption = QStringLiteral("通常使うプリンタ");
const QString pdfCaption = QStringLiteral("PDFファイル");

PrinterSetUpHook &setUpHook()
{
    static PrinterSetUpHook hook;
    return hook;
}

InstalledPrintersHook &printersHook()
{
    static InstalledPrintersHook hook;
    return hook;
}

} // namespace

InstalledPrinters installedPrinters()
{
    if (printersHook())
        return printersHook()();
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void setInstalledPrintersHook(InstalledPrintersHook hook)
{
    printersHook() = std::move(hook);
}

QList<PrinterEntry> printerEntries()
{
    QList<PrinterEntry> entries{{PrinterKind::Default, {}, defaultPrinterCaption}};
    for (const QString &name : installedPrinters().names)
        entries << PrinterEntry{PrinterKind::Named, name, name};
    entries << PrinterEntry{PrinterKind::PdfFile, {}, pdfCaption};
    return entries;
}

QString printerKey(const PrinterChoice &choice)
{
    switch (choice.kind) {
    case PrinterKind::Named:
        return choice.printerName;
    case PrinterKind::Default:
        return installedPrinters().defaultName;
    case PrinterKind::PdfFile:
        break;
    }
    return {};
}

std::unique_ptr<QPrinter> createChosenPrinter(const PrinterChoice &choice, const QSizeF &pdfPaperMm)
{
    if (choice.kind == PrinterKind::Named && !installedPrinters().names.contains(choice.printerName))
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
    // The painter starts at the paper's corner; the sheet's scale moves it to the corner of
    // the printable area, which stays in the page layout.
    printer->setFullPage(true);
    if (setUpHook())
        setUpHook()(*printer, choice);
    return printer;
}

QRectF printableArea(const QPrinter &printer)
{
    // A full-page layout paints over the whole paper but keeps the printer's margins.
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    return layout.paintRect(QPageLayout::Millimeter);
}

void setPrinterSetUpHook(PrinterSetUpHook hook)
{
    setUpHook() = std::move(hook);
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
    const QString name = installedPrinters().defaultName;
    return name.isEmpty() ? defaultPrinterCaption : defaultPrinterCaption + QStringLiteral("（") + name + QStringLiteral("）");
}
