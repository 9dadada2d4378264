#include "Settings.h"

#include "Globals.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QVariant>

namespace {

const QString kindDefault = QStringLiteral("default");
const QString kindNamed = QStringLiteral("named");
const QString kindPdf = QStringLiteral("pdf");

QList<QPair<QString, QVariant>> defaultSettings()
{
    return {
        {SettingsKey::printerKind, kindDefault},
        {SettingsKey::printerName, QString()},
        {SettingsKey::printerPdfPath, g_AppPath + QStringLiteral("marksheet.pdf")},
        {SettingsKey::printerPreview, false},
        {SettingsKey::downloadArchiveUrl, QStringLiteral("http://127.0.0.1:8642/partnerdata/veltrio.lzh")},
        {SettingsKey::downloadNoticeUrl, QStringLiteral("http://127.0.0.1:8642/partnerdata/veltrio.txt")},
        {SettingsKey::downloadUser, QStringLiteral("sakka")},
        {SettingsKey::downloadPassword, QStringLiteral("shoot")},
        {SettingsKey::downloadTimeout, 30},
    };
}

void keepPrivate(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString settingsFilePath()
{
    return g_AppPath + g_SettingsFileName;
}

std::unique_ptr<QSettings> openSettings()
{
    const QString path = settingsFilePath();
    if (!QFile::exists(path)) {
        // Create the file empty and private before anything is written into it.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
        keepPrivate(path);
    }
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    bool added = false;
    for (const auto &[key, value] : defaultSettings()) {
        if (!settings->contains(key)) {
            settings->setValue(key, value);
            added = true;
        }
    }
    if (added) {
        settings->sync();
        keepPrivate(path);
    }
    return settings;
}

PrinterChoice readPrinterChoice()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    PrinterChoice choice;
    const QString kind = settings->value(SettingsKey::printerKind).toString();
    choice.kind = kind == kindNamed ? PrinterKind::Named : kind == kindPdf ? PrinterKind::PdfFile : PrinterKind::Default;
    choice.printerName = settings->value(SettingsKey::printerName).toString();
    choice.pdfPath = settings->value(SettingsKey::printerPdfPath).toString();
    choice.previewFirst = settings->value(SettingsKey::printerPreview).toBool();
    return choice;
}

void writePrinterChoice(const PrinterChoice &choice)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    const QString kind = choice.kind == PrinterKind::Named     ? kindNamed
                         : choice.kind == PrinterKind::PdfFile ? kindPdf
                                                               : kindDefault;
    settings->setValue(SettingsKey::printerKind, kind);
    settings->setValue(SettingsKey::printerName, choice.printerName);
    settings->setValue(SettingsKey::printerPdfPath, choice.pdfPath);
    settings->setValue(SettingsKey::printerPreview, choice.previewFirst);
    settings->sync();
    keepPrivate(settingsFilePath());
}

DownloadSettings readDownloadSettings()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    DownloadSettings download;
    download.archiveUrl = QUrl(settings->value(SettingsKey::downloadArchiveUrl).toString().trimmed());
    download.noticeUrl = QUrl(settings->value(SettingsKey::downloadNoticeUrl).toString().trimmed());
    download.user = settings->value(SettingsKey::downloadUser).toString();
    download.password = settings->value(SettingsKey::downloadPassword).toString();
    bool ok = false;
    const int seconds = settings->value(SettingsKey::downloadTimeout).toInt(&ok);
    download.timeoutSeconds = ok && seconds > 0 ? seconds : 30;
    return download;
}
