#include "UpdateRules.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>

TEST(UpdateRules, TheArchiveGoesIntoTheTrimmedFolder)
{
    EXPECT_EQ(localArchivePath(QStringLiteral("  /opt/veltrio/ ")), QStringLiteral("/opt/veltrio/veltrio.lzh"));
    EXPECT_EQ(localArchivePath(QStringLiteral("/opt/veltrio")), QStringLiteral("/opt/veltrio/veltrio.lzh"));
}

TEST(UpdateRules, NoticeProgress)
{
    const struct {
        int current;
        qint64 received, total;
        int shown;
    } cases[] = {
        {0, 100, 0, 10}, {80, 500, -1, 90}, {95, 10, 0, 99}, {99, 10, 0, 99}, // size unknown: creeps to 99
        {0, 50, 200, 25}, {30, 200, 200, 100}, {0, 0, 1000, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(noticeProgress(c.current, c.received, c.total), c.shown)
            << c.current << " " << c.received << "/" << c.total;
}

TEST(UpdateRules, NoticesInUtf8OrShiftJis)
{
    const QString text = QStringLiteral("第43回のデータを提供中です。\n");
    EXPECT_EQ(decodeNotice(text.toUtf8()), text);
    QStringEncoder sjis("Shift_JIS");
    ASSERT_TRUE(sjis.isValid());
    const QByteArray bytes = sjis.encode(text);
    EXPECT_NE(bytes, text.toUtf8());
    EXPECT_EQ(decodeNotice(bytes), text);
}

TEST(UpdateRules, TheFolderSearchListsTheRootFirstAndNeverFollowsLinks)
{
    TestFolder folder;
    QDir root(folder.path());
    for (const char *path : {"a/b", "a/c/d", "e", "f"})
        root.mkpath(QString::fromLatin1(path));
    for (const char *file : {"Veltrio2002", "a/b/Veltrio2002", "a/c/d/Veltrio2002", "f/other"})
        folder.writeFile(QString::fromLatin1(file), "program");
    root.mkpath(QStringLiteral("e/Veltrio2002")); // a folder of that name is no program
    // A link back to the root would loop for ever if it were followed.
    QFile::link(folder.path(), folder.file(QStringLiteral("a/loop")));

    int folders = 0;
    const ProgramSearch found = findProgramFolders(folder.path(), QStringLiteral("Veltrio2002"), [&] { ++folders; });
    ASSERT_EQ(found.count, 3);
    EXPECT_EQ(found.folders.constFirst(), QDir::cleanPath(folder.path()));
    EXPECT_TRUE(found.folders.contains(folder.file(QStringLiteral("a/b"))));
    EXPECT_TRUE(found.folders.contains(folder.file(QStringLiteral("a/c/d"))));
    EXPECT_EQ(folders, 7); // a, a/b, a/c, a/c/d, e, e/Veltrio2002, f

    EXPECT_EQ(findProgramFolders(folder.file(QStringLiteral("f")), QStringLiteral("Veltrio2002")).count, 0);
    for (const QString &bad : {QString(), folder.file(QStringLiteral("missing")), folder.file(QStringLiteral("f/other"))})
        EXPECT_EQ(findProgramFolders(bad, QStringLiteral("Veltrio2002")).count, -1) << bad.toStdString();
}
