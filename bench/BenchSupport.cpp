#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

QString sampleFolderCopy()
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

int runGuiBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}
