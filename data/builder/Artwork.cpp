#include "Artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont gothic(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

Advertisement ad(const char *key, const char *file, const char *url, const char *caption, QColor captionColour,
                 const char *headline, QColor background)
{
    return {QString::fromUtf8(key), QString::fromUtf8(file), QString::fromUtf8(url), QString::fromUtf8(caption),
            captionColour, QString::fromUtf8(headline), background};
}

} // namespace

const std::vector<Advertisement> &ownAdvertisements()
{
    static const std::vector<Advertisement> ads = {
        ad("101", "AD101.gif", "https://shop101.example.com/", "toto販売店 サンプル堂", QColor(255, 255, 255),
           "サンプル堂\ntoto取扱店", QColor(0, 64, 128)),
        ad("102", "AD102.gif", "https://shop102.example.com/", "みほん商店 スポーツくじ売場", QColor(255, 255, 0),
           "みほん商店\nくじ売場", QColor(128, 0, 64)),
    };
    return ads;
}

const std::vector<Advertisement> &rotatingAdvertisements()
{
    static const std::vector<Advertisement> ads = {
        ad("1", "AD001.gif", "https://ads.example.com/sports/", "架空スポーツ用品店", QColor(255, 255, 255),
           "架空スポーツ\n用品セール", QColor(0, 96, 48)),
        ad("2", "AD002.gif", "https://ads.example.com/travel/", "サンプル旅行社 観戦ツアー", QColor(255, 255, 128),
           "観戦ツアー\n受付中", QColor(32, 32, 160)),
        ad("3", "AD003.gif", "https://ads.example.com/cafe/", "例示カフェ パブリックビューイング", QColor(255, 224, 192),
           "例示カフェ\n観戦会", QColor(120, 60, 0)),
        ad("4", "AD004.gif", "https://ads.example.com/books/", "見本書房 サッカー年鑑", QColor(192, 255, 255),
           "見本書房\n年鑑発売", QColor(96, 0, 96)),
    };
    return ads;
}

QImage advertisementPicture(const Advertisement &ad)
{
    QImage image(180, 140, QImage::Format_RGB32);
    image.fill(ad.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ad.captionColour, 3));
    painter.drawRect(4, 4, 171, 131);
    // A ball in the corner, as on a shop sign.
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QPoint(150, 110), 16, 16);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(150, 110), 5, 5);
    painter.setPen(ad.captionColour);
    painter.setFont(gothic(18, true));
    painter.drawText(QRect(10, 14, 160, 80), Qt::AlignHCenter | Qt::AlignVCenter, ad.headline);
    painter.setFont(gothic(10));
    painter.drawText(QRect(10, 100, 120, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("example.com"));
    return image;
}

QImage clubBanner(const Club &club)
{
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(club.primary);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 15, 100, 5, club.secondary);
    painter.fillRect(0, 0, 6, 20, club.secondary);
    // Text in whichever of black and white stands out on the main colour.
    const bool dark = club.primary.lightness() < 140;
    painter.setPen(dark ? Qt::white : Qt::black);
    painter.setFont(gothic(13, true));
    painter.drawText(QRect(8, 0, 92, 16), Qt::AlignCenter, club.name);
    return image;
}

QImage ballPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double r = size / 2.0 - 0.5;
    const QPointF centre(size / 2.0 - 0.5, size / 2.0 - 0.5);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, r, r);
    // The middle pentagon of a football.
    QPolygonF pentagon;
    for (int i = 0; i < 5; ++i) {
        const double angle = -1.5707963267948966 + i * 1.2566370614359172;
        pentagon << centre + QPointF(std::cos(angle), std::sin(angle)) * r * 0.38;
    }
    painter.setBrush(Qt::black);
    painter.drawPolygon(pentagon);
    for (const QPointF &corner : pentagon)
        painter.drawLine(corner, centre + (corner - centre) * 2.4);
    return image;
}

QString bannerFileName(int code)
{
    return QStringLiteral("banner%1.png").arg(code, 2, 10, QLatin1Char('0'));
}
