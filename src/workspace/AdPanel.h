#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A panel showing one advertisement: its picture with its caption in its caption colour
// across the foot. A click on it is reported; what follows is the window's business.
class AdPanel : public QWidget {
    Q_OBJECT
public:
    explicit AdPanel(QWidget *parent = nullptr);

    void setAdvertisement(const QString &pictureFile, const QString &caption, const QColor &captionColour);
    QString caption() const { return m_caption; }
    QColor captionColour() const { return m_captionColour; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    QString m_caption;
    QColor m_captionColour;
};
