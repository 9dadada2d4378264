#include "ClientBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

ClientBackground::ClientBackground(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("clientArea"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientBackground::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all = rect();

    QLinearGradient column(0, 0, 0, all.height());
    column.setColorAt(0, QColor(0x0b, 0x1f, 0x4a));
    column.setColorAt(1, QColor(0x06, 0x12, 0x2c));
    painter.fillRect(all, column);

    // The pitch fills the area of the analysis panel while no match is picked.
    const QRectF pitch(204, 14, all.width() - 214, all.height() - 28);
    QLinearGradient grass(pitch.topLeft(), pitch.topRight());
    for (int i = 0; i <= 10; ++i)
        grass.setColorAt(i / 10.0, i % 2 ? QColor(0x1f, 0x6b, 0x32) : QColor(0x23, 0x78, 0x38));
    painter.fillRect(pitch, grass);
    QRadialGradient light(pitch.center(), pitch.width() * 0.7);
    light.setColorAt(0, QColor(255, 255, 255, 40));
    light.setColorAt(1, QColor(0, 0, 0, 70));
    painter.fillRect(pitch, light);

    painter.setPen(QPen(QColor(255, 255, 255, 190), 2));
    painter.setBrush(Qt::NoBrush);
    const QRectF lines = pitch.adjusted(14, 14, -14, -14);
    painter.drawRect(lines);
    painter.drawLine(QPointF(lines.center().x(), lines.top()), QPointF(lines.center().x(), lines.bottom()));
    painter.drawEllipse(lines.center(), lines.height() * 0.15, lines.height() * 0.15);
    const qreal boxH = lines.height() * 0.55;
    const qreal boxW = lines.width() * 0.14;
    painter.drawRect(QRectF(lines.left(), lines.center().y() - boxH / 2, boxW, boxH));
    painter.drawRect(QRectF(lines.right() - boxW, lines.center().y() - boxH / 2, boxW, boxH));
    const qreal goalH = boxH * 0.45;
    const qreal goalW = boxW * 0.4;
    painter.drawRect(QRectF(lines.left(), lines.center().y() - goalH / 2, goalW, goalH));
    painter.drawRect(QRectF(lines.right() - goalW, lines.center().y() - goalH / 2, goalW, goalH));

    QFont hint = font();
    hint.setPointSize(11);
    painter.setFont(hint);
    painter.setPen(QColor(255, 255, 255, 220));
    painter.drawText(QRectF(lines.left(), lines.bottom() - 40, lines.width(), 30), Qt::AlignCenter,
                     QStringLiteral("カードの「選択」を押すと、その試合のデータを表示します"));
}

#include "moc_ClientBackground.cpp"
