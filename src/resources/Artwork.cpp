#include "Artwork.h"

#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

QPixmap productLogo(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size.width(), size.height());
    QLinearGradient background(area.topLeft(), area.bottomLeft());
    background.setColorAt(0, QColor(0x00, 0x2a, 0x6e));
    background.setColorAt(1, QColor(0x00, 0x60, 0x30));
    painter.setBrush(background);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(area, 6, 6);

    // A ball on the left, the name on the right.
    const qreal ball = area.height() * 0.62;
    const QRectF ballRect(area.height() * 0.18, (area.height() - ball) / 2, ball, ball);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawEllipse(ballRect);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    const QPointF c = ballRect.center();
    const qreal r = ball * 0.17;
    QPolygonF pentagon;
    for (int i = 0; i < 5; ++i) {
        const qreal a = (-90 + 72 * i) * 3.14159265358979 / 180.0;
        pentagon << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    painter.drawPolygon(pentagon);

    // The name takes the room right of the ball; its size follows the narrower limit.
    const QRectF text(ballRect.right() + area.height() * 0.12, area.height() * 0.08,
                      area.width() - ballRect.right() - area.height() * 0.24, area.height() * 0.56);
    QFont title(QStringLiteral("IPAGothic"));
    title.setBold(true);
    title.setItalic(true);
    title.setPixelSize(int(text.height() * 0.8));
    const qreal titleWidth = QFontMetricsF(title).horizontalAdvance(QStringLiteral("Veltrio"));
    if (titleWidth > text.width())
        title.setPixelSize(std::max(1, int(title.pixelSize() * text.width() / titleWidth)));
    painter.setFont(title);
    painter.setPen(QColor(0xff, 0xd7, 0x00));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veltrio"));

    const QRectF subText(text.left(), text.bottom(), text.width(), area.height() * 0.3);
    QFont sub(QStringLiteral("IPAPGothic"));
    sub.setPixelSize(int(subText.height() * 0.62));
    const qreal subWidth = QFontMetricsF(sub).horizontalAdvance(QStringLiteral("toto 予想支援 2002"));
    if (subWidth > subText.width())
        sub.setPixelSize(std::max(1, int(sub.pixelSize() * subText.width() / subWidth)));
    painter.setFont(sub);
    painter.setPen(Qt::white);
    painter.drawText(subText, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("toto 予想支援 2002"));
    return pixmap;
}
