#include "frmOdds.h"

#include "ColourOf.h"
#include "Artwork.h"
#include "Colours.h"
#include "Formats.h"
#include "FrozenRows.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "NumberInput.h"
#include "StoreMessages.h"
#include "BetCaptions.h"
#include "OddsCells.h"
#include "Placement.h"
#include "Schema.h"
#include "SingleSheetPrint.h"
#include "WindowLeave.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <tuple>

namespace {

QPointer<frmOdds> g_frmOdds;

// The bets grid: rows 1 to 3 are the header, each bet a row from row 4.
namespace BetCol {
constexpr int number = 1;
constexpr int firstOutcome = 2; // match 1; match m in column m + 1
constexpr int payout = 15;
constexpr int firstCount = 16;  // J1 home wins, draws, away wins, upsets, then the same for J2
constexpr int tick = 24;
constexpr int used = 24;
} // namespace BetCol
constexpr int headerRows = 3;
constexpr int firstBetRow = headerRows + 1;
constexpr int selectAllRow = 3;
constexpr int lastBetRow = firstBetRow + mostSingleBets - 1; // 651
constexpr int initialisedCols = 25;

// The pattern grid: rows 3 to 6 hold the patterns of home wins, draws, away wins and
// upsets; columns 2 to 10 the J1 counts 0 to 8, columns 11 to 17 the J2 counts 0 to 6.
constexpr int firstPatternRow = 3;
constexpr int firstPatternCol = 2;
constexpr int patternCols = 1 + patternPositions;
constexpr int patternRows = firstPatternRow + 3;

const QString ticked = QStringLiteral("1");
const QString clear = QStringLiteral("0");

QTableWidget *newGrid(QWidget *parent, const char *name, int cols, int rows)
{
    QTableWidget *grid = NewGrid(parent, QString::fromLatin1(name), cols, rows);
    grid->setShowGrid(false);
    return grid;
}

// A counter as the grid shows it ("#0"); the few values a bet can have are made once.
const QString &countText(int count)
{
    static const std::array<QString, matchesPerCard + 1> texts = [] {
        std::array<QString, matchesPerCard + 1> made;
        for (int i = 0; i <= matchesPerCard; ++i)
            made[std::size_t(i)] = formatNumber(i, QStringLiteral("#0"));
        return made;
    }();
    static const QString outside;
    return count >= 0 && count <= matchesPerCard ? texts[std::size_t(count)] : outside;
}

} // namespace

frmOdds *openedFrmOdds()
{
    return g_frmOdds.data();
}

void openFrmOdds(const Prediction &chosen, const QString &amountCaption)
{
    ExpansionRefusal refusal = ExpansionRefusal::None;
    try {
        refusal = checkExpansion(chosen, amountCaption, readOddsCard(g_DataDB, g_Kaisaikai));
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("対戦カードを読み込めませんでした。"), e);
        return;
    }
    const QString caution = QStringLiteral("注意");
    switch (refusal) {
    case ExpansionRefusal::OverLimit:
        showMessage(QStringLiteral("パターン枠の範囲内で予想してください。"), MsgIcon::Exclamation, MsgButtons::Ok,
                    MsgResult::Ok, QStringLiteral("禁止"));
        return;
    case ExpansionRefusal::MatchWithoutOutcome:
        showMessage(QStringLiteral("すべての試合を予想してください。"), MsgIcon::Exclamation, MsgButtons::Ok,
                    MsgResult::Ok, caution);
        return;
    case ExpansionRefusal::ProvisionalData:
        showMessage(QStringLiteral("仮版データではこの機能は利用できません。\n\n確定版データをご使用ください。\n"),
                    MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok, caution);
        return;
    case ExpansionRefusal::None:
        break;
    }
    letWindowsPaint();
    auto *window = new frmOdds(chosen);
    g_frmOdds = window;
    ShowFormCentered(window);
}

frmOdds::frmOdds(const Prediction &chosen, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_chosen(chosen)
    , m_client(new QWidget(this))
{
    setObjectName(QStringLiteral("frmOdds"));
    setWindowTitle(QStringLiteral("シングルシート展開"));
    setCentralWidget(m_client);
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, colourOf(Colours::lightGreyBack));
    m_client->setPalette(palette);
    addBackMenu(this, QStringLiteral("modoru"), [this] { return leave(); });

    buildControls();
    try {
        placeControls();
        setUpGrids();
        loadSettings();
        expand();
        checkCard();
        m_loaded = true;
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("シングル展開のデータを読み込めませんでした。"), e);
    }
}

void frmOdds::buildControls()
{
    m_spread1 = newGrid(m_client, "Spread1", BetCol::used, lastBetRow);
    m_spread1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_spread1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *betCells = new OddsCells(m_spread1, BetCol::tick, BetCol::payout, headerRows);
    m_spread1->setItemDelegate(betCells);
    connect(betCells, &OddsCells::tickClicked, this, &frmOdds::tickClicked);

    m_ssframe1 = new QGroupBox(QStringLiteral("購入条件の指定"), m_client);
    m_ssframe1->setObjectName(QStringLiteral("SSFrame1"));
    m_spread2 = newGrid(m_client, "Spread2", patternCols, patternRows);
    m_spread2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_spread2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_spread2->setItemDelegate(new OddsCells(m_spread2));
    connect(m_spread2, &QTableWidget::cellChanged, this, &frmOdds::patternEdited);

    const auto label = [](QWidget *parent, const char *name, const QString &text) {
        auto *made = new QLabel(text, parent);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    const auto box = [](QWidget *parent, const char *name, const QString &text) {
        auto *made = new QLineEdit(text, parent);
        made->setObjectName(QString::fromLatin1(name));
        made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return made;
    };
    m_label1_0 = label(m_ssframe1, "Label1_0", QStringLiteral("配当は"));
    m_haitouFR = box(m_ssframe1, "HaitouFR", {});
    m_label1_1 = label(m_ssframe1, "Label1_1", QStringLiteral("円～"));
    m_haitouTO = box(m_ssframe1, "HaitouTO", {});
    m_label1_2 = label(m_ssframe1, "Label1_2", QStringLiteral("円まで"));
    m_command1 = new QPushButton(QStringLiteral("抽出実行"), m_ssframe1);
    m_command1->setObjectName(QStringLiteral("Command1"));
    connect(m_command1, &QPushButton::clicked, this, &frmOdds::runFilter);
    m_label2 = label(m_ssframe1, "Label2", {});
    m_label2->setStyleSheet(QStringLiteral("font-weight: bold;"));

    m_frame1 = new QGroupBox(QStringLiteral("印刷オプション"), m_client);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_option1_0 = new QRadioButton(QStringLiteral("すべて印刷"), m_frame1);
    m_option1_0->setObjectName(QStringLiteral("Option1_0"));
    m_option1_1 = new QRadioButton(QStringLiteral("指定ページを印刷"), m_frame1);
    m_option1_1->setObjectName(QStringLiteral("Option1_1"));
    m_option1_0->setChecked(true);
    for (QRadioButton *option : {m_option1_0, m_option1_1})
        connect(option, &QRadioButton::clicked, this, &frmOdds::followPageOption);
    m_pageFR = box(m_frame1, "pageFR", QStringLiteral("1"));
    m_label3 = label(m_frame1, "Label3", QStringLiteral("～"));
    m_label3->setAlignment(Qt::AlignCenter);
    m_pageTO = box(m_frame1, "pageTO", QStringLiteral("1"));
    m_check1_1 = new QCheckBox(QStringLiteral("承諾欄"), m_frame1);
    m_check1_1->setObjectName(QStringLiteral("Check1_1"));
    m_check1_2 = new QCheckBox(QStringLiteral("ページNo"), m_frame1);
    m_check1_2->setObjectName(QStringLiteral("Check1_2"));
    m_check1_3 = new QCheckBox(QStringLiteral("１ページごとに一時停止"), m_frame1);
    m_check1_3->setObjectName(QStringLiteral("Check1_3"));
    for (QCheckBox *check : {m_check1_1, m_check1_2, m_check1_3})
        check->setChecked(true);
    followPageOption();
    m_sscommand1 = new QToolButton(m_frame1);
    m_sscommand1->setObjectName(QStringLiteral("SSCommand1"));
    m_sscommand1->setText(QStringLiteral("印刷"));
    m_sscommand1->setToolTip(QStringLiteral("チェックした買い目をシングルシートに印刷"));
    m_sscommand1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(m_sscommand1, &QToolButton::clicked, this, &frmOdds::printTicked);
}

void frmOdds::placeControls()
{
    PlaceCtlPixels(m_spread1, 11580, 4530, 210, 60, 9);
    PlaceCtlPixels(m_ssframe1, 7110, 3660, 210, 4680, 9);
    PlaceCtlPixels(m_spread2, 6750, 1470, 390, 5010, 9);
    PlaceCtlPixels(m_frame1, 4290, 3660, 7500, 4680, 9);

    PlaceCtlTwips(m_label1_0, 660, 360, 180, 1920, 9);
    PlaceCtlTwips(m_haitouFR, 1440, 360, 870, 1920, 9);
    PlaceCtlTwips(m_label1_1, 480, 360, 2370, 1920, 9);
    PlaceCtlTwips(m_haitouTO, 1440, 360, 2880, 1920, 9);
    PlaceCtlTwips(m_label1_2, 840, 360, 4380, 1920, 9);
    PlaceCtlTwips(m_command1, 1650, 450, 180, 2580, 9);
    PlaceCtlTwips(m_label2, 3000, 450, 2040, 2580, 11);

    PlaceCtlTwips(m_option1_0, 3000, 330, 210, 390, 9);
    PlaceCtlTwips(m_option1_1, 3000, 330, 210, 780, 9);
    PlaceCtlTwips(m_pageFR, 750, 360, 600, 1170, 9);
    PlaceCtlTwips(m_label3, 300, 360, 1380, 1170, 9);
    PlaceCtlTwips(m_pageTO, 750, 360, 1710, 1170, 9);
    PlaceCtlTwips(m_check1_1, 2700, 330, 210, 1770, 9);
    PlaceCtlTwips(m_check1_2, 2700, 330, 210, 2160, 9);
    PlaceCtlTwips(m_check1_3, 2700, 330, 210, 2550, 9);
    PlaceCtlTwips(m_sscommand1, 1080, 1140, 3000, 2250, 9);
    m_sscommand1->setIcon(QIcon(singleSheetButtonPicture(QSize(96, 76))));
    m_sscommand1->setIconSize(QSize(48, 38));
    m_spread2->raise();
}

void frmOdds::setUpGrids()
{
    ApplyGridLayout(this, m_spread1, true);
    ApplyGridLayout(this, m_spread2, true);
    InitGrid(m_spread1, {1, initialisedCols, 1, lastBetRow});
    // The card's clubs, the titles and the select-all tick stay in view over the bets.
    FreezeTopRows(m_spread1, headerRows);
    InitGrid(m_spread2, {1, patternCols, 1, patternRows});
    UnlockBlock(m_spread1, {BetCol::tick, BetCol::tick, selectAllRow, selectAllRow});
    UnlockBlock(m_spread2, {firstPatternCol, patternCols, firstPatternRow, patternRows});

    PaintBetCaptions(m_spread1, BetCol::used);
    const QColor navy = colourOf(Colours::headerBack);
    const QColor white = colourOf(Colours::white);
    SetCellText(m_spread1, BetCol::tick, 1, QStringLiteral("購入"));
    SetCellText(m_spread1, BetCol::tick, selectAllRow, clear);

    SetBlockBackColor(m_spread2, {1, patternCols, 1, firstPatternRow - 1}, navy);
    SetBlockForeColor(m_spread2, {1, patternCols, 1, firstPatternRow - 1}, white);
    SetBlockBackColor(m_spread2, {1, 1, firstPatternRow, patternRows}, colourOf(Colours::numberCell));
    SetCellText(m_spread2, 1, 1, QStringLiteral("マーク数（個）"));
    SetCellText(m_spread2, 6, 1, QStringLiteral("J1"));
    SetCellText(m_spread2, 14, 1, QStringLiteral("J2"));
    for (int p = 1; p <= patternPositions; ++p)
        SetCellText(m_spread2, p + 1, 2, QString::number(p <= 9 ? p - 1 : p - 10));
    const QStringList rowLabels{QStringLiteral("[1]ホーム勝ち"), QStringLiteral("[0]引分・延長"),
                                QStringLiteral("[2]ホーム負け"), QStringLiteral("波乱試合数")};
    for (int i = 0; i < rowLabels.size(); ++i)
        SetCellText(m_spread2, 1, firstPatternRow + i, rowLabels.at(i));
}

void frmOdds::loadSettings()
{
    EnsureUserTable(QStringLiteral("U_SET"));
    const Conditions conditions = readConditions(g_UserDB).value_or(defaultConditions());
    m_ptn = conditions.patterns;
    for (int i = 0; i < 4; ++i)
        for (int p = 1; p <= patternPositions; ++p)
            SetCellText(m_spread2, p + 1, firstPatternRow + i, QString::number(m_ptn[std::size_t(i)][std::size_t(p - 1)]));
    m_haitouFR->setText(conditions.fromText);
    m_haitouTO->setText(conditions.toText);
}

void frmOdds::expand()
{
    const QList<OddsCardRow> card = readOddsCard(g_DataDB, g_Kaisaikai);
    fillWorkTables(g_DataDB, card, m_chosen);
    SP_SET(card, readSingleBets(g_DataDB));
    m_totalYen = 0;
    showTotal();
    showSelectAll();
}

void frmOdds::SP_SET(const QList<OddsCardRow> &card, const QList<SingleBet> &bets)
{
    // One paint and one notice to the views when the grid is complete.
    const GridBatch batch(m_spread1);
    for (int i = 1; i <= card.size() && i <= matchesPerCard; ++i) {
        SetCellText(m_spread1, i + 1, 2, card.at(i - 1).home);
        SetCellText(m_spread1, i + 1, 3, card.at(i - 1).away);
    }
    m_kinds = matchKindsOf(card);

    // Counts a filter run painted red are black again for the new bets.
    if (m_countsPainted) {
        SetBlockForeBlack(m_spread1, {BetCol::firstCount, BetCol::firstCount + 7, firstBetRow, lastBetRow});
        m_countsPainted = false;
    }
    m_betCount = 0;
    for (const SingleBet &bet : bets) {
        if (m_betCount == mostSingleBets)
            break;
        m_counts = {};
        ++m_betCount;
        const int r = m_betCount + headerRows;
        UnlockBlock(m_spread1, {BetCol::tick, BetCol::tick, r, r});
        SetCellText(m_spread1, BetCol::tick, r, clear);
        SetCellText(m_spread1, BetCol::number, r, formatNumber(m_betCount, QStringLiteral("##")));
        for (int m = 1; m <= matchesPerCard; ++m) {
            const QString &atai = bet.digits[std::size_t(m - 1)];
            SSColor(m + 1, r, atai);
            SetCellText(m_spread1, m + 1, r, atai);
        }
        SetCellText(m_spread1, BetCol::payout, r, payoutText(bet.payout));
        for (int k = 0; k < 4; ++k) {
            SetCellText(m_spread1, BetCol::firstCount + k, r, countText(m_counts.j1[std::size_t(k)]));
            SetCellText(m_spread1, BetCol::firstCount + 4 + k, r, countText(m_counts.j2[std::size_t(k)]));
        }
    }
}

void frmOdds::SSColor(int pcol, int prow, const QString &atai)
{
    Colours::Value colour = Colours::black;
    if (atai == QLatin1String("1"))
        colour = Colours::blue;
    else if (atai == QLatin1String("2"))
        colour = Colours::red;
    SetCellForeColor(m_spread1, pcol, prow, colourOf(colour));
    addToCounts(m_counts, m_kinds, pcol - 1, atai);
}

void frmOdds::checkCard()
{
    if (!isIrregularCard(countJ2Matches(g_DataDB, g_Kaisaikai)))
        return;
    showMessage(QStringLiteral("今回は、変則対戦カードのため抽出機能は利用できません。"), MsgIcon::Information);
    m_command1->setEnabled(false);
}

bool frmOdds::readPayoutBounds(qint32 *from, qint32 *to, const QString &notDone)
{
    const std::array<std::tuple<QLineEdit *, qint32 *, QString>, 2> boxes{
        {{m_haitouFR, from, QStringLiteral("配当の下限")}, {m_haitouTO, to, QStringLiteral("配当の上限")}}};
    for (const auto &[box, bound, caption] : boxes) {
        const std::optional<qint32> read = payoutBound(box->text());
        if (!read) {
            showMessage(QStringLiteral("%1「%2」は金額として読めません。\n円単位の数字で入力してください"
                                       "（例：50,000,000）。空欄は0円になります。\n%3")
                            .arg(caption, box->text(), notDone),
                        MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("注意"));
            box->setFocus();
            box->selectAll();
            return false;
        }
        *bound = *read;
    }
    return true;
}

void frmOdds::runFilter()
{
    // Refused before the run shows itself under way.
    qint32 from = 0;
    qint32 to = 0;
    if (!readPayoutBounds(&from, &to, QStringLiteral("抽出は行っていません。")))
        return;
    for (int i = 0; i < 4; ++i)
        for (int p = 1; p <= patternPositions; ++p)
            m_ptn[std::size_t(i)][std::size_t(p - 1)] = patternValue(GetCellText(m_spread2, p + 1, firstPatternRow + i));
    m_label2->setText(QStringLiteral("・・・抽出中。"));
    letWindowsPaint();
    JyoukenCK();
}

void frmOdds::JyoukenCK()
{
    qint32 from = 0;
    qint32 to = 0;
    if (!readPayoutBounds(&from, &to, QStringLiteral("抽出は行っていません。"))) {
        showTotal();
        return;
    }
    int tickedBets = 0;
    {
        // The grid is shown whole again before any message.
        const GridBatch batch(m_spread1);
        m_totalYen = 0;
        SetBlockForeBlack(m_spread1, {BetCol::firstCount, BetCol::firstCount + 7, firstBetRow, lastBetRow});
        setAllTicks(clear);

        const QColor red = colourOf(Colours::red);
        for (int i = 1; i <= m_betCount; ++i) {
            const int r = i + headerRows;
            CountCells counts{};
            for (int k = 0; k < 8; ++k)
                counts[std::size_t(k)] = int(readLeadingNumber(GetCellText(m_spread1, BetCol::firstCount + k, r)));
            const qint64 payout = shownPayout(GetCellText(m_spread1, BetCol::payout, r));
            const Verdict verdict = judgeBet(counts, payout, m_ptn, from, to);
            for (int k = 0; k < 8; ++k)
                if (!verdict.countPassed[std::size_t(k)]) {
                    SetCellForeColor(m_spread1, BetCol::firstCount + k, r, red);
                    m_countsPainted = true;
                }
            if (verdict.ticked) {
                SetCellText(m_spread1, BetCol::tick, r, ticked);
                ++tickedBets;
            }
        }
        m_totalYen = qint64(tickedBets) * 100;
        showTotal();
        showSelectAll();
    }
    if (tickedBets == 0)
        showMessage(QStringLiteral("指定した条件にマッチするデータはありませんでした。"), MsgIcon::Information);
}

void frmOdds::setAllTicks(const QString &value)
{
    for (int r = firstBetRow; r < firstBetRow + m_betCount; ++r)
        SetCellText(m_spread1, BetCol::tick, r, value);
}

void frmOdds::tickClicked(int col, int row)
{
    if (col != BetCol::tick || (row != selectAllRow && (row < firstBetRow || row >= firstBetRow + m_betCount)))
        return;
    const QString now = GetCellText(m_spread1, col, row) == ticked ? clear : ticked;
    SetCellText(m_spread1, col, row, now);
    if (row == selectAllRow) {
        const GridBatch batch(m_spread1);
        setAllTicks(now);
        m_totalYen = now == ticked ? qint64(m_betCount) * 100 : 0;
    } else {
        m_totalYen += now == ticked ? 100 : -100;
        showSelectAll();
    }
    showTotal();
}

void frmOdds::showSelectAll()
{
    bool all = m_betCount > 0;
    for (int r = firstBetRow; all && r < firstBetRow + m_betCount; ++r)
        all = GetCellText(m_spread1, BetCol::tick, r) == ticked;
    SetCellText(m_spread1, BetCol::tick, selectAllRow, all ? ticked : clear);
}

void frmOdds::showTotal()
{
    m_label2->setText(QStringLiteral("合計：") + formatNumber(double(m_totalYen), QStringLiteral("###0")) + QStringLiteral("円"));
}

void frmOdds::patternEdited(int row, int column)
{
    const int col = column + 1;
    const int r = row + 1;
    if (col < firstPatternCol || col > patternCols || r < firstPatternRow || r > patternRows)
        return;
    // A pattern cell allows its count or not: what was typed becomes 1 or 0.
    const QString typed = GetCellText(m_spread2, col, r);
    const QString kept = patternValue(typed) == 1 ? ticked : clear;
    if (typed != kept)
        SetCellText(m_spread2, col, r, kept);
}

bool frmOdds::Write_U_SET()
{
    qint32 from = 0;
    qint32 to = 0;
    if (!readPayoutBounds(&from, &to, QStringLiteral("購入条件はまだ保存していません。")))
        return false;
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        for (int p = 1; p <= patternPositions; ++p)
            texts[std::size_t(i)] += GetCellText(m_spread2, p + 1, firstPatternRow + i);
    writeConditions(g_UserDB, texts, from, to);
    return true;
}

void frmOdds::followPageOption()
{
    const bool range = m_option1_1->isChecked();
    m_pageFR->setEnabled(range);
    m_pageTO->setEnabled(range);
}

void frmOdds::printTicked()
{
    QList<TickedBet> bets;
    for (int r = firstBetRow; r <= lastBetRow; ++r) {
        if (GetCellText(m_spread1, BetCol::tick, r) != ticked)
            continue;
        TickedBet bet;
        for (int k = 1; k <= matchesPerCard; ++k)
            bet[std::size_t(k - 1)] = GetCellText(m_spread1, k + 1, r);
        bets << bet;
    }
    SinglePrintOptions options;
    options.allPages = m_option1_0->isChecked();
    options.fromText = m_pageFR->text();
    options.toText = m_pageTO->text();
    options.consentMark = m_check1_1->isChecked();
    options.pageNumbers = m_check1_2->isChecked();
    options.pausePerPage = m_check1_3->isChecked();
    runSingleSheetPrint(bets, options);
}

bool frmOdds::leave()
{
    // Leaving stores the conditions, whichever way the window is left; a window that could
    // not load its data stores nothing, and neither does a snapshot run.
    if (m_loaded && !g_SnapshotRun) {
        try {
            // A bound that is no amount keeps the user in the window to correct it.
            if (!Write_U_SET())
                return false;
        } catch (const StoreError &e) {
            showStoreError(QStringLiteral("購入条件を保存できませんでした。前回保存した条件はそのまま残っています。"), e);
        }
    }
    g_frmOdds = nullptr;
    return true;
}

#include "moc_frmOdds.cpp"
