#include "StoreMessages.h"

#include "Globals.h"
#include "Messages.h"
#include "Store.h"

#include <QFileInfo>
#include <QtDebug>

namespace {

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString fileAdvice(const StoreError &error)
{
    const QString store = error.store();
    if (sameFile(store, g_DataDBPath) || QFileInfo(store).fileName().compare(g_DataStoreName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("シーズンデータ（%1）が壊れているか、読み込めません。\n"
                              "最新データをダウンロードし直してください。")
            .arg(g_DataStoreName);
    if (sameFile(store, g_UserDBPath) || QFileInfo(store).fileName().compare(g_UserStoreName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("ユーザーデータ（%1）を読み書きできません。\n"
                              "ファイルが書き込み可能か、ディスクに空きがあるかを確かめてください。")
            .arg(g_UserStoreName);
    if (!store.isEmpty())
        return QStringLiteral("%1 を読み書きできません。").arg(QFileInfo(store).fileName());
    return QStringLiteral("データファイルを読み書きできません。");
}

QString reasonLine(const StoreError &error)
{
    if (error.timedOut())
        return QStringLiteral("（%1秒たっても終わらないため中止しました）")
            .arg(Database::statementTimeLimit().count() / 1000.0);
    // SQLite's own words, shortened to one line.
    QString reason = error.message().simplified();
    constexpr int maxLength = 120;
    if (reason.size() > maxLength)
        reason = reason.left(maxLength - 1) + QChar(0x2026);
    return reason;
}

} // namespace

QString storeErrorText(const QString &whatFailed, const StoreError &error)
{
    return whatFailed + QLatin1Char('\n') + fileAdvice(error) + QStringLiteral("\n\n") + reasonLine(error);
}

void logStoreError(const StoreError &error)
{
    qWarning().noquote() << "store error:" << error.message() << "| store:" << error.store()
                         << "| statement:" << error.sql();
}

void showStoreError(const QString &whatFailed, const StoreError &error)
{
    logStoreError(error);
    showMessage(storeErrorText(whatFailed, error), MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok,
                QStringLiteral("失敗"));
}
