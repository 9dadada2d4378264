#include "AdPanel.h"

#include <QMouseEvent>
#include <QPainter>

AdPanel::AdPanel(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void AdPanel::setAdvertisement(const QString &pictureFile, const QString &caption, const QColor &captionColour)
{
    m_picture = QPixmap(pictureFile);
    m_caption = caption;
    m_captionColour = captionColour;
    setToolTip(caption);
    update();
}

void AdPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect all = rect();
    painter.fillRect(all, QColor(0x10, 0x1c, 0x3a));
    if (!m_picture.isNull()) {
        const QSize fitted = m_picture.size().scaled(all.size(), Qt::KeepAspectRatio);
        const QRect target(all.left() + (all.width() - fitted.width()) / 2,
                           all.top() + (all.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter.drawPixmap(target, m_picture);
    }
    if (!m_caption.isEmpty()) {
        // Long captions step down to a smaller size before they are cut short.
        QFont captionFont = font();
        const int room = all.width() - 8;
        while (captionFont.pointSize() > 7 && QFontMetrics(captionFont).horizontalAdvance(m_caption) > room)
            captionFont.setPointSize(captionFont.pointSize() - 1);
        const QFontMetrics metrics(captionFont);
        const int band = metrics.height() + 6;
        const QRect foot(all.left(), all.bottom() - band + 1, all.width(), band);
        painter.fillRect(foot, QColor(0, 0, 0, 150));
        painter.setFont(captionFont);
        painter.setPen(m_captionColour);
        painter.drawText(foot.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(m_caption, Qt::ElideRight, room));
    }
    // A raised edge, as on the other panels of the window.
    painter.setPen(QColor(255, 255, 255, 160));
    painter.drawLine(all.topLeft(), all.topRight());
    painter.drawLine(all.topLeft(), all.bottomLeft());
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawLine(all.bottomLeft(), all.bottomRight());
    painter.drawLine(all.topRight(), all.bottomRight());
}

// Taking the press makes this control the one that receives the release.
void AdPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void AdPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
