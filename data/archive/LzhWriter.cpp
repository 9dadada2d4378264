#include "LzhWriter.h"

#include "LhaCrc.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

namespace {

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray entryBytes(const LzhEntry &entry)
{
    // Extended headers: the file name, then a folder when the name has one. Each is followed
    // by the size of the next, 0 after the last.
    QByteArray fileName = entry.name;
    QByteArray folder;
    if (const qsizetype slash = entry.name.lastIndexOf('/'); slash >= 0) {
        fileName = entry.name.mid(slash + 1);
        folder = entry.name.left(slash + 1);
        folder.replace('/', '\xFF');
    }
    QList<QPair<char, QByteArray>> extensions{{'\x01', fileName}};
    if (!folder.isEmpty())
        extensions.append({'\x02', folder});
    if (entry.unixMode) {
        QByteArray mode;
        put16(mode, *entry.unixMode);
        extensions.append({'\x50', mode});
    }
    QByteArray chain;
    for (qsizetype i = 0; i < extensions.size(); ++i) {
        chain.append(extensions[i].first);
        chain.append(extensions[i].second);
        const quint16 next = i + 1 < extensions.size() ? quint16(1 + extensions[i + 1].second.size() + 2) : 0;
        put16(chain, next);
    }
    const quint16 firstSize = quint16(1 + extensions[0].second.size() + 2);
    int size = 24 + 2 + int(chain.size());
    if ((size & 0xFF) == 0) { // a first byte of 0 would read as the end of the archive
        chain.append('\0');
        ++size;
    }
    QByteArray out;
    put16(out, quint16(size));
    out.append("-lh0-");
    put32(out, quint32(entry.data.size()));
    put32(out, entry.declaredSize.value_or(quint32(entry.data.size())));
    put32(out, 1010836800); // 2002-01-12 12:00 UTC, fixed so archives are reproducible
    out.append('\x20');     // attribute: archive
    out.append('\x02');     // header level
    put16(out, LhaCrc::update(0, entry.data.constData(), size_t(entry.data.size())));
    out.append('U');
    put16(out, firstSize);
    out.append(chain);
    out.append(entry.data);
    return out;
}

} // namespace

QByteArray lzhArchive(const QList<LzhEntry> &entries)
{
    QByteArray archive;
    for (const LzhEntry &entry : entries)
        archive.append(entryBytes(entry));
    archive.append('\0');
    return archive;
}

bool writeLzhArchive(const QString &path, const QList<LzhEntry> &entries)
{
    const QByteArray bytes = lzhArchive(entries);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QList<LzhEntry> releaseEntries(const QString &folder, QString *problem)
{
    const auto refuse = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return QList<LzhEntry>();
    };
    const QStringList mine{QStringLiteral("totoUser.mdb"), QStringLiteral("Veltrio.ini")};
    // Entry names are taken relative to the absolute folder: a relative one would be resolved
    // twice, once by the walk and again by the lookup.
    const QDir root(QDir(folder).absolutePath());
    if (!root.exists())
        return refuse(QStringLiteral("%1 is no folder").arg(folder));
    QStringList paths;
    QDirIterator walk(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        paths << root.relativeFilePath(walk.next());
    paths.sort();
    QList<LzhEntry> entries;
    for (const QString &path : std::as_const(paths)) {
        if (mine.contains(path, Qt::CaseInsensitive) || path.endsWith(QStringLiteral(".lzh"), Qt::CaseInsensitive))
            continue;
        // A release without one of its files would install as if it were whole.
        QFile file(root.filePath(path));
        if (!file.open(QIODevice::ReadOnly))
            return refuse(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
        entries.append({path.toUtf8(), file.readAll()});
    }
    if (entries.isEmpty())
        return refuse(QStringLiteral("%1 holds no season data").arg(folder));
    return entries;
}
