// The analysis panel on the sample data: one pick of a match with every grid and chart
// filled, beside the same reads run alone, and the opening of the scorers window.

#include "AnalysisPanel.h"
#include "AnalysisQueries.h"
#include "Globals.h"
#include "WindowPlacement.h"
#include "tokutenFrm.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Pick {
    QString home;
    QString away;
    QString stadium;
    int selRow = 0;
};

// A copy of the sample folder with its stores open on round 42 of 2002, and match 1 of
// its card picked.
Pick openSample()
{
    static Pick pick;
    if (pick.selRow != 0)
        return pick;
    g_AppPath = sampleFolderCopy() + QLatin1Char('/');
    g_DataDB = Database::open(g_AppPath + g_DataStoreName);
    g_Kaisaikai = 42;
    g_KaisaiYear = 2002;
    Statement card = g_DataDB.query(
        QStringLiteral("SELECT ホーム, アウェイ, 競技場 FROM totoカードマスタ WHERE 開催回=? and toto番号=1"),
        {g_Kaisaikai});
    if (!card.next())
        qFatal("the sample store has no card; build the target sample_data first");
    pick = {card.value(0).toString(), card.value(1).toString(), card.value(2).toString(), 2};
    g_HomeTeam = pick.home;
    g_AwayTeam = pick.away;
    return pick;
}

// The panel inside a shown window, as it sits in the main window. main() closes the
// window while the application still exists.
std::unique_ptr<QWidget> &hostWindow()
{
    static std::unique_ptr<QWidget> host;
    return host;
}

AnalysisPanel &panel()
{
    static AnalysisPanel *made = nullptr;
    if (!made) {
        hostWindow() = std::make_unique<QWidget>();
        hostWindow()->resize(800, 560);
        hostWindow()->show();
        made = new AnalysisPanel(hostWindow().get());
        made->loadPanel();
        made->setYears({QStringLiteral("2002"), QStringLiteral("2001")});
    }
    return *made;
}

void BM_PickMatch(benchmark::State &state)
{
    const Pick pick = openSample();
    AnalysisPanel &analysis = panel();
    for (auto _ : state) {
        analysis.pickMatch(pick.selRow, pick.stadium);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickMatch)->Unit(benchmark::kMillisecond);

// Every read of one pick, in the order the pick makes them, without any display.
void BM_PickQueriesAlone(benchmark::State &state)
{
    const Pick pick = openSample();
    const Database &db = g_DataDB;
    const QString year = QString::number(g_KaisaiYear);
    const QString lastYear = QString::number(g_KaisaiYear - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readSupportRates(db, g_Kaisaikai, pick.selRow - 1));
        benchmark::DoNotOptimize(GetTeamIX(db, pick.home));
        benchmark::DoNotOptimize(GetTeamIX(db, pick.away));
        benchmark::DoNotOptimize(readPopularityRecord(db, pick.home, year));
        benchmark::DoNotOptimize(readPopularityRecord(db, pick.away, year));
        for (const QString &y : {year, lastYear}) {
            benchmark::DoNotOptimize(readSeasonRecords(db, y, pick.home));
            benchmark::DoNotOptimize(readSeasonRecords(db, y, pick.away));
        }
        benchmark::DoNotOptimize(readHomeAwayRecord(db, QStringLiteral("H"), pick.home, year));
        benchmark::DoNotOptimize(readHomeAwayRecord(db, QStringLiteral("A"), pick.away, year));
        benchmark::DoNotOptimize(tabulateHomeAwayRecord(db, QStringLiteral("H"), pick.home, lastYear));
        benchmark::DoNotOptimize(tabulateHomeAwayRecord(db, QStringLiteral("A"), pick.away, lastYear));
        for (const QString &y : {year, lastYear}) {
            benchmark::DoNotOptimize(readStadiumRecord(db, pick.stadium, pick.home, y));
            benchmark::DoNotOptimize(readStadiumRecord(db, pick.stadium, pick.away, y));
        }
        benchmark::DoNotOptimize(readRecentResults(db, pick.home, 9));
        benchmark::DoNotOptimize(readRecentResults(db, pick.away, 9));
        benchmark::DoNotOptimize(readMeetings(db, pick.home, pick.away));
        benchmark::DoNotOptimize(readPastResults(db, pick.home, 49));
        benchmark::DoNotOptimize(readPastResults(db, pick.away, 49));
        benchmark::DoNotOptimize(readTeamIndex(db, pick.home));
        benchmark::DoNotOptimize(readTeamIndex(db, pick.away));
    }
}
BENCHMARK(BM_PickQueriesAlone)->Unit(benchmark::kMillisecond);

// From the click on the panel's button to the filled window on the screen.
void BM_OpenScorersWindow(benchmark::State &state)
{
    openSample();
    AnalysisPanel &analysis = panel();
    auto *button = analysis.findChild<QPushButton *>(QStringLiteral("Command1"));
    QWidget *shown = nullptr;
    setWindowShownHook([&shown](QWidget *window) { shown = window; });
    for (auto _ : state) {
        button->click();
        state.PauseTiming();
        delete shown;
        shown = nullptr;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    setWindowShownHook({});
}
BENCHMARK(BM_OpenScorersWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runGuiBenchmarks(argc, argv, [] { hostWindow().reset(); });
}
