#include "AdPictures.h"
#include "Store.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Pictures of the sample data store: "101" advertises with AD101.gif, the rotating
// list holds AD001.gif and AD002.gif.
const QStringList pictures = {QStringLiteral("AD001.gif"), QStringLiteral("ad002.GIF"), QStringLiteral("AD101.gif"),
                              QStringLiteral("ad101.gif"), QStringLiteral("AD999.gif")};
const QStringList otherFiles = {QStringLiteral("ADX.jpg"), QStringLiteral("ball.ico"), QStringLiteral("banner.gif"),
                                QStringLiteral("totoUser.mdb"), QStringLiteral("Veltrio.mdb"),
                                QStringLiteral("xAD1.gif")};

QStringList filesIn(const TestFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

TEST(AdPictures, AdvertiserCodeIsTheFirstRowOrEmpty)
{
    TestFolder folder;
    folder.writeUserStore();
    Database user = Database::open(folder.file(QStringLiteral("totoUser.mdb")));
    // A new store starts with the rotating advertisements.
    EXPECT_EQ(readAdCode(user), QStringLiteral("000"));
    user.run(QStringLiteral("DELETE FROM AD"));
    EXPECT_EQ(readAdCode(user), QString());
    user.run(QStringLiteral("INSERT INTO AD (Advertiser) VALUES ('101'), ('000')"));
    EXPECT_EQ(readAdCode(user), QStringLiteral("101"));
}

TEST(AdPictures, OnlyThePicturesTheCodeUsesSurvive)
{
    const struct {
        const char *code;
        bool emptyRotation;
        QStringList kept;
        const char *adFile;
    } cases[] = {
        // The advertiser's own picture, compared exactly: "ad101.gif" goes.
        {"101", false, {QStringLiteral("AD101.gif")}, "AD101.gif"},
        // An empty "AD" table gives an empty code: no advertiser, no picture.
        {"", false, {}, ""},
        {"555", false, {}, ""},
        // The rotating list keeps what it names.
        {"000", false, {QStringLiteral("AD001.gif"), QStringLiteral("ad002.GIF")}, ""},
        {"000", true, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("code ") + c.code + (c.emptyRotation ? ", empty rotation" : ""));
        TestFolder folder;
        folder.writeDataStore();
        folder.writeUserStore();
        for (const QString &name : pictures + otherFiles) {
            if (!name.endsWith(QStringLiteral(".mdb")))
                folder.writeFile(name, "picture");
        }
        Database data = Database::open(folder.file(QStringLiteral("Veltrio.mdb")));
        if (c.emptyRotation)
            data.run(QStringLiteral("DELETE FROM 広告掲載000"));

        QString adFile = QStringLiteral("stale");
        pruneAdPictures(folder.path() + QStringLiteral("/"), QString::fromLatin1(c.code), data, &adFile);

        QStringList expected = otherFiles + c.kept;
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(filesIn(folder), expected);
        EXPECT_EQ(adFile, QString::fromLatin1(c.adFile));
    }
}

TEST(AdPictures, ACodeIsAValueNotSql)
{
    TestFolder folder;
    folder.writeDataStore();
    folder.writeFile(QStringLiteral("AD101.gif"), "picture");
    Database data = Database::open(folder.file(QStringLiteral("Veltrio.mdb")));
    QString adFile;
    pruneAdPictures(folder.path(), QStringLiteral("' OR '1'='1"), data, &adFile);
    EXPECT_EQ(adFile, QString());
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("Veltrio.mdb")});
}
