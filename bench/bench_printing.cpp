// Mark sheets built and printed to a PDF file, the way a print from the main window or the
// single-sheet run goes: the printer choice read, the sheet built, drawn and the file written.
#include "Globals.h"
#include "printCOM.h"
#include "Settings.h"
#include "SheetPrinting.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

void printToPdfIn(const QTemporaryDir &dir)
{
    g_AppPath = dir.path() + QLatin1Char('/');
    writePrinterChoice({PrinterKind::PdfFile, {}, QDir(dir.path()).filePath(QStringLiteral("sheet.pdf")), false});
    setPrintOffsets(0, 0);
}

void BM_MultiSheet(benchmark::State &state)
{
    QTemporaryDir dir;
    printToPdfIn(dir);
    // Five doubles and one triple: the fullest multi sheet, 9600 yen.
    g_MultiMarks.fill(QStringLiteral("100"));
    for (const int match : {1, 3, 5, 7, 9})
        g_MultiMarks[std::size_t(match)] = QStringLiteral("101");
    g_MultiMarks[12] = QStringLiteral("111");
    for (auto _ : state) {
        if (printSheet(SheetKind::Multi, PrintMultiSheet(9600)).outcome != SheetOutcome::Printed)
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_MultiSheet)->Unit(benchmark::kMillisecond);

void BM_SingleSheetTenBets(benchmark::State &state)
{
    QTemporaryDir dir;
    printToPdfIn(dir);
    g_SingleBets.clear();
    const QString digits[] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")};
    for (int bet = 1; bet <= 10; ++bet)
        for (int match = 1; match <= 13; ++match)
            g_SingleBets.setCell(match, bet, digits[(bet + match) % 3]);
    for (auto _ : state) {
        const SinglePage page = PrintSingleSheet(QStringLiteral("00"), 1, 1, 1);
        if (printSheet(SheetKind::Single, page.drawing).outcome != SheetOutcome::Printed)
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_SingleSheetTenBets)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runGuiBenchmarks(argc, argv);
}
