#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// Veltrio.ini in the program folder: the settings that are not the user's records.
// Opening it creates the file, or any key it lacks, with the default value and keeps the
// file readable and writable by its owner only. A new setting is one key constant below,
// its default in defaultSettings() and a typed accessor.

namespace SettingsKey {
inline const QString printerKind = QStringLiteral("Printer/Kind");       // "default", "named" or "pdf"
inline const QString printerName = QStringLiteral("Printer/Name");       // the named printer
inline const QString printerPdfPath = QStringLiteral("Printer/PdfPath"); // the PDF file
inline const QString printerPreview = QStringLiteral("Printer/Preview"); // preview before each print
} // namespace SettingsKey

// g_AppPath + "Veltrio.ini".
QString settingsFilePath();

// The settings file, with every missing key written with its default.
std::unique_ptr<QSettings> openSettings();

// Where prints go: the system's default printer, a printer by name, or a PDF file.
enum class PrinterKind { Default, Named, PdfFile };

struct PrinterChoice {
    PrinterKind kind = PrinterKind::Default;
    QString printerName;
    QString pdfPath;
    bool previewFirst = false;
};

PrinterChoice readPrinterChoice();
void writePrinterChoice(const PrinterChoice &choice);
