#include "AdPanel.h"

#include "TextFit.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The panel's raised edge and the room between the caption and the strip's sides.
constexpr int edge = 1;
constexpr int captionPadding = 2;

} // namespace

AdPanel::AdPanel(QWidget *parent)
    : QWidget(parent)
    , m_captionLabel(new QLabel(this))
{
    setCursor(Qt::PointingHandCursor);
    m_captionLabel->setObjectName(QStringLiteral("caption"));
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_captionLabel->hide();
}

void AdPanel::setAdvertisement(const QString &pictureFile, const QString &caption, const QColor &captionColour)
{
    m_picture = QPixmap(pictureFile);
    m_caption = caption;
    m_captionColour = captionColour;
    setToolTip(caption);
    layOutCaption();
    update();
}

void AdPanel::layOutCaption()
{
    if (m_caption.isEmpty()) {
        m_captionLabel->hide();
        return;
    }
    // The caption takes the lines it needs at the panel's font or a smaller one, up to a
    // third of the panel; the picture has the rest.
    const int width = this->width() - 2 * (edge + captionPadding);
    const FittedText text = fitText(font(), m_caption, QRect(0, 0, width, height() / 3));
    const int strip = linesHeight(text.font, int(text.lines.size())) + 2 * captionPadding;
    m_captionLabel->setFont(text.font);
    m_captionLabel->setText(text.lines.join(QLatin1Char('\n')));
    QPalette palette = m_captionLabel->palette();
    palette.setColor(QPalette::WindowText, m_captionColour);
    m_captionLabel->setPalette(palette);
    m_captionLabel->setGeometry(edge + captionPadding, height() - edge - strip, width, strip);
    m_captionLabel->show();
}

QRect AdPanel::pictureRect() const
{
    QRect room = rect().adjusted(edge, edge, -edge, -edge);
    if (m_captionLabel->isVisibleTo(this))
        room.setBottom(m_captionLabel->geometry().top() - 1);
    if (m_picture.isNull())
        return {};
    const QSize fitted = m_picture.size().scaled(room.size(), Qt::KeepAspectRatio);
    return {room.left() + (room.width() - fitted.width()) / 2, room.top() + (room.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

void AdPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect all = rect();
    painter.fillRect(all, QColor(0x10, 0x1c, 0x3a));
    if (!m_picture.isNull())
        painter.drawPixmap(pictureRect(), m_picture);
    if (m_captionLabel->isVisibleTo(this)) {
        QRect strip = all;
        strip.setTop(m_captionLabel->geometry().top());
        painter.fillRect(strip, QColor(0, 0, 0, 150));
    }
    // A raised edge, as on the other panels of the window.
    painter.setPen(QColor(255, 255, 255, 160));
    painter.drawLine(all.topLeft(), all.topRight());
    painter.drawLine(all.topLeft(), all.bottomLeft());
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawLine(all.bottomLeft(), all.bottomRight());
    painter.drawLine(all.topRight(), all.bottomRight());
}

void AdPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutCaption();
}

void AdPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutCaption();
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

#include "moc_AdPanel.cpp"
