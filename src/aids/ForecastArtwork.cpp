#include "ForecastArtwork.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// A font of the family whose text fits the width, at most the given pixel size.
QFont fittedFont(const QString &family, const QString &text, double pixelSize, double width, bool bold)
{
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(std::max(1, int(pixelSize)));
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance > width)
        font.setPixelSize(std::max(1, int(pixelSize * width / advance)));
    return font;
}

struct PortraitColours {
    QColor back;
    QColor shirt;
};

const std::array<PortraitColours, 4> portraitColours{{
    {QColor(0x2E, 0x5E, 0xAA), QColor(0xE8, 0xE8, 0xF0)},
    {QColor(0x3A, 0x8C, 0x4E), QColor(0xF4, 0xD0, 0x3C)},
    {QColor(0xB0, 0x3A, 0x2E), QColor(0x20, 0x28, 0x40)},
    {QColor(0x7A, 0x4E, 0xA0), QColor(0xF0, 0x90, 0x30)},
}};

} // namespace

QPixmap forecastTitlePicture(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size.width(), size.height());
    QLinearGradient band(area.topLeft(), area.topRight());
    band.setColorAt(0.0, QColor(0x00, 0x2A, 0x6E));
    band.setColorAt(1.0, QColor(0x00, 0x60, 0x30));
    painter.setBrush(band);
    painter.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 1.5));
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), 6, 6);

    const QRectF nameRoom(area.height() * 0.3, 0, area.width() * 0.58, area.height());
    painter.setFont(fittedFont(QStringLiteral("IPAGothic"), QStringLiteral("Veltrio"), area.height() * 0.62,
                               nameRoom.width(), true));
    painter.setPen(QColor(0xFF, 0xD7, 0x00));
    painter.drawText(nameRoom, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veltrio"));

    const QRectF wordRoom(nameRoom.right(), 0, area.width() - nameRoom.right() - area.height() * 0.3, area.height());
    painter.setFont(fittedFont(QStringLiteral("IPAPGothic"), QStringLiteral("予想"), area.height() * 0.58,
                               wordRoom.width(), true));
    painter.setPen(Qt::white);
    painter.drawText(wordRoom, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("予想"));
    return pixmap;
}

QPixmap forecasterPortrait(int forecaster, const QSize &size)
{
    const PortraitColours &colours = portraitColours[std::size_t(std::clamp(forecaster, 1, 4) - 1)];
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QLinearGradient back(0, 0, 0, h);
    back.setColorAt(0.0, colours.back.lighter(140));
    back.setColorAt(1.0, colours.back.darker(130));
    painter.setBrush(back);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);

    // Shoulders and head.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.shirt);
    QPainterPath shoulders;
    shoulders.moveTo(w * 0.14, h);
    shoulders.cubicTo(w * 0.16, h * 0.70, w * 0.30, h * 0.64, w * 0.5, h * 0.64);
    shoulders.cubicTo(w * 0.70, h * 0.64, w * 0.84, h * 0.70, w * 0.86, h);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.setBrush(QColor(0xF2, 0xC8, 0xA0));
    painter.drawEllipse(QPointF(w * 0.5, h * 0.42), w * 0.16, h * 0.19);
    painter.setBrush(QColor(0x30, 0x24, 0x1C));
    painter.drawChord(QRectF(w * 0.34, h * 0.22, w * 0.32, h * 0.26), 0, 180 * 16);

    // The forecaster's number in a badge.
    const QRectF badge(w * 0.06, h * 0.06, w * 0.26, w * 0.26);
    painter.setBrush(QColor(0xFF, 0xD7, 0x00));
    painter.drawEllipse(badge);
    painter.setPen(QColor(0x10, 0x10, 0x30));
    QFont number(QStringLiteral("IPAGothic"));
    number.setBold(true);
    number.setPixelSize(std::max(1, int(badge.height() * 0.62)));
    painter.setFont(number);
    painter.drawText(badge, Qt::AlignCenter, QString::number(std::clamp(forecaster, 1, 4)));
    return pixmap;
}
