#include "FileFailures.h"

#include <QFileDevice>

#include <cerrno>

namespace {

// The numbers systemErrorText has its own sentence for.
constexpr int knownErrors[] = {ENOSPC, EDQUOT, EACCES, EPERM, EROFS,        ENOENT, ENOTDIR,
                               EISDIR, EIO,    EMFILE, ENFILE, ENAMETOOLONG, EEXIST, EBUSY};

} // namespace

QString systemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空きが足りません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("ファイルまたはフォルダを読み書きする権限がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用のディスクのため、書き込めません。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ファイルまたはフォルダが見つかりません。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダがあるため、ファイルとして使えません。");
    case EIO:
        return QStringLiteral("ディスクの読み書き中にエラーが起きました。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。ほかのプログラムを終了してから、もう一度行ってください。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイルの名前が長すぎます。");
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがすでにあります。");
    case EBUSY:
        return QStringLiteral("ファイルがほかのプログラムで使われています。");
    default:
        return QStringLiteral("ファイルを読み書きできませんでした。");
    }
}

int systemErrorOf(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return 0;
    // A file keeps the system's text of its failure and not the number: the number is the
    // one whose text it is.
    const QString text = file.errorString();
    for (const int number : knownErrors)
        if (text == qt_error_string(number))
            return number;
    return 0;
}

QString fileFailureText(const QFileDevice &file)
{
    return systemErrorText(systemErrorOf(file));
}
