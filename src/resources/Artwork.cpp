#include "Artwork.h"

#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

void drawBall(QPainter &painter, const QRectF &ballRect)
{
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, std::max(1.0, ballRect.width() / 30)));
    painter.drawEllipse(ballRect);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    const QPointF c = ballRect.center();
    const qreal r = ballRect.width() * 0.17;
    QPolygonF pentagon;
    for (int i = 0; i < 5; ++i) {
        const qreal a = (-90 + 72 * i) * 3.14159265358979 / 180.0;
        pentagon << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    painter.drawPolygon(pentagon);
}

// A mark sheet seen from above: a white card with a pink frame and rows of mark boxes,
// some of them filled.
void drawSheet(QPainter &painter, const QRectF &sheet, int rows, int marked)
{
    painter.setPen(QPen(QColor(0xd0, 0x40, 0x60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    const qreal cellH = sheet.height() / (rows + 1);
    const qreal boxW = sheet.width() / 5;
    for (int row = 0; row < rows; ++row) {
        const qreal y = sheet.top() + cellH * (row + 0.6);
        for (int col = 0; col < 3; ++col) {
            const QRectF box(sheet.left() + boxW * (col + 1), y, boxW * 0.55, cellH * 0.55);
            const bool filled = (row * 7 + col * 3) % 5 < marked;
            painter.setPen(QPen(QColor(0xd0, 0x40, 0x60), 0.6));
            painter.setBrush(filled ? QBrush(QColor(0x20, 0x20, 0x20)) : QBrush(Qt::white));
            painter.drawRect(box);
        }
    }
}

} // namespace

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
    drawBall(painter, ballRect);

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

QPixmap programIcon(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient disc(area.topLeft(), area.bottomRight());
    disc.setColorAt(0, QColor(0x00, 0x3a, 0x8c));
    disc.setColorAt(1, QColor(0x00, 0x1a, 0x48));
    painter.setBrush(disc);
    painter.setPen(QPen(QColor(0xff, 0xd7, 0x00), std::max(1.0, area.width() / 24)));
    painter.drawEllipse(area);
    const qreal inset = area.width() * 0.2;
    drawBall(painter, area.adjusted(inset, inset, -inset, -inset));
    return pixmap;
}

QPixmap multiSheetButtonPicture(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    drawSheet(painter, QRectF(w * 0.22, h * 0.06, w * 0.56, h * 0.62), 6, 2);
    // A printer below the sheet.
    QLinearGradient body(0, h * 0.55, 0, h * 0.95);
    body.setColorAt(0, QColor(0x6a, 0x74, 0x86));
    body.setColorAt(1, QColor(0x3a, 0x42, 0x52));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(0x20, 0x24, 0x30), 1));
    painter.drawRoundedRect(QRectF(w * 0.08, h * 0.55, w * 0.84, h * 0.38), 3, 3);
    painter.setBrush(QColor(0x7f, 0xff, 0x7f));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(w * 0.78, h * 0.66, w * 0.07, w * 0.07));
    return pixmap;
}

QPixmap singleSheetButtonPicture(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QRectF sheet(0, 0, w * 0.42, h * 0.72);
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.translate(w * (0.18 + 0.2 * i), h * (0.2 - 0.04 * i));
        painter.rotate(-12 + 12 * i);
        drawSheet(painter, sheet, 5, 1);
        painter.restore();
    }
    return pixmap;
}

QPixmap downloadBanner(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size.width(), size.height());
    QLinearGradient background(area.topLeft(), area.topRight());
    background.setColorAt(0, QColor(0x00, 0x2a, 0x6e));
    background.setColorAt(1, QColor(0x10, 0x60, 0xb0));
    painter.fillRect(area, background);
    const qreal ball = area.height() * 0.75;
    drawBall(painter, QRectF(area.height() * 0.2, (area.height() - ball) / 2, ball, ball));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setBold(true);
    font.setPixelSize(std::max(8, int(area.height() * 0.5)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(area.height() * 1.3, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Veltrio2002 最新データ"));
    return pixmap;
}

namespace {

// The bold font in which the words fill the room's height without
// running past its width.
QFont wordsFont(const QString &words, const QRectF &room, qreal heightShare)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setBold(true);
    font.setPixelSize(std::max(1, int(room.height() * heightShare)));
    const qreal advance = QFontMetricsF(font).horizontalAdvance(words);
    if (advance > room.width())
        font.setPixelSize(std::max(1, int(font.pixelSize() * room.width() / advance)));
    return font;
}

} // namespace

QPixmap titlePicture(const QString &words, const QSize &size)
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

    const qreal ball = area.height() * 0.6;
    const QRectF ballRect(area.height() * 0.25, (area.height() - ball) / 2, ball, ball);
    drawBall(painter, ballRect);
    const QRectF room(ballRect.right() + area.height() * 0.25, 0,
                      area.width() - ballRect.right() - area.height() * 0.5, area.height());
    painter.setFont(wordsFont(words, room, 0.5));
    painter.setPen(Qt::white);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, words);
    return pixmap;
}

QPixmap headingPicture(const QString &words, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size.width(), size.height());
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0.0, QColor(0x1C, 0x2C, 0x5C));
    band.setColorAt(1.0, QColor(0x08, 0x12, 0x30));
    painter.setBrush(band);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(area, 3, 3);
    const qreal rule = std::max(1.5, area.height() * 0.08);
    painter.fillRect(QRectF(area.left() + 3, area.bottom() - rule - 1, area.width() - 6, rule), QColor(0xFF, 0xD7, 0x00));

    const QRectF room = area.adjusted(area.height() * 0.3, 0, -area.height() * 0.3, -rule - 1);
    painter.setFont(wordsFont(words, room, 0.62));
    painter.setPen(Qt::white);
    painter.drawText(room, Qt::AlignCenter, words);
    return pixmap;
}
