#pragma once

#include <QWidget>

// The client area of the prediction-aid windows: navy shading into a deep pitch green, so
// that their white captions read.
class AidsBackground : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
