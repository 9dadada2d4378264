#include "GridLayouts.h"

namespace {

std::vector<double> repeat(std::vector<double> widths, int count, double width)
{
    widths.insert(widths.end(), static_cast<size_t>(count), width);
    return widths;
}

std::vector<double> join(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

const std::vector<GridLayout> &gridLayouts()
{
    // Widths are chosen so that the visible columns fill each grid's rectangle (design
    // units ÷ 15 = pixels): names of up to four full-width characters at 9 points take
    // about 44 pixels, digits about 7 pixels each.
    static const std::vector<GridLayout> layouts = {
        // Main window: the round card, 177 × 215 pixels; columns 8 to 10 hold hidden data.
        {QStringLiteral("comyoso"), QStringLiteral("Spread1"), 7, 14, 15, 14,
         {18, 44, 44, 16, 16, 16, 21, 40, 40, 40}},
        // Season records, 580 × 177: rank, 勝, 敗, 分, 勝率, 分率 per club; labels between.
        {QStringLiteral("comyoso"), QStringLiteral("v2Spread2"), 15, 11, 16, 11,
         {32, 30, 30, 30, 34, 34, 60, 80, 60, 32, 30, 30, 30, 34, 34}},
        // Last nine results, 580 × 31.
        {QStringLiteral("comyoso"), QStringLiteral("v2Spread3"), 22, 2, 15, 2,
         join(repeat(repeat({}, 9, 18), 1, 24), join({104, 104, 24}, repeat({}, 9, 18)))},
        // Head-to-head list, 182 × 76: goals, support, "H 2002/09/14", support, goals.
        {QStringLiteral("comyoso"), QStringLiteral("v2Spread4"), 5, 5, 15, 51, {20, 22, 86, 22, 20}},
        // Past results of each club, 196 × 76 with a scroll bar.
        {QStringLiteral("comyoso"), QStringLiteral("Spread5a"), 9, 5, 15, 51, {30, 16, 16, 18, 18, 42, 16, 14, 14}},
        {QStringLiteral("comyoso"), QStringLiteral("Spread5b"), 9, 5, 15, 51, {30, 16, 16, 18, 18, 42, 16, 14, 14}},
        // Team index strip, 564 × 18: ten balls, index, title, index, ten balls.
        {QStringLiteral("comyoso"), QStringLiteral("v2Spread1"), 23, 1, 18, 1,
         join(repeat({}, 10, 21), join({32, 80, 32}, repeat({}, 10, 21)))},
        // Price grid, 187 × 143.
        {QStringLiteral("comyoso"), QStringLiteral("v2Spread6"), 6, 11, 13, 11, {27, 32, 32, 32, 32, 32}},

        // Scorers window, 647 × 544: name, position, total, then 44 match columns;
        // rows 1 and 17 are set taller by the window itself.
        {QStringLiteral("tokutenFrm"), QStringLiteral("Spread7"), 24, 32, 16, 32,
         repeat({84, 26, 26}, 44, 24)},
        {QStringLiteral("tokutenFrm"), QStringLiteral("SpreadT1"), 3, 16, 14, 16, {82, 26, 36}},
        {QStringLiteral("tokutenFrm"), QStringLiteral("SpreadT2"), 3, 16, 14, 16, {82, 26, 36}},

        // Single bets, 754 wide and a scroll bar: number, 13 outcomes under the clubs'
        // names, payout ("100,000,000"), 8 one-digit counts, tick box.
        {QStringLiteral("frmOdds"), QStringLiteral("Spread1"), 24, 20, 15, 651,
         join(repeat({28}, 13, 38), join({80}, repeat(repeat({}, 8, 16), 1, 24)))},
        // Filter patterns: row labels, then positions 1 to 16.
        {QStringLiteral("frmOdds"), QStringLiteral("Spread2"), 17, 6, 16, 6, repeat({96}, 16, 22)},

        // Diagnosis tables, 680 wide: club, then 24 figures.
        {QStringLiteral("frmSindan"), QStringLiteral("Spread1"), 25, 19, 15, 19, repeat({50}, 24, 26)},
        {QStringLiteral("frmSindan"), QStringLiteral("Spread2"), 25, 15, 15, 15, repeat({50}, 24, 26)},

        // Forecasters: index grid of the index window (492 × 239), forecast grids
        // (159 × 215) and record grids (106 × 125).
        // The outermost ball columns hold the title "10", a little wider than a ball.
        {QStringLiteral("frmyoso"), QStringLiteral("Spread1"), 25, 14, 17, 14,
         join(repeat({17}, 9, 16), join({44, 18, 44}, join(repeat({}, 9, 16), {17, 31, 31})))},
        {QStringLiteral("frmyoso"), QStringLiteral("Spread2"), 6, 14, 15, 14, {18, 44, 44, 17, 17, 17}},
        {QStringLiteral("frmyoso"), QStringLiteral("Spread3"), 2, 8, 15, 101, {30, 60}},

        // User window: card (234 × 215; columns 11 and 12 keep hidden names), prizes
        // (224 × 52), history (432 × 423).
        {QStringLiteral("user_frm"), QStringLiteral("Spread1"), 10, 14, 15, 14,
         {16, 56, 56, 12, 12, 12, 36, 12, 12, 12, 0, 0}},
        {QStringLiteral("user_frm"), QStringLiteral("Spread2"), 4, 3, 17, 3, {30, 78, 58, 58}},
        {QStringLiteral("user_frm"), QStringLiteral("Spread4b"), 10, 27, 15, 201,
         {28, 74, 58, 50, 56, 50, 20, 20, 20, 28}},

        // League statistics: outcomes by match number, 168 × 215.
        {QStringLiteral("kekka"), QStringLiteral("Spread5"), 7, 14, 15, 14, {24, 23, 23, 23, 23, 23, 23}},
    };
    return layouts;
}
