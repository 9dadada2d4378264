#pragma once

#include <QWidget>

// The main window's background: a dark column behind the round card and a floodlit
// pitch behind the analysis panel.
class ClientBackground : public QWidget {
    Q_OBJECT
public:
    explicit ClientBackground(QWidget *parent = nullptr);

    // The line at the foot of the pitch: a hint until a match is picked, then the match.
    void setPitchCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};
