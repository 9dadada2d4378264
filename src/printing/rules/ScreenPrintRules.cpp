#include "ScreenPrintRules.h"

#include "FileRoutines.h"

#include <algorithm>

QRectF fitImageRect(const QSizeF &image, const QRectF &printable)
{
    if (image.isEmpty() || printable.isEmpty())
        return {};
    const double scale = std::min(printable.width() / image.width(), printable.height() / image.height());
    const QSizeF size = image * scale;
    return {printable.center().x() - size.width() / 2, printable.center().y() - size.height() / 2, size.width(),
            size.height()};
}

QRectF printableArea(const QRectF &paper, const QMarginsF &margins, const QMarginsF &minimumMargins)
{
    const QMarginsF used(std::max(margins.left(), minimumMargins.left()), std::max(margins.top(), minimumMargins.top()),
                         std::max(margins.right(), minimumMargins.right()),
                         std::max(margins.bottom(), minimumMargins.bottom()));
    return paper.marginsRemoved(used);
}

QString screenPrintErrorDescription(int code)
{
    switch (code) {
    case ScreenPrintError::noImage:
        return QStringLiteral("画面の画像を取り込めませんでした。");
    case ScreenPrintError::printerMissing:
        return QStringLiteral("印刷設定で選んだプリンタが見つかりません。");
    case ScreenPrintError::printerNotReady:
        return QStringLiteral("プリンタ（またはPDFファイル）の準備ができていません。");
    case ScreenPrintError::printFailed:
        return QStringLiteral("印刷中にプリンタでエラーが起きました。");
    default:
        return QStringLiteral("不明なエラーです。");
    }
}

QString screenPrintErrorText(int code, const QString &description)
{
    return QStringLiteral("コード\t：") + QString::number(code) + QLatin1Char('\n') + QStringLiteral("内  容\t：")
           + description;
}

QString screenPrintPdfPath(const QString &chosenPath)
{
    return taggedFilePath(chosenPath, QStringLiteral("画面印刷"));
}
