#pragma once

#include <QPixmap>
#include <QSize>

// Fixed pictures of the forecasters' windows, drawn rather than shipped so that they
// render with the installed Japanese fonts at any size.

// The title picture: the product name and 予想.
QPixmap forecastTitlePicture(const QSize &size);

// The portrait of forecaster 1 to 4: a figure on the forecaster's own colour, with the
// forecaster's number.
QPixmap forecasterPortrait(int forecaster, const QSize &size);
