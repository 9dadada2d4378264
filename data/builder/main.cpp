// veltrio-databuild ROUND OUTPUT-FOLDER [SOURCE-FOLDER]
// Builds the sample program folder for the week of toto round ROUND from the converted
// match source and prints what it built.

#include "MatchSource.h"
#include "SampleFolder.h"
#include "SampleStore.h"

#include "Store.h"

#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>

int main(int argc, char **argv)
{
    // Offscreen, so that the pictures are drawn with the installed fonts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool roundOk = false;
    const int round = args.size() >= 3 ? args.at(1).toInt(&roundOk) : 0;
    if (!roundOk || args.size() > 4) {
        std::fprintf(stderr, "usage: veltrio-databuild ROUND OUTPUT-FOLDER [SOURCE-FOLDER]\n");
        return 2;
    }
    const QString output = args.at(2);
    const QString source = args.size() == 4 ? args.at(3) : QStringLiteral(VELTRIO_DATA_SOURCE);
    try {
        const SampleSeason season = prepareSeason(readMatchSource(source, {2001, 2002}), round, 2002);
        writeSampleFolder(season, output);
        std::printf("Sample data written to %s\n%s\n", qPrintable(output), qPrintable(describeSeason(season)));
    } catch (const StoreError &error) {
        std::fprintf(stderr, "veltrio-databuild: %s\n", qPrintable(error.describe()));
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "veltrio-databuild: %s\n", error.what());
        return 1;
    }
    return 0;
}
