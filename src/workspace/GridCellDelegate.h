#pragma once

#include <QColor>
#include <QList>
#include <QStyledItemDelegate>

// The look of the main window's grids beyond colours and texts: centred texts that shrink
// to fit their column, the button
// cells of the round card (which take clicks, never typing) and the rules under every
// third match. Columns and rows are counted from 1, as by the grid routines.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(QObject *parent = nullptr);

    void setButtonCells(int col, int firstRow, int lastRow);
    void setRuleBelowRows(const QList<int> &rows, const QColor &colour);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    bool isButtonCell(const QModelIndex &index) const;
    void paintTextCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    int m_buttonCol = 0;
    int m_buttonFirstRow = 0;
    int m_buttonLastRow = 0;
    QList<int> m_ruleRows;
    QColor m_ruleColour;
};
