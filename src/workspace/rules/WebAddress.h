#pragma once

#include <QString>
#include <QUrl>

// Only web pages leave the program for the browser: an address from the data store that
// is not an http or https address with a host (a file, a script, a mail link, a typing
// slip) is never handed on.
bool isWebAddress(const QUrl &url);
bool isWebAddress(const QString &address);

// The host name of an address, as the confirmation before opening a page names it.
QString hostOf(const QString &address);
