#include "GifWriter.h"

#include <QHash>

#include <vector>

namespace {

// Packs variable-width codes, least significant bit first, into 255-byte sub-blocks.
class CodeWriter {
public:
    void write(int code, int width)
    {
        m_buffer |= static_cast<quint32>(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.append(static_cast<char>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }

    QByteArray finish()
    {
        if (m_bits > 0)
            m_bytes.append(static_cast<char>(m_buffer & 0xFF));
        QByteArray blocks;
        for (qsizetype i = 0; i < m_bytes.size(); i += 255) {
            const QByteArray chunk = m_bytes.mid(i, 255);
            blocks.append(static_cast<char>(chunk.size()));
            blocks.append(chunk);
        }
        blocks.append('\0');
        return blocks;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

QByteArray lzw(const std::vector<quint8> &pixels, int minimumCodeSize)
{
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter out;
    QHash<quint32, int> table; // (prefix code << 8 | next byte) -> code
    int nextCode = endCode + 1;
    int width = minimumCodeSize + 1;
    out.write(clearCode, width);
    int prefix = -1;
    for (quint8 pixel : pixels) {
        if (prefix < 0) {
            prefix = pixel;
            continue;
        }
        const quint32 key = static_cast<quint32>(prefix) << 8 | pixel;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = found.value();
            continue;
        }
        out.write(prefix, width);
        if (nextCode < 4096) {
            table.insert(key, nextCode++);
            if (nextCode > (1 << width) && width < 12)
                ++width;
        } else {
            // The table is full: start afresh so that the codes stay within 12 bits.
            out.write(clearCode, width);
            table.clear();
            nextCode = endCode + 1;
            width = minimumCodeSize + 1;
        }
        prefix = pixel;
    }
    if (prefix >= 0)
        out.write(prefix, width);
    out.write(endCode, width);
    return out.finish();
}

void appendWord(QByteArray &out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

} // namespace

QByteArray encodeGif(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> palette;
    QHash<QRgb, int> index;
    std::vector<quint8> pixels;
    pixels.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    bool fits = true;
    for (int y = 0; y < image.height() && fits; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y) | 0xFF000000u;
            auto it = index.constFind(rgb);
            if (it == index.constEnd()) {
                if (palette.size() == 256) {
                    fits = false;
                    break;
                }
                it = index.insert(rgb, static_cast<int>(palette.size()));
                palette.push_back(rgb);
            }
            pixels.push_back(static_cast<quint8>(it.value()));
        }
    }
    if (!fits) {
        const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        palette.assign(indexed.colorTable().begin(), indexed.colorTable().end());
        pixels.clear();
        for (int y = 0; y < indexed.height(); ++y)
            for (int x = 0; x < indexed.width(); ++x)
                pixels.push_back(static_cast<quint8>(indexed.pixelIndex(x, y)));
    }

    int depth = 1;
    while ((1 << depth) < static_cast<int>(palette.size()))
        ++depth;
    palette.resize(static_cast<size_t>(1) << depth, qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    appendWord(out, image.width());
    appendWord(out, image.height());
    out.append(static_cast<char>(0x80 | ((depth - 1) << 4) | (depth - 1))); // global colour table
    out.append('\0');                                                       // background colour
    out.append('\0');                                                       // square pixels
    for (QRgb rgb : palette) {
        out.append(static_cast<char>(qRed(rgb)));
        out.append(static_cast<char>(qGreen(rgb)));
        out.append(static_cast<char>(qBlue(rgb)));
    }
    out.append(',');
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, image.width());
    appendWord(out, image.height());
    out.append('\0'); // no local colour table, not interlaced
    const int minimumCodeSize = depth < 2 ? 2 : depth;
    out.append(static_cast<char>(minimumCodeSize));
    out.append(lzw(pixels, minimumCodeSize));
    out.append(';');
    return out;
}
