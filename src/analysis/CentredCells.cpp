#include "CentredCells.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Texts and pictures centred on the whole cell, without the padding and eliding of the standard
// delegate: the layout table's narrow columns hold their figures exactly. A text wider
// than its cell wraps when the cell is tall enough for two lines (the opponents' row of
// the scorers grid), and otherwise starts at the left edge so that its beginning shows.
class CentredDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString text = cell.text;
        const QIcon picture = cell.icon;
        cell.text.clear();
        cell.icon = QIcon();
        cell.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        painter->save();
        painter->setClipRect(cell.rect);
        if (!picture.isNull()) {
            const QSize size = picture.availableSizes().value(0, cell.decorationSize).boundedTo(cell.rect.size());
            const QRect place(cell.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
            picture.paint(painter, place);
        }
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(QPalette::Text));
        const QFontMetrics metrics(cell.font);
        int flags = Qt::AlignCenter;
        if (metrics.horizontalAdvance(text) > cell.rect.width()) {
            if (2 * cell.rect.height() >= 3 * metrics.height())
                flags |= Qt::TextWrapAnywhere;
            else
                flags = Qt::AlignLeft | Qt::AlignVCenter;
        }
        painter->drawText(cell.rect, flags, text);
        painter->restore();
    }
};

} // namespace

void centreCellTexts(QTableWidget *grid)
{
    grid->setItemDelegate(new CentredDelegate(grid));
}
