#include "GifWriter.h"

#include <gif_lib.h>

#include <QHash>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// giflib hands the encoded bytes to this function piece by piece.
int appendBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

// Closing also frees the encoder, after a failure too.
struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

[[noreturn]] void fail(int error)
{
    const char *reason = GifErrorString(error);
    throw std::runtime_error(std::string("cannot encode a GIF picture: ") + (reason ? reason : "unknown error"));
}

// The image as palette indices, the palette in the order the colours first appear.
void indexColours(const QImage &image, std::vector<QRgb> &palette, std::vector<GifPixelType> &pixels)
{
    QHash<QRgb, int> index;
    pixels.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y) | 0xFF000000u;
            auto it = index.constFind(rgb);
            if (it == index.constEnd()) {
                if (palette.size() == 256) {
                    // Too many colours: Qt's palette conversion, which depends on the pixels alone.
                    const QImage indexed =
                        image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
                    palette.assign(indexed.colorTable().begin(), indexed.colorTable().end());
                    pixels.clear();
                    for (int iy = 0; iy < indexed.height(); ++iy)
                        for (int ix = 0; ix < indexed.width(); ++ix)
                            pixels.push_back(static_cast<GifPixelType>(indexed.pixelIndex(ix, iy)));
                    return;
                }
                it = index.insert(rgb, static_cast<int>(palette.size()));
                palette.push_back(rgb);
            }
            pixels.push_back(static_cast<GifPixelType>(it.value()));
        }
    }
}

} // namespace

QByteArray encodeGif(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> palette;
    std::vector<GifPixelType> pixels;
    indexColours(image, palette, pixels);

    // giflib takes palettes of 2, 4, … 256 entries; the rest stay black.
    int depth = 1;
    while ((1 << depth) < static_cast<int>(palette.size()))
        ++depth;
    std::vector<GifColorType> colours(static_cast<size_t>(1) << depth, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(qRed(palette[i])), static_cast<GifByteType>(qGreen(palette[i])),
                                  static_cast<GifByteType>(qBlue(palette[i]))};
    const std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
    if (!map)
        fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    QByteArray out;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, appendBytes, &error));
    if (!gif)
        fail(error);
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), image.width(), image.height(), depth, 0, map.get()) == GIF_ERROR
        || EGifPutImageDesc(gif.get(), 0, 0, image.width(), image.height(), false, nullptr) == GIF_ERROR)
        fail(gif->Error);
    for (int y = 0; y < image.height(); ++y)
        if (EGifPutLine(gif.get(), pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width()),
                        image.width())
            == GIF_ERROR)
            fail(gif->Error);
    // The end of the picture is written on closing.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR)
        fail(error);
    return out;
}
