#pragma once

#include "Colours.h"

#include <QColor>

// One of the program's named colours as the widgets take it.
inline QColor colourOf(Colours::Value value)
{
    return QColor::fromRgba(value);
}
