// veltrio-icons OUTPUT-FOLDER
// Draws the program's icon at the sizes a desktop asks for, as veltrio2002-SIZE.png.

#include "Artwork.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: veltrio-icons OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir folder(args.at(1));
    QDir().mkpath(folder.path());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = folder.filePath(QStringLiteral("veltrio2002-%1.png").arg(size));
        if (!programIcon({size, size}).save(file, "PNG")) {
            std::fprintf(stderr, "veltrio-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
