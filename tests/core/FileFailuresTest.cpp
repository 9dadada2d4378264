#include "FileFailures.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>

TEST(FileFailuresTest, EachCommonCauseHasItsSentence)
{
    const std::pair<int, const char *> cases[] = {
        {ENOSPC, "ディスクの空きが足りません。"},
        {EDQUOT, "ディスクの空きが足りません。"},
        {EACCES, "ファイルまたはフォルダを読み書きする権限がありません。"},
        {EPERM, "ファイルまたはフォルダを読み書きする権限がありません。"},
        {EROFS, "読み取り専用のディスクのため、書き込めません。"},
        {ENOENT, "ファイルまたはフォルダが見つかりません。"},
        {ENOTDIR, "ファイルまたはフォルダが見つかりません。"},
        {EISDIR, "同じ名前のフォルダがあるため、ファイルとして使えません。"},
        {EIO, "ディスクの読み書き中にエラーが起きました。"},
        {EMFILE, "開いているファイルが多すぎます。ほかのプログラムを終了してから、もう一度行ってください。"},
        {ENAMETOOLONG, "ファイルの名前が長すぎます。"},
        {EEXIST, "同じ名前のファイルがすでにあります。"},
        {EBUSY, "ファイルがほかのプログラムで使われています。"},
        {EXDEV, "ファイルを読み書きできませんでした。"},
        {0, "ファイルを読み書きできませんでした。"},
    };
    for (const auto &[number, sentence] : cases)
        EXPECT_EQ(systemErrorText(number), QString::fromUtf8(sentence)) << number;
}

TEST(FileFailuresTest, AFilesOwnFailureIsTracedToItsCause)
{
    TestFolder folder;
    QFile missing(folder.file(QStringLiteral("gone/file.txt")));
    ASSERT_FALSE(missing.open(QIODevice::WriteOnly));
    EXPECT_EQ(systemErrorOf(missing), ENOENT) << missing.errorString().toStdString();
    EXPECT_EQ(fileFailureText(missing), QStringLiteral("ファイルまたはフォルダが見つかりません。"));

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    QFile aFolder(folder.file(QStringLiteral("folder")));
    ASSERT_FALSE(aFolder.open(QIODevice::WriteOnly));
    EXPECT_EQ(systemErrorOf(aFolder), EISDIR) << aFolder.errorString().toStdString();

    // The system's device that is always full.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("x", 1), -1);
    EXPECT_EQ(systemErrorOf(full), ENOSPC) << full.errorString().toStdString();
    EXPECT_EQ(fileFailureText(full), QStringLiteral("ディスクの空きが足りません。"));

    // A file that did not fail, or failed for a reason of Qt's own, names no system cause.
    QFile fine(folder.file(QStringLiteral("fine.txt")));
    ASSERT_TRUE(fine.open(QIODevice::WriteOnly));
    EXPECT_EQ(systemErrorOf(fine), 0);
    QFile unnamed;
    EXPECT_FALSE(unnamed.open(QIODevice::ReadOnly));
    EXPECT_EQ(systemErrorOf(unnamed), 0);
    EXPECT_EQ(fileFailureText(unnamed), QStringLiteral("ファイルを読み書きできませんでした。"));
}
