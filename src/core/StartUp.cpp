#include "StartUp.h"

#include "AdPictures.h"
#include "DataInstaller.h"
#include "FileFailures.h"
#include "FileRoutines.h"
#include "Globals.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "Schema.h"
#include "StoreMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QtDebug>

#include <cerrno>
#include <cmath>

#include <signal.h>

QString appPathFrom(const QString &folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

qint16 twipsPerPixelFor(double logicalDpi)
{
    if (logicalDpi <= 0)
        return 15;
    return qint16(std::lround(1440.0 / logicalDpi));
}

namespace {

bool processIsRunning(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Why no file can be made in the folder, in the words of the file system.
QString folderProblem(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("フォルダがありません。");
    if (!info.isDir())
        return QStringLiteral("フォルダではありません。");
    QFile probe(QDir(folder).filePath(QStringLiteral(".Veltrio2002.probe")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning().noquote() << "cannot write in" << folder << ":" << probe.errorString();
        return fileFailureText(probe);
    }
    const bool written = probe.write("probe", 5) == 5 && probe.flush();
    const QString error = fileFailureText(probe);
    if (!written)
        qWarning().noquote() << "cannot write in" << folder << ":" << probe.errorString();
    probe.close();
    probe.remove();
    return written ? QStringLiteral("ロックファイルを作成できません。") : error;
}

} // namespace

SingleInstance::SingleInstance(const QString &appPath)
    : m_lock(new QLockFile(appPath + g_LockFileName))
{
    // No age limit: only a lock whose process is gone counts as stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_status = Status::Acquired;
        return;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // Only a live copy's lock means a second copy; anything else is a folder that cannot be
    // written, and says why.
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->getLockInfo(&pid, &host, &application)
        && processIsRunning(pid)) {
        m_status = Status::HeldByOtherCopy;
        return;
    }
    m_status = Status::Failed;
    m_reason = folderProblem(appPath);
}

SingleInstance::~SingleInstance()
{
    delete m_lock;
}

namespace {

void offerArchive()
{
    removeStaleStaging(g_AppPath);
    const QString archive = findFileNoCase(g_AppPath, g_ArchiveName);
    if (archive.isEmpty() || QFileInfo(g_AppPath + archive).isDir())
        return;
    const MsgResult answer = showMessage(QStringLiteral("Veltrio圧縮データの解凍を行います。\nよろしいですか？\n"),
                                         MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes,
                                         QStringLiteral("データ解凍確認"));
    if (answer != MsgResult::Yes)
        return;
    const InstallReport report = installDataArchive(g_AppPath + archive, g_AppPath);
    if (!report.installed()) {
        // Nothing was replaced, so start-up goes on with the stores as they were; the
        // archive is offered again next time.
        qWarning().noquote() << "archive not installed:" << report.detail;
        showMessage(QStringLiteral("ファイルの解凍に失敗しました。\n") + report.reason, MsgIcon::Information,
                    MsgButtons::Ok, MsgResult::Ok, QStringLiteral("確認メッセージ"));
        return;
    }
    DeleteFileIn(g_AppPath, archive);
}

// After a package install or upgrade: the season data the package ships, when it is newer
// than what the program folder holds.
void bringPackagedData()
{
    if (g_PackageDataPath.isEmpty())
        return;
    const std::optional<InstallReport> report = installPackagedData(g_PackageDataPath, g_AppPath);
    if (!report || report->installed())
        return;
    qWarning().noquote() << "packaged data not installed:" << report->detail;
    showMessage(QStringLiteral("インストールされたシーズンデータを準備できませんでした。\n") + report->reason,
                MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("確認メッセージ"));
}

bool openStores()
{
    g_DataDBPath = g_AppPath + g_DataStoreName;
    g_UserDBPath = g_AppPath + g_UserStoreName;
    QString failedFile = g_DataDBPath;
    try {
        g_DataDB = Database::open(g_DataDBPath);
        failedFile = g_UserDBPath;
        // A first start has no user store yet; it starts empty. An existing one that
        // cannot be read is never replaced, so no record is lost.
        g_UserDB = openUserStore(g_UserDBPath);
        return true;
    } catch (const StoreError &e) {
        g_DataDB.close();
        g_UserDB.close();
        showStoreError(QStringLiteral("%1 を開けませんでした。プログラムを終了します。")
                           .arg(QDir::toNativeSeparators(failedFile)),
                       e);
        return false;
    }
}

} // namespace

PrepareResult PrepareData()
{
    offerArchive();
    bringPackagedData();
    if (!openStores())
        return PrepareResult::StoreFailed;
    try {
        g_AdCode = readAdCode(g_UserDB);
        pruneAdPictures(g_AppPath, g_AdCode, g_DataDB, &g_AdFile);
    } catch (const StoreError &e) {
        // Without a readable advertiser no picture is deleted and none is shown; the rest of
        // the program does not need them.
        g_AdCode.clear();
        g_AdFile.clear();
        showStoreError(QStringLiteral("広告の情報を読み込めませんでした。"), e);
    }
    return PrepareResult::Ready;
}
