#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;

// Texts are never cut short: a text that its place cannot hold at the layout's font is
// drawn smaller, down to 7 points, and where even that is too wide and the place is tall
// enough, on more lines. Grid cells get this through their delegate (CellTextDelegate),
// labels placed with the placement routines through keepTextFitted; windows call the
// routines below for anything else they draw.

inline constexpr qreal minFitPointSize = 7.0;

// A text laid out in its place.
struct FittedText {
    QFont font;        // the layout's font, or a smaller size of it
    QStringList lines; // the lines drawn, top to bottom; together they are the whole text
    QRect rect;        // where the lines are drawn
    bool fits = true;  // false when even 7 points on as many lines as fit are too big
};

// The sizes a text is tried at, largest first: the font's own, then down by half points
// to 7 points.
QList<qreal> fitSizes(const QFont &font);

// Width in pixels of the widest line of the text (lines end at '\n').
int textWidth(const QFont &font, const QString &text);
// Height of `lines` lines of text, as they are drawn one under the other.
int linesHeight(const QFont &font, int lines);

// The font in which every line of the text is at most `width` pixels wide: `font` itself
// when the text fits, else the largest size from the font's own down to 7 points (half a
// point at a time) that fits, else 7 points.
QFont fitFontToWidth(const QFont &font, const QString &text, int width);

// The font in which every line of the text fits `room`, its width and the height of all its
// lines: `font` itself when they fit, else the largest size from the font's own down to 7
// points that fits, else 7 points.
QFont fitFontToRoom(const QFont &font, const QString &text, const QSize &room);

// Lays the text out in `room` at `font`, without shrinking: on its own lines when they fit,
// else broken into more lines when those fit; else its own lines, marked as not fitting.
FittedText layOutText(const QFont &font, const QString &text, const QRect &room);

// Lays the text out in `room`, width and height: on its own lines at `font` when they fit,
// else at the largest size down to 7 points that fits, else broken into more lines at the
// largest such size that fits the room. When nothing fits, its own lines at 7 points,
// marked as not fitting.
FittedText fitText(const QFont &font, const QString &text, const QRect &room);

// Keeps the label's text within its width from now on, and a text of several lines within
// its height too: whenever the label is drawn, its font is the font it was given, or the
// largest smaller size (not below 7 points) that holds its text. Word-wrapped and rich-text
// labels are left as they are.
void keepTextFitted(QLabel *label);
// The width a label has for its text: its contents less margin and indent.
int labelTextRoom(const QLabel *label);

// Gives a text box the largest font, not above its present one nor below 7 points, in
// which `chars` full-width characters fit the box, so that the box shows every character
// it takes at once.
void fitBoxToChars(QLineEdit *box, int chars);
// The width a text box has for its text.
int boxTextRoom(const QLineEdit *box);
