#include "CellTextDelegate.h"
#include "Colours.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Placement.h"
#include "TestFolder.h"
#include "TextFit.h"

#include <QBarCategoryAxis>
#include <QApplication>
#include <QChart>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QSignalSpy>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QPixmap>
#include <QTest>
#include <QValueAxis>

#include <memory>

namespace {


// A window with one named grid of the given size, as the windows build them.
struct Window {
    QWidget window;
    QTableWidget *grid;
    Window(const QString &windowName, const QString &gridName, int cols, int rows)
        : grid(new QTableWidget(&window))
    {
        window.setObjectName(windowName);
        grid->setObjectName(gridName);
        SetGridSize(grid, cols, rows);
    }
};

int rowHeightSum(const QTableWidget *grid, int rows)
{
    int sum = 0;
    for (int r = 0; r < rows; ++r)
        sum += grid->rowHeight(r);
    return sum;
}

QFont programFont(qreal points = 9)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(points);
    return font;
}

// A grid of one row and the given column widths, as a window sizes one.
struct SizedGrid {
    QTableWidget grid;
    SizedGrid(const QList<int> &widths, int rowHeight)
    {
        SetGridSize(&grid, int(widths.size()), 1);
        grid.setFont(programFont());
        for (int c = 0; c < widths.size(); ++c)
            grid.setColumnWidth(c, widths.at(c));
        grid.setRowHeight(0, rowHeight);
    }
};

int columnWidthSum(const QTableWidget *grid, int cols)
{
    int sum = 0;
    for (int c = 0; c < cols; ++c)
        sum += grid->columnWidth(c);
    return sum;
}

} // namespace

class GridRoutinesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_folder->writeDataStore();
        m_folder->writeUserStore();
        openStoresIn(*m_folder);
        g_TwipsPerPixelX = 15;
    }

    void cleanup()
    {
        resetProgramState();
        g_TwipsPerPixelX = 15;
        m_folder.reset();
    }

    void cellsAreCountedFromOne()
    {
        QTableWidget grid;
        SetGridSize(&grid, 12, 14);
        QVERIFY(grid.horizontalHeader()->isHidden());
        QVERIFY(grid.verticalHeader()->isHidden());
        SetCellText(&grid, 1, 1, QStringLiteral("No"));
        SetCellText(&grid, 12, 14, QStringLiteral("end"));
        QCOMPARE(grid.item(0, 0)->text(), QStringLiteral("No"));
        QCOMPARE(grid.item(13, 11)->text(), QStringLiteral("end"));
        QCOMPARE(GetCellText(&grid, 12, 14), QStringLiteral("end"));
        QCOMPARE(GetCellText(&grid, 2, 2), QString());

        // Outside the grid nothing is written and nothing is read.
        SetCellText(&grid, 13, 1, QStringLiteral("x"));
        SetCellText(&grid, 0, 1, QStringLiteral("x"));
        QCOMPARE(GetCellText(&grid, 13, 1), QString());
        QCOMPARE(GetCellText(&grid, 1, 0), QString());
        QCOMPARE(grid.columnCount(), 12);
        QCOMPARE(FullBlock(&grid).col2, 12);
        QCOMPARE(FullBlock(&grid).row2, 14);
    }

    void blockColoursAndClearing()
    {
        QTableWidget grid;
        SetGridSize(&grid, 7, 14);
        const QColor base = grid.palette().color(QPalette::Base);
        QCOMPARE(GetCellBackColor(&grid, 4, 2), base);

        const Block outcomes{4, 6, 2, 14};
        SetBlockBackColor(&grid, outcomes, Colours::notChosen);
        SetCellText(&grid, 4, 2, QStringLiteral("1"));
        SetCellText(&grid, 7, 2, QStringLiteral("◎"));
        SetCellBackColor(&grid, 5, 3, Colours::chosen);
        QCOMPARE(GetCellBackColor(&grid, 5, 3), QColor(Colours::chosen));
        QCOMPARE(GetCellBackColor(&grid, 4, 14), QColor(0xFF, 0xD7, 0xD7));
        QCOMPARE(GetCellBackColor(&grid, 3, 2), base); // just outside the block
        QCOMPARE(GetCellBackColor(&grid, 4, 1), base);

        ClearBlock(&grid, outcomes);
        QCOMPARE(GetCellText(&grid, 4, 2), QString());
        QCOMPARE(GetCellText(&grid, 7, 2), QStringLiteral("◎"));       // outside the block
        QCOMPARE(GetCellBackColor(&grid, 5, 3), QColor(Colours::chosen)); // colours stay

        SetBlockForeColor(&grid, outcomes, Colours::red);
        SetCellText(&grid, 6, 5, QStringLiteral("2"));
        QCOMPARE(GetCellForeColor(&grid, 6, 5), QColor(Colours::red));
        ClearBlockBlack(&grid, Block{6, 6, 5, 5});
        QCOMPARE(GetCellText(&grid, 6, 5), QString());
        QCOMPARE(GetCellForeColor(&grid, 6, 5), QColor(Qt::black));
        QCOMPARE(GetCellForeColor(&grid, 6, 6), QColor(Colours::red));
        SetBlockForeBlack(&grid, outcomes);
        QCOMPARE(GetCellForeColor(&grid, 4, 14), QColor(Qt::black));

        // A block reaching past the grid changes the part inside it.
        SetBlockBackColor(&grid, Block{7, 9, 13, 20}, Colours::buttonCell);
        QCOMPARE(GetCellBackColor(&grid, 7, 14), QColor(Colours::buttonCell));
        QCOMPARE(grid.rowCount(), 14);

        // Pictures are cleared on their own; texts stay.
        QPixmap ball(8, 8);
        ball.fill(Qt::white);
        SetCellText(&grid, 2, 1, QStringLiteral("80"));
        SetCellPicture(&grid, 2, 1, ball);
        SetCellPicture(&grid, 3, 1, ball);
        SetCellPicture(&grid, 9, 1, ball); // outside the grid: ignored
        QVERIFY(CellHasPicture(&grid, 2, 1));
        QVERIFY(!CellHasPicture(&grid, 4, 1));
        ClearBlockPictures(&grid, Block{1, 2, 1, 1});
        QVERIFY(!CellHasPicture(&grid, 2, 1));
        QVERIFY(CellHasPicture(&grid, 3, 1));
        QCOMPARE(GetCellText(&grid, 2, 1), QStringLiteral("80"));
    }

    // A block operation and a batch of cell changes reach the grid's views as one change,
    // and what they changed is all there.
    void manyChangesReachTheViewsOnce()
    {
        QTableWidget grid;
        SetGridSize(&grid, 24, 651);
        QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy cells(&grid, &QTableWidget::cellChanged);
        InitGrid(&grid, FullBlock(&grid));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), grid.model()->index(0, 0));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), grid.model()->index(650, 23));
        QVERIFY(IsCellLocked(&grid, 24, 651));

        changed.clear();
        SetBlockForeColor(&grid, Block{16, 23, 4, 651}, Colours::red);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), grid.model()->index(3, 15));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), grid.model()->index(650, 22));
        // A block wholly outside the grid changes nothing and says nothing.
        SetBlockBackColor(&grid, Block{30, 31, 1, 2}, Colours::red);
        QCOMPARE(changed.count(), 1);

        changed.clear();
        {
            const GridBatch batch(&grid);
            QVERIFY(!grid.updatesEnabled());
            {
                const GridBatch inner(&grid);
                for (int row = 4; row <= 651; ++row) {
                    SetCellText(&grid, 1, row, QString::number(row - 3));
                    SetCellForeColor(&grid, 2, row, row % 2 ? Colours::blue : Colours::red);
                }
            }
            UnlockBlock(&grid, Block{24, 24, 4, 651});
            QCOMPARE(changed.count(), 0);
            QVERIFY(!grid.updatesEnabled());
        }
        QVERIFY(grid.updatesEnabled());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), grid.model()->index(650, 23));
        QCOMPARE(GetCellText(&grid, 1, 651), QStringLiteral("648"));
        QCOMPARE(GetCellForeColor(&grid, 2, 5), QColor(Colours::blue));
        QCOMPARE(GetCellForeColor(&grid, 2, 6), QColor(Colours::red));
        QCOMPARE(GetCellForeColor(&grid, 16, 651), QColor(Colours::red));
        QVERIFY(!IsCellLocked(&grid, 24, 4));
        QVERIFY(IsCellLocked(&grid, 23, 4));
        // The grid's own signal comes once a notice, for the block's first cell.
        QCOMPARE(cells.count(), 3);
        QCOMPARE(cells.constLast(), (QVariantList{0, 0}));

        // Outside a batch each cell is heard of as before.
        SetCellText(&grid, 3, 3, QStringLiteral("x"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(cells.count(), 4);
        QCOMPARE(cells.constLast(), (QVariantList{2, 2}));
    }

    void lockingKeepsColoursAndTexts()
    {
        QTableWidget grid;
        SetGridSize(&grid, 12, 14);
        SetBlockBackColor(&grid, Block{4, 6, 2, 14}, Colours::notChosen);
        SetCellText(&grid, 7, 3, QStringLiteral("○"));
        InitGrid(&grid, FullBlock(&grid));
        UnlockBlock(&grid, Block{7, 7, 2, 14});

        QVERIFY(IsCellLocked(&grid, 1, 1));
        QVERIFY(IsCellLocked(&grid, 12, 14));
        QVERIFY(!IsCellLocked(&grid, 7, 2));
        QVERIFY(!IsCellLocked(&grid, 7, 14));
        QVERIFY(IsCellLocked(&grid, 6, 2));
        QVERIFY(grid.item(1, 6)->flags() & Qt::ItemIsEnabled);
        QCOMPARE(GetCellBackColor(&grid, 5, 5), QColor(Colours::notChosen));
        QCOMPARE(GetCellText(&grid, 7, 3), QStringLiteral("○"));

        // Writing to a locked cell keeps it locked.
        SetCellText(&grid, 2, 2, QStringLiteral("浦和"));
        QVERIFY(IsCellLocked(&grid, 2, 2));
        LockBlock(&grid, Block{7, 7, 3, 3});
        QVERIFY(IsCellLocked(&grid, 7, 3));
        QVERIFY(!IsCellLocked(&grid, 7, 4));
    }

    void initGridSetsUpAReadOnlyGrid()
    {
        QWidget window;
        auto *grid = new QTableWidget(&window);
        auto *next = new QLineEdit(&window);
        next->move(0, 200);
        SetGridSize(grid, 3, 3);
        InitGrid(grid, FullBlock(grid));
        InitGrid(grid, FullBlock(grid)); // a second set-up adds nothing twice
        QCOMPARE(grid->selectionMode(), QAbstractItemView::NoSelection);
        // Tab leaves the grid for the next control.
        QVERIFY(!grid->tabKeyNavigation());
        QVERIFY(grid->editTriggers() & QAbstractItemView::AnyKeyPressed);
        QCOMPARE(grid->viewport()->cursor().shape(), Qt::ArrowCursor);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        QSignalSpy activated(grid, &QAbstractItemView::activated);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(activated.count(), 0);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 1);

        // Tab goes on to the next control; the current cell stays where it was.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(grid->currentColumn(), 1);
        grid->setFocus();

        // Typing into a locked cell changes nothing; into an unlocked one it replaces the text.
        SetCellText(grid, 2, 2, QStringLiteral("old"));
        QTest::keyClicks(grid, QStringLiteral("9"));
        QCOMPARE(GetCellText(grid, 2, 2), QStringLiteral("old"));
        UnlockBlock(grid, Block{2, 2, 2, 2});
        QTest::keyClicks(grid, QStringLiteral("9"));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits through a queued call
        QCOMPARE(GetCellText(grid, 2, 2), QStringLiteral("9"));
    }

    void layoutOnANormalScreenUsesTheStoredValues()
    {
        QVariantList widths = {30, 45, 60, 999};
        insertLayoutRow(g_DataDB, QStringLiteral("kekka"), QStringLiteral("Spread5"), {3, 3, 4, 15, 4}, widths);
        Window w(QStringLiteral("kekka"), QStringLiteral("Spread5"), 4, 6);
        w.grid->setRowHeight(4, 40);
        ApplyGridLayout(&w.window, w.grid, true);

        QCOMPARE(w.grid->columnWidth(0), 30);
        QCOMPARE(w.grid->columnWidth(1), 45);
        QCOMPARE(w.grid->columnWidth(2), 60);
        QVERIFY(w.grid->columnWidth(3) != 999); // beyond loopcol
        for (int r = 0; r < 4; ++r)
            QCOMPARE(w.grid->rowHeight(r), 15);
        QCOMPARE(w.grid->rowHeight(4), 40); // beyond MaxRow
        QVERIFY(w.grid->updatesEnabled());

        // Auto-size shows exactly 3 columns and 4 rows; the grid has more, so the scroll
        // bars get their room.
        const int frame = 2 * w.grid->frameWidth();
        QCOMPARE(w.grid->width(), frame + 135 + w.grid->verticalScrollBar()->sizeHint().width());
        QCOMPARE(w.grid->height(), frame + 60 + w.grid->horizontalScrollBar()->sizeHint().height());
        QCOMPARE(w.grid->minimumSize(), w.grid->maximumSize());
    }

    void autoSizeShowsExactlyTheVisibleCells()
    {
        insertLayoutRow(g_DataDB, QStringLiteral("frmSindan"), QStringLiteral("Spread2"), {3, 3, 2, 20, 2}, {25, 35, 45});
        Window w(QStringLiteral("frmSindan"), QStringLiteral("Spread2"), 3, 2);
        ApplyGridLayout(&w.window, w.grid, true);
        w.window.resize(400, 300);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(w.grid->viewport()->size(), QSize(105, 40));
        QVERIFY(!w.grid->verticalScrollBar()->isVisible());
        QVERIFY(!w.grid->horizontalScrollBar()->isVisible());
    }

    void layoutOnALargeFontScreenKeepsRowPixels()
    {
        g_TwipsPerPixelX = 12;
        insertLayoutRow(g_DataDB, QStringLiteral("user_frm"), QStringLiteral("Spread1"), {2, 2, 3, 15, 3}, {15.5, 31});
        Window w(QStringLiteral("user_frm"), QStringLiteral("Spread1"), 2, 3);
        ApplyGridLayout(&w.window, w.grid, true);
        // 12 grid units of 15 twips are 15 pixels at 12 twips per pixel.
        QCOMPARE(w.grid->rowHeight(0), 15);
        QCOMPARE(w.grid->columnWidth(0), 15);
        QCOMPARE(w.grid->columnWidth(1), 30);
        QCOMPARE(w.grid->width(), 2 * w.grid->frameWidth() + 45);
    }

    void gridArrayMembersShareTheirBaseNamesRow()
    {
        insertLayoutRow(g_DataDB, QStringLiteral("frmyoso"), QStringLiteral("Spread2"), {2, 2, 2, 18, 2}, {50, 70});
        QWidget window;
        window.setObjectName(QStringLiteral("frmyoso"));
        for (int i = 0; i < 4; ++i) {
            auto *grid = new QTableWidget(&window);
            grid->setObjectName(QStringLiteral("Spread2_%1").arg(i));
            SetGridSize(grid, 6, 14);
            ApplyGridLayout(&window, grid, true);
            QCOMPARE(grid->columnWidth(1), 70);
            QCOMPARE(grid->rowHeight(1), 18);
        }
        // A window that borrows another window's layout names it.
        QTableWidget borrowed;
        borrowed.setObjectName(QStringLiteral("Spread2"));
        SetGridSize(&borrowed, 2, 2);
        ApplyGridLayout(QStringLiteral("frmyoso"), &borrowed, true);
        QCOMPARE(borrowed.columnWidth(0), 50);
    }

    void specialRowsAreSetWithoutRowHeights()
    {
        insertLayoutRow(g_DataDB, QStringLiteral("tokutenFrm"), QStringLiteral("Spread7"), {0, 47, 32, 15, 0}, {});
        Window w(QStringLiteral("tokutenFrm"), QStringLiteral("Spread7"), 47, 32);
        const int designHeight = w.grid->rowHeight(1);
        ApplyGridLayout(&w.window, w.grid, true);
        QCOMPARE(w.grid->rowHeight(0), 26);
        QCOMPARE(w.grid->rowHeight(16), 26);
        QCOMPARE(w.grid->rowHeight(1), designHeight);
        QCOMPARE(w.grid->rowHeight(17), designHeight);

        insertLayoutRow(g_DataDB, QStringLiteral("comyoso"), QStringLiteral("v2Spread2"), {0, 15, 11, 20, 11}, {});
        Window panel(QStringLiteral("comyoso"), QStringLiteral("v2Spread2"), 15, 11);
        ApplyGridLayout(&panel.window, panel.grid, true);
        QCOMPARE(panel.grid->rowHeight(0), 14);
        QCOMPARE(panel.grid->rowHeight(1), 20);
        QCOMPARE(panel.grid->height(), 2 * panel.grid->frameWidth() + 14 + 10 * 20);
    }

    void layoutGrowsTheGridToItsVisibleCells()
    {
        insertLayoutRow(g_DataDB, QStringLiteral("frmOdds"), QStringLiteral("Spread1"), {2, 5, 8, 16, 8}, {40, 40});
        Window w(QStringLiteral("frmOdds"), QStringLiteral("Spread1"), 2, 3);
        ApplyGridLayout(&w.window, w.grid, true);
        QCOMPARE(w.grid->columnCount(), 5);
        QCOMPARE(w.grid->rowCount(), 8);
        QCOMPARE(w.grid->rowHeight(7), 16);
        QCOMPARE(w.grid->height(), 2 * w.grid->frameWidth() + rowHeightSum(w.grid, 8));
        QCOMPARE(w.grid->width(), 2 * w.grid->frameWidth() + columnWidthSum(w.grid, 5));
    }

    void gridWithoutALayoutRowKeepsItsGeometry()
    {
        insertLayoutRow(g_DataDB, QStringLiteral("kekka"), QStringLiteral("Spread5"), {1, 1, 1, 50, 1}, {90});
        Window w(QStringLiteral("user_frm"), QStringLiteral("Spread5"), 4, 4);
        w.grid->setGeometry(10, 20, 300, 200);
        w.grid->setColumnWidth(0, 77);
        const int height = w.grid->rowHeight(0);
        ApplyGridLayout(&w.window, w.grid, true);
        QCOMPARE(w.grid->geometry(), QRect(10, 20, 300, 200));
        QCOMPARE(w.grid->columnWidth(0), 77);
        QCOMPARE(w.grid->rowHeight(0), height);
        QCOMPARE(w.grid->columnCount(), 4);
    }

    void placementConvertsDesignUnits()
    {
        for (const int twips : {15, 12}) {
            g_TwipsPerPixelX = qint16(twips);
            QWidget window;
            auto *label = new QLabel(&window);
            label->resize(10, 33);
            PlaceCtlPixels(label, 1500, 0, 300, 45, 9);
            QCOMPARE(label->geometry(), QRect(20, 3, 100, 33)); // height 0 keeps the height
            QCOMPARE(label->font().pointSize(), twips == 15 ? 9 : 7);

            auto *panel = new QWidget(&window);
            auto *inner = new QLabel(panel);
            const int before = inner->font().pointSize();
            PlaceCtlTwips(inner, 2400, 285, 105, 60, 0);
            QCOMPARE(inner->geometry(), QRect(7, 4, 160, 19));
            QCOMPARE(inner->font().pointSize(), before); // font 0 keeps the font
            PlaceCtlTwips(inner, 2400, 285, 105, 60, 12);
            QCOMPARE(inner->font().pointSize(), twips == 15 ? 12 : 9);
        }
    }

    void chartFontsAreScaledNinePoints()
    {
        g_TwipsPerPixelX = 12;
        QChart chart;
        chart.setTitle(QStringLiteral("支持率"));
        auto *x = new QBarCategoryAxis;
        auto *y = new QValueAxis;
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignLeft);
        SetupChartFonts(&chart);
        QCOMPARE(chart.titleFont().pointSize(), 7);
        QCOMPARE(chart.legend()->font().pointSize(), 7);
        QCOMPARE(x->labelsFont().pointSize(), 7);
        QCOMPARE(y->labelsFont().pointSize(), 7);
    }

    // Every grid draws its texts whole: at the grid's font where the cell holds them,
    // else smaller (not below 7 points), else on two lines where the cell is tall enough.
    void cellTextsFitTheirCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("largest"); // the largest size it may be drawn in
        QTest::addColumn<qreal>("smallest");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("fits");
        QTest::newRow("room to spare") << QStringLiteral("12") << 40 << 15 << 9.0 << 9.0 << 1 << true;
        QTest::newRow("a year in a narrow column") << QStringLiteral("2000") << 27 << 15 << 8.5 << 7.0 << 1 << true;
        QTest::newRow("a name in a tall cell") << QStringLiteral("名古屋") << 24 << 26 << 9.0 << 7.0 << 2 << true;
        QTest::newRow("too long for any size") << QStringLiteral("名古屋市瑞穂区") << 24 << 15 << 7.0 << 7.0 << 1 << false;
    }

    void cellTextsFitTheirCells()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qreal, largest);
        QFETCH(qreal, smallest);
        QFETCH(int, lines);
        QFETCH(bool, fits);
        SizedGrid sized({width}, height);
        SetCellText(&sized.grid, 1, 1, text);
        const FittedText fitted = CellTextPlacement(&sized.grid, 1, 1);
        QCOMPARE(fitted.fits, fits);
        QCOMPARE(fitted.lines.size(), lines);
        QCOMPARE(fitted.lines.join(QString()), text);
        QVERIFY2(fitted.font.pointSizeF() <= largest && fitted.font.pointSizeF() >= smallest,
                 qPrintable(QString::number(fitted.font.pointSizeF())));
        QVERIFY(fitted.rect.width() < width && fitted.rect.height() < height);
        if (fits) {
            QVERIFY(textWidth(fitted.font, fitted.lines.join(QLatin1Char('\n'))) <= fitted.rect.width());
            QVERIFY(linesHeight(fitted.font, lines) <= fitted.rect.height());
        }
    }

    // A delegate of the window's own is kept; one that is not a CellTextDelegate is
    // measured as Qt draws it, without shrinking.
    void ownDelegatesAreKeptAndMeasuredAsTheyDraw()
    {
        // A delegate as a window might write one, without a meta-object of its own.
        struct OwnDelegate : QStyledItemDelegate {
            using QStyledItemDelegate::QStyledItemDelegate;
        };
        SizedGrid sized({27}, 15);
        auto *own = new OwnDelegate(&sized.grid);
        sized.grid.setItemDelegate(own);
        InitGrid(&sized.grid, FullBlock(&sized.grid));
        SetGridSize(&sized.grid, 1, 1);
        QCOMPARE(sized.grid.itemDelegate(), own);
        SetCellText(&sized.grid, 1, 1, QStringLiteral("2000"));
        const FittedText fitted = CellTextPlacement(&sized.grid, 1, 1);
        QVERIFY(!fitted.fits);
        QCOMPARE(fitted.font, programFont());
    }

    // One size for a block: the size its widest text needs; cells outside keep theirs,
    // and a cell of the block keeps the block's size, on two lines where it must.
    void blockFontIsTheSizeItsWidestTextNeeds()
    {
        SizedGrid sized({24, 24, 24}, 26);
        SetCellText(&sized.grid, 1, 1, QStringLiteral("柏"));
        SetCellText(&sized.grid, 2, 1, QStringLiteral("横浜FM"));
        SetCellText(&sized.grid, 3, 1, QStringLiteral("札幌"));
        FitBlockFont(&sized.grid, {{1, 2, 1, 1}});
        const FittedText one = CellTextPlacement(&sized.grid, 1, 1);
        const FittedText two = CellTextPlacement(&sized.grid, 2, 1);
        QVERIFY(one.fits && two.fits);
        QCOMPARE(one.font, two.font);
        QVERIFY(one.font.pointSizeF() < 9);
        QCOMPARE(two.lines, QStringList({QStringLiteral("横浜"), QStringLiteral("FM")}));
        // Outside the block a cell fits on its own, on one line at a size of its own.
        const FittedText three = CellTextPlacement(&sized.grid, 3, 1);
        QVERIFY(three.fits);
        QCOMPARE(three.lines.size(), 1);
        QVERIFY(!sized.grid.item(0, 2)->data(CellTextDelegate::FixedSizeRole).toBool());

        // Refitting after a change of texts starts from the grid's font again.
        SetCellText(&sized.grid, 2, 1, QStringLiteral("柏"));
        FitBlockFont(&sized.grid, {{1, 2, 1, 1}});
        QCOMPARE(CellTextPlacement(&sized.grid, 1, 1).font, programFont());
    }

    // A title that no size can fit takes width from the column with most to spare; the
    // columns keep their total width.
    void columnsShareTheirWidthWithATitle()
    {
        SizedGrid sized({22, 86, 22, 20}, 15);
        SetCellText(&sized.grid, 2, 1, QStringLiteral("1勝0敗2分"));
        SetCellText(&sized.grid, 3, 1, QStringLiteral("2000"));
        SetCellText(&sized.grid, 4, 1, QStringLiteral("～"));
        QVERIFY(!CellTextPlacement(&sized.grid, 3, 1).fits);
        FitColumnWidths(&sized.grid, 1, 4);
        QVERIFY(CellTextPlacement(&sized.grid, 3, 1).fits);
        QVERIFY(sized.grid.columnWidth(2) > 22);
        QCOMPARE(columnWidthSum(&sized.grid, 4), 22 + 86 + 22 + 20);
        QCOMPARE(sized.grid.columnWidth(3), 20);
        for (int col = 1; col <= 4; ++col)
            QVERIFY(GetCellText(&sized.grid, col, 1).isEmpty() || CellTextPlacement(&sized.grid, col, 1).fits);
        // The donor keeps its text at full size.
        QCOMPARE(CellTextPlacement(&sized.grid, 2, 1).font, programFont());
    }

    // A placed label keeps its text within its width: smaller where it is long, back to the
    // layout's size when it is short again, and a font the window gives later is the new
    // layout font.
    void placedLabelsFitTheirTexts()
    {
        QWidget window;
        window.setFont(programFont());
        auto *label = new QLabel(QStringLiteral("80％～90％"), &window);
        PlaceCtlPixels(label, 960, 240, 0, 0, 9);
        window.show();
        window.grab();
        QVERIFY(label->font().pointSizeF() < 9);
        QVERIFY(label->font().pointSizeF() >= minFitPointSize);
        QVERIFY(textWidth(label->font(), label->text()) <= labelTextRoom(label));

        label->setText(QStringLiteral("支持率"));
        window.grab();
        QCOMPARE(label->font().pointSizeF(), 9.0);

        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSize(12);
        label->setFont(bold);
        label->setText(QStringLiteral("支持率"));
        window.grab();
        QCOMPARE(label->font(), bold);
    }

    // A placed caption of several lines keeps all of them within its height.
    void placedLabelsOfSeveralLinesFitTheirHeight()
    {
        QWidget window;
        window.setFont(programFont());
        QStringList lines;
        for (int i = 1; i <= 20; ++i)
            lines << QStringLiteral("  %1行目の説明").arg(i);
        auto *label = new QLabel(lines.join(QLatin1Char('\n')), &window);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        PlaceCtlPixels(label, 6900, 3600, 0, 0, 9);
        window.show();
        window.grab();
        QVERIFY(label->font().pointSizeF() < 9);
        QVERIFY(label->font().pointSizeF() >= minFitPointSize);
        QVERIFY(linesHeight(label->font(), 20) <= label->contentsRect().height());

        // Fewer lines take the layout's size again.
        label->setText(lines.mid(0, 10).join(QLatin1Char('\n')));
        window.grab();
        QCOMPARE(label->font().pointSizeF(), 9.0);
    }

    void textBoxesTakeTheSizeTheirCharactersNeed()
    {
        QWidget window;
        auto *box = new QLineEdit(&window);
        box->setFont(programFont(10));
        box->setGeometry(0, 0, 120, 18);
        fitBoxToChars(box, 10);
        QVERIFY(box->font().pointSizeF() < 10 && box->font().pointSizeF() >= 8);
        QVERIFY(textWidth(box->font(), QString(10, QChar(0x6F22))) <= boxTextRoom(box));
        box->setGeometry(0, 0, 40, 18);
        fitBoxToChars(box, 10);
        QCOMPARE(box->font().pointSizeF(), minFitPointSize); // never below 7 points
    }
};

QTEST_MAIN(GridRoutinesTest)
#include "GridRoutinesTest.moc"
