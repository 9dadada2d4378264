#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

// The look the calibration window and its measuring window share.

// The windows' background picture: a deep blue wash.
class PrintBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The heading band: the title on a blue gradient beside a row of marked cells, as on a sheet.
QPixmap headingPicture(const QSize &size, const QString &title);
