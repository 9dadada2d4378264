#include "IconWriter.h"

#include <stdexcept>

namespace {

void appendWord(QByteArray &out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void appendLong(QByteArray &out, qint64 value)
{
    appendWord(out, static_cast<int>(value & 0xFFFF));
    appendWord(out, static_cast<int>((value >> 16) & 0xFFFF));
}

} // namespace

QByteArray encodeIco(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    if (width < 1 || height < 1 || width > 256 || height > 256)
        throw std::invalid_argument("an icon holds 1 to 256 pixels each way");

    // The mask has one bit per pixel, its rows padded to whole 32-bit words.
    const int maskRowBytes = (width + 31) / 32 * 4;
    const qint64 pixelBytes = qint64(width) * height * 4;
    const qint64 bitmapBytes = 40 + pixelBytes + qint64(maskRowBytes) * height;
    constexpr int headerBytes = 6 + 16;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(headerBytes + bitmapBytes));
    appendWord(out, 0); // reserved
    appendWord(out, 1); // an icon, not a cursor
    appendWord(out, 1); // one picture
    out.append(static_cast<char>(width & 0xFF)); // 256 is written as 0
    out.append(static_cast<char>(height & 0xFF));
    out.append('\0'); // no palette
    out.append('\0'); // reserved
    appendWord(out, 1);  // planes
    appendWord(out, 32); // bits per pixel
    appendLong(out, bitmapBytes);
    appendLong(out, headerBytes);

    // The bitmap's header counts the colour rows and the mask rows together.
    appendLong(out, 40);
    appendLong(out, width);
    appendLong(out, 2 * height);
    appendWord(out, 1);
    appendWord(out, 32);
    appendLong(out, 0); // no compression
    appendLong(out, pixelBytes + qint64(maskRowBytes) * height);
    appendLong(out, 0);
    appendLong(out, 0);
    appendLong(out, 0);
    appendLong(out, 0);

    // Rows bottom up, each pixel blue, green, red, alpha.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(pixel)));
            out.append(static_cast<char>(qGreen(pixel)));
            out.append(static_cast<char>(qRed(pixel)));
            out.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    // A set bit is a transparent pixel, the most significant bit first.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(image.pixel(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}
