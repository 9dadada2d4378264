#include "SheetPrinting.h"

#include "ChosenPrinter.h"
#include "FileFailures.h"
#include "Messages.h"
#include "SheetPainter.h"
#include "SheetPreview.h"
#include "WindowPlacement.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QtDebug>

#include <memory>

namespace {

// The document is abandoned rather than ended, so that a half-drawn sheet never prints.
SheetResult abandon(QPainter &painter, QPrinter &printer, const QString &failure)
{
    printer.abort();
    painter.end();
    return {SheetOutcome::PrinterFailed, failure};
}

// Why a PDF file cannot be written, or empty when it can: the file is opened as the printer
// opens it, which the printer does not report.
QString pdfFileProblem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("PDFファイルの名前が指定されていません。");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    qWarning().noquote() << "cannot write" << path << ":" << file.errorString();
    return path + QStringLiteral("：") + fileFailureText(file);
}

} // namespace

SheetResult printSheet(SheetKind kind, const SheetDrawing &sheet, const std::optional<PrinterChoice> &onPrinter)
{
    const PrinterChoice choice = onPrinter ? *onPrinter : readPrinterChoice();
    if (choice.previewFirst && !previewSheets(kind, {sheet}, choice, PreviewPurpose::BeforePrinting))
        return {SheetOutcome::Cancelled, {}};
    return printSheetDocument(kind, sheet, choice);
}

SheetResult printSheetDocument(SheetKind kind, const SheetDrawing &sheet, const PrinterChoice &choice)
{
    const std::unique_ptr<QPrinter> printer = createChosenPrinter(choice, sheetPaperSize(kind));
    if (!printer)
        return {SheetOutcome::PrinterFailed, {}};
    // A sheet missing some of its marks is worse than none: the printer draws nothing off its
    // area, and the marks that land would make a different bet.
    if (!drawingFitsPrintableArea(sheet, printableArea(*printer).size()))
        return {SheetOutcome::OffPage, {}};
    QString failure;
    if (choice.kind == PrinterKind::PdfFile) {
        failure = pdfFileProblem(choice.pdfPath);
        if (!failure.isEmpty())
            return {SheetOutcome::PrinterFailed, failure};
        failure = choice.pdfPath + QStringLiteral("：書き込めませんでした。");
    }
    QPainter painter;
    if (!painter.begin(printer.get()))
        return {SheetOutcome::PrinterFailed, failure};
    if (!SetPrinterScale(painter, *printer))
        return abandon(painter, *printer, failure);
    drawSheet(painter, sheet);
    if (printer->printerState() == QPrinter::Error)
        return abandon(painter, *printer, failure);
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return {SheetOutcome::PrinterFailed, failure};
    return {SheetOutcome::Printed, {}};
}

PrintCorrection chosenPrinterCorrection(const PrinterChoice &choice)
{
    return correctionForPrinter(g_UserDB, printerKey(choice));
}

void LoadPrintOffsets()
{
    setPrintCorrection(chosenPrinterCorrection(readPrinterChoice()));
}

void reportSheetOutcome(const SheetResult &result)
{
    const QString title = QStringLiteral("確認");
    if (result.outcome == SheetOutcome::Printed) {
        showMessage(QStringLiteral("印刷が終わりました。"), MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, title);
    } else if (result.outcome == SheetOutcome::PrinterFailed) {
        QString text = QStringLiteral("プリンタの準備ができていません。");
        if (!result.failure.isEmpty())
            text += QLatin1Char('\n') + result.failure;
        showMessage(text, MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok, title);
    } else if (result.outcome == SheetOutcome::OffPage) {
        showMessage(QStringLiteral("印字位置の補正が大きすぎるため、マークが用紙の印刷できる範囲からはみ出します。\n"
                                   "印刷しませんでした。印刷設定で補正を確かめてください。"),
                    MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok, title);
    }
}

bool previewSheets(SheetKind kind, const QList<SheetDrawing> &pages, const PrinterChoice &choice,
                   PreviewPurpose purpose)
{
    auto print = std::make_shared<bool>(false);
    auto *preview = new SheetPreview(kind, pages, choice, purpose == PreviewPurpose::BeforePrinting);
    QObject::connect(preview, &SheetPreview::printChosen, preview, [print] { *print = true; });
    ShowFormCentered(preview);
    return *print;
}
