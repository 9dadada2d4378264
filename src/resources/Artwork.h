#pragma once

#include <QPixmap>

// The product logo, drawn rather than shipped so that it renders with the installed
// Japanese fonts at any size.
QPixmap productLogo(const QSize &size);

// The program's icon: a ball on a navy disc.
QPixmap programIcon(const QSize &size);

// Face of the multi-sheet printing button: a mark sheet with one mark per match line.
QPixmap multiSheetButtonPicture(const QSize &size);

// The banner of the download window: the ball and the product's name on a navy strip.
QPixmap downloadBanner(const QSize &size);

// Face of the single-sheet expansion button: one sheet fanning out into several.
QPixmap singleSheetButtonPicture(const QSize &size);

// A window's title picture: a ball and the words in white on a navy band shading into
// pitch green, with a gold rim.
QPixmap titlePicture(const QString &words, const QSize &size);

// A heading over one part of a window: the words in white on a dark band with a gold rule
// under them.
QPixmap headingPicture(const QString &words, const QSize &size);
