#include "UpdateRules.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

QString localArchivePath(const QString &installFolderText)
{
    QString folder = installFolderText.trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("veltrio.lzh");
}

int noticeProgress(int current, qint64 received, qint64 total)
{
    if (total <= 0)
        return qMin(current + 10, 99);
    return int(std::clamp<qint64>(received * 100 / total, 0, 100));
}

namespace {

bool holdsProgram(const QDir &folder, const QString &fileName)
{
    const QFileInfo file(folder.filePath(fileName));
    return file.exists() && !file.isDir();
}

void walk(const QDir &folder, const QString &fileName, QStringList *found, const std::function<void()> &onFolder)
{
    // Folders in the order the system lists them; links are skipped, so no folder is
    // entered twice.
    const QStringList children =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Unsorted);
    for (const QString &name : children) {
        const QDir child(folder.filePath(name));
        if (!child.isReadable())
            continue;
        if (onFolder)
            onFolder();
        if (holdsProgram(child, fileName))
            found->append(QDir::cleanPath(child.absolutePath()));
        walk(child, fileName, found, onFolder);
    }
}

} // namespace

ProgramSearch findProgramFolders(const QString &root, const QString &fileName, const std::function<void()> &onFolder)
{
    const QFileInfo info(root);
    if (root.trimmed().isEmpty() || !info.isDir() || !info.isReadable())
        return {-1, {}};
    ProgramSearch search;
    const QDir top(info.absoluteFilePath());
    if (holdsProgram(top, fileName))
        search.folders.append(QDir::cleanPath(top.absolutePath()));
    walk(top, fileName, &search.folders, onFolder);
    search.count = int(search.folders.size());
    return search;
}

QString decodeNotice(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder sjis("Shift_JIS");
    if (sjis.isValid()) {
        const QString japanese = sjis.decode(bytes);
        if (!sjis.hasError())
            return japanese;
    }
    return QString::fromLatin1(bytes);
}
