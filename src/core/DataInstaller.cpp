#include "DataInstaller.h"

#include "FileRoutines.h"
#include "Globals.h"
#include "Schema.h"
#include "Store.h"
#include "Unlha.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace {

const QString stagingPrefix = QStringLiteral(".veltrio-staging-");

InstallMoveHook &moveHook()
{
    static InstallMoveHook hook;
    return hook;
}

QString errorText(const std::error_code &ec)
{
    return QString::fromLocal8Bit(ec.message());
}

InstallReport refuse(InstallOutcome outcome, const QString &reason, const QString &detail)
{
    return {outcome, reason, detail};
}

QString archiveReason(qint16 code)
{
    switch (code) {
    case LhaResult::Unreadable:
        return QStringLiteral("アーカイブを読み込めません。");
    case LhaResult::UnsafeName:
    case LhaResult::LinkEntry:
    case LhaResult::BadTarget:
        return QStringLiteral("アーカイブに正しくないファイル名が含まれています。");
    case LhaResult::TooLarge:
        return QStringLiteral("アーカイブを展開した大きさが上限を超えています。");
    case LhaResult::NoSpace:
        return QStringLiteral("ディスクの空きが足りません。");
    case LhaResult::WriteFailed:
        return QStringLiteral("ファイルを書き込めません。");
    default:
        return QStringLiteral("アーカイブが壊れています。");
    }
}

// The tables and views the program reads: those of its own season-data schema.
const QStringList &requiredNames()
{
    static const QStringList names = [] {
        QStringList found;
        Database schema = Database::open(QStringLiteral(":memory:"), Database::Mode::CreateIfMissing);
        createDataStoreSchema(schema);
        Statement rows = schema.query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name"));
        while (rows.next())
            found << rows.value(0).toString();
        return found;
    }();
    return names;
}

// Where a staged file goes: each part takes the case of an existing file or folder whose name
// differs only in case, as the releases were made for a file system that ignores case. Nothing
// on the way may be a link, and the file itself may not land on a folder.
std::optional<QString> resolveTarget(const QString &folder, const QString &relative, QString *detail)
{
    QString path = folder;
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString existing = findFileNoCase(path, parts.at(i));
        path += QLatin1Char('/') + (existing.isEmpty() ? parts.at(i) : existing);
        const QFileInfo info(path);
        const bool last = i == parts.size() - 1;
        if (info.isSymLink() || (info.exists() && info.isDir() == last)) {
            *detail = QStringLiteral("%1 is in the way of an entry").arg(path);
            return std::nullopt;
        }
    }
    return path;
}

// A file moved into place, with the old file it replaced kept aside until the end.
struct Move {
    QString target;
    QString backup; // empty when no file was there before
};

// Puts the old files back, newest move first.
void rollBack(const std::vector<Move> &done)
{
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        std::error_code ec;
        if (it->backup.isEmpty())
            std::filesystem::remove(nativePath(it->target), ec);
        else
            std::filesystem::rename(nativePath(it->backup), nativePath(it->target), ec);
    }
}

// Keeps the file at target aside: a second name for the same file where the file system allows
// it (the file stays in place, untouched), a copy otherwise.
bool keepAside(const QString &target, const QString &backup, QString *detail)
{
    std::error_code ec;
    std::filesystem::create_hard_link(nativePath(target), nativePath(backup), ec);
    if (!ec)
        return true;
    std::filesystem::copy_file(nativePath(target), nativePath(backup), ec);
    if (!ec)
        return true;
    *detail = QStringLiteral("cannot keep %1: %2").arg(target, errorText(ec));
    return false;
}

class Installation {
public:
    Installation(const QString &folder, const QString &staging)
        : m_folder(folder)
        , m_staging(staging)
        , m_backups(staging + QStringLiteral("/.old"))
    {
    }

    // Moves every staged file into place, the data store last, or none.
    bool commit(QStringList files, QString *detail)
    {
        if (!QDir().mkpath(m_backups)) {
            *detail = QStringLiteral("cannot create %1").arg(m_backups);
            return false;
        }
        std::stable_partition(files.begin(), files.end(), [](const QString &file) {
            return file.compare(g_DataStoreName, Qt::CaseInsensitive) != 0;
        });
        for (const QString &file : std::as_const(files)) {
            const std::optional<QString> target = resolveTarget(m_folder, file, detail);
            const bool isStore = file.compare(g_DataStoreName, Qt::CaseInsensitive) == 0;
            if (!target || (isStore && !setAsideJournals(*target, detail))
                || !place(m_staging + QLatin1Char('/') + file, *target, detail)) {
                rollBack(m_done);
                return false;
            }
        }
        return true;
    }

private:
    QString nextBackup() { return m_backups + QStringLiteral("/%1").arg(m_backupCount++); }

    bool place(const QString &staged, const QString &target, QString *detail)
    {
        Move move{target, {}};
        if (QFileInfo::exists(target)) {
            move.backup = nextBackup();
            if (!keepAside(target, move.backup, detail))
                return false;
        } else if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            *detail = QStringLiteral("cannot create folder %1").arg(QFileInfo(target).absolutePath());
            return false;
        }
        if (moveHook() && !moveHook()(target)) {
            *detail = QStringLiteral("stopped before %1").arg(target);
            return false;
        }
        // One rename: the target is always either the old file or the new one.
        std::error_code ec;
        std::filesystem::rename(nativePath(staged), nativePath(target), ec);
        if (ec) {
            *detail = QStringLiteral("cannot replace %1: %2").arg(target, errorText(ec));
            return false;
        }
        m_done.push_back(move);
        return true;
    }

    // A journal left beside the old data store belongs to it; applied to the new store it would
    // damage it. It goes aside with the old store and comes back with it.
    bool setAsideJournals(const QString &store, QString *detail)
    {
        for (const char *suffix : {"-journal", "-wal", "-shm"}) {
            const QString journal = store + QString::fromLatin1(suffix);
            if (!QFileInfo::exists(journal))
                continue;
            Move move{journal, nextBackup()};
            std::error_code ec;
            std::filesystem::rename(nativePath(journal), nativePath(move.backup), ec);
            if (ec) {
                *detail = QStringLiteral("cannot set aside %1: %2").arg(journal, errorText(ec));
                return false;
            }
            m_done.push_back(move);
        }
        return true;
    }

    QString m_folder;
    QString m_staging;
    QString m_backups;
    int m_backupCount = 0;
    std::vector<Move> m_done;
};

} // namespace

bool isProtectedEntry(const QString &relativePath)
{
    const QString first = relativePath.section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    QStringList names{g_UserStoreName, g_SettingsFileName, g_LockFileName};
    for (const QString &store : {g_UserStoreName, g_DataStoreName})
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            names << store + QString::fromLatin1(suffix);
    for (const QString &name : std::as_const(names))
        if (first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isSeasonDataName(const QString &relativePath)
{
    if (relativePath.contains(QLatin1Char('/')) || relativePath.contains(QLatin1Char('\\')))
        return false;
    if (relativePath.compare(g_DataStoreName, Qt::CaseInsensitive) == 0
        || relativePath.compare(g_HelpFileName, Qt::CaseInsensitive) == 0)
        return true;
    const qsizetype dot = relativePath.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString suffix = relativePath.mid(dot + 1);
    for (const char *allowed : {"txt", "gif", "png", "ico", "jpg"})
        if (suffix.compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool checkDataStore(const QString &path, QString *reason)
{
    const auto failed = [reason](const QString &text) {
        if (reason)
            *reason = text;
        return false;
    };
    try {
        Database db = Database::open(path);
        const QVariant integrity = db.scalar(QStringLiteral("PRAGMA integrity_check(1)"));
        if (integrity.toString() != QLatin1String("ok"))
            return failed(QStringLiteral("integrity check: %1").arg(integrity.toString()));
        for (const QString &name : requiredNames()) {
            const QVariant kind = db.scalar(
                QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')"),
                {name});
            if (kind.isNull())
                return failed(QStringLiteral("no table or view %1").arg(name));
            // A view that names what is not there fails here, not when a window reads it.
            db.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdentifier(name)));
        }
        const QVariant round = db.scalar(QStringLiteral("SELECT \"開催回\" FROM \"開催回\" LIMIT 1"));
        if (round.isNull() || round.toInt() < 1 || round.toInt() > 255)
            return failed(QStringLiteral("no current round"));
        return true;
    } catch (const StoreError &e) {
        return failed(e.message());
    }
}

void setInstallMoveHook(InstallMoveHook hook)
{
    moveHook() = std::move(hook);
}

void removeStaleStaging(const QString &programFolder)
{
    const QDir folder(programFolder);
    const QStringList stale =
        folder.entryList({stagingPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : stale)
        QDir(folder.filePath(name)).removeRecursively();
}

namespace {

// Why a release may not bring this entry; nothing when it may.
std::optional<InstallReport> entryRefusal(const QString &name, bool isFolder, bool executable)
{
    if (isProtectedEntry(name))
        return refuse(InstallOutcome::ProtectedEntry,
                      QStringLiteral("シーズンデータ以外のファイル（%1）が含まれています。")
                          .arg(name.section(QLatin1Char('/'), 0, 0)),
                      QStringLiteral("the release carries %1").arg(name));
    if (isFolder)
        return refuse(InstallOutcome::ForeignEntry, QStringLiteral("シーズンデータ以外のフォルダ（%1）が含まれています。").arg(name),
                      QStringLiteral("the release carries the folder %1").arg(name));
    if (!isSeasonDataName(name))
        return refuse(InstallOutcome::ForeignEntry, QStringLiteral("シーズンデータ以外のファイル（%1）が含まれています。").arg(name),
                      QStringLiteral("the release carries %1, which is not season data").arg(name));
    if (executable)
        return refuse(InstallOutcome::ForeignEntry, QStringLiteral("実行できるファイル（%1）が含まれています。").arg(name),
                      QStringLiteral("the release marks %1 as executable").arg(name));
    return std::nullopt;
}

// A staged file as the program folder keeps it: never executable, whatever it came with.
bool dropExecuteBits(const QString &path, QString *detail)
{
    const QFileDevice::Permissions execute =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    if (!(permissions & execute) || QFile::setPermissions(path, permissions & ~execute))
        return true;
    *detail = QStringLiteral("cannot clear the execute bits of %1").arg(path);
    return false;
}

// Everything after the files of a release are in the staging folder: refuses files that
// are not season data and a data store the program could not read, then moves the files
// into place.
InstallReport installStaged(const QString &folder, const QString &staging)
{
    const QDir stagingDir(staging);
    QStringList files;
    QDirIterator walk(staging, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << stagingDir.relativeFilePath(walk.next());
    files.sort();
    for (const QString &file : std::as_const(files)) {
        if (const std::optional<InstallReport> refusal = entryRefusal(file, false, false))
            return *refusal;
    }
    for (const QString &file : std::as_const(files)) {
        QString detail;
        if (!dropExecuteBits(stagingDir.filePath(file), &detail))
            return refuse(InstallOutcome::InstallFailed, archiveReason(LhaResult::WriteFailed), detail);
    }
    for (const QString &file : std::as_const(files)) {
        if (file.compare(g_DataStoreName, Qt::CaseInsensitive) != 0)
            continue;
        QString reason;
        if (!checkDataStore(stagingDir.filePath(file), &reason))
            return refuse(InstallOutcome::StoreRejected,
                          QStringLiteral("新しいシーズンデータ（%1）が壊れているか、必要なデータがありません。")
                              .arg(g_DataStoreName),
                          reason);
    }
    QString detail;
    Installation installation(folder, staging);
    if (!installation.commit(files, &detail))
        return refuse(InstallOutcome::InstallFailed,
                      QStringLiteral("ファイルを置き換えられなかったため、元のファイルに戻しました。"), detail);
    return {};
}

} // namespace

InstallReport installDataArchive(const QString &archivePath, const QString &programFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    removeStaleStaging(folder);

    QString detail;
    QList<LhaEntryInfo> entries;
    if (const qint16 code = ListLhaArchive(archivePath, &entries, &detail))
        return refuse(InstallOutcome::ArchiveFailed, archiveReason(code), detail);
    // Judged by what the archive says it holds, before a byte of it is expanded.
    for (const LhaEntryInfo &entry : std::as_const(entries)) {
        if (const std::optional<InstallReport> refusal = entryRefusal(entry.name, entry.isFolder, entry.executable))
            return *refusal;
    }

    // The staging folder lies beside the stores, so every move into place is one rename.
    QTemporaryDir staging(folder + QLatin1Char('/') + stagingPrefix + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        return refuse(InstallOutcome::ArchiveFailed, archiveReason(LhaResult::WriteFailed),
                      QStringLiteral("cannot create a staging folder in %1: %2").arg(folder, staging.errorString()));
    if (const qint16 code = RunUnlha(archivePath, staging.path(), &detail))
        return refuse(InstallOutcome::ArchiveFailed, archiveReason(code), detail);
    return installStaged(folder, staging.path());
}

InstallReport installDataFolder(const QString &sourceFolder, const QString &programFolder,
                                const QStringList &leaveOut)
{
    const QString folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    removeStaleStaging(folder);
    QTemporaryDir staging(folder + QLatin1Char('/') + stagingPrefix + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        return refuse(InstallOutcome::ArchiveFailed, archiveReason(LhaResult::WriteFailed),
                      QStringLiteral("cannot create a staging folder in %1: %2").arg(folder, staging.errorString()));
    // Names are taken relative to the absolute folder: a relative one would be resolved twice,
    // once by the walk and again by relativeFilePath.
    const QDir source(QDir(sourceFolder).absolutePath());
    QDirIterator walk(source.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    int copied = 0;
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QString relative = source.relativeFilePath(path);
        if (leaveOut.contains(relative, Qt::CaseInsensitive))
            continue;
        const QString target = staging.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(path, target))
            return refuse(InstallOutcome::ArchiveFailed, archiveReason(LhaResult::WriteFailed),
                          QStringLiteral("cannot copy %1 into %2").arg(path, staging.path()));
        ++copied;
    }
    if (copied == 0)
        return refuse(InstallOutcome::ArchiveFailed, archiveReason(LhaResult::Unreadable),
                      QStringLiteral("no file in %1").arg(sourceFolder));
    return installStaged(folder, staging.path());
}
