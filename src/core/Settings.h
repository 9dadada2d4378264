#pragma once

#include <QSettings>
#include <QString>
#include <QUrl>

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
inline const QString downloadArchiveUrl = QStringLiteral("Download/ArchiveUrl"); // the season-data archive
inline const QString downloadNoticeUrl = QStringLiteral("Download/NoticeUrl");   // the notice about it
inline const QString downloadUser = QStringLiteral("Download/User");             // the server's user name
inline const QString downloadPassword = QStringLiteral("Download/Password");     // and its password
inline const QString downloadTimeout = QStringLiteral("Download/TimeoutSeconds"); // a transfer idle this long fails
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

// Where the data download fetches the season data and the notice, and how it signs in. The
// password is the download server's, the same for every installation; it is kept in the
// owner-only settings file and never logged or shown.
struct DownloadSettings {
    QUrl archiveUrl;
    QUrl noticeUrl;
    QString user;
    QString password;
    int timeoutSeconds = 30;
};

DownloadSettings readDownloadSettings();
