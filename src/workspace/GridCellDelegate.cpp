#include "GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

GridCellDelegate::GridCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void GridCellDelegate::setButtonCells(int col, int firstRow, int lastRow)
{
    m_buttonCol = col;
    m_buttonFirstRow = firstRow;
    m_buttonLastRow = lastRow;
}

void GridCellDelegate::setRuleBelowRows(const QList<int> &rows, const QColor &colour)
{
    m_ruleRows = rows;
    m_ruleColour = colour;
}

bool GridCellDelegate::isButtonCell(const QModelIndex &index) const
{
    const int row = index.row() + 1;
    return index.column() + 1 == m_buttonCol && row >= m_buttonFirstRow && row <= m_buttonLastRow;
}

void GridCellDelegate::paintTextCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QVariant back = index.data(Qt::BackgroundRole);
    painter->fillRect(option.rect, back.canConvert<QBrush>() ? back.value<QBrush>() : option.palette.base());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    // Narrow columns keep their whole text: the size steps down until it fits.
    QFont font = option.font;
    const int room = option.rect.width() - 2;
    while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(font.pointSize() - 1);
    const QVariant fore = index.data(Qt::ForegroundRole);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(font);
    painter->setPen(fore.canConvert<QBrush>() ? fore.value<QBrush>().color() : option.palette.text().color());
    painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (isButtonCell(index)) {
        const QVariant back = index.data(Qt::BackgroundRole);
        if (back.canConvert<QBrush>())
            painter->fillRect(option.rect, back.value<QBrush>());
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.text = index.data(Qt::DisplayRole).toString();
        button.palette = option.palette;
        button.palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        button.palette.setColor(QPalette::ButtonText, Qt::black);
        button.fontMetrics = option.fontMetrics;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        painter->save();
        painter->setFont(option.font);
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        painter->restore();
    } else {
        paintTextCell(painter, option, index);
    }
    if (m_ruleRows.contains(index.row() + 1)) {
        painter->save();
        painter->setPen(QPen(m_ruleColour, 2));
        painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right() + 1, option.rect.bottom());
        painter->restore();
    }
}

QWidget *GridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (isButtonCell(index))
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}
