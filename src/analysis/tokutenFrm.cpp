#include "tokutenFrm.h"

#include "ColourOf.h"
#include "AnalysisQueries.h"
#include "AnalysisRules.h"
#include "CentredCells.h"
#include "Formats.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "NullSafe.h"
#include "Placement.h"
#include "WindowLeave.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

QTableWidget *newScorersGrid(QWidget *parent, const char *name, int cols, int rows)
{
    QTableWidget *grid = NewGrid(parent, QString::fromLatin1(name), cols, rows);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    centreCellTexts(grid);
    return grid;
}

constexpr int kScorerRows = 14;
constexpr int kAbsenceRows = 15;

} // namespace

tokutenFrm::tokutenFrm(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_spread7(newScorersGrid(this, "Spread7", 47, 32))
    , m_spreadT1(newScorersGrid(this, "SpreadT1", 3, 16))
    , m_spreadT2(newScorersGrid(this, "SpreadT2", 3, 16))
    , m_command1(new QPushButton(QStringLiteral("閉じる"), this))
    , m_label1(new QLabel(QStringLiteral("（※リーグ戦の得点者リスト）"), this))
{
    setObjectName(QStringLiteral("tokutenFrm"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colourOf(Colours::lightGreyBack));
    setPalette(palette);
    m_spread7->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (QTableWidget *list : {m_spreadT1, m_spreadT2})
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_command1, &QPushButton::clicked, this, &QWidget::close);
    // No title bar and no close box: 閉じる or Esc.
    setUpLeaving(this);
    placeControls();

    ApplyGridLayout(this, m_spread7, true);
    ApplyGridLayout(this, m_spreadT1, true);
    ApplyGridLayout(this, m_spreadT2, true);
    InitGrid(m_spread7, {1, 47, 1, 32});
    setTokuten();
    InitGrid(m_spreadT1, {1, 3, 1, 16});
    InitGrid(m_spreadT2, {1, 3, 1, 16});
    setTeisi();
}

void tokutenFrm::placeControls()
{
    PlaceCtlPixels(m_spread7, 9705, 8160, 45, 45, 9);
    PlaceCtlPixels(m_spreadT1, 2175, 3390, 9765, 630, 9);
    PlaceCtlPixels(m_spreadT2, 2175, 3390, 9765, 4590, 9);
    PlaceCtlPixels(m_command1, 1455, 330, 90, 8280, 9);
    PlaceCtlPixels(m_label1, 2355, 285, 7380, 8280, 9);
}

void tokutenFrm::setTokuten()
{
    m_spread7->setUpdatesEnabled(false);
    for (int firstRow : {1, 17}) {
        ClearBlock(m_spread7, {4, 47, firstRow, firstRow + 1});
        ClearBlock(m_spread7, {1, 47, firstRow + 2, firstRow + 15});
        // Name rows and the goal-difference rows read as headings of their block.
        SetBlockBackColor(m_spread7, {1, 47, firstRow, firstRow}, colourOf(Colours::totalBack));
        SetBlockBackColor(m_spread7, {1, 47, firstRow + 1, firstRow + 1}, colourOf(Colours::creamCell));
    }
    writeBlock(1, g_HomeTeam);
    writeBlock(17, g_AwayTeam);
    // The opponents in one size, on two lines where a name needs them.
    FitBlockFont(m_spread7, {{4, 47, 1, 1}, {4, 47, 17, 17}});
    m_spread7->horizontalScrollBar()->setValue(0);
    m_spread7->verticalScrollBar()->setValue(0);
    m_spread7->setUpdatesEnabled(true);
}

void tokutenFrm::writeBlock(int firstRow, const QString &team)
{
    QTableWidget *grid = m_spread7;
    const int concededRow = firstRow + 1;
    SetCellText(grid, 1, firstRow, team);
    SetCellText(grid, 1, concededRow, QStringLiteral("得失点"));
    SetCellText(grid, 2, concededRow, QStringLiteral("差"));

    int conceded = 0;
    for (const LeagueMatch &match : readLeagueMatches(g_DataDB, QString::number(g_KaisaiYear), team)) {
        const int col = scorerColumn(match.stage, match.round);
        if (const std::optional<Colours::Value> colour = opponentColour(match.result, match.extraTime))
            SetCellForeColor(grid, col, firstRow, colourOf(*colour));
        SetCellText(grid, col, firstRow, match.opponent);
        SetCellText(grid, col, concededRow, NzStr(match.conceded));
        conceded += NzInt(match.conceded);
    }

    int scored = 0;
    int row = firstRow + 2;
    for (const Scorer &scorer : readScorers(g_DataDB, team, kScorerRows)) {
        SetCellText(grid, 1, row, scorer.name);
        SetCellText(grid, 2, row, scorer.position);
        SetCellText(grid, 3, row, QString::number(scorer.total));
        for (int i = 0; i < 44; ++i) {
            const QVariant &goals = scorer.goals[size_t(i)];
            if (!goals.isNull())
                SetCellText(grid, i + 4, row, NzStr(goals));
        }
        scored += scorer.total;
        ++row;
    }
    SetCellText(grid, 3, concededRow, formatNumber(scored - conceded, QStringLiteral("##0")));
}

void tokutenFrm::setTeisi()
{
    writeAbsences(m_spreadT1, g_HomeTeam);
    writeAbsences(m_spreadT2, g_AwayTeam);
}

void tokutenFrm::writeAbsences(QTableWidget *grid, const QString &team)
{
    SetBlockBackColor(grid, {1, 3, 1, 1}, colourOf(Colours::headerBack));
    SetBlockForeColor(grid, {1, 3, 1, 1}, colourOf(Colours::white));
    SetCellText(grid, 1, 1, QStringLiteral("欠場動向"));
    int row = 2;
    for (const Absence &absence : readAbsences(g_DataDB, team, kAbsenceRows)) {
        SetCellText(grid, 1, row, absence.name);
        SetCellText(grid, 2, row, absence.position);
        const AbsenceStatus status = absenceStatus(absence.status);
        SetCellText(grid, 3, row, status.text);
        if (!status.text.isEmpty())
            SetCellForeColor(grid, 3, row, colourOf(status.colour));
        ++row;
    }
}

#include "moc_tokutenFrm.cpp"
