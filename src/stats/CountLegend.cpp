#include "CountLegend.h"

#include "TextFit.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int columns = 2;

} // namespace

CountLegend::CountLegend(const QStringList &names, const QList<QColor> &colours, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    // Down the first column, then down the second.
    const int rows = int((names.size() + columns - 1) / columns);
    for (int i = 0; i < names.size(); ++i) {
        auto *box = new QLabel(this);
        box->setFixedSize(9, 9);
        box->setStyleSheet(QStringLiteral("background: %1;").arg(colours.value(i).name()));
        auto *name = new QLabel(names.at(i), this);
        name->setObjectName(QStringLiteral("series%1").arg(i));
        keepTextFitted(name);
        const int row = i % rows;
        const int col = (i / rows) * 2;
        grid->addWidget(box, row, col, Qt::AlignVCenter);
        grid->addWidget(name, row, col + 1, Qt::AlignVCenter);
        m_names << name;
    }
}

void CountLegend::setNameFont(const QFont &font)
{
    for (QLabel *name : std::as_const(m_names))
        name->setFont(font);
    adjustSize();
}

#include "moc_CountLegend.cpp"
