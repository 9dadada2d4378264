#include "GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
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

void GridCellDelegate::setCursorCells(int col1, int col2, int row1, int row2)
{
    m_cursorCol1 = col1;
    m_cursorCol2 = col2;
    m_cursorRow1 = row1;
    m_cursorRow2 = row2;
}

bool GridCellDelegate::isCursorCell(const QModelIndex &index) const
{
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    return col >= m_cursorCol1 && col <= m_cursorCol2 && row >= m_cursorRow1 && row <= m_cursorRow2;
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
    if ((option.state & QStyle::State_HasFocus) && isCursorCell(index)) {
        // Orange round white: it shows on a chosen (black) cell as on one not chosen.
        painter->save();
        painter->setPen(QPen(QColor(0xFF, 0x8C, 0x00), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell.adjusted(2, 2, -2, -2));
        painter->setPen(QPen(Qt::white, 1));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->drawRect(cell.adjusted(3, 3, -4, -4));
        painter->restore();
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

#include "moc_GridCellDelegate.cpp"
