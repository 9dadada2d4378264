#include "WebLinks.h"

#include "Globals.h"
#include "Messages.h"
#include "WebAddress.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

namespace {

WebPageOpener &opener()
{
    static WebPageOpener hook;
    return hook;
}

bool hand(const QUrl &url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace

QString vendorHomePage()
{
    return QStringLiteral("https://www.example.com/veltrio/");
}

bool openWebPage(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return false;
    return hand(url);
}

bool openHelpFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    return hand(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void openManual()
{
    if (openHelpFile(g_HelpFile))
        return;
    const QString path = QDir::toNativeSeparators(g_HelpFile);
    const QString why = QFileInfo(g_HelpFile).isFile()
        ? QStringLiteral("ブラウザが使えるかどうかを確かめてください。")
        : QStringLiteral("ファイルが見つかりません。");
    showMessage(QStringLiteral("マニュアルを開けませんでした。\n%1\n\n%2").arg(path, why), MsgIcon::Exclamation,
                MsgButtons::Ok, MsgResult::Ok);
}

namespace {

class HelpKey : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        openManual();
        return true;
    }
};

} // namespace

void installHelpKey()
{
    static HelpKey *filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new HelpKey;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void setWebPageOpener(WebPageOpener hook)
{
    opener() = std::move(hook);
}
