#pragma once

#include <QString>

struct StartOptions {
    StartOptions() = default;
    StartOptions(QString programFolder, QString snapshots = {}, QString packaged = {})
        : folder(std::move(programFolder))
        , snapshotDir(std::move(snapshots))
        , packageData(std::move(packaged))
    {
    }
    QString folder;      // the program folder
    QString snapshotDir; // when set: write every window to a PNG there and end
    QString packageData; // the season data an installed package ships; empty for a folder of its own
};

// Parses the command line (--folder DIR, --snapshot DIR), starts the application and
// runs the program to its end; --reduce prints a reduced system instead, without a display.
// Returns the process exit code.
int runProgram(int argc, char **argv);

// The start-up sequence on an existing QApplication: refuses a second copy, shows the
// splash, prepares the data, reads the current round and shows the main window.
// Returns false when the program must end at once (second copy, store not opened).
bool Main(const StartOptions &options);

// Closes both stores and releases the single-copy lock.
void endProgram();
