// Reduced systems laid onto a prediction and their guarantee verified over every result
// the prediction allows: the largest prediction the main window lets through (four triples
// and three doubles, 648 results) reduced to 2等, and eight triples (6,561 results) to 3等.
#include "Reduction.h"

#include <benchmark/benchmark.h>

namespace {

// Expectations like a real round's, so that the layout has favourites to follow.
QList<OddsCardRow> benchCard()
{
    const std::array<std::pair<float, float>, matchesPerCard> expectations{
        {{62, 18}, {35, 40}, {20, 65}, {48, 27}, {30, 30}, {71, 9}, {40, 33}, {25, 50}, {55, 20}, {33, 34}, {44, 31},
         {27, 52}, {60, 15}}};
    QList<OddsCardRow> card;
    for (int m = 1; m <= matchesPerCard; ++m)
        card.append({m, QString(), QString(), 1, expectations[std::size_t(m - 1)].first,
                     expectations[std::size_t(m - 1)].second});
    return card;
}

void reduceAndVerify(benchmark::State &state, const QString &prediction, int prize)
{
    QString reason;
    const std::optional<Prediction> chosen = parsePrediction(prediction, &reason);
    const QList<OddsCardRow> card = benchCard();
    if (!chosen || !reducePrediction(*chosen, prize, card).refusal.isEmpty()) {
        state.SkipWithError("the prediction was refused");
        return;
    }
    qsizetype bets = 0;
    for (auto _ : state) {
        const Reduction reduction = reducePrediction(*chosen, prize, card);
        if (resultOutsideGuarantee(*chosen, reduction.bets, prize)) {
            state.SkipWithError("the system misses a result");
            return;
        }
        bets = reduction.bets.size();
        benchmark::DoNotOptimize(bets);
    }
    state.counters["bets"] = double(bets);
}

void BM_Reduce648(benchmark::State &state)
{
    reduceAndVerify(state, QStringLiteral("102,1,102,1,10,02,1,102,2,12,1,1,102"), 2);
}
BENCHMARK(BM_Reduce648)->Unit(benchmark::kMillisecond);

void BM_Reduce6561(benchmark::State &state)
{
    reduceAndVerify(state, QStringLiteral("102,102,102,102,1,102,102,1,102,2,1,102,0"), 3);
}
BENCHMARK(BM_Reduce6561)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
