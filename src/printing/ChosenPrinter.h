#pragma once

#include "Settings.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

// Every sheet and every screen print goes to the printer the user chose: the system's
// default printer, an installed printer by name, or a PDF file.

struct PrinterEntry {
    PrinterKind kind = PrinterKind::Default;
    QString printerName; // for a named printer
    QString caption;     // as the printer choice lists it
};

// The printers of the system: their names and the default printer's name (empty when there
// is none).
struct InstalledPrinters {
    QStringList names;
    QString defaultName;
};
InstalledPrinters installedPrinters();

// Tests stand in for the system's printers: the hook's list replaces the system's. An empty
// hook asks the system again.
using InstalledPrintersHook = std::function<InstalledPrinters()>;
void setInstalledPrintersHook(InstalledPrintersHook hook);

// The choices in the order the calibration window lists them: the default printer, every
// installed printer, a PDF file.
QList<PrinterEntry> printerEntries();

// The name a printer's own corrections are kept under: a named printer's name, the default
// printer's name as it is now. Empty for a PDF file and when there is no default printer:
// those print with the shared corrections.
QString printerKey(const PrinterChoice &choice);

// A printer for one document, high resolution, its painter measuring from the paper's corner.
// A PDF file is written on paper of pdfPaperMm with no margins; other printers keep the paper
// and the margins of their own page layout. Null when the named printer is no longer installed.
std::unique_ptr<QPrinter> createChosenPrinter(const PrinterChoice &choice, const QSizeF &pdfPaperMm);

// The area the printer can mark, in millimetres from the paper's corner: the paper less the
// margins of its page layout.
QRectF printableArea(const QPrinter &printer);

// Tests stand in for printers with margins: the hook is handed every printer once it is set
// up, with the choice it was made for, and may change its page layout or its output. An empty
// hook leaves the printers as they are.
using PrinterSetUpHook = std::function<void(QPrinter &, const PrinterChoice &)>;
void setPrinterSetUpHook(PrinterSetUpHook hook);

// One line saying where prints go, for the preview.
QString describePrinterChoice(const PrinterChoice &choice);
