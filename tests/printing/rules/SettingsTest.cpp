#include "Globals.h"
#include "Settings.h"
#include "TestFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { g_AppPath = m_folder.path() + QLatin1Char('/'); }
    void TearDown() override { g_AppPath.clear(); }
    TestFolder m_folder;
};

constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions permissionsOf(const QString &path)
{
    // The user bits repeat as the "ReadUser" flags; only the owner and other classes matter.
    return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

TEST_F(SettingsFile, aMissingFileIsCreatedPrivateWithTheDefaults)
{
    const QString path = m_folder.file(QStringLiteral("Veltrio.ini"));
    EXPECT_EQ(settingsFilePath(), path);
    ASSERT_FALSE(QFile::exists(path));

    const PrinterChoice choice = readPrinterChoice();
    EXPECT_EQ(choice.kind, PrinterKind::Default);
    EXPECT_TRUE(choice.printerName.isEmpty());
    EXPECT_EQ(choice.pdfPath, m_folder.file(QStringLiteral("marksheet.pdf")));
    EXPECT_FALSE(choice.previewFirst);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(permissionsOf(path), ownerOnly);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Kind=default")) << text.toStdString();
}

TEST_F(SettingsFile, thePrinterChoiceRoundTripsAndMissingKeysAreAdded)
{
    for (const PrinterChoice &written :
         {PrinterChoice{PrinterKind::PdfFile, {}, m_folder.file(QStringLiteral("印刷.pdf")), true},
          PrinterChoice{PrinterKind::Named, QStringLiteral("Office Laser"), QStringLiteral("/tmp/x.pdf"), false},
          PrinterChoice{}}) {
        writePrinterChoice(written);
        const PrinterChoice read = readPrinterChoice();
        EXPECT_EQ(read.kind, written.kind);
        EXPECT_EQ(read.printerName, written.printerName);
        EXPECT_EQ(read.pdfPath, written.pdfPath);
        EXPECT_EQ(read.previewFirst, written.previewFirst);
        EXPECT_EQ(permissionsOf(settingsFilePath()), ownerOnly);
    }

    // A file written by an older version lacks keys: they come back with their defaults.
    m_folder.writeFile(QStringLiteral("Veltrio.ini"), "[Printer]\nKind=pdf\n");
    const PrinterChoice read = readPrinterChoice();
    EXPECT_EQ(read.kind, PrinterKind::PdfFile);
    EXPECT_EQ(read.pdfPath, m_folder.file(QStringLiteral("marksheet.pdf")));
    EXPECT_TRUE(openSettings()->contains(SettingsKey::printerPreview));
}
