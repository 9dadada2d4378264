// Installing a season-data release: testing the archive whole, staging, checking the new
// store and moving the files into place.

#include "BenchSupport.h"
#include "DataInstaller.h"
#include "LzhWriter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void BM_InstallArchive(benchmark::State &state)
{
    const QString sample = sampleFolderCopy();
    QTemporaryDir work;
    const QString archive = QDir(work.path()).filePath(QStringLiteral("veltrio.lzh"));
    const QList<LzhEntry> entries = releaseEntries(sample);
    qint64 unpacked = 0;
    for (const LzhEntry &entry : entries)
        unpacked += entry.data.size();
    writeLzhArchive(archive, entries);
    const QString folder = QDir(work.path()).filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    for (const LzhEntry &entry : entries)
        QFile::copy(QDir(sample).filePath(QString::fromUtf8(entry.name)), QDir(folder).filePath(QString::fromUtf8(entry.name)));
    QFile::copy(QDir(sample).filePath(QStringLiteral("totoUser.mdb")), QDir(folder).filePath(QStringLiteral("totoUser.mdb")));
    for (auto _ : state) {
        const InstallReport report = installDataArchive(archive, folder);
        if (!report.installed())
            state.SkipWithError(qPrintable(report.detail));
    }
    state.counters["unpacked_bytes"] = double(unpacked);
}
BENCHMARK(BM_InstallArchive)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runGuiBenchmarks(argc, argv);
}
