#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Every page the program shows in the user's browser goes through here.

// The vendor's home page, opened by the logo and the help menu.
QString vendorHomePage();

// Opens an http or https address in the desktop's default browser. Anything else is
// refused silently. Returns whether the address was handed on.
bool openWebPage(const QString &address);

// Opens the manual, a file in the program folder, in the browser. A missing file opens
// nothing. Returns whether the file was handed on.
bool openHelpFile(const QString &path);

// Opens the program's manual (g_HelpFile); when it cannot be opened, says so and names it.
void openManual();

// F1 opens the manual from every window of the program, also while a modal window is open.
void installHelpKey();

// Tests and snapshot runs take the addresses here instead of starting a browser.
using WebPageOpener = std::function<bool(const QUrl &)>;
void setWebPageOpener(WebPageOpener opener);
