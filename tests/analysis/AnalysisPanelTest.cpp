/*
 * Qt Test suite for AnalysisPanel over the fixture season, round 12 of 2002. Each test picks a
 * card row by setting the global home and away team names and calling pickMatch. It then finds the
 * panel's labels, grids and charts by object name and compares their texts, colours and bar
 * values. init builds a fresh folder, opens its stores, sets the round globals and loads the
 * panel. cleanup clears the window hook, deletes the recorded windows, then drops the panel, the
 * program state and the folder. The grid helpers take the column before the row.
 */
#include "AnalysisFixture.h"
#include "AnalysisPanel.h"
#include "Colours.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "TestFolder.h"
#include "WindowPlacement.h"
#include "tokutenFrm.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Turns a Colours value into a QColor through QColor::fromRgba, so it can be compared with the
// colours that labels and grids report.
QColor colour(Colours::Value value)
{
    return QColor::fromRgba(value);
}

QColor textColour(const QLabel *label)
{
    // A label's text colour is read from the WindowText role of its palette.
    return label->palette().color(QPalette::WindowText);
}

// The cells of a row from a first column, joined by "|".
QString rowText(const QTableWidget *grid, int row, int col1, int col2)
{
    // Empty cells give empty fields, so "||||" means five empty cells.
    QStringList cells;
    for (int col = col1; col <= col2; ++col)
        cells << GetCellText(grid, col, row);
    return cells.join(QLatin1Char('|'));
}

// Every text of every grid of a widget, to compare two fillings.
QStringList allTexts(const QWidget *widget)
{
    QStringList texts;
    // Covers rows 1 to GridRows and columns 1 to GridCols of each grid. Each line is prefixed with
    // the grid's object name, so the same text in two different grids does not compare equal.
    for (const QTableWidget *grid : widget->findChildren<QTableWidget *>()) {
        for (int row = 1; row <= GridRows(grid); ++row)
            texts << grid->objectName() + QLatin1Char(':') + rowText(grid, row, 1, GridCols(grid));
    }
    return texts;
}

QList<qreal> barValues(const QChartView *view, int set)
{
    // Takes the chart's first series as a QBarSeries; the tests read set 0 as wins, set 1 as draws
    // and set 2 as losses.
    const auto *series = static_cast<const QBarSeries *>(view->chart()->series().constFirst());
    const QBarSet *bars = series->barSets().at(set);
    QList<qreal> values;
    for (int i = 0; i < bars->count(); ++i)
        values << bars->at(i);
    return values;
}

// Ten bands, all zero except one. In these tests index 0 is 90 % or more and each index is 10
// points lower, so a rate of 55 lands at 4, 20 at 7 and 91 at 0.
QList<qreal> oneAt(int index, qreal value = 1)
{
    QList<qreal> values(10, 0);
    values[index] = value;
    return values;
}

} // namespace

class AnalysisPanelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AnalysisPanel> m_panel;
    // QPointer turns into null when a window is deleted elsewhere, and deleting null does nothing.
    QList<QPointer<QWidget>> m_shown;

    template <typename T>
    T *child(const char *name) const
    {
        // qFatal ends the run when a name is missing, instead of letting the test use a null
        // pointer.
        T *found = m_panel->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    QTableWidget *grid(const char *name) const { return child<QTableWidget>(name); }

    // pickMatch gets only the row and the stadium, so the team names are set in the globals first.
    // The row is the toto number plus one.
    void pick(const char *home, const char *away, int row, const char *stadium)
    {
        g_HomeTeam = QString::fromUtf8(home);
        g_AwayTeam = QString::fromUtf8(away);
        m_panel->pickMatch(row, QString::fromUtf8(stadium));
    }
    // Card 1, 磐田 against 浦和 at 磐田, is in row 2.
    void pickFirstMatch() { pick("磐田", "浦和", 2, "磐田"); }

private Q_SLOTS:
    void init()
    {
        clearShownMessages();
        m_folder = std::make_unique<TestFolder>();
        writeAnalysisStores(*m_folder);
        openStoresIn(*m_folder);
        // The round and year must match the fixture's data store before the panel is built and
        // loaded.
        g_Kaisaikai = 12;
        g_KaisaiYear = 2002;
        m_panel = std::make_unique<AnalysisPanel>();
        m_panel->loadPanel();
        // Index 1 of the year combo is 2001; the fixture has no rows for 2000.
        m_panel->setYears({QStringLiteral("2002"), QStringLiteral("2001"), QStringLiteral("2000")});
        m_shown.clear();
        // Records every window the panel shows, so a test can inspect it and cleanup can delete
        // it.
        setWindowShownHook([this](QWidget *window) { m_shown << window; });
    }

    void cleanup()
    {
        // The hook captures this, so it is cleared before the windows and the panel go.
        setWindowShownHook({});
        for (const QPointer<QWidget> &window : m_shown)
            delete window.data();
        m_panel.reset();
        resetProgramState();
        m_folder.reset();
    }

    void pickShowsThePanelAndReportsIt()
    {
        QSignalSpy picked(m_panel.get(), &AnalysisPanel::matchPicked);
        QVERIFY(!m_panel->isVisible());
        // The panel starts hidden at 593×545. Picking a match shows it, emits matchPicked once and
        // shows no message.
        QCOMPARE(m_panel->size(), QSize(593, 545));
        pickFirstMatch();
        QVERIFY(m_panel->isVisible());
        QCOMPARE(picked.count(), 1);
        QVERIFY(shownMessages().isEmpty());
    }

    // The draw rate is 100 minus both support rates: 100 − 45.5 − 30.2 = 24.3, and 100 − 60.0 −
    // 39.9 = 0.1. 60.0 is high while 59.9 and 40.0 are middle, and 39.9 and 30.2 are low, so 60
    // and 40 are the lower edges of their bands.
    void supportRatesAndTheirBands_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("draw");
        QTest::addColumn<QString>("away");
        QTest::addColumn<QColor>("homeColour");
        QTest::addColumn<QColor>("awayColour");
        QTest::newRow("45.5 and 30.2") << 2 << "45.5％" << "24.3％" << "30.2％" << colour(Colours::middleSupport)
                                       << colour(Colours::lowSupport);
        QTest::newRow("60.0 and 39.9") << 3 << "60.0％" << "0.1％" << "39.9％" << colour(Colours::highSupport)
                                       << colour(Colours::lowSupport);
        QTest::newRow("59.9 and 40.0") << 4 << "59.9％" << "0.1％" << "40.0％" << colour(Colours::middleSupport)
                                       << colour(Colours::middleSupport);
    }

    void supportRatesAndTheirBands()
    {
        QFETCH(int, row);
        QFETCH(QString, home);
        QFETCH(QString, draw);
        QFETCH(QString, away);
        QFETCH(QColor, homeColour);
        QFETCH(QColor, awayColour);
        // The team names stay 鹿島 and 柏 throughout; only the card row decides which rates are
        // shown.
        pick("鹿島", "柏", row, "鹿島");
        QCOMPARE(child<QLabel>("sijiritsuH")->text(), home);
        QCOMPARE(child<QLabel>("sijiritsuW")->text(), draw);
        QCOMPARE(child<QLabel>("sijiritsuA")->text(), away);
        QCOMPARE(textColour(child<QLabel>("sijiritsuH")), homeColour);
        QCOMPARE(textColour(child<QLabel>("sijiritsuA")), awayColour);
        QCOMPARE(textColour(child<QLabel>("sijiritsuW")), colour(Colours::white));
    }

    // In v2Spread2, rows 2 to 4 are the home club's 2002 stages 1 to 3, and columns 10 to 15
    // repeat the layout for the away club. Column 5 is the stored win rate, rounded: 66.7 shows 67
    // and 45.5 shows 46. Column 6 is the share of draws: 2 of 10 gives 20, 1 of 15 gives 7, 1 of 1
    // gives 100 and 4 of 44 gives 9.
    void seasonRecordsByStage()
    {
        pickFirstMatch();
        QTableWidget *g = grid("v2Spread2");
        QCOMPARE(rowText(g, 2, 1, 15), QStringLiteral("1位|5|3|2|50|20|1st|2002年|1st||||||"));
        QCOMPARE(GetCellForeColor(g, 5, 2), colour(Colours::blue));
        QCOMPARE(GetCellForeColor(g, 6, 2), colour(Colours::red));
        QCOMPARE(rowText(g, 3, 1, 6), QStringLiteral("3位|3|4|3|30|30"));
        QCOMPARE(GetCellForeColor(g, 5, 3), colour(Colours::magenta));
        QCOMPARE(GetCellForeColor(g, 6, 3), colour(Colours::magenta));
        QCOMPARE(rowText(g, 4, 1, 6), QStringLiteral("2位|0|0|1|0|100"));
        QCOMPARE(GetCellForeColor(g, 5, 4), colour(Colours::red));
        QCOMPARE(GetCellForeColor(g, 6, 4), colour(Colours::blue));
        // A line without a match shows its counts and no percentages.
        QCOMPARE(rowText(g, 4, 10, 15), QStringLiteral("12位|0|0|0||"));

        // Last season: the stored win rate, the division labels and their colours.
        QCOMPARE(rowText(g, 5, 1, 15), QStringLiteral("2位|10|4|1|67|7|2001年|1st|2001年||||||"));
        // Columns 7 and 9 show each club's 2001 division: J1 for 磐田 and J2 for 浦和's division 2.
        QCOMPARE(rowText(g, 6, 7, 9), QStringLiteral("J1|2nd|J2"));
        QCOMPARE(rowText(g, 7, 10, 15), QStringLiteral("5位|20|20|4|46|9"));
        QCOMPARE(GetCellForeColor(g, 14, 7), colour(Colours::magenta));
        for (int row : {5, 6}) {
            QCOMPARE(GetCellForeColor(g, 7, row), colour(Colours::blue));
            QCOMPARE(GetCellForeColor(g, 9, row), colour(Colours::black));
        }
    }

    void homeAwayAndStadiumRecords()
    {
        pickFirstMatch();
        QTableWidget *g = grid("v2Spread2");
        // Row 8 counts 磐田's 2002 home results: the 2–1 meeting plus 13 first-stage draws. That is
        // 1 win and 13 draws out of 14, so 7 and 93. 浦和's only 2002 away result is the loss in
        // that meeting.
        QCOMPARE(rowText(g, 8, 1, 15), QStringLiteral("|1|0|13|7|93|Home|2002年|Away||0|1|0|0|0"));
        // Last season, tabulated from the match records: extra time counts as a draw.
        QCOMPARE(rowText(g, 9, 1, 15), QStringLiteral("|2|1|1|50|25||2001年|||0|0|1|0|100"));
        // Row 9 combines the extra-time meeting, counted as a draw, with the three 2001 home cup
        // matches: 2 wins, 1 loss and 1 draw out of 4, so 50 and 25.
        QCOMPARE(GetCellForeColor(g, 5, 9), colour(Colours::blue));
        QCOMPARE(GetCellForeColor(g, 6, 9), colour(Colours::red));
        QCOMPARE(GetCellForeColor(g, 15, 9), colour(Colours::blue));
        // Rows 10 and 11 count only matches at the picked stadium, 磐田. The 2001 cup matches were
        // played at 他所, so 2001 is left with the extra-time draw alone.
        QCOMPARE(rowText(g, 10, 1, 15), QStringLiteral("|1|0|13|7|93|磐田|2002年|||0|1|0|0|0"));
        QCOMPARE(rowText(g, 11, 1, 15), QStringLiteral("|0|0|1|0|100||2001年|||0|0|1|0|100"));
    }

    void clubAbsentLastSeasonHasARedEmptyLabel()
    {
        // 鹿島 has no season rows at all, so its stage lines stay blank and its 2001 labels turn
        // red, the second one empty.
        pick("鹿島", "浦和", 3, "鹿島");
        QTableWidget *g = grid("v2Spread2");
        QCOMPARE(GetCellText(g, 7, 6), QString());
        QCOMPARE(GetCellText(g, 7, 5), QStringLiteral("2001年"));
        QCOMPARE(GetCellForeColor(g, 7, 5), colour(Colours::red));
        QCOMPARE(GetCellForeColor(g, 7, 6), colour(Colours::red));
        QCOMPARE(rowText(g, 2, 1, 6), QStringLiteral("|||||"));
    }

    void lastNineResults()
    {
        pickFirstMatch();
        // Second-stage rounds 10 back to 2 fill columns 9 back to 1. 神戸 won in extra time, so it
        // shows ＝ and counts as a draw. That gives 4 wins (清水, 京都, 札幌, 仙台), 2 losses and 3 draws,
        // and column 10 is 4 of 9, so 44.
        QTableWidget *g = grid("v2Spread3");
        // Most recent in column 9, outwards; the tenth result is left out.
        QCOMPARE(rowText(g, 2, 1, 11), QStringLiteral("＝|○|×|○|○|＝|○|×|＝|44|4勝2敗3分"));
        QCOMPARE(GetCellForeColor(g, 9, 2), colour(Colours::blue)); // won in extra time
        QCOMPARE(GetCellForeColor(g, 8, 2), colour(Colours::red));
        QCOMPARE(GetCellForeColor(g, 7, 2), colour(Colours::blue));
        QCOMPARE(GetCellForeColor(g, 6, 2), colour(Colours::black));
        QCOMPARE(GetCellForeColor(g, 10, 2), colour(Colours::magenta));
        // Four results only: the rest of the strip stays empty.
        QCOMPARE(rowText(g, 2, 12, 22), QStringLiteral("1勝1敗2分|25|＝|×|＝|○|||||"));
        // 浦和's strip starts at column 14, newest first: the 04/10 draw, the 04/03 loss, the 2001
        // loss in extra time shown as a red ＝, then the 2001 win. 1 win out of 4 gives 25 in
        // column 13.
        QCOMPARE(GetCellForeColor(g, 14, 2), colour(Colours::black));
        QCOMPARE(GetCellForeColor(g, 16, 2), colour(Colours::red)); // lost in extra time
        QCOMPARE(GetCellForeColor(g, 17, 2), colour(Colours::blue));
        QCOMPARE(GetCellForeColor(g, 13, 2), colour(Colours::red));
    }

    void headToHead()
    {
        pickFirstMatch();
        // Rows 2 to 5 list the four meetings newest first, from the home club's side. The support
        // rates 55 and 20 appear only where a past card of the same date exists. The extra-time
        // win counts as a draw in the 1勝1敗2分 total.
        QTableWidget *g = grid("v2Spread4");
        QCOMPARE(GetCellText(g, 3, 1), QStringLiteral("1勝1敗2分"));
        QCOMPARE(rowText(g, 2, 1, 5), QStringLiteral("1||A 2002/04/10||1"));
        QCOMPARE(rowText(g, 3, 1, 5), QStringLiteral("2|55|H 2002/04/03|20|1"));
        QCOMPARE(rowText(g, 4, 1, 5), QStringLiteral("2||H 2001/09/05||1"));
        QCOMPARE(rowText(g, 5, 1, 5), QStringLiteral("0||A 2001/04/02||3"));
        QCOMPARE(rowText(g, 6, 1, 5), QStringLiteral("||||"));
        const struct {
            int row;
            Colours::Value home, away;
        } colours[] = {{2, Colours::black, Colours::black},
                       {3, Colours::blue, Colours::red},
                       {4, Colours::black, Colours::black}, // 2 – 1 in extra time
                       {5, Colours::red, Colours::blue}};
        for (const auto &c : colours) {
            QCOMPARE(GetCellForeColor(g, 1, c.row), colour(c.home));
            QCOMPARE(GetCellForeColor(g, 5, c.row), colour(c.away));
        }
    }

    void pastResultsStopAtFortyNine()
    {
        // Spread5a starts at row 2, newest first: year, division, stage, round, side, opponent,
        // result and goals. 磐田's 49 results end at row 50, so row 51 stays empty.
        pickFirstMatch();
        QTableWidget *home = grid("Spread5a");
        QCOMPARE(rowText(home, 2, 1, 9), QStringLiteral("2002|1|2|10|A|神戸|＝|2|1"));
        QCOMPARE(GetCellForeColor(home, 7, 2), colour(Colours::blue));
        QCOMPARE(rowText(home, 50, 1, 9), QStringLiteral("2001|1|1|2|A|浦和|×|0|3"));
        QCOMPARE(GetCellForeColor(home, 7, 50), colour(Colours::red));
        QCOMPARE(rowText(home, 51, 1, 9), QStringLiteral("||||||||"));
        QCOMPARE(GetCellBackColor(home, 6, 30), colour(Colours::creamCell));

        QTableWidget *away = grid("Spread5b");
        // 浦和 has 50 results, so row 51 shows "以下|省|略" instead of the oldest one. Stage 3 is shown
        // as "-" and the cup stage 5 as "他".
        QCOMPARE(rowText(away, 4, 1, 9), QStringLiteral("2001|1|2|5|A|磐田|＝|1|2"));
        QCOMPARE(GetCellForeColor(away, 7, 4), colour(Colours::red)); // lost in extra time
        QCOMPARE(rowText(away, 5, 1, 3), QStringLiteral("2001|1|-"));
        QCOMPARE(rowText(away, 50, 1, 3), QStringLiteral("2001|2|他"));
        QCOMPARE(rowText(away, 50, 5, 9), QStringLiteral("H|柏|×|0|1"));
        QCOMPARE(rowText(away, 51, 1, 9), QStringLiteral("以下|省|略||||||"));
    }

    void popularityChartsAndTheYearButton()
    {
        // ChartC1 counts 磐田's past card results by support band. The round 5 win at 55 and the
        // round 6 draw at 55.5 both land at index 4. 浦和's loss at 20 lands at index 7 in ChartC2.
        pickFirstMatch();
        auto *c1 = child<QChartView>("ChartC1");
        auto *c2 = child<QChartView>("ChartC2");
        QCOMPARE(c1->chart()->axes(Qt::Horizontal).constFirst()->titleText(), QStringLiteral("磐田"));
        QCOMPARE(c2->chart()->axes(Qt::Horizontal).constFirst()->titleText(), QStringLiteral("浦和"));
        QCOMPARE(barValues(c1, 0), oneAt(4)); // wins in the 50 % band
        QCOMPARE(barValues(c1, 1), oneAt(4)); // draws
        QCOMPARE(barValues(c1, 2), QList<qreal>(10, 0));
        QCOMPARE(barValues(c2, 2), oneAt(7)); // 浦和 lost at 20 %

        auto *years = child<QComboBox>("Combo1");
        years->setCurrentIndex(1);
        QCOMPARE(barValues(c1, 0), oneAt(4)); // nothing changes before "表示"
        // Only pressing Command3 applies the chosen year. 2001 leaves 磐田 only the loss at 91, and
        // leaves 浦和 nothing.
        QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
        QCOMPARE(barValues(c1, 0), QList<qreal>(10, 0));
        QCOMPARE(barValues(c1, 2), oneAt(0)); // 2001: lost at 90 % or more
        QCOMPARE(barValues(c2, 2), QList<qreal>(10, 0));

        // The combo still reads 2001, but the new pick charts 2002 again: 鹿島's draw as the away
        // side at 20 and 浦和's loss both land at index 7.
        pick("鹿島", "浦和", 3, "鹿島");
        QCOMPARE(years->currentText(), QStringLiteral("2001"));
        QCOMPARE(barValues(c1, 1), oneAt(7)); // the season year again
        QCOMPARE(barValues(c2, 2), oneAt(7));
    }

    void teamIndexBalls()
    {
        // Row 1 of v2Spread1 has ten ball cells on each side of the index numbers in columns 11
        // and 13. 95 gives nine balls, with column 1 the one left empty; 100 and 110 give ten; 9
        // and −5 give none.
        QTableWidget *g = grid("v2Spread1");
        const auto balls = [g](int col1, int col2) {
            QString cells;
            for (int col = col1; col <= col2; ++col)
                cells += CellHasPicture(g, col, 1) ? QLatin1Char('o') : QLatin1Char('.');
            return cells;
        };
        pickFirstMatch(); // 95 and 100
        QCOMPARE(rowText(g, 1, 11, 13), QStringLiteral("95|Veltrio指数|100"));
        QCOMPARE(balls(1, 10), QStringLiteral(".ooooooooo"));
        QCOMPARE(balls(14, 23), QStringLiteral("oooooooooo"));
        pick("鹿島", "柏", 3, "鹿島"); // 9 and 110
        QCOMPARE(rowText(g, 1, 11, 13), QStringLiteral("9|Veltrio指数|110"));
        QCOMPARE(balls(1, 10), QStringLiteral(".........."));
        QCOMPARE(balls(14, 23), QStringLiteral("oooooooooo"));
        // 京都 has no index row, so the away number keeps the previous 110 while its balls are
        // cleared.
        pick("市原", "京都", 4, "市原"); // -5 and no index: the figure stays
        QCOMPARE(rowText(g, 1, 11, 13), QStringLiteral("-5|Veltrio指数|110"));
        QCOMPARE(balls(1, 10), QStringLiteral(".........."));
        QCOMPARE(balls(14, 23), QStringLiteral(".........."));
    }

    // Banners are looked up by club code. 磐田, code 1, gets the 100×20 banner01.png; codes 0 and 29
    // have no file, so both labels end up with no picture. Card 4 is in row 5.
    void bannersByClubCode()
    {
        pickFirstMatch();
        QVERIFY(!child<QLabel>("HomePic")->pixmap().isNull());
        QCOMPARE(child<QLabel>("HomePic")->pixmap().size(), QSize(100, 20));
        QVERIFY(!child<QLabel>("AwayPic")->pixmap().isNull());
        pick("謎", "新顔", 5, "国立"); // codes 0 and 29
        QVERIFY(child<QLabel>("HomePic")->pixmap().isNull());
        QVERIFY(child<QLabel>("AwayPic")->pixmap().isNull());
    }

    // Picking the same match twice must give identical grids, so a refill leaves nothing behind
    // from the last one. Row 14 (toto 13) has no card. The support labels keep their old text,
    // while grids, pictures and charts are emptied and no message appears.
    void cardRowWithoutAMatch()
    {
        pickFirstMatch();
        const QStringList first = allTexts(m_panel.get());
        pickFirstMatch();
        QCOMPARE(allTexts(m_panel.get()), first); // the same match twice, the same content

        pick("", "", 14, "");
        QCOMPARE(child<QLabel>("sijiritsuH")->text(), QStringLiteral("45.5％")); // no card row: kept
        QCOMPARE(rowText(grid("v2Spread2"), 2, 1, 6), QStringLiteral("|||||"));
        QCOMPARE(rowText(grid("v2Spread2"), 8, 10, 15), QStringLiteral("|||||"));
        QCOMPARE(GetCellText(grid("v2Spread4"), 3, 1), QStringLiteral("0勝0敗0分"));
        QCOMPARE(rowText(grid("v2Spread4"), 2, 1, 5), QStringLiteral("||||"));
        QCOMPARE(GetCellText(grid("v2Spread3"), 10, 2), QString());
        QCOMPARE(GetCellText(grid("v2Spread3"), 13, 2), QString());
        QCOMPARE(rowText(grid("Spread5a"), 2, 1, 9), QStringLiteral("||||||||"));
        QCOMPARE(rowText(grid("Spread5b"), 51, 1, 3), QStringLiteral("||"));
        QVERIFY(child<QLabel>("HomePic")->pixmap().isNull());
        QCOMPARE(barValues(child<QChartView>("ChartC1"), 0), QList<qreal>(10, 0));
        QVERIFY(shownMessages().isEmpty());
    }

    void legendOfTheBands()
    {
        // Labels 6_1 to 6_10 run from 90 % or more down to under 10 %. 6_4, 6_5 and 6_7 carry the
        // high, middle and low support colours.
        QCOMPARE(child<QLabel>("Label6_0")->text(), QStringLiteral("支持率"));
        QCOMPARE(child<QLabel>("Label6_1")->text(), QStringLiteral("90％以上"));
        QCOMPARE(child<QLabel>("Label6_10")->text(), QStringLiteral("10％未満"));
        QCOMPARE(textColour(child<QLabel>("Label6_4")), colour(Colours::highSupport));
        QCOMPARE(textColour(child<QLabel>("Label6_5")), colour(Colours::middleSupport));
        QCOMPARE(textColour(child<QLabel>("Label6_7")), colour(Colours::lowSupport));
        // One line of 9-point text each, none over the next.
        QCOMPARE(child<QLabel>("Label6_10")->geometry(), QRect(267, 523, 64, 13));
        // QRect's bottom() is top + height − 1, so bottom() + 1 equal to the next label's top
        // means the labels touch without overlapping: Label6_10 covers y 523 to 535.
        for (int i = 1; i < 10; ++i)
            QCOMPARE(child<QLabel>(qPrintable(QStringLiteral("Label6_%1").arg(i)))->geometry().bottom() + 1,
                     child<QLabel>(qPrintable(QStringLiteral("Label6_%1").arg(i + 1)))->geometry().top());
    }

    void scorersWindow()
    {
        pickFirstMatch();
        // Command1 opens the scorers window, which the hook records as the only shown window.
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(m_shown.size(), 1);
        auto *form = qobject_cast<tokutenFrm *>(m_shown.constFirst().data());
        QVERIFY(form);
        QCOMPARE(form->size(), QSize(800, 585));
        QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));

        // In Spread7, match columns start at 4: column = 3 + 15 × (stage − 1) + round. Stage 2
        // round 3 is therefore 3 + 15 + 3 = 21 (清水), and round 10 is 28 (神戸, won in extra time and
        // drawn in black).
        auto *g = form->findChild<QTableWidget *>(QStringLiteral("Spread7"));
        QCOMPARE(rowText(g, 1, 1, 6), QStringLiteral("磐田|||鹿島|鹿島|浦和"));
        QCOMPARE(GetCellText(g, 21, 1), QStringLiteral("清水")); // second stage, round 3
        QCOMPARE(GetCellForeColor(g, 21, 1), colour(Colours::blue));
        QCOMPARE(GetCellForeColor(g, 27, 1), colour(Colours::red));
        QCOMPARE(GetCellText(g, 28, 1), QStringLiteral("神戸"));
        QCOMPARE(GetCellForeColor(g, 28, 1), colour(Colours::black)); // won in extra time
        QCOMPARE(GetCellText(g, 29, 1), QString());
        // −4 is the 30 goals of the 14 listed scorers minus the 34 conceded in the league. Columns
        // 4 to 6 show the goals conceded in matches 1 to 3: 10, 1 and 1.
        QCOMPARE(rowText(g, 2, 1, 5), QStringLiteral("得失点|差|-4|10|1"));
        // The cup match of the season (round 3) stays out of the columns and the difference.
        QCOMPARE(rowText(g, 2, 6, 6), QStringLiteral("1"));
        QVERIFY(!rowText(g, 1, 4, 47).contains(QStringLiteral("名古屋")));

        // The leading scorer's stored "2" and "5" land in columns 5 and 8, three past the match
        // number, just like the opponents above.
        QCOMPARE(rowText(g, 3, 1, 9), QStringLiteral("選手01|FW|4||1|||3|"));
        QCOMPARE(GetCellText(g, 16, 3), QString()); // match 13: nothing stored
        QStringList names;
        for (int row = 3; row <= 16; ++row)
            names << GetCellText(g, 1, row);
        // Only the 14 leading scorers are listed, so the one-goal players 15 and 16 are left out.
        // 選手02's NULL position shows as an empty cell.
        QCOMPARE(names.size(), 14);
        QVERIFY(!names.contains(QStringLiteral("選手15")));
        QVERIFY(!names.contains(QStringLiteral("選手16")));
        QVERIFY(!names.contains(QString()));
        QCOMPARE(GetCellText(g, 2, 3 + int(names.indexOf(QStringLiteral("選手02")))), QString());

        // The away club's line uses the same columns: 浦和's round 3 loss to 磐田 is red in column 6,
        // and the round 10 draw is black in column 13.
        QCOMPARE(rowText(g, 17, 1, 6), QStringLiteral("浦和|||||磐田"));
        QCOMPARE(GetCellForeColor(g, 6, 17), colour(Colours::red));
        QCOMPARE(GetCellText(g, 13, 17), QStringLiteral("磐田"));
        QCOMPARE(GetCellForeColor(g, 13, 17), colour(Colours::black));
        QCOMPARE(rowText(g, 18, 3, 6), QStringLiteral("-3|||2"));
        QCOMPARE(rowText(g, 19, 1, 4), QStringLiteral("|||"));

        auto *t1 = form->findChild<QTableWidget *>(QStringLiteral("SpreadT1"));
        // Absentees are listed from row 2: status 1 shows 停止 in red, 2 shows 濃厚 in magenta and 3
        // shows 微妙 in black. Status 0 is not listed, so row 5 is empty.
        QCOMPARE(GetCellText(t1, 1, 1), QStringLiteral("欠場動向"));
        QCOMPARE(rowText(t1, 2, 1, 3), QStringLiteral("停止の人|DF|停止"));
        QCOMPARE(GetCellForeColor(t1, 3, 2), colour(Colours::red));
        QCOMPARE(rowText(t1, 3, 1, 3), QStringLiteral("濃厚な人|DF|濃厚"));
        QCOMPARE(GetCellForeColor(t1, 3, 3), colour(Colours::magenta));
        QCOMPARE(rowText(t1, 4, 1, 3), QStringLiteral("微妙な人|DF|微妙"));
        QCOMPARE(GetCellForeColor(t1, 3, 4), colour(Colours::black));
        QCOMPARE(rowText(t1, 5, 1, 3), QStringLiteral("||"));
        auto *t2 = form->findChild<QTableWidget *>(QStringLiteral("SpreadT2"));
        // 浦和's players also start in row 2, so the fifteenth, 浦和15, is in row 16.
        QCOMPARE(GetCellText(t2, 1, 16), QStringLiteral("浦和15"));

        // The form's own Command1 hides it.
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    // Pictures of the panel and the scorers window over the sample season, for a person
    // to look at: set VELTRIO_ANALYSIS_PICTURES to a folder to write them there.
    void picturesOfTheSampleSeason()
    {
        const QString target = qEnvironmentVariable("VELTRIO_ANALYSIS_PICTURES");
        if (target.isEmpty())
            QSKIP("set VELTRIO_ANALYSIS_PICTURES to write the pictures");
        // Drops the fixture panel and program state, then works on a copy of the sample
        // directory's files with round 42 of 2002.
        m_panel.reset();
        resetProgramState();
        // Sets the application font before the panel is built, so the grabbed pictures use it.
        QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
        TestFolder sample;
        const QDir source(QStringLiteral(VELTRIO_SAMPLE_DIR));
        for (const QString &name : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(name), sample.file(name)));
        openStoresIn(sample);
        g_Kaisaikai = 42;
        g_KaisaiYear = 2002;
        m_panel = std::make_unique<AnalysisPanel>();
        m_panel->loadPanel();
        m_panel->setYears({QStringLiteral("2002"), QStringLiteral("2001")});
        // VELTRIO_ANALYSIS_MATCH picks the toto number; when it is unset or not positive, card 1
        // is used.
        const int match = qEnvironmentVariableIntValue("VELTRIO_ANALYSIS_MATCH") > 0
                              ? qEnvironmentVariableIntValue("VELTRIO_ANALYSIS_MATCH")
                              : 1;
        Statement card = g_DataDB.query(
            QStringLiteral("SELECT ホーム, アウェイ, 競技場 FROM totoカードマスタ WHERE 開催回=42 and toto番号=?"), {match});
        QVERIFY(card.next());
        g_HomeTeam = card.value(0).toString();
        g_AwayTeam = card.value(1).toString();
        // As in pick, the teams go into the globals and the grid row is the toto number plus one.
        m_panel->pickMatch(match + 1, card.value(2).toString());
        QVERIFY(shownMessages().isEmpty());
        // grab renders the widget into a pixmap; save returns false when the file cannot be
        // written, which fails the test.
        QVERIFY(m_panel->grab().save(QDir(target).filePath(QStringLiteral("panel.png"))));
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown.constFirst()->grab().save(QDir(target).filePath(QStringLiteral("tokutenFrm.png"))));
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The moc include supplies the meta-object
// of the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(AnalysisPanelTest)
#include "AnalysisPanelTest.moc"
