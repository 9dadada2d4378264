#include "printCOM.h"

#include "Formats.h"
#include "NullSafe.h"
#include "NumberInput.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Marks are 2.5 mm long; the round-number digits of the single sheet 3.0 mm.
constexpr double markLength = 2.5;
constexpr double digitLength = 3.0;

// Bet blocks of the single sheet lie 10.45 mm apart, bet 1 lowest on the page.
constexpr double betBlockPitch = 10.45;
constexpr double columnPitch = 5.1;

struct AmountCell {
    int yen;
    MarkPlace place;
};

// The amount grid of the multi sheet: the column follows the matches with two outcomes
// (19.0 + 5.1 per match), the row the matches with three (48 - 7 per match).
constexpr AmountCell amountCells[] = {
    {100, {19.0, 21.5, 48}},  {200, {24.1, 26.6, 48}},  {300, {19.0, 21.5, 41}},  {400, {29.2, 31.7, 48}},
    {600, {24.1, 26.6, 41}},  {800, {34.3, 36.8, 48}},  {900, {19.0, 21.5, 34}},  {1200, {29.2, 31.7, 41}},
    {1600, {39.4, 41.9, 48}}, {1800, {24.1, 26.6, 34}}, {2400, {34.3, 36.8, 41}}, {2700, {19.0, 21.5, 27}},
    {3200, {44.5, 47.0, 48}}, {3600, {29.2, 31.7, 34}}, {4800, {39.4, 41.9, 41}}, {5400, {24.1, 26.6, 27}},
    {6400, {49.6, 52.1, 48}}, {7200, {34.3, 36.8, 34}}, {8100, {19.0, 21.5, 20}}, {9600, {44.5, 47.0, 41}},
};

// Digits 1..9 then 0, left to right.
constexpr double roundDigitX1[] = {69.4, 23.5, 28.6, 33.7, 38.8, 43.9, 49.0, 54.1, 59.2, 64.3};

QRectF cellAround(const MarkPlace &mark)
{
    // An oval a little longer than the stroke and 1.8 mm high, where the stroke lands with
    // the base correction alone.
    constexpr double margin = 0.3;
    constexpr double height = 1.8;
    return {mark.x1 - margin + baseOffsetX, mark.y - height / 2 + baseOffsetY, mark.x2 - mark.x1 + 2 * margin, height};
}

} // namespace

QString SingleBetTable::cell(int match, int bet) const
{
    if (match < 1 || match > 13 || bet < 1 || bet > int(m_bets.size()))
        return {};
    return m_bets[std::size_t(bet - 1)][std::size_t(match - 1)];
}

void SingleBetTable::setCell(int match, int bet, const QString &digit)
{
    Q_ASSERT(match >= 1 && match <= 13 && bet >= 1 && bet <= maxBets);
    if (bet > int(m_bets.size()))
        m_bets.resize(std::size_t(bet));
    m_bets[std::size_t(bet - 1)][std::size_t(match - 1)] = digit;
}

void SingleBetTable::clear()
{
    m_bets.clear();
}

MarkPlace consentMark()
{
    return {49.5, 52.0, 9.5};
}

std::optional<MarkPlace> amountMark(int amountYen)
{
    for (const AmountCell &cell : amountCells)
        if (cell.yen == amountYen)
            return cell.place;
    return std::nullopt;
}

MarkSpan matchColumn(int match)
{
    const double x1 = 8.5 + columnPitch * (match - 1);
    return {x1, x1 + markLength};
}

double multiOutcomeRow(int outcome)
{
    constexpr double rows[] = {75.5, 72.0, 68.5};
    return rows[outcome];
}

double singleBetRow(int betOnPage, const QString &cell)
{
    const double shift = betBlockPitch * (betOnPage - 1);
    if (cell == QLatin1String("1"))
        return 114.0 - shift;
    if (cell == QLatin1String("0"))
        return 110.5 - shift;
    return 107.0 - shift;
}

std::optional<MarkSpan> roundDigitColumn(QChar digit)
{
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        return std::nullopt;
    const double x1 = roundDigitX1[digit.unicode() - '0'];
    return MarkSpan{x1, x1 + digitLength};
}

QSizeF sheetPaperSize(SheetKind kind)
{
    // The multi sheet has the size of a postcard; the single sheet is longer, close to a
    // Monarch envelope (98.4 mm × 190.5 mm).
    return kind == SheetKind::Multi ? QSizeF(100.0, 148.0) : QSizeF(98.4, 190.5);
}

QList<QRectF> sheetCells(SheetKind kind)
{
    QList<QRectF> cells{cellAround(consentMark())};
    const auto matchCells = [&cells](double y) {
        for (int match = 1; match <= 13; ++match) {
            const MarkSpan column = matchColumn(match);
            cells << cellAround({column.x1, column.x2, y});
        }
    };
    if (kind == SheetKind::Multi) {
        for (const AmountCell &cell : amountCells)
            cells << cellAround(cell.place);
        for (int outcome = 0; outcome < 3; ++outcome)
            matchCells(multiOutcomeRow(outcome));
        return cells;
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        const MarkSpan column = *roundDigitColumn(QLatin1Char(digit));
        cells << cellAround({column.x1, column.x2, roundTensRow}) << cellAround({column.x1, column.x2, roundUnitsRow});
    }
    for (int bet = 1; bet <= 10; ++bet)
        for (const char *digit : {"1", "0", "2"})
            matchCells(singleBetRow(bet, QLatin1String(digit)));
    return cells;
}

void SetPrinterFont(SheetDrawing &sheet, const QString &name, qint16 size, bool bold)
{
    sheet.font = {name, size, bold};
}

void PrintTextAt(SheetDrawing &sheet, float x, float y, const QString &text)
{
    sheet.texts << SheetText{double(x) + 0.5, double(y) + 0.2, sheet.font, text};
}

QPointF correctedPosition(double x, double y)
{
    return {x * double(g_PrintScaleX) + double(g_PrintOffsetX), y * double(g_PrintScaleY) + double(g_PrintOffsetY)};
}

void DrawMark(SheetDrawing &sheet, double x1, double x2, double y)
{
    const QPointF from = correctedPosition(x1, y);
    const QPointF to = correctedPosition(x2, y);
    sheet.lines << SheetLine{from.x(), from.y(), to.x(), to.y()};
}

SheetDrawing PrintMultiSheet(qint16 amountYen)
{
    SheetDrawing sheet;
    const MarkPlace consent = consentMark();
    DrawMark(sheet, consent.x1, consent.x2, consent.y);
    if (const std::optional<MarkPlace> amount = amountMark(amountYen))
        DrawMark(sheet, amount->x1, amount->x2, amount->y);
    for (int outcome = 0; outcome < 3; ++outcome) {
        for (int match = 1; match <= 13; ++match) {
            if (g_MultiMarks[std::size_t(match - 1)].mid(outcome, 1) != QLatin1String("1"))
                continue;
            const MarkSpan column = matchColumn(match);
            DrawMark(sheet, column.x1, column.x2, multiOutcomeRow(outcome));
        }
    }
    return sheet;
}

SinglePage PrintSingleSheet(const QString &roundText, qint32 firstBet, qint16 consentFlag, qint16 pageNumber)
{
    SinglePage page;
    SheetDrawing &sheet = page.drawing;
    if (pageNumber != 0) {
        SetPrinterFont(sheet, pageNumberFont, 10, false);
        const QPointF at = correctedPosition(80.0, 7.0);
        PrintTextAt(sheet, float(at.x()), float(at.y()), formatNumber(pageNumber, QStringLiteral("0")));
    }
    if (consentFlag == 1) {
        const MarkPlace consent = consentMark();
        DrawMark(sheet, consent.x1, consent.x2, consent.y);
    }
    if (roundText != QLatin1String("00")) {
        const auto digitMark = [&](int position, double row) {
            if (position >= roundText.size())
                return;
            if (const std::optional<MarkSpan> column = roundDigitColumn(roundText.at(position)))
                DrawMark(sheet, column->x1, column->x2, row);
        };
        digitMark(0, roundTensRow);
        digitMark(1, roundUnitsRow);
    }
    qint32 bet = firstBet;
    for (int k = 1; k <= 10; ++k, ++bet) {
        if (g_SingleBets.cell(1, bet).isEmpty())
            break;
        for (int match = 1; match <= 13; ++match) {
            const MarkSpan column = matchColumn(match);
            DrawMark(sheet, column.x1, column.x2, singleBetRow(k, g_SingleBets.cell(match, bet)));
        }
    }
    page.nextBet = bet;
    return page;
}

bool scaleAccepted(double percent)
{
    return std::isfinite(percent) && percent >= minScalePercent && percent <= maxScalePercent;
}

bool offsetAccepted(double mm)
{
    return std::isfinite(mm) && mm >= -maxOffsetMm && mm <= maxOffsetMm;
}

bool drawingFitsPrintableArea(const SheetDrawing &sheet, const QSizeF &printableMm)
{
    const auto onArea = [&printableMm](double x, double y) {
        // Written so that a coordinate that is not a number fails too.
        return x >= sheetScaleLeft && x <= sheetScaleLeft + printableMm.width() && y >= 0.0 && y <= printableMm.height();
    };
    for (const SheetLine &line : sheet.lines)
        if (!onArea(line.x1, line.y1) || !onArea(line.x2, line.y2))
            return false;
    for (const SheetText &text : sheet.texts)
        if (!onArea(text.x, text.y))
            return false;
    return true;
}

void setPrintCorrection(const PrintCorrection &correction)
{
    g_PrintCorrection = correction;
    g_PrintOffsetX = correction.horizontal + baseOffsetX;
    g_PrintOffsetY = correction.vertical + baseOffsetY;
    g_PrintScaleX = correction.scaleX / 100.0f;
    g_PrintScaleY = correction.scaleY / 100.0f;
}

void setPrintOffsets(double horizontalCorrection, double verticalCorrection)
{
    setPrintCorrection({float(horizontalCorrection), float(verticalCorrection)});
}

std::optional<PrintCorrections> readPrintCorrections(const Database &db)
{
    Statement row = db.query(QStringLiteral("SELECT * FROM U_Print WHERE 識別 = ?"), {1});
    if (!row.next())
        return std::nullopt;
    // A value that is no finite number (a damaged row) corrects nothing.
    const auto offset = [&row](const QString &column) {
        const float value = NzSingle(row.value(column));
        return std::isfinite(value) ? value : 0.0f;
    };
    return PrintCorrections{offset(QStringLiteral("横")), offset(QStringLiteral("縦"))};
}

void writePrintCorrections(const Database &db, double horizontal, double vertical)
{
    upsertRow(db, QStringLiteral("U_Print"), {QStringLiteral("識別")}, {1}, {QStringLiteral("横"), QStringLiteral("縦")},
              {horizontal, vertical});
}

QString correctionText(float correction)
{
    if (correction == 0.0f)
        return QStringLiteral("0"); // also for -0
    // The shortest decimals that give back this single-precision value; read through double
    // precision as the window reads them, which in rare cases needs the double's digits.
    std::array<char, 64> digits{};
    const std::to_chars_result shortest =
        std::to_chars(digits.data(), digits.data() + digits.size(), correction, std::chars_format::fixed);
    if (shortest.ec == std::errc()) {
        const QString text = QString::fromLatin1(digits.data(), shortest.ptr - digits.data());
        if (float(readLeadingNumber(text)) == correction)
            return text;
    }
    return QString::number(double(correction), 'f', QLocale::FloatingPointShortest);
}

std::optional<PrintCorrection> readOwnCorrection(const Database &db, const QString &printer)
{
    if (printer.isEmpty() || !db.hasTable(QStringLiteral("U_Printer")))
        return std::nullopt;
    Statement row = db.query(QStringLiteral("SELECT * FROM U_Printer WHERE プリンタ = ?"), {printer});
    if (!row.next())
        return std::nullopt;
    const auto offset = [&row](const char *column) {
        const float value = NzSingle(row.value(QString::fromUtf8(column)));
        return std::isfinite(value) ? value : 0.0f;
    };
    const auto scale = [&row](const char *column) {
        const QVariant value = row.value(QString::fromUtf8(column));
        const float percent = NzSingle(value);
        return !value.isNull() && scaleAccepted(percent) ? percent : 100.0f;
    };
    return PrintCorrection{offset("横"), offset("縦"), scale("横倍率"), scale("縦倍率")};
}

void writeOwnCorrection(const Database &db, const QString &printer, const PrintCorrection &correction)
{
    upsertRow(db, QStringLiteral("U_Printer"), {QStringLiteral("プリンタ")}, {printer},
              {QStringLiteral("横"), QStringLiteral("縦"), QStringLiteral("横倍率"), QStringLiteral("縦倍率")},
              {correction.horizontal, correction.vertical, correction.scaleX, correction.scaleY});
}

void removeOwnCorrection(const Database &db, const QString &printer)
{
    db.run(QStringLiteral("DELETE FROM U_Printer WHERE プリンタ = ?"), {printer});
}

PrintCorrection correctionForPrinter(const Database &db, const QString &printer)
{
    if (const std::optional<PrintCorrection> own = readOwnCorrection(db, printer))
        return *own;
    const PrintCorrections shared = readPrintCorrections(db).value_or(PrintCorrections{});
    return {shared.horizontal, shared.vertical};
}

void LoadPrintOffsets(const Database &db, const QString &printer)
{
    setPrintCorrection(correctionForPrinter(db, printer));
}

MultiMarks calibrationMultiMarks()
{
    MultiMarks marks;
    marks.fill(QStringLiteral("100"));
    marks[0] = QStringLiteral("111");
    return marks;
}

void fillCalibrationSingleBets(SingleBetTable &bets)
{
    for (int bet = 1; bet <= 10; ++bet) {
        const QString digit = bet == 1 ? QStringLiteral("1") : bet == 2 ? QStringLiteral("0") : QStringLiteral("2");
        for (int match = 1; match <= 13; ++match)
            bets.setCell(match, bet, digit);
    }
}
