#include "StatsRules.h"

#include <gtest/gtest.h>

namespace {

struct CellsCase {
    const char *name;
    NumberOutcomes row;
    const char *cells;
};

TEST(StatsRules, OutcomesByNumberShowCountsAndWholePercentages)
{
    const QVariant none;
    const CellsCase cases[] = {
        {"5, 3, 2", {1, 5, 3, 2}, "1|5|3|2|50|30|20"},
        {"thirds", {2, 1, 1, 1}, "2|1|1|1|33|33|33"},
        {"halves away from zero", {3, 1, 7, 0}, "3|1|7|0|13|88|0"},
        {"counts adding up to 0", {4, 0, 0, 0}, "4|0|0|0|||"},
        {"a Null count shows nothing and counts 0", {5, none, 4, 4}, "5||4|4||50|50"},
        {"every count Null", {6, none, none, none}, "6||||||"},
        {"a number of three digits", {100, 250, 0, 0}, "100|250|0|0|100|0|0"},
    };
    for (const CellsCase &c : cases)
        EXPECT_EQ(numberOutcomeCells(c.row).join(QLatin1Char('|')), QString::fromUtf8(c.cells)) << c.name;
}

PatternCounts counts(std::initializer_list<std::pair<int, qint64>> slots)
{
    PatternCounts result{};
    for (const auto &[slot, count] : slots)
        result[size_t(slot)] = count;
    return result;
}

QString pointValues(const ChartValues &values, int point)
{
    QStringList texts;
    for (const auto &series : values)
        texts << QString::number(series[size_t(point)]);
    return texts.join(QLatin1Char(','));
}

TEST(StatsRules, OutcomeChartsShowJ2UpToFiveMatches)
{
    const ChartValues values = outcomeChartValues(counts({{0, 1}, {3, 4}, {8, 2}}), counts({{2, 5}, {5, 6}, {6, 3}, {8, 1}}));
    ASSERT_EQ(values.size(), 9);
    // J1 rounds with 8 draws appear in the series "８試合".
    EXPECT_EQ(pointValues(values, 0), QStringLiteral("1,0,0,4,0,0,0,0,2"));
    // J2 series 7 to 9 are always 0.
    EXPECT_EQ(pointValues(values, 1), QStringLiteral("0,0,5,0,0,6,0,0,0"));
}

TEST(StatsRules, UpsetsOfSevenAndEightShareTheLastSeries)
{
    const ChartValues values = upsetChartValues(counts({{0, 9}, {6, 1}, {7, 2}, {8, 3}}), counts({{1, 4}, {5, 2}, {6, 7}, {7, 1}}));
    ASSERT_EQ(values.size(), 8);
    EXPECT_EQ(pointValues(values, 0), QStringLiteral("9,0,0,0,0,0,1,5"));
    EXPECT_EQ(pointValues(values, 1), QStringLiteral("0,4,0,0,0,2,0,0"));
}

TEST(StatsRules, SeriesAreNamedByTheirCount)
{
    EXPECT_EQ(seriesLabels(9).join(QLatin1Char(',')),
              QStringLiteral("０試合,１試合,２試合,３試合,４試合,５試合,６試合,７試合,８試合"));
    EXPECT_EQ(seriesLabels(8).constLast(), QStringLiteral("７試合"));
}

} // namespace
