#include "Globals.h"
#include "RoundContext.h"
#include "Schema.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

class SchemaTest : public ::testing::Test {
protected:
    void TearDown() override { resetProgramState(); }
    TestFolder folder;
};

TEST_F(SchemaTest, NewUserStoreIsOwnerOnlyAndHoldsTheUserTables)
{
    const QString path = folder.writeUserStore();
    const QFileInfo info(path);
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                    | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    Database db = Database::open(path);
    for (const char *table : {"toto予想", "toto購入金額", "AD", "adcnt"})
        EXPECT_TRUE(db.hasTable(QString::fromUtf8(table))) << table;
    EXPECT_THROW(createUserStore(path), StoreError); // never overwrites records
}

TEST_F(SchemaTest, EnsureUserTableCreatesEachTableOnceWithItsKey)
{
    Database db = Database::open(folder.writeUserStore());
    for (const char *table : {"U_SET", "U_Print", "U_Sisu"}) {
        const QString name = QString::fromUtf8(table);
        EXPECT_TRUE(EnsureUserTable(name, db)) << table;
        EXPECT_TRUE(db.hasTable(name));
        EXPECT_FALSE(EnsureUserTable(name, db)) << table;
    }
    EXPECT_FALSE(EnsureUserTable(QStringLiteral("U_Other"), db));
    EXPECT_FALSE(db.hasTable(QStringLiteral("U_Other")));

    // Each key index is unique, so a keyed write keeps one row per key.
    for (int i = 0; i < 2; ++i)
        upsertRow(db, QStringLiteral("U_Sisu"), {QStringLiteral("回"), QStringLiteral("totoNo")}, {12, 3},
                  {QStringLiteral("HomeSisu"), QStringLiteral("AwaySisu")}, {40 + i, 60});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM U_Sisu")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT HomeSisu FROM U_Sisu")).toInt(), 41);
    EXPECT_THROW(db.run(QStringLiteral("INSERT INTO U_Print (識別, 横, 縦) VALUES (1, 0, 0), (1, 2, 2)")), StoreError);
}

TEST_F(SchemaTest, SavingARoundTwiceLeavesOneRowPerKey)
{
    Database db = Database::open(folder.writeUserStore());
    for (int pass = 0; pass < 2; ++pass) {
        for (int match = 1; match <= 13; ++match)
            upsertRow(db, QStringLiteral("toto予想"), {QStringLiteral("開催回"), QStringLiteral("toto番号")}, {12, match},
                      {QStringLiteral("勝"), QStringLiteral("分"), QStringLiteral("負")}, {1, pass, 0});
        upsertRow(db, QStringLiteral("toto購入金額"), {QStringLiteral("開催回")}, {12}, {QStringLiteral("購入金額")},
                  {100.0 * (pass + 1)});
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM toto予想")).toInt(), 13);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM toto予想 WHERE 分=1")).toInt(), 13);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM toto購入金額")).toInt(), 1);
}

TEST_F(SchemaTest, RoundContextReadsTheFirstRowAndTheHeader)
{
    folder.writeDataStore(7, 2002);
    folder.writeUserStore();
    openStoresIn(folder);
    g_DataDB.run(QStringLiteral("INSERT INTO 開催回 (開催回, 年) VALUES (9, 2003)"));
    ReadKaisaikai();
    EXPECT_EQ(g_Kaisaikai, 7);
    EXPECT_EQ(g_KaisaiYear, 2002);

    const RoundHeader header = readRoundHeader();
    EXPECT_TRUE(header.found);
    EXPECT_EQ(header.kai, QStringLiteral("第7回"));
    EXPECT_EQ(header.kikan, QStringLiteral("９月７日（土）～９月１３日（金）"));
    EXPECT_EQ(header.kekka, QStringLiteral("結果発表　９月１６日（月）"));
    EXPECT_EQ(readStoredAmount(), QString());
    g_UserDB.run(QStringLiteral("INSERT INTO toto購入金額 (開催回, 購入金額) VALUES (7, 1200.0)"));
    EXPECT_EQ(readStoredAmount(), QStringLiteral("1200"));
    EXPECT_EQ(readYears(), (QStringList{QStringLiteral("2002"), QStringLiteral("2001"), QStringLiteral("2000")}));
}

TEST_F(SchemaTest, EmptyRoundTableLeavesRoundZeroAndNoHeader)
{
    folder.writeDataStore();
    folder.writeUserStore();
    openStoresIn(folder);
    g_DataDB.run(QStringLiteral("DELETE FROM 開催回"));
    g_DataDB.run(QStringLiteral("DELETE FROM 保有年"));
    ReadKaisaikai();
    EXPECT_EQ(g_Kaisaikai, 0);
    EXPECT_EQ(g_KaisaiYear, 0);
    EXPECT_FALSE(readRoundHeader().found);
    EXPECT_TRUE(readYears().isEmpty());
}
