#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;

// The legend of a count chart: a colour box and the series' name ("０試合" …) for each
// series, in two columns, so that all nine names fit beside a chart a few lines high where
// the chart's own single column would drop the last ones.
class CountLegend : public QWidget {
    Q_OBJECT
public:
    CountLegend(const QStringList &names, const QList<QColor> &colours, QWidget *parent = nullptr);

    // The names' font; the legend takes the size it needs.
    void setNameFont(const QFont &font);

private:
    QList<QLabel *> m_names;
};
