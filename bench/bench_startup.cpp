// Start-up on the sample data: the data work alone, and the whole way to the main
// window shown (offscreen).
#include "comyoso.h"
#include "Globals.h"
#include "ProgramShell.h"
#include "RoundContext.h"
#include "StartUp.h"
#include "WindowPlacement.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// A copy of the sample folder, so that nothing the run writes touches the build's own.
QString sampleCopy()
{
    static QTemporaryDir dir;
    static bool copied = false;
    if (!copied) {
        const QDir sample(QStringLiteral(VELTRIO_SAMPLE_DIR));
        for (const QString &name : sample.entryList(QDir::Files))
            QFile::copy(sample.filePath(name), QDir(dir.path()).filePath(name));
        copied = true;
    }
    return dir.path();
}

void BM_DataWork(benchmark::State &state)
{
    g_AppPath = appPathFrom(sampleCopy());
    for (auto _ : state) {
        PrepareData();
        ReadKaisaikai();
        benchmark::DoNotOptimize(readRoundHeader());
        benchmark::DoNotOptimize(readStoredAmount());
        benchmark::DoNotOptimize(readYears());
        g_DataDB.close();
        g_UserDB.close();
    }
}
BENCHMARK(BM_DataWork)->Unit(benchmark::kMillisecond);

void BM_StartToMainWindow(benchmark::State &state)
{
    const QString folder = sampleCopy();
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
