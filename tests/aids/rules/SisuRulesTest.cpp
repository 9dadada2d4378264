/*
 * Tests how typed Sisu entries are parsed, how stored indexes are rounded, and how the U_Sisu
 * table of a user store behaves. The store tests cover writing thirteen rows per round, replacing
 * a round on rewrite, creating a dropped table, keeping a round unchanged when a write fails,
 * reading rows back by match and removing a round. The SisuStore fixture opens a fresh user store
 * in its own TestFolder before each test and ensures the table exists. rowsWith builds the
 * thirteen-row input that writeSisuRows takes and readSisuRows is compared against.
 */
#include "Schema.h"
#include "SisuRules.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Builds thirteen identical rows, one per match of a round; std::nullopt on either side is an
// empty entry, which the store keeps as NULL.
std::array<SisuRow, 13> rowsWith(std::optional<qint32> home, std::optional<qint32> away)
{
    std::array<SisuRow, 13> rows;
    rows.fill({home, away});
    return rows;
}

} // namespace

// Each case pairs typed text with the expected kind and value; value stays 0 whenever the kind is
// not Number. Halves round away from zero: 57.5 gives 58, -2.5 gives -3 and .5 gives 1. Full-width
// digits are accepted, while thousands separators, exponents, trailing letters and a second point
// are refused.
TEST(SisuEntryTest, WholeNumbersAreStoredRoundedEverythingElseIsRefused)
{
    using Kind = SisuEntry::Kind;
    const struct {
        const char *typed;
        Kind kind;
        qint32 value;
    } cases[] = {
        {"58", Kind::Number, 58},          {" 57.5 ", Kind::Number, 58},     {"57.4", Kind::Number, 57},
        {"-2.5", Kind::Number, -3},        {"+7", Kind::Number, 7},          {".5", Kind::Number, 1},
        {"１２３", Kind::Number, 123},     {"", Kind::Empty, 0},             {"   ", Kind::Empty, 0},
        {"abc", Kind::NotANumber, 0},      {"58abc", Kind::NotANumber, 0},  {"1,000", Kind::NotANumber, 0},
        {"1e5", Kind::NotANumber, 0},      {"-", Kind::NotANumber, 0},       {"1.2.3", Kind::NotANumber, 0},
        {"99999999999", Kind::TooLarge, 0},
    };
    for (const auto &c : cases) {
        const SisuEntry entry = readSisuEntry(QString::fromUtf8(c.typed));
        // Streaming the typed text into the failure message makes a failing case name itself.
        EXPECT_EQ(entry.kind, c.kind) << c.typed;
        EXPECT_EQ(entry.value, c.value) << c.typed;
    }
}

// Each test gets its own folder and user store, so rows written by one test never reach another.
class SisuStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_user = Database::open(m_folder.writeUserStore());
        // Tests that need the table to be missing drop it after this step.
        EnsureUserTable(QStringLiteral("U_Sisu"), m_user);
    }
    int rowsOfRound(int round) const
    {
        // Binds the round as a parameter and counts its rows; a correct write leaves exactly 13.
        return m_user.scalar(QStringLiteral("SELECT count(*) FROM U_Sisu WHERE 回=?"), {round}).toInt();
    }
    TestFolder m_folder;
    Database m_user;
};

// Rewriting round 12 must replace its rows, not add to them: after two writes to round 12 and one
// to round 13, each round has 13 rows. Match 13 of round 12 holds the second write's 60 and a NULL
// away side, and typeof confirms that 60 is stored as an SQLite integer.
TEST_F(SisuStore, ThirteenRowsPerRoundReplacedOnEachWrite)
{
    writeSisuRows(m_user, 12, rowsWith(58, 41));
    writeSisuRows(m_user, 12, rowsWith(60, std::nullopt));
    writeSisuRows(m_user, 13, rowsWith(1, 2));
    EXPECT_EQ(rowsOfRound(12), 13);
    EXPECT_EQ(rowsOfRound(13), 13);
    Statement row = m_user.query(QStringLiteral("SELECT HomeSisu, AwaySisu, typeof(HomeSisu) FROM U_Sisu WHERE 回=12 AND totoNo=13"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 60);
    EXPECT_TRUE(row.value(1).isNull());
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("integer"));
}

TEST_F(SisuStore, AMissingTableIsCreated)
{
    // Dropping the table after SetUp shows that writeSisuRows creates it itself.
    m_user.run(QStringLiteral("DROP TABLE U_Sisu"));
    writeSisuRows(m_user, 12, rowsWith(5, 6));
    EXPECT_EQ(rowsOfRound(12), 13);
}

TEST_F(SisuStore, AFailedWriteLeavesTheRoundAsItWas)
{
    writeSisuRows(m_user, 12, rowsWith(58, 41));
    // A row that the store refuses half-way through the round.
    m_user.run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON U_Sisu WHEN NEW.totoNo = 7 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger aborts the update of match 7, so the second write must throw StoreError. All 13
    // rows of round 12 must still hold the first write's 58, so no earlier match of the round
    // keeps the new value.
    EXPECT_THROW(writeSisuRows(m_user, 12, rowsWith(1, 2)), StoreError);
    EXPECT_EQ(m_user.scalar(QStringLiteral("SELECT count(*) FROM U_Sisu WHERE 回=12 AND HomeSisu=58")).toInt(), 13);
}

// shownIndex rounds halves away from zero, as readSisuEntry does. It gives nullopt for an absent
// index or one past the qint32 range: 2147483647.0 is kept, while 2147483648.0 and 1e300 are not.
TEST(SisuIndexTest, AnIndexIsStoredAsItsCellShowsIt)
{
    const struct {
        std::optional<double> index;
        std::optional<qint32> shown;
    } cases[] = {
        {57.5, 58}, {57.49, 57}, {-2.5, -3}, {0.0, 0}, {100.0, 100}, {std::nullopt, std::nullopt},
        {2147483647.0, 2147483647}, {2147483648.0, std::nullopt}, {1e300, std::nullopt},
    };
    // An absent index is printed as -1.0 in the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(shownIndex(c.index), c.shown) << (c.index ? *c.index : -1.0);
}

// Round 12 reads as nullopt before any write, then as exactly what was written; round 13's rows
// must not leak into it.
TEST_F(SisuStore, TheRoundsOwnNumbersAreReadBackByMatch)
{
    EXPECT_EQ(readSisuRows(m_user, 12), std::nullopt);
    SisuRows written = rowsWith(58, std::nullopt);
    // Index 12 is totoNo 13: read results are indexed by totoNo minus one.
    written[12] = {7, 100};
    writeSisuRows(m_user, 12, written);
    writeSisuRows(m_user, 13, rowsWith(1, 2));
    EXPECT_EQ(readSisuRows(m_user, 12), written);

    // A damaged store: values that are no whole number read as empty, a match without a
    // row as empty, rows of no match are passed over.
    m_user.run(QStringLiteral("UPDATE U_Sisu SET HomeSisu = 'abc', AwaySisu = 12.5 WHERE 回 = 13 AND totoNo = 1"));
    m_user.run(QStringLiteral("UPDATE U_Sisu SET HomeSisu = 1e40 WHERE 回 = 13 AND totoNo = 2"));
    m_user.run(QStringLiteral("DELETE FROM U_Sisu WHERE 回 = 13 AND totoNo = 3"));
    m_user.run(QStringLiteral("INSERT INTO U_Sisu (回, totoNo, HomeSisu, AwaySisu) VALUES (13, 14, 9, 9)"));
    // Index 0 (totoNo 1) loses both sides, index 1 (totoNo 2) loses only its home side, index 2 is
    // the deleted row, and totoNo 14 has no slot.
    SisuRows damaged = rowsWith(1, 2);
    damaged[0] = {};
    damaged[1].home = std::nullopt;
    damaged[2] = {};
    EXPECT_EQ(readSisuRows(m_user, 13), damaged);

    // Removing round 12 must leave round 13's 13 rows in place.
    removeSisuRows(m_user, 12);
    EXPECT_EQ(readSisuRows(m_user, 12), std::nullopt);
    EXPECT_EQ(rowsOfRound(13), 13);
}

// Without the table, reading gives nullopt, and removing neither throws nor recreates the table.
TEST_F(SisuStore, AStoreWithoutTheTableHasNoOwnNumbers)
{
    m_user.run(QStringLiteral("DROP TABLE U_Sisu"));
    EXPECT_EQ(readSisuRows(m_user, 12), std::nullopt);
    removeSisuRows(m_user, 12);
    EXPECT_FALSE(m_user.hasTable(QStringLiteral("U_Sisu")));
}
