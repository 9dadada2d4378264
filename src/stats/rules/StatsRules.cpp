#include "StatsRules.h"

#include "Formats.h"
#include "NullSafe.h"

namespace {

const QString countPattern = QStringLiteral("##0");

QString percentOf(const QVariant &count, int total)
{
    if (total == 0 || count.isNull() || !count.isValid())
        return {};
    return formatNumber(NzSingle(count) / double(total) * 100.0, countPattern);
}

} // namespace

QStringList numberOutcomeCells(const NumberOutcomes &row)
{
    const int total = NzInt(row.homeWins) + NzInt(row.draws) + NzInt(row.awayWins);
    return {formatStoredNumber(row.number, countPattern),
            formatStoredNumber(row.homeWins, countPattern),
            formatStoredNumber(row.draws, countPattern),
            formatStoredNumber(row.awayWins, countPattern),
            percentOf(row.homeWins, total),
            percentOf(row.draws, total),
            percentOf(row.awayWins, total)};
}

ChartValues outcomeChartValues(const PatternCounts &j1, const PatternCounts &j2)
{
    ChartValues values;
    for (int s = 0; s < 9; ++s)
        values.append({j1[size_t(s)], s < 6 ? j2[size_t(s)] : 0});
    return values;
}

ChartValues upsetChartValues(const PatternCounts &j1, const PatternCounts &j2)
{
    ChartValues values;
    for (int s = 0; s < 7; ++s)
        values.append({j1[size_t(s)], s < 6 ? j2[size_t(s)] : 0});
    values.append({j1[7] + j1[8], 0});
    return values;
}

QStringList seriesLabels(int count)
{
    QStringList labels;
    for (int n = 0; n < count; ++n)
        labels << QChar(u'０' + n) + QStringLiteral("試合");
    return labels;
}
