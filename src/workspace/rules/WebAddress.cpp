#include "WebAddress.h"

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool isWebAddress(const QString &address)
{
    return isWebAddress(QUrl(address, QUrl::StrictMode));
}

QString hostOf(const QString &address)
{
    return QUrl(address, QUrl::StrictMode).host();
}
