// The prediction aids on the sample data: a whole season's diagnosis with both tables
// filled, and the opening of the forecasters' window; beside each, its reads alone.

#include "DiagnosisQueries.h"
#include "ForecastQueries.h"
#include "Globals.h"
#include "RoundContext.h"
#include "WindowPlacement.h"
#include "frmSindan.h"
#include "frmyoso.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <memory>

namespace {

std::unique_ptr<frmSindan> &diagnosisWindow()
{
    static std::unique_ptr<frmSindan> window;
    return window;
}

// From the click on "診断実行" to both tables filled for the current season.
void BM_DiagnoseSeason(benchmark::State &state)
{
    openSampleStores();
    if (!diagnosisWindow()) {
        diagnosisWindow() = std::make_unique<frmSindan>();
        diagnosisWindow()->show();
    }
    auto *years = diagnosisWindow()->findChild<QComboBox *>(QStringLiteral("Combo1"));
    years->setCurrentIndex(years->findText(QString::number(g_KaisaiYear)));
    auto *run = diagnosisWindow()->findChild<QPushButton *>(QStringLiteral("Command1"));
    for (auto _ : state) {
        run->click();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiagnoseSeason)->Unit(benchmark::kMillisecond);

// The reads of one diagnosis and the grading of every club, without the tables.
void BM_DiagnoseSeasonReadsAlone(benchmark::State &state)
{
    openSampleStores();
    const QString year = QString::number(g_KaisaiYear);
    for (auto _ : state) {
        const std::optional<YearRounds> rounds = readYearRounds(g_DataDB, year);
        const RoundRange range = diagnosisRange(year, rounds->kaiFr, rounds->kaiTo, g_Kaisaikai, g_KaisaiYear);
        const DiagnosisClubs clubs = readDiagnosisClubs(g_DataDB, year);
        const DiagnosisSeason season = readDiagnosisSeason(g_DataDB, g_UserDB, range);
        for (const QStringList &league : {clubs.j1, clubs.j2})
            for (const QString &club : league)
                benchmark::DoNotOptimize(season.diagnose(club));
    }
}
BENCHMARK(BM_DiagnoseSeasonReadsAlone)->Unit(benchmark::kMillisecond);

// From the menu to the filled forecasters' window on the screen.
void BM_OpenForecasts(benchmark::State &state)
{
    openSampleStores();
    timeWindowOpening(state, [] { return new frmyoso; });
}
BENCHMARK(BM_OpenForecasts)->Unit(benchmark::kMillisecond);

// The reads of the forecasters' window alone.
void BM_OpenForecastsReadsAlone(benchmark::State &state)
{
    openSampleStores();
    for (auto _ : state) {
        benchmark::DoNotOptimize(countJ2Matches(g_DataDB, g_Kaisaikai));
        benchmark::DoNotOptimize(readRoundCard(g_DataDB, g_Kaisaikai));
        benchmark::DoNotOptimize(readTeamKeys(g_DataDB));
        benchmark::DoNotOptimize(readForecastTable(g_DataDB, readForecastMode(g_DataDB)));
        benchmark::DoNotOptimize(readForecasterRecords(g_DataDB, 100));
    }
}
BENCHMARK(BM_OpenForecastsReadsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runGuiBenchmarks(argc, argv, [] { diagnosisWindow().reset(); });
}
