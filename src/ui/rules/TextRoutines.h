#pragma once

#include <QString>

// Replaces every occurrence of search (exact, case-sensitive), scanning left to right and
// going on behind each replacement, so a replacement is never searched again.
// An empty search leaves the text as it is.
QString ReplaceAll(const QString &text, const QString &search, const QString &replacement);

// Makes every line break a CR LF pair: LF alone becomes CR LF, CR LF stays, and a lone
// CR stays as it is.
QString ToCrLf(const QString &text);
