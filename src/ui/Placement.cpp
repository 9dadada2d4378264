#include "Placement.h"

#include "Scaling.h"
#include "TextFit.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLabel>
#include <QLegend>
#include <QWidget>

#include <cmath>

namespace {

int toPixels(double pixels)
{
    return int(std::lround(pixels));
}

void setFontSize(QWidget *control, qint16 fontSize)
{
    if (fontSize == 0)
        return;
    QFont font = control->font();
    font.setPointSize(scaledFontSize(fontSize));
    control->setFont(font);
}

void place(QWidget *control, int width, int height, int left, int top, bool keepHeight)
{
    control->setGeometry(left, top, width, keepHeight ? control->height() : height);
    // A caption its design rectangle cannot hold is drawn smaller rather than cut.
    if (auto *label = qobject_cast<QLabel *>(control))
        keepTextFitted(label);
}

} // namespace

void PlaceCtlPixels(QWidget *control, qint16 width, qint16 height, qint16 left, qint16 top, qint16 fontSize)
{
    place(control, toPixels(designToPixels(width)), toPixels(designToPixels(height)),
          toPixels(designToPixels(left)), toPixels(designToPixels(top)), height == 0);
    setFontSize(control, fontSize);
}

void PlaceCtlTwips(QWidget *control, qint32 width, qint32 height, qint32 left, qint32 top, qint16 fontSize)
{
    const auto pixels = [](qint32 design) { return toPixels(twipsToPixels(designToContainerTwips(design))); };
    place(control, pixels(width), pixels(height), pixels(left), pixels(top), height == 0);
    setFontSize(control, fontSize);
}

void SetupChartFonts(QChart *chart)
{
    const int size = scaledFontSize(9);
    const auto sized = [size](QFont font) {
        font.setPointSize(size);
        return font;
    };
    chart->setTitleFont(sized(chart->titleFont()));
    chart->legend()->setFont(sized(chart->legend()->font()));
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsFont(sized(axis->labelsFont()));
        axis->setTitleFont(sized(axis->titleFont()));
    }
}
