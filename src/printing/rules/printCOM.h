#pragma once

#include "Globals.h"
#include "Prediction.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The toto mark sheets in millimetres. A sheet is built as a list of strokes and texts,
// measured from the printer's printable area (x to the right with the area's left edge at
// x = -1.0, y downwards from its top edge); the printer, the preview and the tests all draw
// or read that same list.

enum class SheetKind { Multi, Single };

struct SheetFont {
    QString family;
    int pointSize = 10;
    bool bold = false;
};

struct SheetLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double widthMm = 0; // 0: the printer's mark pen; otherwise a fine line this wide, cut square
};

// A text whose top-left corner is at (x, y).
struct SheetText {
    double x = 0;
    double y = 0;
    SheetFont font;
    QString text;
};

struct SheetDrawing {
    QList<SheetLine> lines;
    QList<SheetText> texts;
    SheetFont font; // the font that PrintTextAt uses next
    bool plainPaper = false; // printed on plain paper of the sheet's size, not on a mark sheet
};

// A mark cell at its nominal place: a horizontal stroke from x1 to x2 at height y.
struct MarkPlace {
    double x1 = 0;
    double x2 = 0;
    double y = 0;
};

struct MarkSpan {
    double x1 = 0;
    double x2 = 0;
};

// The chosen outcomes of a multi sheet: element j - 1 is match j, three characters "1" or
// "0" for home win, draw and away win.
using MultiMarks = std::array<QString, 13>;

// Single bets by (match 1..13, bet 1..648), each cell one outcome digit "1", "0" or "2".
// A bet whose match-1 cell is empty ends the list; bets never filled read as empty.
class SingleBetTable {
public:
    static constexpr int maxBets = mostSingleBets;
    QString cell(int match, int bet) const;
    void setCell(int match, int bet, const QString &digit);
    void clear();

private:
    std::vector<std::array<QString, 13>> m_bets;
};

// What the sheet drawings read; filled by the print procedures before each sheet.
inline MultiMarks g_MultiMarks;
inline SingleBetTable g_SingleBets;
// Millimetres added to every drawn position: x to the right, y downwards.
inline float g_PrintOffsetX = 0;
inline float g_PrintOffsetY = 0;
// Factors every nominal position is multiplied by, about the sheet's origin, before the
// offsets are added: a printer whose millimetre is 1 % long is given 1 / 1.01.
inline float g_PrintScaleX = 1;
inline float g_PrintScaleY = 1;

// The left edge of the printable area lies at x = -1.0 of the sheet's coordinates.
inline constexpr double sheetScaleLeft = -1.0;
// The nominal positions put the marks 2 mm left of and 3 mm below where a typical printer
// needs them; every user correction is relative to that.
inline constexpr float baseOffsetX = 2.0f;
inline constexpr float baseOffsetY = -3.0f;

// Where a mark sits on the sheet, by the sheet's own printed tables.
MarkPlace consentMark();
// The amount cell of a multi sheet: the column follows the matches with two outcomes, the
// row the matches with three. Amounts that no combination gives have no cell.
std::optional<MarkPlace> amountMark(int amountYen);
// Match 1..13: the same columns on both sheets.
MarkSpan matchColumn(int match);
// Outcome 0 home win, 1 draw, 2 away win: the rows of the multi sheet.
double multiOutcomeRow(int outcome);
// Bet k (1..10) of a single-sheet page: "1" and "0" have their rows, anything else the "2" row.
double singleBetRow(int betOnPage, const QString &cell);
// The round-number digits of the single sheet; a non-digit has no cell.
std::optional<MarkSpan> roundDigitColumn(QChar digit);
inline constexpr double roundTensRow = 152.5;
inline constexpr double roundUnitsRow = 149.0;

// The paper of each sheet kind, portrait, in millimetres.
QSizeF sheetPaperSize(SheetKind kind);
// The oval mark cells of a sheet, outlined where the marks land with no user correction.
QList<QRectF> sheetCells(SheetKind kind);

// The printer's font for page numbers: a Mincho face.
inline const QString pageNumberFont = QStringLiteral("IPAMincho");

void SetPrinterFont(SheetDrawing &sheet, const QString &name, qint16 size, bool bold);
// Prints text with its top-left corner 0.5 mm right of and 0.2 mm below (x, y); the caller
// has added the offsets.
void PrintTextAt(SheetDrawing &sheet, float x, float y, const QString &text);
// Where a nominal position is drawn: scaled about the sheet's origin, then moved by the
// print offsets.
QPointF correctedPosition(double x, double y);
// One mark from x1 to x2 at height y, scaled and moved by the print corrections.
void DrawMark(SheetDrawing &sheet, double x1, double x2, double y);

// A whole multi sheet from g_MultiMarks: consent mark, the amount's mark, one mark per chosen
// outcome. No text is printed on it.
SheetDrawing PrintMultiSheet(qint16 amountYen);

struct SinglePage {
    SheetDrawing drawing;
    qint32 nextBet = 0; // the first bet not drawn: the next page's first bet
};
// One single-sheet page with bets firstBet .. firstBet + 9 of g_SingleBets. A round text of
// "00" marks no round number, a page number of 0 prints none.
SinglePage PrintSingleSheet(const QString &roundText, qint32 firstBet, qint16 consentFlag, qint16 pageNumber);

// A printer's corrections as the user keeps them: offsets in millimetres as typed (positive
// moves the marks right and down) and scales in percent (below 100 draws shorter).
struct PrintCorrection {
    float horizontal = 0;
    float vertical = 0;
    float scaleX = 100;
    float scaleY = 100;
    bool operator==(const PrintCorrection &) const = default;
};

// The scales a printer may be given, in percent, both ends included.
inline constexpr double minScalePercent = 95.0;
inline constexpr double maxScalePercent = 105.0;
bool scaleAccepted(double percent);
// The offsets a printer may be given, in millimetres either way, both ends included: more
// would put the marks off any sheet.
inline constexpr double maxOffsetMm = 50.0;
bool offsetAccepted(double mm);

// Whether every stroke and text of a drawing starts and ends on a printable area of the given
// size in millimetres, measured as the drawings are (its left edge at x = -1.0, its top at
// y = 0). Corrections far enough off, or not finite, put marks beyond it.
bool drawingFitsPrintableArea(const SheetDrawing &sheet, const QSizeF &printableMm);

// The corrections become the print offsets and scales: every nominal position is scaled
// about the sheet's origin, then moved by the user's offsets and by the base correction of
// 2 mm to the right and 3 mm up. They are kept as given in g_PrintCorrection.
void setPrintCorrection(const PrintCorrection &correction);
// The corrections the offsets and scales were last set from, as the user keeps them: what
// the preview shows, without the rounding of taking the base correction off again.
inline PrintCorrection g_PrintCorrection;
// The user's offsets (millimetres as typed) at the scale of 100 %.
void setPrintOffsets(double horizontalCorrection, double verticalCorrection);
// The corrections stored in "U_Print" (row 識別 = 1), in millimetres as typed. They serve
// every printer without corrections of its own.
struct PrintCorrections {
    float horizontal = 0;
    float vertical = 0;
};
std::optional<PrintCorrections> readPrintCorrections(const Database &db);
void writePrintCorrections(const Database &db, double horizontal, double vertical);
// A stored correction as the calibration window shows it: plain decimals ("0.00009", never
// "9e-05"), with the fewest digits that read back as the same single-precision value, so
// that showing and storing again leaves the store as it was.
QString correctionText(float correction);

// A printer's own corrections in "U_Printer", keyed by the printer's name. An empty name
// (a PDF file, no default printer) has none. A store without the table has none either; a
// stored scale that is missing or outside the accepted range reads as 100 %, an offset that
// is missing or not finite as 0.
std::optional<PrintCorrection> readOwnCorrection(const Database &db, const QString &printer);
void writeOwnCorrection(const Database &db, const QString &printer, const PrintCorrection &correction);
void removeOwnCorrection(const Database &db, const QString &printer);
// What prints on a printer: its own corrections, else those of "U_Print" row 1 at 100 %,
// else none.
PrintCorrection correctionForPrinter(const Database &db, const QString &printer);

// Sets the print offsets and scales from the corrections stored for the printer (none given:
// the shared row 1); with nothing stored the offsets are 0 and the scales 100 %.
void LoadPrintOffsets(const Database &db, const QString &printer = {});

// The calibration test patterns: on the multi sheet all three outcomes of match 1 and the
// home win of every other match, for 300 yen; on the single sheet bet 1 on its "1" row,
// bet 2 on its "0" row and bets 3 to 10 on their "2" rows, all 13 matches each.
inline constexpr qint16 calibrationAmount = 300;
MultiMarks calibrationMultiMarks();
void fillCalibrationSingleBets(SingleBetTable &bets);
