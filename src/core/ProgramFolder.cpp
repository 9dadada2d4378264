#include "ProgramFolder.h"

#include "Globals.h"
#include "Store.h"

#include <QDir>
#include <QFileInfo>

QString chooseProgramFolder(const QString &executableFolder, const QString &userFolder)
{
    if (QFileInfo(QDir(executableFolder).filePath(g_DataStoreName)).isFile())
        return executableFolder;
    return userFolder;
}

QString packagedDataFolder(const QString &executableFolder)
{
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/veltrio2002"));
}

std::optional<std::pair<int, int>> currentRoundOf(const QString &dataStorePath)
{
    if (!QFileInfo(dataStorePath).isFile())
        return std::nullopt;
    try {
        const Database db = Database::open(dataStorePath);
        Statement row = db.query(QStringLiteral("SELECT 年, 開催回 FROM 開催回"));
        if (!row.next())
            return std::nullopt;
        return std::pair{row.value(0).toInt(), row.value(1).toInt()};
    } catch (const StoreError &) {
        return std::nullopt;
    }
}

std::optional<InstallReport> installPackagedData(const QString &packageFolder, const QString &programFolder)
{
    const QString packaged = QDir(packageFolder).filePath(g_DataStoreName);
    const std::optional<std::pair<int, int>> offered = currentRoundOf(packaged);
    if (!offered)
        return std::nullopt;
    const std::optional<std::pair<int, int>> held = currentRoundOf(QDir(programFolder).filePath(g_DataStoreName));
    if (held && *held >= *offered)
        return std::nullopt;
    QDir().mkpath(programFolder);
    return installDataFolder(packageFolder, programFolder, {g_HelpFileName});
}

QString helpFilePath(const QString &programFolder, const QString &packageFolder)
{
    const QString own = QDir(programFolder).filePath(g_HelpFileName);
    if (packageFolder.isEmpty() || QFileInfo(own).isFile())
        return own;
    return QDir(packageFolder).filePath(g_HelpFileName);
}
