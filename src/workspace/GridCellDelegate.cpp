#include "GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>

namespace {

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The raised face of a button cell inside the cell.
QRect buttonFace(const QRect &cell)
{
    return cell.adjusted(1, 1, -1, -1);
}

} // namespace

GridCellDelegate::GridCellDelegate(QObject *parent)
    : CellTextDelegate(parent)
{
    setDefaultAlignment(Qt::AlignCenter);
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

bool GridCellDelegate::drawsGridLines(const QStyleOptionViewItem &option) const
{
    const auto *view = qobject_cast<const QTableView *>(option.widget);
    return view && !view->showGrid();
}

QRect GridCellDelegate::insideLines(const QStyleOptionViewItem &option) const
{
    return drawsGridLines(option) ? option.rect.adjusted(0, 0, -1, -1) : option.rect;
}

QRect GridCellDelegate::textRoom(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem inside(option);
    inside.rect = isButtonCell(index) ? buttonFace(insideLines(option)) : insideLines(option);
    // A pixel row between a rule and the texts above and below it.
    const int row = index.row() + 1;
    if (drawsGridLines(option) && m_ruleRows.contains(row))
        inside.rect.setBottom(inside.rect.bottom() - 1);
    if (drawsGridLines(option) && m_ruleRows.contains(row - 1))
        inside.rect.setTop(inside.rect.top() + 1);
    return CellTextDelegate::textRoom(inside, index);
}

void GridCellDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = insideLines(option);
    const QVariant back = index.data(Qt::BackgroundRole);
    painter->fillRect(cell, back.canConvert<QBrush>() ? back.value<QBrush>() : option.palette.base());
    if (isButtonCell(index)) {
        QStyleOptionButton button;
        button.rect = buttonFace(cell);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        button.palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        styleOf(option)->drawControl(QStyle::CE_PushButtonBevel, &button, painter, option.widget);
    }
    if (!drawsGridLines(option))
        return;
    const auto *view = qobject_cast<const QTableView *>(option.widget);
    const QColor line = QColor::fromRgba(
        QRgb(styleOf(option)->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
    const QRect all = option.rect;
    painter->save();
    painter->setPen(line);
    painter->drawLine(all.topRight(), all.bottomRight());
    painter->setPen(m_ruleRows.contains(index.row() + 1) ? m_ruleColour : line);
    painter->drawLine(all.bottomLeft(), all.bottomRight());
    painter->restore();
}

QWidget *GridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (isButtonCell(index))
        return nullptr;
    return CellTextDelegate::createEditor(parent, option, index);
}
