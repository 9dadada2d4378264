// ./scripts/run brings the built sample into its program folder at every start; a later round
// downloaded into that folder stays.

#include "DataInstaller.h"
#include "Globals.h"
#include "LzhWriter.h"
#include "SampleFolder.h"
#include "Store.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A built sample folder: the data store of `round`, a picture, the manual and a user store.
void writeBuiltSample(const TestFolder &built, int round, int year = 2002)
{
    // Only the data store is real. The other files hold short marker texts, so later checks can
    // tell built files from held ones by their bytes.
    built.writeDataStore(round, year);
    built.writeFile(QStringLiteral("AD001.gif"), "built picture");
    built.writeFile(g_HelpFileName, "<html>built manual</html>");
    built.writeFile(g_UserStoreName, "built user store");
}

int roundIn(const TestFolder &folder)
{
    // The folder must hold a readable data store; the result is the current round it records.
    const Database db = Database::open(folder.file(g_DataStoreName));
    return db.scalar(QStringLiteral("SELECT 開催回 FROM 開催回")).toInt();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, which never equals the expected marker
    // texts.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SampleRefresh, TheBuildsDataReplacesAnythingButALaterRound)
{
    struct Case {
        const char *what;
        // heldYear is used only when heldRound is positive.
        int heldRound; // 0: no data store; -1: a data store that cannot be read
        int heldYear;
        SampleRefresh::Outcome outcome;
        int roundAfter;
    };
    using O = SampleRefresh::Outcome;
    // The comparison is by (year, round): a later season wins even with round 1, an earlier season
    // loses even with round 50. An equal or unreadable store is replaced.
    const Case cases[] = {
        {"first run", 0, 0, O::Installed, 42},
        {"an earlier round", 41, 2002, O::Installed, 42},
        {"the same round, rebuilt", 42, 2002, O::Installed, 42},
        {"a later round", 43, 2002, O::KeptNewer, 43},
        {"an earlier season's later round", 50, 2001, O::Installed, 42},
        {"a later season's earlier round", 1, 2003, O::KeptNewer, 1},
        {"a damaged store", -1, 0, O::Installed, 42},
    };
    for (const Case &c : cases) {
        TestFolder built;
        writeBuiltSample(built, 42);
        TestFolder sample;
        if (c.heldRound > 0)
            sample.writeDataStore(c.heldRound, c.heldYear);
        else if (c.heldRound < 0)
            sample.writeFile(g_DataStoreName, "not a store");
        // A held picture with its own marker shows whether the folder was replaced or left as it
        // was.
        sample.writeFile(QStringLiteral("AD001.gif"), "held picture");
        const QMap<QString, QByteArray> before = sample.contents();

        const SampleRefresh refresh = refreshSampleFolder(built.path(), sample.path());
        EXPECT_EQ(refresh.outcome, c.outcome) << c.what << ": " << refresh.detail.toStdString();
        EXPECT_EQ(refresh.offered, (std::pair{2002, 42})) << c.what;
        // A missing store and an unreadable one are both reported as held (0, 0).
        const std::pair<int, int> held = c.heldRound > 0 ? std::pair{c.heldYear, c.heldRound} : std::pair{0, 0};
        EXPECT_EQ(refresh.held, held) << c.what;
        EXPECT_EQ(roundIn(sample), c.roundAfter) << c.what;
        if (c.outcome == O::KeptNewer) {
            // Keeping the newer round leaves every file untouched, the held picture included.
            EXPECT_EQ(sample.contents(), before) << c.what;
        } else {
            EXPECT_EQ(fileBytes(sample.file(QStringLiteral("AD001.gif"))), QByteArray("built picture")) << c.what;
            EXPECT_EQ(fileBytes(sample.file(g_HelpFileName)), QByteArray("<html>built manual</html>")) << c.what;
        }
    }
}

TEST(SampleRefresh, TheUsersRecordsAndSettingsAreNeverReplaced)
{
    TestFolder built;
    writeBuiltSample(built, 42);
    // A build folder a program ran on has settings and a lock of its own: they stay there.
    built.writeFile(g_SettingsFileName, "[Download]\n");
    built.writeFile(g_LockFileName, "1");
    TestFolder sample;
    ASSERT_EQ(refreshSampleFolder(built.path(), sample.path()).outcome, SampleRefresh::Outcome::Installed);
    EXPECT_EQ(fileBytes(sample.file(g_UserStoreName)), QByteArray("built user store"));
    // The copied user store must be readable by neither group nor others.
    EXPECT_EQ(QFileInfo(sample.file(g_UserStoreName)).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(QFileInfo::exists(sample.file(g_SettingsFileName)));
    EXPECT_FALSE(QFileInfo::exists(sample.file(g_LockFileName)));

    // Once the user has records and settings, a later refresh still reports Installed but must
    // leave both files as they are.
    sample.writeFile(g_UserStoreName, "the user's records");
    sample.writeFile(g_SettingsFileName, "[Printer]\nKind=pdf\n");
    ASSERT_EQ(refreshSampleFolder(built.path(), sample.path()).outcome, SampleRefresh::Outcome::Installed);
    EXPECT_EQ(fileBytes(sample.file(g_UserStoreName)), QByteArray("the user's records"));
    EXPECT_EQ(fileBytes(sample.file(g_SettingsFileName)), QByteArray("[Printer]\nKind=pdf\n"));
}

// The round trip of the README: a run, a download of the next round, the next run.
TEST(SampleRefresh, ARunAfterADownloadKeepsTheDownloadedRound)
{
    TestFolder built;
    writeBuiltSample(built, 42);
    TestFolder sample;
    ASSERT_EQ(refreshSampleFolder(built.path(), sample.path()).outcome, SampleRefresh::Outcome::Installed);
    ASSERT_EQ(roundIn(sample), 42);

    TestFolder release;
    // writeDataStore returns the path of the store it wrote, whose bytes go into the archive.
    const QString store = release.writeDataStore(43, 2002);
    const QByteArray storeBytes = fileBytes(store);
    const QString archive = release.file(QStringLiteral("veltrio.lzh"));
    ASSERT_TRUE(writeLzhArchive(archive, {{"Veltrio.mdb", storeBytes}, {"AD009.gif", "downloaded picture"}}));
    // The download installs round 43 of the same season into the sample folder, the same path the
    // program uses.
    const InstallReport download = installDataArchive(archive, sample.path());
    ASSERT_TRUE(download.installed()) << download.detail.toStdString();
    // Records written after the download must also survive the next refreshes.
    sample.writeFile(g_UserStoreName, "records of round 42");
    const QMap<QString, QByteArray> downloaded = sample.contents();

    const SampleRefresh next = refreshSampleFolder(built.path(), sample.path());
    EXPECT_EQ(next.outcome, SampleRefresh::Outcome::KeptNewer);
    EXPECT_EQ(next.held, (std::pair{2002, 43}));
    EXPECT_EQ(roundIn(sample), 43);
    EXPECT_EQ(sample.contents(), downloaded);
    // And again at the run after.
    EXPECT_EQ(refreshSampleFolder(built.path(), sample.path()).outcome, SampleRefresh::Outcome::KeptNewer);
    EXPECT_EQ(sample.contents(), downloaded);
}

// ./scripts/run names the build's sample relative to the project folder.
TEST(SampleRefresh, ABuiltFolderNamedRelativeToTheCurrentOneIsBroughtIn)
{
    TestFolder project;
    ASSERT_TRUE(QDir().mkpath(project.file(QStringLiteral("build/release/sample"))));
    TestFolder built;
    writeBuiltSample(built, 42);
    const QDir from(built.path());
    for (const QString &name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), project.file(QStringLiteral("build/release/sample/") + name)));
    const QString before = QDir::currentPath();
    // Both folder names below are resolved against the current directory, so it is set to the
    // project folder for the call.
    ASSERT_TRUE(QDir::setCurrent(project.path()));
    const SampleRefresh refresh = refreshSampleFolder(QStringLiteral("build/release/sample"), QStringLiteral("sample"));
    // Restored before any check, so a failed expectation cannot leave later tests in the project
    // folder.
    QDir::setCurrent(before);
    EXPECT_EQ(refresh.outcome, SampleRefresh::Outcome::Installed) << refresh.detail.toStdString();
    EXPECT_EQ(fileBytes(project.file(QStringLiteral("sample/AD001.gif"))), QByteArray("built picture"));
    // The user store is copied to the relatively named target as well.
    EXPECT_EQ(fileBytes(project.file(QStringLiteral("sample/totoUser.mdb"))), QByteArray("built user store"));
}

TEST(SampleRefresh, ABuildWithoutDataChangesNothing)
{
    TestFolder built;
    TestFolder sample;
    sample.writeDataStore(40, 2002);
    const QMap<QString, QByteArray> before = sample.contents();
    const SampleRefresh refresh = refreshSampleFolder(built.path(), sample.path());
    // An empty build folder is a failure, and the held store of round 40 and every other file stay
    // unchanged.
    EXPECT_EQ(refresh.outcome, SampleRefresh::Outcome::Failed);
    EXPECT_TRUE(refresh.detail.startsWith(QStringLiteral("no readable Veltrio.mdb in "))) << refresh.detail.toStdString();
    EXPECT_EQ(sample.contents(), before);
}
