#pragma once

#include <QString>
#include <QStringList>

// The program's command line, read before anything of the window system is touched: --help,
// --version and a mistyped option are answered on a machine without a display, and nothing
// is shown for them.
struct CommandLine {
    enum class Action {
        Start,   // start the program (or the snapshot run)
        Help,    // print commandLineHelp and end
        Version, // print versionText and end
        Refuse,  // print problem and the hint to --help, end with usageExitCode
    };
    Action action = Action::Start;
    QString folder;      // --folder DIR; empty for the default folder
    QString snapshotDir; // --snapshot DIR; empty for a normal start
    QString problem;     // for Refuse: what is wrong, one Japanese line
};

// The exit code of a command line that is refused.
inline constexpr int usageExitCode = 2;

// arguments as the process got them, the program's own name first. Options: --folder DIR,
// --snapshot DIR (also as --folder=DIR), -h/--help, -v/--version; "--" ends the options. A
// help or version option wins over everything else. Options with one dash belong to Qt
// (-platform, -style …) and are left to it, like any argument that is not an option.
CommandLine parseCommandLine(const QStringList &arguments);

// The help text: the usage, every option, and where the program folder is without --folder,
// both as the rule (the executable's folder when it holds the season data, else the user's
// data folder userFolder) and as it comes out for this copy (defaultFolder).
QString commandLineHelp(const QString &programName, const QString &userFolder, const QString &defaultFolder);

// "Veltrio2002 1.2.0"
QString versionText();
