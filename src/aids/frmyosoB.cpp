#include "frmyosoB.h"

#include "ColourOf.h"
#include "AidsBackground.h"
#include "AnalysisRules.h"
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
#include "SisuRules.h"
#include "StoreMessages.h"
#include "TextFit.h"
#include "WindowLeave.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>

namespace {

constexpr int gridCols = 25;
constexpr int gridRows = 14;
constexpr int homeCol = 11;
constexpr int numberCol = 12;
constexpr int awayCol = 13;
constexpr int homeIndexCol = 24;
constexpr int awayIndexCol = 25;

} // namespace

frmyosoB::frmyosoB(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_client(new AidsBackground(this))
    , m_labelhed(new QLabel(m_client))
    , m_label1(new QLabel(m_client))
    , m_spread1(new QTableWidget(m_client))
    , m_ownNote(new QLabel(m_client))
    , m_ball(g_AppPath + QStringLiteral("ball.ico"))
{
    setObjectName(QStringLiteral("frmyosoB"));
    setWindowTitle(QStringLiteral("予想"));
    setCentralWidget(m_client);
    addBackMenu(this, QStringLiteral("modoru"), [this] { return Write_Sisu(); });
    addHardCopyMenu(this);
    QAction *dataIndexes = menuBar()->addAction(QStringLiteral("データの指数に戻す(&D)"));
    dataIndexes->setObjectName(QStringLiteral("mnuDataSisu"));
    connect(dataIndexes, &QAction::triggered, this, &frmyosoB::showDataIndexes);

    buildControls();
    placeControls();
    setUpGrid();
    try {
        setSisuCard();
        m_loaded = true;
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("今回のカードとチームの指数を読み込めませんでした。\n"
                                      "この画面で指数を変えても保存されません。"),
                       e);
    }
}

void frmyosoB::buildControls()
{
    m_labelhed->setObjectName(QStringLiteral("labelhed"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setStyleSheet(QStringLiteral("color: #FFFFFF; font-weight: bold; background: transparent;"));
    m_label1->setText(QStringLiteral("第") + QString::number(g_Kaisaikai) + QStringLiteral("回"));
    m_spread1->setObjectName(QStringLiteral("Spread1"));
    SetGridSize(m_spread1, gridCols, gridRows);
    m_spread1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_spread1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_spread1->setWordWrap(false);
    centreCellTexts(m_spread1);
    m_ownNote->setObjectName(QStringLiteral("lblOwnSisu"));
    m_ownNote->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    m_ownNote->setText(QStringLiteral("色の付いた指数は、この回に入力して保存した指数です。"
                                      "「データの指数に戻す」でデータの指数を表示します。"));
    m_ownNote->hide();
}

void frmyosoB::placeControls()
{
    PlaceCtlPixels(m_labelhed, 3750, 600, 585, 180, 0);
    PlaceCtlPixels(m_label1, 960, 330, 4680, 360, 14);
    m_labelhed->setPixmap(forecastTitlePicture(m_labelhed->size()));
    PlaceCtlPixels(m_spread1, 7380, 3585, 495, 1215, 9);
    PlaceCtlPixels(m_ownNote, 10800, 300, 495, 4890, 9);
    keepTextFitted(m_ownNote);
}

void frmyosoB::setUpGrid()
{
    try {
        // The index grid's layout row is kept under the forecasters' window.
        ApplyGridLayout(QStringLiteral("frmyoso"), m_spread1, true);
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("画面の表の形を読み込めませんでした。"), e);
    }
    InitGrid(m_spread1, {1, awayCol + 10, 1, gridRows});
    // The index cells of the title row hold nothing to type over.
    LockBlock(m_spread1, {homeIndexCol, awayIndexCol, 1, 1});

    const Block titleRow{1, gridCols, 1, 1};
    SetBlockBackColor(m_spread1, titleRow, colourOf(Colours::headerBack));
    SetBlockForeColor(m_spread1, titleRow, colourOf(Colours::white));
    for (int k = 1; k <= 10; ++k) {
        SetCellText(m_spread1, homeCol - k, 1, QString::number(k));
        SetCellText(m_spread1, awayCol + k, 1, QString::number(k));
    }
    SetCellText(m_spread1, homeCol, 1, QStringLiteral("ホーム"));
    SetCellText(m_spread1, numberCol, 1, QStringLiteral("No"));
    SetCellText(m_spread1, awayCol, 1, QStringLiteral("アウェイ"));
    SetBlockBackColor(m_spread1, {homeCol, homeCol, 2, gridRows}, colourOf(Colours::homeCell));
    SetBlockBackColor(m_spread1, {numberCol, numberCol, 2, gridRows}, colourOf(Colours::numberCell));
    SetBlockBackColor(m_spread1, {awayCol, awayCol, 2, gridRows}, colourOf(Colours::awayCell));
    SetBlockBackColor(m_spread1, {homeIndexCol, awayIndexCol, 2, gridRows}, colourOf(Colours::creamCell));
}

void frmyosoB::setSisuCard()
{
    const QList<RoundCardRow> card = readRoundCard(g_DataDB, g_Kaisaikai);
    const QHash<QString, std::optional<double>> indexes = readTeamIndexes(g_DataDB);
    const auto dataIndex = [&indexes](const QString &club) -> std::optional<double> {
        const auto found = indexes.constFind(club);
        return found == indexes.constEnd() ? std::nullopt : *found;
    };
    m_dataRows = {};
    m_dataIndexes = {};
    for (int n = 1; n <= card.size() && n <= 13; ++n) {
        const RoundCardRow &match = card.at(n - 1);
        const int row = n + 1;
        SetCellText(m_spread1, numberCol, row,
                    match.number.isNull() ? QString() : formatNumber(match.number.toDouble(), QStringLiteral("#")));
        SetCellText(m_spread1, homeCol, row, match.home);
        SetCellText(m_spread1, awayCol, row, match.away);
        m_dataIndexes[std::size_t(n - 1)] = {dataIndex(match.home), dataIndex(match.away)};
        m_dataRows[std::size_t(n - 1)] = {shownIndex(dataIndex(match.home)), shownIndex(dataIndex(match.away))};
    }
    const std::optional<SisuRows> own = readSisuRows(g_UserDB, g_Kaisaikai);
    m_ownStored = own.has_value();
    showIndexes(own.value_or(m_dataRows));
}

void frmyosoB::showIndexes(const SisuRows &shown)
{
    const QColor ownColour = colourOf(Colours::ownNumberCell);
    const QColor dataColour = colourOf(Colours::creamCell);
    bool anyOwn = false;
    const bool wasUpdating = m_spread1->updatesEnabled();
    m_spread1->setUpdatesEnabled(false);
    ClearBlockPictures(m_spread1, {1, awayCol + 10, 2, gridRows});
    for (int i = 0; i < 13; ++i) {
        const int row = i + 2;
        const SisuRow &match = shown[std::size_t(i)];
        const SisuRow &fromData = m_dataRows[std::size_t(i)];
        const auto &dataIndexes = m_dataIndexes[std::size_t(i)];
        const auto showIndex = [&](const std::optional<qint32> &index, const std::optional<qint32> &dataIndex,
                                   const std::optional<double> &exactDataIndex, int indexCol, int firstBallCol,
                                   int step) {
            SetCellText(m_spread1, indexCol, row, index ? QString::number(*index) : QString());
            const bool own = index != dataIndex;
            anyOwn = anyOwn || own;
            SetCellBackColor(m_spread1, indexCol, row, own ? ownColour : dataColour);
            if (!index || m_ball.isNull())
                return;
            const int balls = ballCount(own ? double(*index) : *exactDataIndex);
            for (int k = 1; k <= balls; ++k)
                SetCellPicture(m_spread1, firstBallCol + step * (k - 1), row, m_ball);
        };
        showIndex(match.home, fromData.home, dataIndexes[0], homeIndexCol, homeCol - 1, -1);
        showIndex(match.away, fromData.away, dataIndexes[1], awayIndexCol, awayCol + 1, 1);
    }
    m_spread1->setUpdatesEnabled(wasUpdating);
    m_ownNote->setVisible(anyOwn);
}

void frmyosoB::showDataIndexes()
{
    if (!m_loaded)
        return;
    commitTyping();
    showIndexes(m_dataRows);
}

void frmyosoB::commitTyping()
{
    // A cell still being typed in keeps its text in the editor until the current cell moves.
    m_spread1->setCurrentIndex(QModelIndex());
}

bool frmyosoB::Write_Sisu()
{
    if (g_SnapshotRun)
        return true;
    if (!m_loaded) {
        showMessage(QStringLiteral("今回のカードを読み込めなかったため、指数は保存しません。\n"
                                   "保存してある指数はそのまま残っています。"),
                    MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("確認"));
        return true;
    }
    commitTyping();
    SisuRows rows;
    for (int i = 1; i <= 13; ++i) {
        const int row = i + 1;
        for (const int col : {homeIndexCol, awayIndexCol}) {
            const QString text = GetCellText(m_spread1, col, row);
            const SisuEntry entry = readSisuEntry(text);
            if (entry.kind == SisuEntry::Kind::NotANumber || entry.kind == SisuEntry::Kind::TooLarge) {
                const bool home = col == homeIndexCol;
                const QString club = GetCellText(m_spread1, home ? homeCol : awayCol, row);
                QString side = home ? QStringLiteral("ホーム") : QStringLiteral("アウェイ");
                if (!club.isEmpty())
                    side += QStringLiteral("（") + club + QStringLiteral("）");
                const QString problem = entry.kind == SisuEntry::Kind::NotANumber
                                            ? QStringLiteral("は数字ではありません。")
                                            : QStringLiteral("は大きすぎます。");
                showMessage(QStringLiteral("No.%1 の%2の指数「%3」%4\n数字を入れ直すか、空欄にしてください。\n"
                                           "指数はまだ保存していません。")
                                .arg(QString::number(i), side, text, problem),
                            MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("注意"));
                m_spread1->setCurrentCell(row - 1, col - 1);
                return false;
            }
            std::optional<qint32> &value = col == homeIndexCol ? rows[std::size_t(i - 1)].home
                                                                : rows[std::size_t(i - 1)].away;
            if (entry.kind == SisuEntry::Kind::Number)
                value = entry.value;
        }
    }
    try {
        // Numbers that are all the data store's are none of the user's own.
        if (rows != m_dataRows)
            writeSisuRows(g_UserDB, g_Kaisaikai, rows);
        else if (m_ownStored)
            removeSisuRows(g_UserDB, g_Kaisaikai);
    } catch (const StoreError &e) {
        logStoreError(e);
        // A store that cannot be written must not keep the user in the window.
        return showMessage(storeErrorText(QStringLiteral("指数を保存できませんでした。"), e)
                               + QStringLiteral("\n\n指数を保存せずに画面を閉じますか？"),
                           MsgIcon::Exclamation, MsgButtons::YesNo, MsgResult::No, QStringLiteral("失敗"))
            == MsgResult::Yes;
    }
    return true;
}

#include "moc_frmyosoB.cpp"
