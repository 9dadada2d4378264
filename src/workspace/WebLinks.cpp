#include "WebLinks.h"

#include "WebAddress.h"

#include <QDesktopServices>
#include <QFileInfo>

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

void setWebPageOpener(WebPageOpener hook)
{
    opener() = std::move(hook);
}
