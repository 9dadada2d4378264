#include "TestFolder.h"
#include "Unlha.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <map>
#include <string>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

QByteArray fixtureBytes(const QString &name)
{
    return readAll(QStringLiteral(VELTRIO_TEST_DATA "/") + name);
}

using Tree = std::map<std::string, std::string>;

// Every file, folder and link under root with what it holds.
Tree snapshot(const QString &root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(root).relativeFilePath(info.filePath());
        std::string &entry = tree[relative.toStdString()];
        if (info.isSymLink())
            entry = "link to " + info.symLinkTarget().toStdString();
        else if (info.isDir())
            entry = "folder";
        else
            entry = readAll(info.filePath()).toStdString();
    }
    return tree;
}

QByteArray japaneseText()
{
    QStringEncoder sjis("Shift_JIS");
    const QByteArray line = sjis.encode(QStringLiteral("日本語のテキスト\n"));
    return line.repeated(20);
}

QByteArray patternData()
{
    QByteArray data;
    for (int i = 0; i < 3000; ++i)
        data.append(char((i * 37 + 11) % 251));
    return data;
}

const QByteArray readme = "Veltrio data release.\nSecond line, repeated repeated repeated repeated.\n";

struct Program {
    TestFolder root;
    QString folder;
    QString archive;

    explicit Program(const QString &fixture)
    {
        folder = root.file(QStringLiteral("program"));
        QDir().mkpath(folder);
        root.copyFixture(fixture, QStringLiteral("program/veltrio.LZH"));
        archive = folder + QStringLiteral("/veltrio.LZH");
    }
    void write(const QString &name, const QByteArray &content) const
    {
        root.writeFile(QStringLiteral("program/") + name, content);
    }
};

} // namespace

TEST(Unlha, EntryNamesThatStayInsideTheFolder)
{
    const struct {
        const char *name;
        bool safe;
    } cases[] = {
        {"Veltrio.mdb", true},
        {"sub/inner.txt", true},
        {"sub\\inner.txt", true},
        {"表ソ.txt", true},
        {"a..b.txt", true},
        {"...", true},
        {"", false},
        {"..", false},
        {"../evil.txt", false},
        {"..\\evil.txt", false},
        {"sub/../../evil.txt", false},
        {"sub/..", false},
        {"./readme.txt", false},
        {"/tmp/evil.txt", false},
        {"\\evil.txt", false},
        {"C:evil.txt", false},
        {"c:\\Windows\\evil.txt", false},
        {"data.mdb:stream", false},
        {"a//b.txt", false},
        {"sub/", false},
        {"link|/etc/passwd", false},
        {"bell\a.txt", false},
        {"what?.txt", false},
        {"star*.txt", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSafeEntryName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST(Unlha, SoundArchivesExtractEveryFileAndOverwriteSameNamedOnes)
{
    // Level 1 keeps names in the base header, level 2 in extended headers; the Japanese
    // name has 0x5C as the second byte of both characters.
    for (const QString &fixture : {QStringLiteral("lzh-sound-lv1.lzh"), QStringLiteral("lzh-sound-lv2.lzh")}) {
        SCOPED_TRACE(fixture.toStdString());
        Program program(fixture);
        program.write(QStringLiteral("readme.txt"), "old release\n");
        program.write(QStringLiteral("DATA.BIN"), "old data in other case\n");
        program.write(QStringLiteral("Veltrio.ini"), "[user]\n");

        EXPECT_EQ(TestLhaArchive(program.archive), LhaResult::Ok);
        QString error;
        ASSERT_EQ(RunUnlha(program.archive, program.folder, &error), LhaResult::Ok) << error.toStdString();

        const Tree expected = {
            {"veltrio.LZH", fixtureBytes(fixture).toStdString()},
            {"Veltrio.ini", "[user]\n"},
            {"readme.txt", readme.toStdString()},
            {"DATA.BIN", patternData().toStdString()}, // the existing name is kept
            {"表ソ.txt", japaneseText().toStdString()},
            {"sub", "folder"},
            {"sub/inner.txt", "inner file\n"},
        };
        EXPECT_EQ(snapshot(program.folder), expected); // no temporary file is left behind

        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        EXPECT_EQ(QFile::permissions(program.folder + QStringLiteral("/readme.txt")) & owner, owner);
    }
}

TEST(Unlha, ArchiveEndsAtItsEndMarker)
{
    const QByteArray sound = fixtureBytes(QStringLiteral("lzh-sound-lv1.lzh"));
    ASSERT_EQ(sound.back(), '\0');
    const struct {
        const char *what;
        QByteArray bytes;
        qint16 result;
    } cases[] = {
        {"zero padding after the end marker", sound + QByteArray(64, '\0'), LhaResult::Ok},
        {"no end marker", sound.chopped(1), LhaResult::Ok},
        {"junk after the end marker", sound + "JUNKJUNK", LhaResult::Damaged},
        {"junk in front", "JUNK" + sound, LhaResult::Damaged},
        {"only the end marker", QByteArray(1, '\0'), LhaResult::Damaged},
        {"empty file", QByteArray(), LhaResult::Damaged},
        {"a header cut short", sound.left(20), LhaResult::Damaged},
    };
    for (const auto &c : cases) {
        TestFolder folder;
        folder.writeFile(QStringLiteral("a.lzh"), c.bytes);
        QString error;
        EXPECT_EQ(TestLhaArchive(folder.file(QStringLiteral("a.lzh")), &error), c.result) << c.what;
        EXPECT_EQ(error.isEmpty(), c.result == LhaResult::Ok) << c.what;
    }
}

TEST(Unlha, FailedArchiveChangesNothingInOrOutsideTheFolder)
{
    const QString outsideFile = QStringLiteral("/tmp/veltrio-lzh-escape-check.txt");
    const bool outsideExisted = QFileInfo::exists(outsideFile);
    const struct {
        const char *fixture;
        qint16 result;
    } cases[] = {
        {"lzh-corrupt.lzh", LhaResult::CrcError},
        {"lzh-truncated.lzh", LhaResult::Damaged},
        {"lzh-bad-header.lzh", LhaResult::Damaged},
        {"lzh-escape-parent.lzh", LhaResult::UnsafeName},
        {"lzh-escape-backslash.lzh", LhaResult::UnsafeName},
        {"lzh-escape-absolute.lzh", LhaResult::UnsafeName},
        {"lzh-escape-folder.lzh", LhaResult::UnsafeName},
        {"lzh-symlink.lzh", LhaResult::LinkEntry},
        {"lzh-symlink-relative.lzh", LhaResult::LinkEntry},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        Program program(QString::fromLatin1(c.fixture));
        // Files the archives also carry: a partial extraction would overwrite them.
        program.write(QStringLiteral("readme.txt"), "old release\n");
        program.write(QStringLiteral("good.txt"), "old good\n");
        const Tree before = snapshot(program.root.path());

        QString testError;
        EXPECT_EQ(TestLhaArchive(program.archive, &testError), c.result);
        QString error;
        EXPECT_EQ(RunUnlha(program.archive, program.folder, &error), c.result);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(error, testError);

        EXPECT_EQ(snapshot(program.root.path()), before);
        if (!outsideExisted) {
            EXPECT_FALSE(QFileInfo::exists(outsideFile));
        }
    }
}

TEST(Unlha, EntryLandingOnAFolderFailsBeforeAnythingMoves)
{
    Program program(QStringLiteral("lzh-sound-lv1.lzh"));
    QDir().mkpath(program.folder + QStringLiteral("/readme.txt"));
    program.write(QStringLiteral("sub"), "a file where the archive has a folder\n");
    const Tree before = snapshot(program.root.path());

    QString error;
    EXPECT_EQ(RunUnlha(program.archive, program.folder, &error), LhaResult::BadTarget);
    EXPECT_TRUE(error.contains(QStringLiteral("readme.txt"))) << error.toStdString();
    EXPECT_EQ(snapshot(program.root.path()), before);
}

TEST(Unlha, MissingArchiveOrFolder)
{
    TestFolder folder;
    QString error;
    EXPECT_EQ(RunUnlha(folder.file(QStringLiteral("veltrio.LZH")), folder.path(), &error), LhaResult::Unreadable);
    EXPECT_TRUE(error.contains(QStringLiteral("veltrio.LZH")));
    EXPECT_EQ(TestLhaArchive(folder.file(QStringLiteral("veltrio.LZH"))), LhaResult::Unreadable);

    folder.copyFixture(QStringLiteral("lzh-sound-lv1.lzh"), QStringLiteral("veltrio.LZH"));
    EXPECT_EQ(RunUnlha(folder.file(QStringLiteral("veltrio.LZH")), folder.file(QStringLiteral("none"))),
              LhaResult::BadTarget);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("none"))));
}
