// veltrio-pack ARCHIVE FOLDER
// Packs the season data of FOLDER (every file but the user store and the settings) into
// the LHA archive ARCHIVE, as a data release.

#include "LzhWriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: veltrio-pack ARCHIVE FOLDER\n");
        return 2;
    }
    QString problem;
    const QList<LzhEntry> entries = releaseEntries(args.at(2), &problem);
    if (entries.isEmpty()) {
        std::fprintf(stderr, "veltrio-pack: cannot pack %s: %s\n", qPrintable(args.at(2)), qPrintable(problem));
        return 1;
    }
    if (!writeLzhArchive(args.at(1), entries)) {
        std::fprintf(stderr, "veltrio-pack: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    std::printf("%lld files packed into %s\n", static_cast<long long>(entries.size()), qPrintable(args.at(1)));
    return 0;
}
