#include "frmyoso.h"

#include "ColourOf.h"
#include "AidsBackground.h"
#include "CentredCells.h"
#include "Colours.h"
#include "ForecastArtwork.h"
#include "ForecastQueries.h"
#include "Formats.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "Placement.h"
#include "ScreenPrint.h"
#include "StoreMessages.h"
#include "WindowLeave.h"

#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>

namespace {

constexpr int forecastCols = 6;
constexpr int forecastRows = 14;
constexpr int recordCols = 2;
constexpr int recordRows = 101;

QTableWidget *newGrid(QWidget *parent, const QString &name, int cols, int rows)
{
    QTableWidget *grid = NewGrid(parent, name, cols, rows);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    centreCellTexts(grid);
    return grid;
}

void setTitles(QTableWidget *grid, const QStringList &titles)
{
    const Block titleRow{1, int(titles.size()), 1, 1};
    SetBlockBackColor(grid, titleRow, colourOf(Colours::headerBack));
    SetBlockForeColor(grid, titleRow, colourOf(Colours::white));
    for (int col = 1; col <= titles.size(); ++col)
        SetCellText(grid, col, 1, titles.at(col - 1));
}

void informRefusal()
{
    showMessage(QStringLiteral("特殊な対戦カードのため、今回の予想には対応できません。"), MsgIcon::Information,
                MsgButtons::Ok, MsgResult::Ok);
}

} // namespace

frmyoso::frmyoso(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_client(new AidsBackground(this))
    , m_labelhed(new QLabel(m_client))
    , m_label1(new QLabel(m_client))
{
    setObjectName(QStringLiteral("frmyoso"));
    setWindowTitle(QStringLiteral("Veltrio予想"));
    setCentralWidget(m_client);
    addBackMenu(this, QStringLiteral("modoru"));
    addHardCopyMenu(this);

    buildControls();
    placeControls();
    setUpGrids();
    loadWindow();
}

void frmyoso::buildControls()
{
    m_labelhed->setObjectName(QStringLiteral("labelhed"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setStyleSheet(QStringLiteral("color: #FFFFFF; font-weight: bold; background: transparent;"));
    for (int i = 0; i < 4; ++i) {
        m_pictureA[std::size_t(i)] = new QLabel(m_client);
        m_pictureA[std::size_t(i)]->setObjectName(QStringLiteral("PictureA_%1").arg(i));
        m_spread2[std::size_t(i)] = newGrid(m_client, QStringLiteral("Spread2_%1").arg(i), forecastCols, forecastRows);
        m_spread2[std::size_t(i)]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_spread3[std::size_t(i)] = newGrid(m_client, QStringLiteral("Spread3_%1").arg(i), recordCols, recordRows);
        m_spread3[std::size_t(i)]->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void frmyoso::placeControls()
{
    PlaceCtlPixels(m_labelhed, 3750, 600, 585, 180, 0);
    PlaceCtlPixels(m_label1, 960, 330, 4680, 360, 14);
    m_labelhed->setPixmap(forecastTitlePicture(m_labelhed->size()));
    for (int i = 0; i < 4; ++i) {
        QLabel *picture = m_pictureA[std::size_t(i)];
        PlaceCtlPixels(picture, 2280, 1980, qint16(630 + 2790 * i), 900, 0);
        picture->setPixmap(forecasterPortrait(i + 1, picture->size()));
        PlaceCtlPixels(m_spread2[std::size_t(i)], 2385, 3225, qint16(585 + 2790 * i), 2970, 9);
        PlaceCtlPixels(m_spread3[std::size_t(i)], 1590, 1875, qint16(1350 + 2790 * i), 6300, 9);
    }
}

void frmyoso::setUpGrids()
{
    try {
        for (int i = 0; i < 4; ++i) {
            ApplyGridLayout(this, m_spread2[std::size_t(i)], true);
            ApplyGridLayout(this, m_spread3[std::size_t(i)], true);
        }
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("画面の表の形を読み込めませんでした。"), e);
    }
    const QStringList forecastTitles{QStringLiteral("No"), QStringLiteral("ホーム"), QStringLiteral("アウェイ"),
                                     QStringLiteral("1"),  QStringLiteral("0"),      QStringLiteral("2")};
    for (int i = 0; i < 4; ++i) {
        QTableWidget *forecast = m_spread2[std::size_t(i)];
        InitGrid(forecast, {1, forecastCols, 1, forecastRows});
        setTitles(forecast, forecastTitles);
        SetBlockBackColor(forecast, {1, 1, 2, forecastRows}, colourOf(Colours::numberCell));
        SetBlockBackColor(forecast, {2, 2, 2, forecastRows}, colourOf(Colours::homeCell));
        SetBlockBackColor(forecast, {3, 3, 2, forecastRows}, colourOf(Colours::awayCell));
        SetBlockBackColor(forecast, {4, 6, 2, forecastRows}, colourOf(Colours::notChosen));

        QTableWidget *record = m_spread3[std::size_t(i)];
        InitGrid(record, {1, recordCols, 1, recordRows});
        setTitles(record, {QStringLiteral("回"), QStringLiteral("成績")});
        SetBlockBackColor(record, {1, recordCols, 2, recordRows}, colourOf(Colours::creamCell));
    }
}

void frmyoso::loadWindow()
{
    try {
        switch (forecastBranch(countJ2Matches(g_DataDB, g_Kaisaikai))) {
        case ForecastBranch::Fixed:
            setYosoFixed();
            break;
        case ForecastBranch::ByDivision:
            setYosoDiv();
            break;
        case ForecastBranch::Refused:
            informRefusal();
            break;
        }
    } catch (const StoreError &e) {
        clearForecasts();
        showStoreError(QStringLiteral("今回のカードと予想家の予想を読み込めませんでした。"), e);
    }
    try {
        setYosokaSeiseki();
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("予想家の成績を読み込めませんでした。"), e);
    }
    m_label1->setText(QStringLiteral("第") + QString::number(g_Kaisaikai) + QStringLiteral("回"));
}

void frmyoso::setYosoFixed()
{
    fillForecasts(true);
}

void frmyoso::setYosoDiv()
{
    fillForecasts(false);
}

void frmyoso::fillForecasts(bool fixedSplit)
{
    const QList<RoundCardRow> card = readRoundCard(g_DataDB, g_Kaisaikai);
    const QHash<QString, qint16> keys = readTeamKeys(g_DataDB);
    const std::optional<QList<RankedMatch>> ranked =
        rankCard(card, fixedSplit ? ForecastBranch::Fixed : ForecastBranch::ByDivision,
                 [&keys](const QString &away) { return keys.value(away, 0); });
    if (!ranked) {
        // More matches in a league than it has ranks: no forecast fits this card.
        informRefusal();
        return;
    }
    const ForecastTable table = readForecastTable(g_DataDB, readForecastMode(g_DataDB));
    for (int k = 1; k <= 4; ++k) {
        QTableWidget *grid = m_spread2[std::size_t(k - 1)];
        for (int n = 1; n <= card.size(); ++n) {
            const RoundCardRow &match = card.at(n - 1);
            const QVariant number = match.number;
            SetCellText(grid, 1, n + 1, number.isNull() ? QString() : formatNumber(number.toDouble(), QStringLiteral("#")));
            SetCellText(grid, 2, n + 1, match.home);
            SetCellText(grid, 3, n + 1, match.away);
        }
        for (const auto &[row, picks] : forecastPicks(*ranked, table, k)) {
            for (int outcome = 0; outcome < 3; ++outcome)
                if (picks[std::size_t(outcome)])
                    SetCellBackColor(grid, 4 + outcome, row + 1, colourOf(Colours::chosen));
        }
    }
}

void frmyoso::clearForecasts()
{
    for (QTableWidget *grid : m_spread2) {
        ClearBlock(grid, {1, forecastCols, 2, forecastRows});
        SetBlockBackColor(grid, {4, 6, 2, forecastRows}, colourOf(Colours::notChosen));
    }
}

void frmyoso::setYosokaSeiseki()
{
    const QList<ForecasterRecord> records = readForecasterRecords(g_DataDB, recordRows - 1);
    for (int k = 1; k <= 4; ++k) {
        QTableWidget *grid = m_spread3[std::size_t(k - 1)];
        for (int r = 1; r <= records.size(); ++r) {
            const ForecasterRecord &record = records.at(r - 1);
            SetCellText(grid, 1, r + 1,
                        record.round.isNull() ? QString() : formatNumber(record.round.toDouble(), QStringLiteral("#")));
            SetCellText(grid, 2, r + 1, recordText(record.correct[std::size_t(k - 1)]));
        }
    }
}

#include "moc_frmyoso.cpp"
