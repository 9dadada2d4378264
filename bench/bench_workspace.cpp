// The main window on the sample data: a click on an outcome box until the price shows,
// and loading the round card from both stores.
#include "comyoso.h"
#include "Globals.h"
#include "ProgramShell.h"
#include "RoundCard.h"
#include "WindowPlacement.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Starts the program on the sample copy; the main window, or null.
comyoso *startMainWindow(QList<QPointer<QWidget>> &shown)
{
    setWindowShownHook([&shown](QWidget *window) { shown << window; });
    if (!Main({sampleFolderCopy(), {}}))
        return nullptr;
    for (QWidget *window : shown)
        if (auto *main = qobject_cast<comyoso *>(window))
            return main;
    return nullptr;
}

void BM_OutcomeClickToPrice(benchmark::State &state)
{
    QList<QPointer<QWidget>> shown;
    comyoso *main = startMainWindow(shown);
    if (!main) {
        state.SkipWithError("start-up failed");
        return;
    }
    main->pickMatch(2);
    auto *draw = main->findChild<QAbstractButton *>(QStringLiteral("SSCheck1_1"));
    auto *price = main->findChild<QLabel *>(QStringLiteral("Label1"));
    for (auto _ : state) {
        draw->click();
        benchmark::DoNotOptimize(price->text());
    }
    qDeleteAll(shown);
    endProgram();
}
BENCHMARK(BM_OutcomeClickToPrice)->Unit(benchmark::kMicrosecond);

void BM_LoadCard(benchmark::State &state)
{
    QList<QPointer<QWidget>> shown;
    if (!startMainWindow(shown)) {
        state.SkipWithError("start-up failed");
        return;
    }
    QTableWidget card;
    card.setObjectName(QStringLiteral("Spread1"));
    setUpRoundCard(&card);
    for (auto _ : state) {
        fillRoundCard(&card, readCardMatches(g_DataDB, g_UserDB, g_Kaisaikai));
        benchmark::DoNotOptimize(card.rowCount());
    }
    qDeleteAll(shown);
    endProgram();
}
BENCHMARK(BM_LoadCard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runGuiBenchmarks(argc, argv);
}
