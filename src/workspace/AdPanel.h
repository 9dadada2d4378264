#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

// A panel showing one advertisement: its picture, and under it its caption in its caption
// colour on a dark strip. The picture is scaled to the room above the strip, so the strip
// never covers it; the caption is drawn whole (smaller, or on two lines, where it is long).
// A click on the panel is reported; what follows is the window's business.
class AdPanel : public QWidget {
    Q_OBJECT
public:
    explicit AdPanel(QWidget *parent = nullptr);

    void setAdvertisement(const QString &pictureFile, const QString &caption, const QColor &captionColour);
    QString caption() const { return m_caption; }
    QColor captionColour() const { return m_captionColour; }
    // Where the picture is drawn: the panel above the caption strip, less the edge.
    QRect pictureRect() const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layOutCaption();

    QPixmap m_picture;
    QString m_caption;
    QColor m_captionColour;
    QLabel *m_captionLabel;
};
