#include "SheetPrinting.h"

#include "ChosenPrinter.h"
#include "Messages.h"
#include "SheetPainter.h"
#include "SheetPreview.h"
#include "WindowPlacement.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

namespace {

// The document is abandoned rather than ended, so that a half-drawn sheet never prints.
SheetOutcome abandon(QPainter &painter, QPrinter &printer)
{
    printer.abort();
    painter.end();
    return SheetOutcome::PrinterFailed;
}

} // namespace

SheetOutcome printSheet(SheetKind kind, const SheetDrawing &sheet)
{
    const PrinterChoice choice = readPrinterChoice();
    if (choice.previewFirst && !previewSheets(kind, {sheet}, choice, PreviewPurpose::BeforePrinting))
        return SheetOutcome::Cancelled;
    return printSheetDocument(kind, sheet, choice);
}

SheetOutcome printSheetDocument(SheetKind kind, const SheetDrawing &sheet, const PrinterChoice &choice)
{
    const std::unique_ptr<QPrinter> printer = createChosenPrinter(choice, sheetPaperSize(kind));
    if (!printer)
        return SheetOutcome::PrinterFailed;
    QPainter painter;
    if (!painter.begin(printer.get()))
        return SheetOutcome::PrinterFailed;
    if (!SetPrinterScale(painter, *printer))
        return abandon(painter, *printer);
    drawSheet(painter, sheet);
    if (printer->printerState() == QPrinter::Error)
        return abandon(painter, *printer);
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return SheetOutcome::PrinterFailed;
    return SheetOutcome::Printed;
}

void reportSheetOutcome(SheetOutcome outcome)
{
    const QString title = QStringLiteral("確認");
    if (outcome == SheetOutcome::Printed)
        showMessage(QStringLiteral("印刷が終わりました。"), MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, title);
    else if (outcome == SheetOutcome::PrinterFailed)
        showMessage(QStringLiteral("プリンタの準備ができていません。"), MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok,
                    title);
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
