#include "FileRoutines.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

TEST(FileRoutines, KillFileDeletesFilesAndLinksButNeverFolders)
{
    TestFolder folder;
    EXPECT_EQ(KillFile(folder.file(QStringLiteral("missing.txt"))), 0);

    folder.writeFile(QStringLiteral("locked.txt"), "read only\n");
    ASSERT_TRUE(QFile::setPermissions(folder.file(QStringLiteral("locked.txt")), QFileDevice::ReadOwner));
    EXPECT_EQ(KillFile(folder.file(QStringLiteral("locked.txt"))), -1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("locked.txt"))));

    // A link whose file is gone is still there to be deleted.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone.txt")), folder.file(QStringLiteral("dangling"))));
    EXPECT_EQ(KillFile(folder.file(QStringLiteral("dangling"))), -1);
    EXPECT_FALSE(QFileInfo(folder.file(QStringLiteral("dangling"))).isSymLink());

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const qint16 result = KillFile(folder.file(QStringLiteral("sub")));
    EXPECT_GT(result, 0); // an error number
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("sub"))).isDir());
}

TEST(FileRoutines, DeleteFileInJoinsTrimmedFolderAndName)
{
    TestFolder folder;
    folder.writeFile(QStringLiteral("a.gif"), "a");
    folder.writeFile(QStringLiteral("b.gif"), "b");
    EXPECT_EQ(DeleteFileIn(QStringLiteral("  ") + folder.path() + QStringLiteral(" "), QStringLiteral(" a.gif ")), -1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("a.gif"))));
    EXPECT_EQ(DeleteFileIn(folder.path() + QStringLiteral("/"), QStringLiteral("b.gif")), -1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("b.gif"))));
    EXPECT_EQ(DeleteFileIn(folder.path(), QStringLiteral("b.gif")), 0);
}

TEST(FileRoutines, DeleteFileInLeavesARelativeFolderAlone)
{
    TestFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("sub")));
    folder.writeFile(QStringLiteral("sub/veltrio.LZH"), "archive");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const qint16 result = DeleteFileIn(QStringLiteral("sub"), QStringLiteral("veltrio.LZH"));
    QDir::setCurrent(previous);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("sub/veltrio.LZH"))));
}

TEST(FileRoutines, ArchiveNameIsFoundWithoutRegardToCase)
{
    TestFolder folder;
    EXPECT_EQ(findFileNoCase(folder.path(), QStringLiteral("veltrio.LZH")), QString());
    folder.writeFile(QStringLiteral("veltrio.lzh"), "downloaded");
    EXPECT_EQ(findFileNoCase(folder.path(), QStringLiteral("veltrio.LZH")), QStringLiteral("veltrio.lzh"));
    folder.writeFile(QStringLiteral("veltrio.LZH"), "other");
    EXPECT_EQ(findFileNoCase(folder.path(), QStringLiteral("veltrio.LZH")), QStringLiteral("veltrio.LZH"));

    // The exact name goes first; with it gone, the other spelling is deleted.
    EXPECT_EQ(DeleteFileIn(folder.path(), QStringLiteral("veltrio.LZH")), -1);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("veltrio.lzh"))));
    EXPECT_EQ(DeleteFileIn(folder.path(), QStringLiteral("veltrio.LZH")), -1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("veltrio.lzh"))));
}

TEST(FileRoutines, ListFilesMatchesThePatternWithoutRegardToCase)
{
    TestFolder folder;
    for (const char *name : {"AD001.gif", "ad002.GIF", "AD.gif", "AD003.gif.bak", "xAD004.gif", "banner.gif",
                             "ball.ico", "Veltrio.mdb"})
        folder.writeFile(QString::fromLatin1(name), "x");
    QDir(folder.path()).mkdir(QStringLiteral("AD005.gif"));
    EXPECT_EQ(listFiles(folder.path(), QStringLiteral("AD*.gif")),
              (QStringList{QStringLiteral("AD.gif"), QStringLiteral("AD001.gif"), QStringLiteral("ad002.GIF")}));
    EXPECT_EQ(listFiles(folder.file(QStringLiteral("none")), QStringLiteral("AD*.gif")), QStringList());
}

TEST(FileRoutines, ListFilesStopsAt300Names)
{
    TestFolder folder;
    for (int i = 0; i < 305; ++i)
        folder.writeFile(QStringLiteral("AD%1.gif").arg(i, 3, 10, QLatin1Char('0')), "x");
    const QStringList names = listFiles(folder.path(), QStringLiteral("AD*.gif"));
    ASSERT_EQ(names.size(), 300);
    EXPECT_EQ(names.front(), QStringLiteral("AD000.gif"));
    EXPECT_EQ(names.back(), QStringLiteral("AD299.gif"));
}

TEST(FileRoutines, ATaggedFileLiesBesideTheChosenOne)
{
    const struct {
        const char *chosen;
        const char *tag;
        const char *tagged;
    } cases[] = {
        {"/tmp/out/bets.pdf", "2", "/tmp/out/bets-2.pdf"},
        {"/tmp/out/bets", "12", "/tmp/out/bets-12"},
        {"/tmp/a.b/toto.round.pdf", "1", "/tmp/a.b/toto.round-1.pdf"},
        {"/tmp/out/予想.pdf", "画面印刷", "/tmp/out/予想-画面印刷.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(taggedFilePath(QString::fromUtf8(c.chosen), QString::fromUtf8(c.tag)), QString::fromUtf8(c.tagged))
            << c.chosen;
}
