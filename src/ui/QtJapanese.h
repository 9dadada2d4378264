#pragma once

#include <QString>

// Qt's own texts in Japanese whatever the user's locale: the buttons of every message box
// (はい, いいえ, キャンセル), the print, page and file dialogs, the context menus of text
// boxes. They come from Qt's translation qtbase_ja.qm (Debian's qt6-translations-l10n) in
// Qt's translations folder; dates and numbers Qt shows follow Japanese conventions too.
// Returns false, with the reason on standard error, when the translation is missing: Qt's
// texts then stay in English.
bool installQtJapanese();

// Where the translation is looked for.
QString qtJapaneseFile();
