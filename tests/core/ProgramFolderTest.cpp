#include "DataInstaller.h"
#include "Globals.h"
#include "ProgramFolder.h"
#include "Schema.h"
#include "Store.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// What a package installs under share/veltrio2002: the season data of a round, its
// pictures and the manual.
void writePackage(const TestFolder &package, int round)
{
    package.writeDataStore(round, 2002);
    package.writeFile(QStringLiteral("AD001.gif"), "picture");
    package.writeFile(QStringLiteral("banner01.png"), "banner");
    package.writeFile(g_HelpFileName, "<html>manual</html>");
}

} // namespace

TEST(ProgramFolder, AFolderWithItsOwnDataIsKeptOtherwiseTheUsersFolder)
{
    TestFolder own;
    own.writeDataStore();
    EXPECT_EQ(chooseProgramFolder(own.path(), QStringLiteral("/home/u/.local/share/Veltrio2002")), own.path());
    TestFolder bare;
    EXPECT_EQ(chooseProgramFolder(bare.path(), QStringLiteral("/home/u/.local/share/Veltrio2002")),
              QStringLiteral("/home/u/.local/share/Veltrio2002"));
    EXPECT_EQ(packagedDataFolder(QStringLiteral("/usr/bin")), QStringLiteral("/usr/share/veltrio2002"));

    // The manual: the folder's own, otherwise the package's.
    TestFolder package;
    writePackage(package, 12);
    EXPECT_EQ(helpFilePath(bare.path(), package.path()), package.file(g_HelpFileName));
    bare.writeFile(g_HelpFileName, "own manual");
    EXPECT_EQ(helpFilePath(bare.path(), package.path()), bare.file(g_HelpFileName));
    EXPECT_EQ(helpFilePath(own.path(), QString()), own.file(g_HelpFileName));
}

TEST(ProgramFolder, TheFirstStartSeedsTheUsersFolderAllOrNothing)
{
    TestFolder package;
    writePackage(package, 12);
    TestFolder home;
    const QString folder = home.file(QStringLiteral("Veltrio2002"));

    // Interrupted: the data store does not make it into place, so nothing is left half made.
    setInstallMoveHook([](const QString &target) { return !target.endsWith(g_DataStoreName); });
    std::optional<InstallReport> report = installPackagedData(package.path(), folder);
    setInstallMoveHook({});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->outcome, InstallOutcome::InstallFailed);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

    report = installPackagedData(package.path(), folder);
    ASSERT_TRUE(report && report->installed()) << (report ? report->detail.toStdString() : "");
    EXPECT_EQ(currentRoundOf(QDir(folder).filePath(g_DataStoreName)), (std::pair{2002, 12}));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("AD001.gif"))));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("banner01.png"))));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(g_HelpFileName)));
    // Started again with the same package: nothing to do.
    EXPECT_FALSE(installPackagedData(package.path(), folder));
}

TEST(ProgramFolder, AnUpgradedPackageBringsNewerDataAndNeverTouchesTheUsersFiles)
{
    TestFolder user;
    user.writeDataStore(12, 2002);
    user.writeUserStore();
    user.writeFile(g_SettingsFileName, "[Printer]\nKind=pdf\n");
    const QMap<QString, QByteArray> before = user.contents();

    TestFolder newer;
    writePackage(newer, 13);
    const std::optional<InstallReport> report = installPackagedData(newer.path(), user.path());
    ASSERT_TRUE(report && report->installed());
    EXPECT_EQ(currentRoundOf(user.file(g_DataStoreName)), (std::pair{2002, 13}));
    const QMap<QString, QByteArray> after = user.contents();
    for (const QString &mine : {g_UserStoreName, g_SettingsFileName})
        EXPECT_EQ(after.value(mine), before.value(mine)) << mine.toStdString();

    // Data the user downloaded since is newer than an old package's: it stays.
    TestFolder older;
    writePackage(older, 11);
    EXPECT_FALSE(installPackagedData(older.path(), user.path()));
    EXPECT_EQ(currentRoundOf(user.file(g_DataStoreName)), (std::pair{2002, 13}));

    // A package that carries a user store is refused whole.
    QFile::remove(newer.file(g_DataStoreName));
    newer.writeDataStore(14, 2002);
    newer.writeFile(g_UserStoreName, "someone's records");
    const std::optional<InstallReport> refused = installPackagedData(newer.path(), user.path());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, InstallOutcome::ProtectedEntry);
    EXPECT_EQ(user.contents().value(g_UserStoreName), before.value(g_UserStoreName));
}
