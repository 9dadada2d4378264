/*
 * Turns stored figures and codes into display texts and colours for the analysis grids. Thresholds
 * pick the colours of support rates and percentages, codes become labels and result marks, and
 * small formulas map stages, rounds and support levels to grid points and columns. None of these
 * functions reads the store; Tally is the only type that keeps counts between calls.
 */
#include "AnalysisRules.h"

#include "Formats.h"

#include <algorithm>
#include <cmath>

Colours::Value supportRateColour(double rate)
{
    // For example, 60.0 is high, 59.9 is middle and 39.9 is low.
    if (rate >= 60)
        return Colours::highSupport;
    if (rate >= 40)
        return Colours::middleSupport;
    return Colours::lowSupport;
}

QString supportRateText(double rate)
{
    return formatNumber(rate, QStringLiteral("0.0")) + QStringLiteral("％");
}

Colours::Value Ritsucolor(qint16 percent)
{
    // 50 and above gives blue, 30..49 gives magenta and below 30 gives red.
    if (percent >= 50)
        return Colours::blue;
    if (percent < 30)
        return Colours::red;
    return Colours::magenta;
}

std::optional<int> roundedPercent(int part, int total)
{
    // A total of 0 gives nullopt, so no percentage is shown. lround rounds halves away from zero:
    // 1 of 8 is 12.5, which gives 13.
    if (total == 0)
        return std::nullopt;
    return int(std::lround(double(part) / double(total) * 100.0));
}

QString divisionLabel(int division)
{
    // Any value other than 2 or 3, including 0, reads J1.
    if (division == 3)
        return QStringLiteral("JFL");
    if (division == 2)
        return QStringLiteral("J2");
    return QStringLiteral("J1");
}

Colours::Value divisionColour(const QString &label)
{
    if (label == QLatin1String("J1"))
        return Colours::blue;
    if (label == QLatin1String("J2"))
        return Colours::black;
    // Every label other than J1 and J2, JFL among them, is red.
    return Colours::red;
}

QString yearLabel(int year)
{
    return formatNumber(year, QStringLiteral("0000")) + QStringLiteral("年");
}

QString rankText(int rank)
{
    return formatNumber(rank, QStringLiteral("#0")) + QStringLiteral("位");
}

void Tally::count(int result, int extraTime)
{
    // Extra time is tested first, so it counts as a draw whatever the result code is; unknown
    // codes count nothing.
    if (extraTime == 1) {
        ++draws;
        return;
    }
    switch (result) {
    case 1:
        ++wins;
        break;
    case 2:
        ++losses;
        break;
    case 3:
        ++draws;
        break;
    default:
        break;
    }
}

QString summaryText(const Tally &tally)
{
    return QStringLiteral("%1勝%2敗%3分").arg(tally.wins).arg(tally.losses).arg(tally.draws);
}

namespace {

void setPercent(QString &text, std::optional<Colours::Value> &colour, std::optional<int> percent)
{
    if (!percent)
        return;
    text = formatNumber(*percent, QStringLiteral("#0"));
    colour = Ritsucolor(qint16(*percent));
}

} // namespace

RecordLine recordLine(int wins, int losses, int draws)
{
    RecordLine line;
    line.wins = formatNumber(wins, QStringLiteral("0"));
    line.losses = formatNumber(losses, QStringLiteral("0"));
    line.draws = formatNumber(draws, QStringLiteral("0"));
    const int total = wins + losses + draws;
    // For 3 wins, 1 loss and 0 draws the total is 4, giving a win percent of 75 in blue and a draw
    // percent of 0 in red. With no results both texts stay empty and the colours stay unset.
    setPercent(line.winPercent, line.winColour, roundedPercent(wins, total));
    setPercent(line.drawPercent, line.drawColour, roundedPercent(draws, total));
    return line;
}

RecordLine recordLineWithStoredWinRate(int wins, int losses, int draws, double storedWinRate)
{
    RecordLine line = recordLine(wins, losses, draws);
    // The computed win percent is replaced by the stored rate, rounded, and only when there are
    // results; a stored 66.7 shows 67 in blue.
    line.winPercent.clear();
    line.winColour.reset();
    if (wins + losses + draws > 0)
        setPercent(line.winPercent, line.winColour, int(std::lround(storedWinRate)));
    return line;
}

namespace {

Colours::Value markColour(const QString &mark)
{
    if (mark == QStringLiteral("○"))
        return Colours::blue;
    if (mark == QStringLiteral("×"))
        return Colours::red;
    return Colours::black;
}

const QString kDrawMark = QStringLiteral("＝");

} // namespace

ResultMark recentResultMark(const QString &storedMark, int extraTime)
{
    // The colour follows the stored mark even when extra time turns the text into a draw, so an
    // extra-time ○ shows ＝ in blue.
    return {extraTime == 1 ? kDrawMark : storedMark, markColour(storedMark)};
}

ResultMark pastResultMark(int result, int extraTime)
{
    ResultMark mark;
    if (result == 1)
        mark = {QStringLiteral("○"), Colours::blue};
    else if (result == 2)
        mark = {QStringLiteral("×"), Colours::red};
    else
        mark = {kDrawMark, Colours::black};
    // Extra time replaces only the text and keeps the colour of the result code.
    if (extraTime == 1)
        mark.text = kDrawMark;
    return mark;
}

std::optional<GoalColours> meetingGoalColours(int goalsFor, int goalsAgainst, int extraTime)
{
    // Draws and extra time get no colours; otherwise the higher score is blue and the lower is
    // red.
    if (extraTime == 1 || goalsFor == goalsAgainst)
        return std::nullopt;
    if (goalsFor > goalsAgainst)
        return GoalColours{Colours::blue, Colours::red};
    return GoalColours{Colours::red, Colours::blue};
}

QString meetingText(const QString &homeAway, const QString &year, const QString &date)
{
    return homeAway + QLatin1Char(' ') + year + QLatin1Char('/') + date;
}

QString stageText(int stage)
{
    // Stages below 3 show as a number, stage 3 as a dash, and above 3 as 他.
    if (stage < 3)
        return QString::number(stage);
    if (stage == 3)
        return QStringLiteral("-");
    return QStringLiteral("他");
}

int popularityPoint(int ninki)
{
    // 0 gives 10, 90 gives 1, and 35 gives 0 because it is not a multiple of 10.
    if (ninki < 0 || ninki > 90 || ninki % 10 != 0)
        return 0;
    return 10 - ninki / 10;
}

int ballCount(double index)
{
    // The negated test also returns 0 for NaN. 57.3 gives 5 balls, and 150 is capped at 10.
    if (!(index > 0))
        return 0;
    return int(std::min(std::floor(index / 10.0), 10.0));
}

int matchNumber(int stage, int round)
{
    // Stage 2 rounds continue after 15, so stage 2 round 3 is match 18.
    return stage == 2 ? 15 + round : round;
}

int scorerColumn(int stage, int round)
{
    const int number = matchNumber(stage, round);
    // The column is the match number plus 3, so match 18 is column 21; numbers outside 1..44 give
    // 0.
    return number >= 1 && number <= 44 ? number + 3 : 0;
}

std::optional<Colours::Value> opponentColour(int result, int extraTime)
{
    // Extra time wins over the result code; a result of 3 without extra time gives no colour.
    if (extraTime == 1)
        return Colours::black;
    if (result == 1)
        return Colours::blue;
    if (result == 2)
        return Colours::red;
    return std::nullopt;
}

AbsenceStatus absenceStatus(int status)
{
    switch (status) {
    case 1:
        return {QStringLiteral("停止"), Colours::red};
    case 2:
        return {QStringLiteral("濃厚"), Colours::magenta};
    case 3:
        return {QStringLiteral("微妙"), Colours::black};
    default:
        // An unknown status gives an empty text and a default colour.
        return {};
    }
}
