#pragma once

#include <QPixmap>

// The product logo, drawn rather than shipped so that it renders with the installed
// Japanese fonts at any size.
QPixmap productLogo(const QSize &size);
