#pragma once

#include <QWidget>

// The main window's background: a dark column behind the round card and a floodlit
// pitch behind the analysis panel.
class ClientBackground : public QWidget {
    Q_OBJECT
public:
    explicit ClientBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
