#include "PrintWindowLook.h"

#include <QLinearGradient>
#include <QPainter>

void PrintBackground::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QLinearGradient wash(0, 0, 0, height());
    wash.setColorAt(0.0, QColor(0x10, 0x24, 0x58));
    wash.setColorAt(1.0, QColor(0x04, 0x0C, 0x28));
    painter.fillRect(rect(), wash);
}

QPixmap headingPicture(const QSize &size, const QString &title)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0.0, QColor(0x00, 0x00, 0x80));
    band.setColorAt(1.0, QColor(0x30, 0x60, 0xC0));
    painter.fillRect(pixmap.rect(), band);
    // A row of marked cells, as on a sheet.
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0x90), 1.5));
    for (int i = 0; i < 8; ++i) {
        const QRectF cell(size.width() - 200 + i * 23, size.height() / 2.0 - 5, 16, 10);
        painter.drawEllipse(cell);
        if (i % 3 == 0)
            painter.fillRect(cell.adjusted(3, 3, -3, -3), Qt::white);
    }
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(size.height() / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, 0, size.width() - 220, size.height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    return pixmap;
}
