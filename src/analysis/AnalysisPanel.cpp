/*
 * Shows one match's analysis: support rates, club banners, season and home/away records, recent
 * form, head-to-head meetings, past results, club indexes and two charts of results by support
 * band. The constructor builds and places the controls, and loadPanel must run before the first
 * match to apply grid layouts, write titles, set chart fonts and load the ball picture. pickMatch
 * refills the panel for each match: it records the selected row and stadium, then runs each area's
 * fill in turn from the data store and the global round and team values. A StoreError during that
 * fill shows one message and skips the remaining areas. The 表示 button redraws only the charts, for
 * the year chosen in the combo box.
 */
#include "AnalysisPanel.h"

#include "ColourOf.h"
#include "AnalysisQueries.h"
#include "AnalysisRules.h"
#include "GridRoutines.h"
#include "CentredCells.h"
#include "Formats.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "StoreMessages.h"
#include "NullSafe.h"
#include "Placement.h"
#include "WindowPlacement.h"
#include "tokutenFrm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegend>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// This is the layout name every grid is given in loadPanel.
const QString kLayoutWindow = QStringLiteral("comyoso");

// Labels draw their text in the palette's WindowText colour, so this recolours a label's text
// without touching its background.
void setTextColour(QWidget *control, Colours::Value value)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colourOf(value));
    control->setPalette(palette);
}

QTableWidget *newGrid(QWidget *parent, const char *name, int cols, int rows)
{
    QTableWidget *grid = NewGrid(parent, QString::fromLatin1(name), cols, rows);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the 51-row lists can scroll vertically; no grid ever scrolls horizontally.
    grid->setVerticalScrollBarPolicy(rows > 11 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    centreCellTexts(grid);
    return grid;
}

// A row of titles: white on navy.
void writeTitles(QTableWidget *grid, int row, int firstCol, const QStringList &titles)
{
    // The whole row is coloured across every column, including columns before firstCol that get no
    // title.
    SetBlockBackColor(grid, {1, GridCols(grid), row, row}, colourOf(Colours::headerBack));
    SetBlockForeColor(grid, {1, GridCols(grid), row, row}, colourOf(Colours::white));
    for (int i = 0; i < titles.size(); ++i)
        SetCellText(grid, firstCol + i, row, titles.at(i));
}

void scrollHome(QTableWidget *grid)
{
    // Scrolling both bars back to zero makes each refill show its first rows.
    grid->horizontalScrollBar()->setValue(0);
    grid->verticalScrollBar()->setValue(0);
}

// Columns of a record line from its first column: rank, wins, losses, draws, win and
// draw percentages.
void writeRecordLine(QTableWidget *grid, int firstCol, int row, const RecordLine &line, const QString &rank = {})
{
    // An empty rank leaves the rank column as it was.
    if (!rank.isEmpty())
        SetCellText(grid, firstCol, row, rank);
    SetCellText(grid, firstCol + 1, row, line.wins);
    SetCellText(grid, firstCol + 2, row, line.losses);
    SetCellText(grid, firstCol + 3, row, line.draws);
    SetCellText(grid, firstCol + 4, row, line.winPercent);
    SetCellText(grid, firstCol + 5, row, line.drawPercent);
    if (line.winColour)
        SetCellForeColor(grid, firstCol + 4, row, colourOf(*line.winColour));
    if (line.drawColour)
        SetCellForeColor(grid, firstCol + 5, row, colourOf(*line.drawColour));
}

void writeCounts(QTableWidget *grid, int firstCol, int row, const std::optional<ResultCounts> &counts)
{
    if (counts)
        writeRecordLine(grid, firstCol, row, recordLine(counts->wins, counts->losses, counts->draws));
}

QChartView *newChart(QWidget *parent, const char *name)
{
    auto *chart = new QChart;
    chart->setMargins(QMargins(1, 1, 4, 1));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeRectangle);

    auto *series = new QBarSeries;
    const std::array<std::pair<QString, Colours::Value>, 3> sets{{{QStringLiteral("勝率"), Colours::blue},
                                                                  {QStringLiteral("分率"), Colours::middleSupport},
                                                                  {QStringLiteral("負率"), Colours::red}}};
    for (const auto &[label, colour] : sets) {
        auto *set = new QBarSet(label);
        set->setColor(colourOf(colour));
        set->setBorderColor(colourOf(colour));
        // Each set starts with ten zero bars, one per band, because fillChart only replaces
        // existing points.
        for (int i = 0; i < 10; ++i)
            set->append(0);
        series->append(set);
    }
    series->setBarWidth(0.9);
    chart->addSeries(series);

    // The bands from 90 % or more down to below 10 %, named in full by the legend between
    // the two charts.
    auto *bands = new QBarCategoryAxis;
    bands->append({QStringLiteral("90"), QStringLiteral("80"), QStringLiteral("70"), QStringLiteral("60"),
                   QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("20"),
                   QStringLiteral("10"), QStringLiteral("0")});
    bands->setTruncateLabels(false);
    chart->addAxis(bands, Qt::AlignBottom);
    series->attachAxis(bands);
    auto *counts = new QValueAxis;
    counts->setLabelFormat(QStringLiteral("%d"));
    // The first range is 0 to 4 with five ticks, one per whole match; fillChart rescales it for
    // each club.
    counts->setRange(0, 4);
    counts->setTickCount(5);
    counts->setMinorTickCount(0);
    counts->setTruncateLabels(false);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);

    auto *view = new QChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::Box);
    // A picture only: Tab passes it by.
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

} // namespace

AnalysisPanel::AnalysisPanel(QWidget *parent)
    : QFrame(parent)
    , m_homePic(new QLabel(this))
    , m_label5(new QLabel(QStringLiteral("VS"), this))
    , m_awayPic(new QLabel(this))
    , m_v2Spread2(newGrid(this, "v2Spread2", 15, 11))
    , m_v2Spread1(newGrid(this, "v2Spread1", 23, 1))
    , m_v2Spread3(newGrid(this, "v2Spread3", 22, 2))
    , m_spread5a(newGrid(this, "Spread5a", 9, 51))
    , m_v2Spread4(newGrid(this, "v2Spread4", 5, 51))
    , m_spread5b(newGrid(this, "Spread5b", 9, 51))
    , m_command1(new QPushButton(this))
    , m_sijiritsuH(new QLabel(this))
    , m_sijiritsuW(new QLabel(this))
    , m_sijiritsuA(new QLabel(this))
    , m_combo1(new QComboBox(this))
    , m_label2(new QLabel(QStringLiteral("年"), this))
    , m_command3(new QPushButton(QStringLiteral("表示"), this))
    , m_chartC1(newChart(this, "ChartC1"))
    , m_chartC2(newChart(this, "ChartC2"))
{
    setObjectName(QStringLiteral("SSPanel1"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    buildControls();
    placeControls();
    // The StoreError is caught inside the slot so that a failed read shows a message instead of
    // leaving the click handler.
    connect(m_command3, &QPushButton::clicked, this, [this] {
        try {
            setChartNinki(m_combo1->currentText());
        } catch (const StoreError &e) {
            showStoreError(QStringLiteral("人気別成績を読み込めませんでした。"), e);
        }
    });
    connect(m_command1, &QPushButton::clicked, this, &AnalysisPanel::openScorers);
}

void AnalysisPanel::buildControls()
{
    m_homePic->setObjectName(QStringLiteral("HomePic"));
    m_awayPic->setObjectName(QStringLiteral("AwayPic"));
    // Both banner labels fill their background white, so a club without a banner shows a white
    // box.
    for (QLabel *pic : {m_homePic, m_awayPic}) {
        pic->setAutoFillBackground(true);
        QPalette palette = pic->palette();
        palette.setColor(QPalette::Window, colourOf(Colours::white));
        pic->setPalette(palette);
        pic->setAlignment(Qt::AlignCenter);
    }
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label5->setFont(QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
    m_label5->setAlignment(Qt::AlignCenter);
    setTextColour(m_label5, Colours::white);

    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setText(QStringLiteral("得点"));
    m_command1->setToolTip(QStringLiteral("得点者・欠場"));

    m_sijiritsuH->setObjectName(QStringLiteral("sijiritsuH"));
    m_sijiritsuW->setObjectName(QStringLiteral("sijiritsuW"));
    m_sijiritsuA->setObjectName(QStringLiteral("sijiritsuA"));
    m_sijiritsuH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sijiritsuW->setAlignment(Qt::AlignCenter);
    m_sijiritsuA->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel *rate : {m_sijiritsuH, m_sijiritsuW, m_sijiritsuA})
        setTextColour(rate, Colours::white);

    m_combo1->setObjectName(QStringLiteral("Combo1"));
    // Four digits and the arrow in the list's narrow width.
    m_combo1->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 1px 0px 3px; }"
                                           " QComboBox::drop-down { width: 14px; }"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    setTextColour(m_label2, Colours::white);
    m_command3->setObjectName(QStringLiteral("Command3"));

    // The first entry titles the legend. The ten bands that follow match the chart's ten
    // categories from 90 down to 0 and are coloured by support level.
    static const std::array<std::pair<const char *, Colours::Value>, 11> legend{{
        {"支持率", Colours::white},
        {"90％以上", Colours::highSupport},
        {"80％～90％", Colours::highSupport},
        {"70％～80％", Colours::highSupport},
        {"60％～70％", Colours::highSupport},
        {"50％～60％", Colours::middleSupport},
        {"40％～50％", Colours::middleSupport},
        {"30％～40％", Colours::lowSupport},
        {"20％～30％", Colours::lowSupport},
        {"10％～20％", Colours::lowSupport},
        {"10％未満", Colours::lowSupport},
    }};
    for (size_t i = 0; i < legend.size(); ++i) {
        auto *label = new QLabel(QString::fromUtf8(legend[i].first), this);
        // The object names run from Label6_0 for the title to Label6_10 for the last band.
        label->setObjectName(QStringLiteral("Label6_%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        setTextColour(label, legend[i].second);
        m_label6[i] = label;
    }
}

void AnalysisPanel::placeControls()
{
    // The banners take their sizes and positions from the kHomeBanner and kAwayBanner rectangles.
    for (const auto &[pic, r] : {std::pair{m_homePic, kHomeBanner}, std::pair{m_awayPic, kAwayBanner}})
        PlaceCtlTwips(pic, r.width, r.height, r.left, r.top, 0);
    PlaceCtlTwips(m_label5, 510, 285, 4140, 180, 12);
    PlaceCtlTwips(m_v2Spread2, 8700, 2655, 90, 630, 10);
    PlaceCtlTwips(m_v2Spread1, 8460, 270, 225, 3375, 9);
    PlaceCtlTwips(m_v2Spread3, 8700, 465, 90, 3670, 9);
    // The three lists size themselves to their columns and frames, a few pixels wider than
    // their design widths: each starts where the one before it ends.
    PlaceCtlTwips(m_spread5a, 2940, 1140, 90, 4185, 9);
    PlaceCtlTwips(m_v2Spread4, 2730, 1140, 3090, 4185, 9);
    PlaceCtlTwips(m_spread5b, 2940, 1140, 5880, 4185, 9);
    PlaceCtlTwips(m_command1, 825, 375, 135, 5355, 9);
    PlaceCtlTwips(m_sijiritsuH, 915, 285, 2970, 5400, 12);
    PlaceCtlTwips(m_sijiritsuW, 915, 285, 4005, 5400, 12);
    PlaceCtlTwips(m_sijiritsuA, 915, 285, 4995, 5400, 12);
    // The three rate labels are made bold only after they have been placed.
    for (QLabel *rate : {m_sijiritsuH, m_sijiritsuW, m_sijiritsuA}) {
        QFont font = rate->font();
        font.setBold(true);
        rate->setFont(font);
    }
    PlaceCtlTwips(m_combo1, 780, 0, 6930, 5400, 10);
    PlaceCtlTwips(m_label2, 330, 285, 7785, 5445, 12);
    PlaceCtlTwips(m_command3, 600, 285, 8145, 5400, 10);
    PlaceCtlTwips(m_chartC1, 3810, 2265, 90, 5760, 0);
    PlaceCtlTwips(m_chartC2, 3810, 2265, 4995, 5760, 0);
    // A line of the legend for each band, as high as its 9-point text, so that no line lies
    // over the next.
    for (size_t i = 0; i < m_label6.size(); ++i)
        PlaceCtlTwips(m_label6[i], 960, i == 0 ? 240 : 195, 4005, i == 0 ? 5805 : qint32(5895 + 195 * i), 9);
    QFont legendTitle = m_label6[0]->font();
    legendTitle.setBold(true);
    m_label6[0]->setFont(legendTitle);
    // The design is in twips at 15 per pixel, so 8895 by 8175 gives a panel of 593 by 545 pixels.
    resize(8895 / 15, 8175 / 15);
}

void AnalysisPanel::loadPanel()
{
    // Each grid gets its stored layout and is initialised over its full block; the titles are
    // written afterwards, into the initialised grids.
    for (QTableWidget *grid : {m_v2Spread2, m_v2Spread1, m_v2Spread3, m_spread5a, m_v2Spread4, m_spread5b}) {
        ApplyGridLayout(kLayoutWindow, grid, true);
        InitGrid(grid, FullBlock(grid));
    }
    writeGridTitles();
    // The title "2000" needs more than its column's width even at 7 points; the meeting
    // column beside it has room to give.
    FitColumnWidths(m_v2Spread4, 1, 5);
    SetupChartFonts(m_chartC1->chart());
    SetupChartFonts(m_chartC2->chart());
    // If ball.ico cannot be loaded the pixmap stays null, the button keeps no icon, and setSisu
    // places null pictures.
    m_ball = QPixmap(g_AppPath + QStringLiteral("ball.ico"));
    if (!m_ball.isNull())
        m_command1->setIcon(m_ball);
}

void AnalysisPanel::setYears(const QStringList &years)
{
    m_combo1->clear();
    m_combo1->addItems(years);
    // The first year, presumably the newest, is selected. An empty list leaves the combo box
    // empty, and the 表示 button then passes an empty year.
    if (m_combo1->count() > 0)
        m_combo1->setCurrentIndex(0);
}

void AnalysisPanel::writeGridTitles()
{
    QTableWidget *season = m_v2Spread2;
    // The home record uses columns 2 to 6 and the away record columns 11 to 15; columns 1 and 10
    // hold the rank.
    writeTitles(season, 1, 2, {QStringLiteral("勝"), QStringLiteral("敗"), QStringLiteral("分"), QStringLiteral("勝率"),
                               QStringLiteral("分率")});
    writeTitles(season, 1, 11, {QStringLiteral("勝"), QStringLiteral("敗"), QStringLiteral("分"), QStringLiteral("勝率"),
                                QStringLiteral("分率")});
    // Columns 7 to 9, rows 2 to 11, are the middle captions between the two clubs' records.
    const Block middle{7, 9, 2, 11};
    SetBlockBackColor(season, middle, colourOf(Colours::totalBack));
    const QString first = QStringLiteral("1st"), second = QStringLiteral("2nd"), total = QStringLiteral("Total");
    for (int col : {7, 9}) {
        SetCellText(season, col, 2, first);
        SetCellText(season, col, 3, second);
        SetCellText(season, col, 4, total);
    }
    SetCellText(season, 8, 3, QStringLiteral("リーグ戦"));
    SetCellText(season, 8, 5, first);
    SetCellText(season, 8, 6, second);
    SetCellText(season, 8, 7, total);
    SetCellText(season, 7, 8, QStringLiteral("Home"));
    SetCellText(season, 9, 8, QStringLiteral("Away"));

    QStringList recentTitles;
    // The recent-form titles are 9 down to 1 for the home side, four middle titles, then 1 to 9
    // for the away side, which makes 22 columns. Title 1 sits next to the middle on both sides.
    for (int i = 9; i >= 1; --i)
        recentTitles << QString::number(i);
    recentTitles << QStringLiteral("率") << QStringLiteral("近９") << QStringLiteral("試合") << QStringLiteral("率");
    for (int i = 1; i <= 9; ++i)
        recentTitles << QString::number(i);
    writeTitles(m_v2Spread3, 1, 1, recentTitles);

    // Column 3 gets a blank title because setTaiketsu later writes the meetings' summary into it.
    writeTitles(m_v2Spread4, 1, 2, {QStringLiteral("直対"), QString(), QStringLiteral("2000"), QStringLiteral("～")});

    for (QTableWidget *past : {m_spread5a, m_spread5b})
        writeTitles(past, 1, 1, {QStringLiteral("年"), QStringLiteral("Di"), QStringLiteral("St"), QStringLiteral("節"),
                                 QStringLiteral("HA"), QStringLiteral("相手"), QString(), QStringLiteral("得"),
                                 QStringLiteral("失")});

    SetCellText(m_v2Spread1, 12, 1, QStringLiteral("Veltrio指数"));
    SetCellBackColor(m_v2Spread1, 12, 1, colourOf(Colours::headerBack));
    SetCellForeColor(m_v2Spread1, 12, 1, colourOf(Colours::white));
}

void AnalysisPanel::pickMatch(int selRow, const QString &stadium)
{
    // The panel is hidden during the refill, and the banners are lowered. After the refill,
    // SSPanel2 is raised and then the banners above it.
    hide();
    m_homePic->lower();
    m_awayPic->lower();
    m_selRow = selRow;
    m_stadium = stadium;
    try {
        showSupportRates();
        clearBlocks();
        showBanners();
        // The charts always start at the season's year, whatever the combo box currently shows.
        setChartNinki(QString::number(g_KaisaiYear));
        setSeiseki();
        setKinSiai();
        setTaiketsu();
        setKakoSeiseki();
        setSisu();
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("この試合のデータを読み込めませんでした。"), e);
    }
    if (QWidget *strip = findChild<QWidget *>(QStringLiteral("SSPanel2"), Qt::FindDirectChildrenOnly))
        strip->raise();
    m_homePic->raise();
    m_awayPic->raise();
    show();
    Q_EMIT matchPicked();
}

void AnalysisPanel::showSupportRates()
{
    // The selected row is 1-based and the read takes a 0-based index. When no rates are found the
    // three labels keep their previous texts.
    const std::optional<SupportRates> rates = readSupportRates(g_DataDB, g_Kaisaikai, m_selRow - 1);
    if (!rates)
        return;
    m_sijiritsuH->setText(supportRateText(rates->home));
    setTextColour(m_sijiritsuH, supportRateColour(rates->home));
    m_sijiritsuA->setText(supportRateText(rates->away));
    setTextColour(m_sijiritsuA, supportRateColour(rates->away));
    // The draw rate is what remains: for example, home 45 and away 30 give 25.
    m_sijiritsuW->setText(supportRateText(100 - rates->away - rates->home));
}

void AnalysisPanel::clearBlocks()
{
    ClearBlock(m_v2Spread2, {1, 6, 2, 11});
    ClearBlock(m_v2Spread2, {10, 15, 2, 11});
    ClearBlock(m_v2Spread3, {1, 22, 2, 2});
    ClearBlock(m_v2Spread4, {1, 5, 3, 51});
    ClearBlock(m_v2Spread4, {3, 3, 1, 2});
    ClearBlock(m_spread5a, {1, 9, 2, 51});
    ClearBlock(m_spread5b, {1, 9, 2, 51});
}

QPixmap AnalysisPanel::bannerPicture(const QString &team) const
{
    // Banners are numbered by the club's code, 1 to 28; any other code has none.
    const int code = GetTeamIX(g_DataDB, team);
    // Code 7, for example, loads "banner07.png".
    if (code < 1 || code > 28)
        return {};
    return QPixmap(g_AppPath + QStringLiteral("banner%1.png").arg(code, 2, 10, QLatin1Char('0')));
}

void AnalysisPanel::showBanners()
{
    m_homePic->setPixmap(bannerPicture(g_HomeTeam));
    m_awayPic->setPixmap(bannerPicture(g_AwayTeam));
}

void AnalysisPanel::setChartNinki(const QString &year)
{
    // Updates are off while both charts are refilled, so each repaints once with its new bars and
    // axis.
    m_chartC1->setUpdatesEnabled(false);
    m_chartC2->setUpdatesEnabled(false);
    fillChart(m_chartC1->chart(), g_HomeTeam, year);
    fillChart(m_chartC2->chart(), g_AwayTeam, year);
    m_chartC1->setUpdatesEnabled(true);
    m_chartC2->setUpdatesEnabled(true);
}

void AnalysisPanel::fillChart(QChart *chart, const QString &team, const QString &year)
{
    const PopularityRecord record = readPopularityRecord(g_DataDB, team, year);
    // This relies on the single QBarSeries built by newChart, whose sets are in the order 勝率, 分率,
    // 負率: wins, draws, losses.
    auto *series = static_cast<QBarSeries *>(chart->series().constFirst());
    const QList<QBarSet *> sets = series->barSets();
    int highest = 0;
    for (int point = 0; point < 10; ++point) {
        const BandCounts &band = record[size_t(point)];
        sets[0]->replace(point, band.wins);
        sets[1]->replace(point, band.draws);
        sets[2]->replace(point, band.losses);
        highest = std::max({highest, band.wins, band.draws, band.losses});
    }
    // Four steps of whole matches up to at least the highest bar.
    const int step = std::max(1, int(std::ceil(highest / 4.0)));
    auto *counts = static_cast<QValueAxis *>(chart->axes(Qt::Vertical).constFirst());
    counts->setRange(0, 4 * step);
    // The club's name is the one label of the points, under the bands.
    chart->axes(Qt::Horizontal).constFirst()->setTitleText(team);
}

void AnalysisPanel::setSeiseki()
{
    QTableWidget *grid = m_v2Spread2;
    const int year = g_KaisaiYear;
    const QString thisSeason = QString::number(year);
    const QString lastSeason = QString::number(year - 1);
    struct Side {
        QString team;
        int firstCol;
    };
    // The home side writes from column 1 and the away side from column 10, each as rank followed
    // by five figures.
    const std::array<Side, 2> sides{{{g_HomeTeam, 1}, {g_AwayTeam, 10}}};

    SetCellText(grid, 8, 2, yearLabel(year));
    for (const Side &side : sides) {
        for (const SeasonRecord &record : readSeasonRecords(g_DataDB, thisSeason, side.team)) {
            // Stages 1 to 3 (1st, 2nd, Total) fill rows 2 to 4 for this season; for last season
            // they fill rows 5 to 7. Any other stage is skipped.
            if (record.stage < 1 || record.stage > 3)
                continue;
            writeRecordLine(grid, side.firstCol, 1 + record.stage,
                            recordLine(record.wins, record.losses, record.draws), rankText(record.rank));
        }
    }

    std::array<QString, 2> divisions;
    for (size_t i = 0; i < sides.size(); ++i) {
        for (const SeasonRecord &record : readSeasonRecords(g_DataDB, lastSeason, sides[i].team)) {
            if (record.stage < 1 || record.stage > 3)
                continue;
            writeRecordLine(grid, sides[i].firstCol, 4 + record.stage,
                            recordLineWithStoredWinRate(record.wins, record.losses, record.draws, record.winRate),
                            rankText(record.rank));
            // The division label is taken from last season's Total row only.
            if (record.stage == 3)
                divisions[i] = divisionLabel(record.division);
        }
        // The year captions for the last-season rows are written once, after the home side.
        if (i == 0) {
            SetCellText(grid, 7, 5, yearLabel(year - 1));
            SetCellText(grid, 9, 5, yearLabel(year - 1));
        }
    }
    SetCellText(grid, 7, 6, divisions[0]);
    SetCellText(grid, 9, 6, divisions[1]);
    // Rows 5 and 6 of each caption column take the colour of that club's division label.
    SetBlockForeColor(grid, {7, 7, 5, 6}, colourOf(divisionColour(divisions[0])));
    SetBlockForeColor(grid, {9, 9, 5, 6}, colourOf(divisionColour(divisions[1])));

    SetCellText(grid, 8, 8, yearLabel(year));
    writeCounts(grid, 1, 8, readHomeAwayRecord(g_DataDB, QStringLiteral("H"), g_HomeTeam, thisSeason));
    writeCounts(grid, 10, 8, readHomeAwayRecord(g_DataDB, QStringLiteral("A"), g_AwayTeam, thisSeason));

    SetCellText(grid, 8, 9, yearLabel(year - 1));
    writeCounts(grid, 1, 9, tabulateHomeAwayRecord(g_DataDB, QStringLiteral("H"), g_HomeTeam, lastSeason));
    writeCounts(grid, 10, 9, tabulateHomeAwayRecord(g_DataDB, QStringLiteral("A"), g_AwayTeam, lastSeason));

    SetCellText(grid, 7, 10, m_stadium);
    SetCellText(grid, 8, 10, yearLabel(year));
    for (const Side &side : sides)
        writeCounts(grid, side.firstCol, 10, readStadiumRecord(g_DataDB, m_stadium, side.team, thisSeason));
    SetCellText(grid, 8, 11, yearLabel(year - 1));
    for (const Side &side : sides)
        writeCounts(grid, side.firstCol, 11, readStadiumRecord(g_DataDB, m_stadium, side.team, lastSeason));
}

void AnalysisPanel::setKinSiai()
{
    // This clears the home marks in columns 1 to 10 and the away marks in columns 13 to 22 of row
    // 2 before both sides are rewritten.
    ClearBlockBlack(m_v2Spread3, {1, 10, 2, 2});
    ClearBlockBlack(m_v2Spread3, {13, 22, 2, 2});
    writeKinSiai(g_HomeTeam, true);
    writeKinSiai(g_AwayTeam, false);
}

void AnalysisPanel::writeKinSiai(const QString &team, bool home)
{
    QTableWidget *grid = m_v2Spread3;
    const QList<RecentResult> results = readRecentResults(g_DataDB, team, 9);
    Tally tally;
    for (int i = 1; i <= results.size(); ++i) {
        const RecentResult &result = results.at(i - 1);
        const ResultMark mark = recentResultMark(result.mark, result.extraTime);
        // Result 1 goes next to the middle on both sides, in column 9 for home and column 14 for
        // away; result 9 reaches column 1 or 22.
        const int col = home ? 10 - i : 13 + i;
        SetCellText(grid, col, 2, mark.text);
        SetCellForeColor(grid, col, 2, colourOf(mark.colour));
        tally.count(result.result, result.extraTime);
    }
    const int rateCol = home ? 10 : 13;
    // When roundedPercent gives no rate, the rate cell stays empty.
    if (const std::optional<int> rate = roundedPercent(tally.wins, tally.total())) {
        SetCellText(grid, rateCol, 2, formatNumber(*rate, QStringLiteral("0")));
        SetCellForeColor(grid, rateCol, 2, colourOf(Ritsucolor(qint16(*rate))));
    }
    SetCellText(grid, home ? 11 : 12, 2, summaryText(tally));
}

void AnalysisPanel::setTaiketsu()
{
    QTableWidget *grid = m_v2Spread4;
    ClearBlockBlack(grid, {1, 1, 2, 51});
    ClearBlockBlack(grid, {5, 5, 2, 51});
    ClearBlock(grid, {1, 5, 2, 51});
    Tally tally;
    // Meetings fill from row 2. Those past row 51 are still counted in the summary but are not
    // shown.
    int row = 2;
    for (const Meeting &meeting : readMeetings(g_DataDB, g_HomeTeam, g_AwayTeam)) {
        tally.count(meeting.result, meeting.extraTime);
        if (row > 51)
            continue;
        SetCellText(grid, 1, row, NzStr(meeting.goalsFor));
        SetCellText(grid, 2, row, formatNumber(meeting.supportRate, QStringLiteral("#")));
        SetCellText(grid, 3, row, meetingText(meeting.homeAway, meeting.year, meeting.date));
        if (meeting.opponentSupportRate)
            SetCellText(grid, 4, row, formatNumber(*meeting.opponentSupportRate, QStringLiteral("#")));
        SetCellText(grid, 5, row, NzStr(meeting.goalsAgainst));
        // Goal cells are recoloured only when meetingGoalColours returns colours for the score.
        if (const std::optional<GoalColours> colours =
                meetingGoalColours(NzInt(meeting.goalsFor), NzInt(meeting.goalsAgainst), meeting.extraTime)) {
            SetCellForeColor(grid, 1, row, colourOf(colours->home));
            SetCellForeColor(grid, 5, row, colourOf(colours->away));
        }
        ++row;
    }
    SetCellText(grid, 3, 1, summaryText(tally));
    scrollHome(grid);
}

void AnalysisPanel::setKakoSeiseki()
{
    writePastResults(m_spread5a, g_HomeTeam);
    writePastResults(m_spread5b, g_AwayTeam);
}

void AnalysisPanel::writePastResults(QTableWidget *grid, const QString &team)
{
    ClearBlockBlack(grid, {7, 7, 2, 51});
    SetBlockBackColor(grid, {6, 6, 2, 51}, colourOf(Colours::creamCell));
    // Up to 49 results fill rows 2 to 50. Row 51 is kept for the 以下省略 note when there are more.
    const PastResults past = readPastResults(g_DataDB, team, 49);
    const QString twoDigits = QStringLiteral("##");
    int row = 2;
    for (const PastResult &result : past.rows) {
        SetCellText(grid, 1, row, formatNumber(result.year, twoDigits));
        SetCellText(grid, 2, row, formatNumber(result.division, twoDigits));
        SetCellText(grid, 3, row, stageText(result.stage));
        SetCellText(grid, 4, row, formatNumber(result.round, twoDigits));
        SetCellText(grid, 5, row, result.homeAway);
        SetCellText(grid, 6, row, result.opponent);
        const ResultMark mark = pastResultMark(result.result, result.extraTime);
        SetCellText(grid, 7, row, mark.text);
        SetCellForeColor(grid, 7, row, colourOf(mark.colour));
        SetCellText(grid, 8, row, NzStr(result.goalsFor));
        SetCellText(grid, 9, row, NzStr(result.goalsAgainst));
        ++row;
    }
    if (past.more) {
        SetCellText(grid, 1, 51, QStringLiteral("以下"));
        SetCellText(grid, 2, 51, QStringLiteral("省"));
        SetCellText(grid, 3, 51, QStringLiteral("略"));
    }
    scrollHome(grid);
}

void AnalysisPanel::setSisu()
{
    QTableWidget *grid = m_v2Spread1;
    // Only the ball columns are cleared: 1 to 10 for home and 14 to 23 for away. The index cells
    // 11 and 13 are overwritten below.
    ClearBlockPictures(grid, {1, 10, 1, 1});
    ClearBlockPictures(grid, {14, 23, 1, 1});
    if (const std::optional<double> index = readTeamIndex(g_DataDB, g_HomeTeam)) {
        SetCellText(grid, 11, 1, formatNumber(*index, QStringLiteral("0")));
        const int balls = ballCount(*index);
        // Home balls fill leftward from column 10, so 3 balls occupy columns 10, 9 and 8. A count
        // of 0 places none.
        for (int col = 10; col >= 11 - balls; --col)
            SetCellPicture(grid, col, 1, m_ball);
    }
    if (const std::optional<double> index = readTeamIndex(g_DataDB, g_AwayTeam)) {
        SetCellText(grid, 13, 1, formatNumber(*index, QStringLiteral("0")));
        const int balls = ballCount(*index);
        // Away balls fill rightward from column 14, mirroring the home side.
        for (int col = 14; col <= 13 + balls; ++col)
            SetCellPicture(grid, col, 1, m_ball);
    }
}

void AnalysisPanel::openScorers()
{
    tokutenFrm *form = nullptr;
    try {
        // If the form's constructor throws StoreError, the message is shown and no form is
        // displayed.
        form = new tokutenFrm(window());
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("得点者の情報を読み込めませんでした。"), e);
        return;
    }
    ShowFormCentered(form);
}

void AnalysisPanel::paintEvent(QPaintEvent *event)
{
    // The panel's own background: deep navy, lighter at the top, under white captions.
    QPainter painter(this);
    // The gradient runs from the top edge to the bottom edge of the panel.
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x1a, 0x2f, 0x66));
    background.setColorAt(1, QColor(0x08, 0x14, 0x38));
    painter.fillRect(rect(), background);
    painter.end();
    // The frame is drawn after the background so that its raised edge stays visible over the fill.
    QFrame::paintEvent(event);
}

#include "moc_AnalysisPanel.cpp"
