#include "TextFit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// A text box keeps this much room between its frame and its text on either side.
constexpr int boxTextMargin = 2;

qreal pointSizeOf(const QFont &font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

QFont sized(QFont font, qreal points)
{
    if (points != pointSizeOf(font))
        font.setPointSizeF(points);
    return font;
}

} // namespace

QList<qreal> fitSizes(const QFont &font)
{
    QList<qreal> sizes{pointSizeOf(font)};
    for (qreal size = std::floor(sizes.constFirst() * 2) / 2; size >= minFitPointSize; size -= 0.5) {
        if (size < sizes.constLast())
            sizes << size;
    }
    if (sizes.constLast() > minFitPointSize)
        sizes << minFitPointSize;
    return sizes;
}

namespace {

// Breaks each line where it would grow wider than `width`, between characters, and at the
// last blank before that point where a line has one.
QStringList wrapped(const QFont &font, const QStringList &lines, int width)
{
    const QFontMetrics metrics(font);
    QStringList result;
    for (const QString &line : lines) {
        QString rest = line;
        while (metrics.horizontalAdvance(rest) > width) {
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, rest);
            qsizetype cut = 0;
            for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
                if (metrics.horizontalAdvance(rest.left(next)) > width)
                    break;
                cut = next;
            }
            if (cut == 0)
                return {}; // not even one character fits
            const qsizetype blank = rest.left(cut + 1).lastIndexOf(QLatin1Char(' '));
            if (blank > 0 && cut < rest.size())
                cut = blank + 1;
            result << rest.left(cut).trimmed();
            rest = rest.mid(cut);
        }
        result << rest;
    }
    return result;
}

bool holds(const QFont &font, const QStringList &lines, const QRect &room)
{
    if (lines.isEmpty() || linesHeight(font, int(lines.size())) > room.height())
        return false;
    const QFontMetrics metrics(font);
    return std::all_of(lines.cbegin(), lines.cend(),
                       [&](const QString &line) { return metrics.horizontalAdvance(line) <= room.width(); });
}

// Refits a label's font whenever it is about to be drawn. The font the label was given
// (by its window, its parent or a style sheet) is the layout's font; the fitter remembers
// the font it set itself, so that a font given later becomes the new layout font.
class LabelFitter : public QObject {
public:
    explicit LabelFitter(QLabel *label)
        : QObject(label)
        , m_layoutFont(label->font())
        , m_setFont(label->font())
    {
        setObjectName(QStringLiteral("labelFitter"));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            refit(static_cast<QLabel *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void refit(QLabel *label)
    {
        if (label->font() != m_setFont)
            m_layoutFont = label->font();
        const bool plain = label->textFormat() == Qt::PlainText
                           || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        QFont wanted = m_layoutFont;
        if (plain && !label->wordWrap() && !label->text().isEmpty()) {
            // Lines the label's height cannot hold would be lost below its edge.
            wanted = label->text().contains(QLatin1Char('\n'))
                         ? fitFontToRoom(m_layoutFont, label->text(),
                                         QSize(labelTextRoom(label), label->contentsRect().height()))
                         : fitFontToWidth(m_layoutFont, label->text(), labelTextRoom(label));
        }
        if (wanted != label->font())
            label->setFont(wanted);
        m_setFont = label->font();
    }

    QFont m_layoutFont;
    QFont m_setFont;
};

} // namespace

int textWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int linesHeight(const QFont &font, int lines)
{
    const QFontMetrics metrics(font);
    return lines * metrics.height() + std::max(0, lines - 1) * metrics.leading();
}

QFont fitFontToWidth(const QFont &font, const QString &text, int width)
{
    for (const qreal size : fitSizes(font)) {
        const QFont candidate = sized(font, size);
        if (textWidth(candidate, text) <= width)
            return candidate;
    }
    return sized(font, minFitPointSize);
}

QFont fitFontToRoom(const QFont &font, const QString &text, const QSize &room)
{
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    for (const qreal size : fitSizes(font)) {
        const QFont candidate = sized(font, size);
        if (textWidth(candidate, text) <= room.width() && linesHeight(candidate, lines) <= room.height())
            return candidate;
    }
    return sized(font, minFitPointSize);
}

FittedText layOutText(const QFont &font, const QString &text, const QRect &room)
{
    const QStringList ownLines = text.split(QLatin1Char('\n'));
    if (holds(font, ownLines, room))
        return {font, ownLines, room, true};
    const QStringList lines = wrapped(font, ownLines, room.width());
    if (lines.size() > ownLines.size() && holds(font, lines, room))
        return {font, lines, room, true};
    return {font, ownLines, room, false};
}

FittedText fitText(const QFont &font, const QString &text, const QRect &room)
{
    const QStringList ownLines = text.split(QLatin1Char('\n'));
    const QList<qreal> sizes = fitSizes(font);
    for (const qreal size : sizes) {
        const QFont candidate = sized(font, size);
        if (holds(candidate, ownLines, room))
            return {candidate, ownLines, room, true};
    }
    for (const qreal size : sizes) {
        if (FittedText laidOut = layOutText(sized(font, size), text, room); laidOut.fits)
            return laidOut;
    }
    return {sized(font, minFitPointSize), ownLines, room, false};
}

void keepTextFitted(QLabel *label)
{
    if (label->findChild<LabelFitter *>(QStringLiteral("labelFitter"), Qt::FindDirectChildrenOnly))
        return;
    label->installEventFilter(new LabelFitter(label));
    label->update();
}

int labelTextRoom(const QLabel *label)
{
    int room = label->contentsRect().width() - 2 * label->margin();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2;
    const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
    if (indent > 0 && (horizontal & (Qt::AlignLeft | Qt::AlignRight)))
        room -= indent;
    return room;
}

int boxTextRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * boxTextMargin;
}

void fitBoxToChars(QLineEdit *box, int chars)
{
    // The widest characters a note is typed in: full-width letters and kanji. Each fit
    // starts from the size the one before left, so the last one holds them all.
    const int room = boxTextRoom(box);
    QFont font = box->font();
    for (const QChar c : QStringLiteral("Ｗ漢あ＠"))
        font = fitFontToWidth(font, QString(chars, c), room);
    box->setFont(font);
}
