// Start-up on the sample data: the data work alone, and the whole way to the main
// window shown (offscreen).
#include "comyoso.h"
#include "Globals.h"
#include "ProgramShell.h"
#include "RoundContext.h"
#include "StartUp.h"
#include "WindowPlacement.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

void BM_DataWork(benchmark::State &state)
{
    g_AppPath = appPathFrom(sampleFolderCopy());
    for (auto _ : state) {
        PrepareData();
        ReadKaisaikai();
        benchmark::DoNotOptimize(readRoundHeader());
        benchmark::DoNotOptimize(readYears());
        g_DataDB.close();
        g_UserDB.close();
    }
}
BENCHMARK(BM_DataWork)->Unit(benchmark::kMillisecond);

void BM_StartToMainWindow(benchmark::State &state)
{
    const QString folder = sampleFolderCopy();
    for (auto _ : state) {
        QList<QPointer<QWidget>> shown;
        setWindowShownHook([&shown](QWidget *window) { shown << window; });
        if (!Main({folder, {}}))
            state.SkipWithError("start-up failed");
        QCoreApplication::processEvents();
        state.PauseTiming();
        qDeleteAll(shown);
        endProgram();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runGuiBenchmarks(argc, argv);
}
