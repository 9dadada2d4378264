#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>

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

    QFont title(QStringLiteral("IPAGothic"));
    title.setBold(true);
    title.setItalic(true);
    title.setPixelSize(int(area.height() * 0.42));
    painter.setFont(title);
    painter.setPen(QColor(0xff, 0xd7, 0x00));
    const QRectF text(ballRect.right() + area.height() * 0.15, 0, area.width() - ballRect.right(), area.height() * 0.72);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veltrio"));
    QFont sub(QStringLiteral("IPAGothic"));
    sub.setPixelSize(int(area.height() * 0.2));
    painter.setFont(sub);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(text.left(), area.height() * 0.62, text.width(), area.height() * 0.3),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("toto 予想支援 2002"));
    return pixmap;
}
