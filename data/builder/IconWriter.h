#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an image of at most 256 × 256 pixels as a Windows icon file with one 32-bit
// picture: its colours with their alpha, and the transparency mask that older readers use
// (opaque where alpha is at least half). Every byte, row padding included, follows from the
// pixels alone.
QByteArray encodeIco(const QImage &image);
