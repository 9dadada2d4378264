#include "StatsFixture.h"
#include "StatsQueries.h"

#include "Globals.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StatsQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::make_unique<TestFolder>();
        writeStatsStore(*m_folder);
        m_data = Database::open(m_folder->file(g_DataStoreName));
    }

    std::unique_ptr<TestFolder> m_folder;
    Database m_data;
};

PatternCounts slots(std::initializer_list<std::pair<int, qint64>> filled)
{
    PatternCounts counts{};
    for (const auto &[slot, count] : filled)
        counts[size_t(slot)] = count;
    return counts;
}

TEST_F(StatsQueries, PatternsFillTheirSlotsByLabel)
{
    EXPECT_EQ(readOutcomePattern(m_data, ChartOutcome::Draws, 1), slots({{0, 1}, {3, 4}, {8, 2}}));
    EXPECT_EQ(readOutcomePattern(m_data, ChartOutcome::Draws, 2), slots({{2, 5}, {5, 6}, {6, 3}}));
    EXPECT_EQ(readOutcomePattern(m_data, ChartOutcome::HomeWins, 1), slots({{4, 7}}));
    EXPECT_EQ(readOutcomePattern(m_data, ChartOutcome::HomeWins, 2), slots({{1, 2}}));
    // Labels outside 0 to 8, and none, are left out; a query without rows leaves 0.
    EXPECT_EQ(readOutcomePattern(m_data, ChartOutcome::AwayWins, 1), slots({{2, 6}}));
    EXPECT_EQ(readOutcomePattern(m_data, ChartOutcome::AwayWins, 2), PatternCounts{});
    EXPECT_EQ(readUpsetPattern(m_data, 1), slots({{0, 9}, {7, 2}, {8, 3}}));
    EXPECT_EQ(readUpsetPattern(m_data, 2), slots({{1, 4}, {6, 7}}));
}

TEST_F(StatsQueries, OutcomesByNumberComeInTheQuerysOrder)
{
    const QList<NumberOutcomes> rows = readNumberOutcomes(m_data);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).homeWins.toInt(), 5);
    // The draws are the column "3", the away wins the column "2".
    EXPECT_EQ(rows.at(0).draws.toInt(), 3);
    EXPECT_EQ(rows.at(0).awayWins.toInt(), 2);
    EXPECT_TRUE(rows.at(2).homeWins.isNull());
}

TEST_F(StatsQueries, TheWindowsFiguresComeInOneRead)
{
    const LeagueStatistics statistics = readLeagueStatistics(m_data);
    EXPECT_EQ(statistics.numbers.size(), 3);
    EXPECT_EQ(statistics.outcomes[size_t(ChartOutcome::Draws)].at(8)[0], 2);
    EXPECT_EQ(statistics.outcomes[size_t(ChartOutcome::Draws)].at(6)[1], 0);
    EXPECT_EQ(statistics.outcomes[size_t(ChartOutcome::HomeWins)].at(4)[0], 7);
    EXPECT_EQ(statistics.upsets.at(7)[0], 5);
    EXPECT_EQ(statistics.upsets.at(6)[1], 0);
}

TEST_F(StatsQueries, AMissingQueryFails)
{
    m_data.run(QStringLiteral("DROP TABLE Q_波乱試合分布J2"));
    EXPECT_THROW(readLeagueStatistics(m_data), StoreError);
}

} // namespace
