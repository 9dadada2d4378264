#include "StartUp.h"

#include "AdPictures.h"
#include "FileRoutines.h"
#include "Globals.h"
#include "Messages.h"
#include "Schema.h"
#include "Unlha.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cmath>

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

SingleInstance::SingleInstance(const QString &appPath)
    : m_lock(new QLockFile(appPath + QStringLiteral(".Veltrio2002.lock")))
{
    // No age limit: only a lock whose process is gone counts as stale.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance()
{
    delete m_lock;
}

namespace {

void offerArchive()
{
    const QString archive = findFileNoCase(g_AppPath, g_ArchiveName);
    if (archive.isEmpty())
        return;
    const MsgResult answer = showMessage(QStringLiteral("Veltrio圧縮データの解凍を行います。\nよろしいですか？\n"),
                                         MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes,
                                         QStringLiteral("データ解凍確認"));
    if (answer != MsgResult::Yes)
        return;
    if (RunUnlha(g_AppPath + archive, g_AppPath) != 0) {
        // The archive is tested before anything is written, so the stores are as they
        // were and start-up goes on with them; the archive is offered again next time.
        showMessage(QStringLiteral("ファイルの解凍に失敗しました。"), MsgIcon::Information, MsgButtons::Ok,
                    MsgResult::Ok, QStringLiteral("確認メッセージ"));
        return;
    }
    DeleteFileIn(g_AppPath, archive);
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
        if (QFileInfo::exists(g_UserDBPath))
            g_UserDB = Database::open(g_UserDBPath);
        else
            g_UserDB = createUserStore(g_UserDBPath);
        return true;
    } catch (const StoreError &e) {
        g_DataDB.close();
        g_UserDB.close();
        showMessage(QStringLiteral("%1 を開けませんでした。\nプログラムを終了します。\n\n%2")
                        .arg(QDir::toNativeSeparators(failedFile), e.message()),
                    MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("失敗"));
        return false;
    }
}

} // namespace

PrepareResult PrepareData()
{
    offerArchive();
    if (!openStores())
        return PrepareResult::StoreFailed;
    try {
        g_AdCode = readAdCode(g_UserDB);
        pruneAdPictures(g_AppPath, g_AdCode, g_DataDB, &g_AdFile);
    } catch (const StoreError &e) {
        showMessage(e.describe(), MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("失敗"));
        return PrepareResult::StoreFailed;
    }
    return PrepareResult::Ready;
}
