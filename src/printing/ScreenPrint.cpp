#include "ScreenPrint.h"

#include "ChosenPrinter.h"
#include "Messages.h"
#include "ScreenPrintPreview.h"
#include "ScreenPrintRules.h"
#include "Settings.h"
#include "SheetPainter.h"
#include "SheetPrinting.h"
#include "StoreMessages.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <memory>

namespace {

ScreenPrintResult failed(int code)
{
    return {ScreenPrintResult::Outcome::Failed, code};
}

// The document is abandoned rather than ended, so that a half-drawn page never prints.
ScreenPrintResult abandonScreen(QPainter &painter, QPrinter &printer)
{
    printer.abort();
    painter.end();
    return failed(ScreenPrintError::printFailed);
}

bool previewFirst(const QPixmap &image, const ScreenPage &page, const PrinterChoice &choice)
{
    auto print = std::make_shared<bool>(false);
    auto *preview = new ScreenPrintPreview(image, page, describePrinterChoice(choice));
    QObject::connect(preview, &ScreenPrintPreview::printChosen, preview, [print] { *print = true; });
    ShowFormCentered(preview);
    return *print;
}

} // namespace

namespace {

// The printer's corrections move and scale the window's picture as they do the sheets; a
// user store without them prints the picture as it is.
PrintCorrection screenCorrection(const PrinterChoice &choice)
{
    try {
        return chosenPrinterCorrection(choice);
    } catch (const StoreError &e) {
        logStoreError(e);
        return {};
    }
}

} // namespace

ScreenPage screenPageOf(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const int dpi = printer.resolution();
    const double pixelsPerPoint = dpi / 72.0;
    QPageLayout points = layout;
    points.setUnits(QPageLayout::Point);
    const QRectF paperPoints(QPointF(0, 0), layout.fullRectPoints().size());
    const QRectF area = printableArea(paperPoints, points.margins(), points.minimumMargins());
    const auto toPixels = [pixelsPerPoint](const QRectF &r) {
        return QRectF(r.x() * pixelsPerPoint, r.y() * pixelsPerPoint, r.width() * pixelsPerPoint,
                      r.height() * pixelsPerPoint);
    };
    ScreenPage page{toPixels(paperPoints), toPixels(area), dpi};
    // A printer that is not full-page already measures from its printable corner.
    if (!printer.fullPage()) {
        page.paper.translate(-page.printable.topLeft());
        page.printable.moveTopLeft(QPointF(0, 0));
    }
    return page;
}

ScreenPrintResult printScreenImage(const QPixmap &image)
{
    if (image.isNull())
        return failed(ScreenPrintError::noImage);
    PrinterChoice choice = readPrinterChoice();
    if (choice.kind == PrinterKind::PdfFile)
        choice.pdfPath = screenPrintPdfPath(choice.pdfPath);
    const std::unique_ptr<QPrinter> printer = createChosenPrinter(choice, screenPrintPdfPaperMm);
    if (!printer)
        return failed(ScreenPrintError::printerMissing);
    printer->setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const ScreenPage page = screenPageOf(*printer);
    if (choice.previewFirst && !previewFirst(image, page, choice))
        return {ScreenPrintResult::Outcome::Cancelled, 0};

    QPainter painter;
    if (!painter.begin(printer.get()))
        return failed(ScreenPrintError::printerNotReady);
    applyPageCorrection(painter, *printer, screenCorrection(choice));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(fitImageRect(image.size(), page.printable), image, QRectF(image.rect()));
    if (printer->printerState() == QPrinter::Error)
        return abandonScreen(painter, *printer);
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return failed(ScreenPrintError::printFailed);
    return {ScreenPrintResult::Outcome::Printed, 0};
}

void HardCopy(QWidget *window)
{
    const ScreenPrintResult result = printScreenImage(window->grab());
    if (result.outcome != ScreenPrintResult::Outcome::Failed)
        return;
    showMessage(screenPrintErrorText(result.errorCode, screenPrintErrorDescription(result.errorCode)), MsgIcon::None,
                MsgButtons::Ok, MsgResult::Ok);
}

void addHardCopyMenu(QMainWindow *window)
{
    QAction *hardCopy = window->menuBar()->addAction(QStringLiteral("画面印刷(&C)"));
    hardCopy->setObjectName(QStringLiteral("HardCopy"));
    QObject::connect(hardCopy, &QAction::triggered, window, [window] { HardCopy(window); });
}
