// install_interrupted ARCHIVE FOLDER N
// Installs ARCHIVE into FOLDER and ends the process at once, without any clean-up, when the
// N-th file is about to be moved into place.

#include "DataInstaller.h"

#include <QCoreApplication>
#include <QStringList>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const int stopAt = args.at(3).toInt();
    int moves = 0;
    setInstallMoveHook([&](const QString &) {
        if (++moves == stopAt)
            ::_exit(3);
        return true;
    });
    return installDataArchive(args.at(1), args.at(2)).installed() ? 0 : 1;
}
