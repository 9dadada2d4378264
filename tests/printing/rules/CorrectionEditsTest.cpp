#include "CorrectionEdits.h"
#include "Schema.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

const QString printerA = QStringLiteral("Printer A");
const QString printerB = QStringLiteral("Printer B");

class CorrectionEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::open(folder.writeUserStore());
        EnsureUserTable(QStringLiteral("U_Print"), db);
        EnsureUserTable(QStringLiteral("U_Printer"), db);
    }

    int rows(const char *table) const
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }

    TestFolder folder;
    Database db;
};

} // namespace

TEST_F(CorrectionEditsTest, twoNamedPrintersKeepDifferentCorrections)
{
    db.run(QStringLiteral("INSERT INTO U_Print (識別, 横, 縦) VALUES (1, -1.5, 2)"));
    CorrectionEdits edits;
    edits.load(db, {printerA, printerB});
    // Without their own, both show the shared offsets at 100 %.
    EXPECT_EQ(edits.shown(printerA), (PrintCorrection{-1.5f, 2, 100, 100}));
    EXPECT_EQ(edits.shown(printerB), edits.shown(printerA));

    edits.setOwn(printerA, true);
    EXPECT_EQ(edits.shown(printerA), (PrintCorrection{-1.5f, 2, 100, 100})); // starts from what it showed
    edits.edit(printerA, {0.5f, -0.25f, 101, 99});
    edits.setOwn(printerB, true);
    edits.edit(printerB, {-3, 1, 99.5f, 100.5f});
    EXPECT_EQ(rows("U_Printer"), 0); // nothing is written before store()
    edits.store(db);

    EXPECT_EQ(rows("U_Printer"), 2);
    EXPECT_EQ(correctionForPrinter(db, printerA), (PrintCorrection{0.5f, -0.25f, 101, 99}));
    EXPECT_EQ(correctionForPrinter(db, printerB), (PrintCorrection{-3, 1, 99.5f, 100.5f}));
    // The shared row is as it was and serves every other printer.
    EXPECT_EQ(correctionForPrinter(db, QStringLiteral("Printer C")), (PrintCorrection{-1.5f, 2, 100, 100}));

    // Read back as stored.
    CorrectionEdits again;
    again.load(db, {printerA, printerB});
    EXPECT_TRUE(again.hasOwn(printerA));
    EXPECT_EQ(again.shown(printerB), (PrintCorrection{-3, 1, 99.5f, 100.5f}));
}

TEST_F(CorrectionEditsTest, editsWithoutOwnCorrectionsChangeTheSharedRowOnly)
{
    CorrectionEdits edits;
    edits.load(db, {printerA});
    // A scale cannot be kept in the shared row: it stays 100 %.
    edits.edit(printerA, {1.25f, -0.5f, 102, 98});
    EXPECT_EQ(edits.shown(printerA), (PrintCorrection{1.25f, -0.5f, 100, 100}));
    EXPECT_EQ(edits.shown(QString()), edits.shown(printerA));
    edits.store(db);
    EXPECT_EQ(rows("U_Printer"), 0);
    EXPECT_EQ(rows("U_Print"), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 横 FROM U_Print WHERE 識別 = 1")).toDouble(), 1.25);
    // A printer without a name never gets corrections of its own.
    edits.setOwn(QString(), true);
    EXPECT_FALSE(edits.hasOwn(QString()));
}

TEST_F(CorrectionEditsTest, givingUpOwnCorrectionsRemovesTheirRowAndTheSharedOnesServeAgain)
{
    db.run(QStringLiteral("INSERT INTO U_Print (識別, 横, 縦) VALUES (1, 1, 1)"));
    db.run(QStringLiteral("INSERT INTO U_Printer (プリンタ, 横, 縦, 横倍率, 縦倍率) VALUES (?, 4, 4, 103, 103)"), {printerA});
    CorrectionEdits edits;
    edits.load(db, {printerA});
    edits.setOwn(printerA, false);
    EXPECT_EQ(edits.shown(printerA), (PrintCorrection{1, 1, 100, 100}));
    edits.store(db);
    EXPECT_EQ(rows("U_Printer"), 0);
    EXPECT_EQ(correctionForPrinter(db, printerA), (PrintCorrection{1, 1, 100, 100}));

    // Own corrections added and given up again in the same session, with a store between.
    edits.setOwn(printerA, true);
    edits.edit(printerA, {2, 2, 100, 100});
    edits.store(db);
    EXPECT_EQ(rows("U_Printer"), 1);
    edits.setOwn(printerA, false);
    edits.store(db);
    EXPECT_EQ(rows("U_Printer"), 0);
}

TEST_F(CorrectionEditsTest, aFailedStoreWritesNothing)
{
    CorrectionEdits edits;
    edits.load(db, {printerA});
    edits.edit(printerA, {3, 3, 100, 100});
    edits.setOwn(printerB, true);
    // The own row cannot be written: the shared row written before it is taken back too.
    db.run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON U_Printer BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(edits.store(db), StoreError);
    EXPECT_EQ(rows("U_Print"), 0);
    EXPECT_EQ(rows("U_Printer"), 0);
}
