#include "AidsBackground.h"

#include <QLinearGradient>
#include <QPainter>

void AidsBackground::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QLinearGradient wash(0, 0, 0, height());
    wash.setColorAt(0.0, QColor(0x0C, 0x1E, 0x4A));
    wash.setColorAt(0.55, QColor(0x0A, 0x30, 0x3A));
    wash.setColorAt(1.0, QColor(0x06, 0x3A, 0x22));
    painter.fillRect(rect(), wash);
}

#include "moc_AidsBackground.cpp"
