// veltrio-refresh-sample BUILT-FOLDER PROGRAM-FOLDER
// Brings the sample season data of a build into the program folder ./scripts/run starts on,
// keeping a later round downloaded into it, and says which it did.

#include "SampleFolder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: veltrio-refresh-sample BUILT-FOLDER PROGRAM-FOLDER\n");
        return 2;
    }
    const QString folder = args.at(2);
    const SampleRefresh refresh = refreshSampleFolder(args.at(1), folder);
    switch (refresh.outcome) {
    case SampleRefresh::Outcome::Installed:
        std::printf("%s: season data of round %d (%d) from the build.\n", qPrintable(folder), refresh.offered.second,
                    refresh.offered.first);
        return 0;
    case SampleRefresh::Outcome::KeptNewer:
        std::printf("%s holds round %d (%d), newer than the build's round %d (%d): kept, as downloaded data stays.\n"
                    "Remove %s/Veltrio.mdb to go back to the build's data.\n",
                    qPrintable(folder), refresh.held.second, refresh.held.first, refresh.offered.second,
                    refresh.offered.first, qPrintable(folder));
        return 0;
    case SampleRefresh::Outcome::Failed:
        break;
    }
    std::fprintf(stderr, "veltrio-refresh-sample: %s left as it was: %s\n", qPrintable(folder), qPrintable(refresh.detail));
    return 1;
}
