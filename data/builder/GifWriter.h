#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an image as a GIF 89a file with one frame, through giflib. Images with at most
// 256 colours keep them exactly; others are reduced by Qt's palette conversion first. The
// bytes depend only on the pixels.
QByteArray encodeGif(const QImage &image);
