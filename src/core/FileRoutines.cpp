#include "FileRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

constexpr int maxListedFiles = 300;

bool isThere(const std::filesystem::path &path)
{
    std::error_code ec;
    // A link counts as there even when what it names is gone.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found
        && !ec;
}

// 0 when nothing is there, -1 when deleted, otherwise the error number.
int killOnce(const std::filesystem::path &path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found)
        return ec && ec != std::errc::no_such_file_or_directory ? ec.value() : 0;
    if (status.type() == std::filesystem::file_type::directory)
        return int(std::errc::is_a_directory);
    if (status.type() != std::filesystem::file_type::symlink) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
        if (ec)
            return ec.value();
    }
    if (!std::filesystem::remove(path, ec) || ec)
        return ec ? ec.value() : int(std::errc::no_such_file_or_directory);
    return -1;
}

} // namespace

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

qint16 KillFile(const QString &path)
{
    const std::filesystem::path target = nativePath(path);
    if (!isThere(target))
        return 0;
    int result = killOnce(target);
    if (result > 0)
        result = killOnce(target);
    return qint16(result);
}

qint16 DeleteFileIn(const QString &folder, const QString &fileName)
{
    const QString trimmedFolder = folder.trimmed();
    QString name = fileName.trimmed();
    if (!QDir::isAbsolutePath(trimmedFolder))
        return 0;
    if (!QFileInfo::exists(QDir(trimmedFolder).filePath(name))) {
        const QString other = findFileNoCase(trimmedFolder, name);
        if (!other.isEmpty())
            name = other;
    }
    const QString separator = trimmedFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return KillFile(trimmedFolder + separator + name);
}

QStringList listFiles(const QString &folder, const QString &pattern)
{
    const QDir dir(folder, pattern, QDir::Name | QDir::IgnoreCase, QDir::Files);
    return dir.entryList().mid(0, maxListedFiles);
}

QString findFileNoCase(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).exists() || QFileInfo(dir.filePath(name)).isSymLink())
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString taggedFilePath(const QString &chosenPath, const QString &tag)
{
    const QFileInfo file(chosenPath);
    const QString suffix = file.suffix();
    QString name = file.completeBaseName() + QLatin1Char('-') + tag;
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return file.dir().filePath(name);
}
