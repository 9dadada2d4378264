#include "CellTextDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

CellTextDelegate::CellTextDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CellTextDelegate::setDefaultAlignment(Qt::Alignment alignment)
{
    m_defaultAlignment = alignment;
}

void CellTextDelegate::setCentredPictures(bool centred)
{
    m_centredPictures = centred;
}

void CellTextDelegate::setTextMargin(int pixels)
{
    m_textMargin = pixels;
}

QStyleOptionViewItem CellTextDelegate::completed(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    if (!index.data(Qt::TextAlignmentRole).isValid())
        cell.displayAlignment = m_defaultAlignment;
    return cell;
}

FittedText CellTextDelegate::cellText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return layOut(completed(option, index), index);
}

FittedText CellTextDelegate::layOut(const QStyleOptionViewItem &completedOption, const QModelIndex &index) const
{
    const QRect room = textRoom(completedOption, index);
    if (completedOption.text.isEmpty())
        return {completedOption.font, {}, room, true};
    if (index.data(FixedSizeRole).toBool())
        return layOutText(completedOption.font, completedOption.text, room);
    return fitText(completedOption.font, completedOption.text, room);
}

QRect CellTextDelegate::textRoom(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    QRect room = option.rect;
    const bool besidePicture = option.features.testFlag(QStyleOptionViewItem::HasDecoration) && !m_centredPictures;
    if (besidePicture || option.features.testFlag(QStyleOptionViewItem::HasCheckIndicator))
        room = styleOf(option)->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    return room.adjusted(m_textMargin, 0, -m_textMargin, 0);
}

void CellTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyleOptionViewItem cell = completed(option, index);
    paintCell(painter, cell, index);
    paintText(painter, cell, index);
}

void CellTextDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    QStyleOptionViewItem bare(option);
    bare.text.clear();
    QIcon picture;
    if (m_centredPictures) {
        picture = bare.icon;
        bare.icon = QIcon();
        bare.features &= ~QStyleOptionViewItem::HasDecoration;
    }
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &bare, painter, option.widget);
    if (!picture.isNull()) {
        const QSize size = picture.availableSizes().value(0, option.decorationSize).boundedTo(option.rect.size());
        const QRect place(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        painter->save();
        painter->setClipRect(option.rect);
        picture.paint(painter, place);
        painter->restore();
    }
}

void CellTextDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const FittedText text = layOut(option, index);
    if (text.lines.isEmpty())
        return;
    const QFontMetrics metrics(text.font);
    const int block = linesHeight(text.font, int(text.lines.size()));
    const Qt::Alignment alignment = option.displayAlignment;
    int top = text.rect.top() + (text.rect.height() - block) / 2;
    if (alignment & Qt::AlignTop)
        top = text.rect.top();
    else if (alignment & Qt::AlignBottom)
        top = text.rect.bottom() + 1 - block;

    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                 : QPalette::Inactive;
    const QPalette::ColorRole role = (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(text.font);
    painter->setPen(option.palette.color(group, role));
    const int flags = int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine;
    for (const QString &line : text.lines) {
        painter->drawText(QRect(text.rect.left(), top, text.rect.width(), metrics.height()), flags, line);
        top += metrics.height() + metrics.leading();
    }
    painter->restore();
}

#include "moc_CellTextDelegate.cpp"
