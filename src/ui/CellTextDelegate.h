#pragma once

#include "TextFit.h"

#include <QStyledItemDelegate>

// How the program's grids draw their cells: background, check box and picture as the
// style draws them, then the text, always whole: at the grid's (or the cell's own) font
// where the cell holds it, else shrunk down to 7 points or broken into lines (TextFit.h).
// The grid routines give every grid this delegate; windows that draw more derive from it
// and keep its text drawing, so every cell of every window fits its text the same way.
class CellTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellTextDelegate(QObject *parent = nullptr);

    // A cell whose data in this role is true keeps the size of its font: its text may
    // break into lines but does not shrink (FitBlockFont chose that size for its block).
    static constexpr int FixedSizeRole = Qt::UserRole + 0x7F17;

    // Where a text sits when its cell names no alignment of its own; left and vertically
    // centred unless set.
    void setDefaultAlignment(Qt::Alignment alignment);
    // Pictures drawn centred on the whole cell rather than where the style puts them.
    void setCentredPictures(bool centred);
    // Pixels kept free between a text and the sides of its cell; 1 unless set.
    void setTextMargin(int pixels);

    // The cell's text as it is drawn: its font, its lines and the rectangle they are
    // drawn in. `option` is the view's option for the cell.
    FittedText cellText(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // The room the cell gives its text: the cell (beside its check box and picture) less
    // a pixel on either side. `option` has been completed from the cell.
    virtual QRect textRoom(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Everything but the text: background, check box, picture, focus frame.
    virtual void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The text of the cell in its room, as cellText lays it out.
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The cell's option completed from the cell: text, font, colours, alignment.
    QStyleOptionViewItem completed(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    FittedText layOut(const QStyleOptionViewItem &completedOption, const QModelIndex &index) const;

    Qt::Alignment m_defaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_centredPictures = false;
    int m_textMargin = 1;
};
