#include "Globals.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "Settings.h"
#include "StatsFixture.h"
#include "TestFolder.h"
#include "TopLevelWindows.h"
#include "TextFit.h"
#include "WindowPlacement.h"
#include "kekka.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <memory>

namespace {

QString rowText(const QTableWidget *grid, int row)
{
    QStringList cells;
    for (int col = 1; col <= GridCols(grid); ++col)
        cells << GetCellText(grid, col, row);
    return cells.join(QLatin1Char('|'));
}

QList<QBarSet *> barSets(const QChartView *view)
{
    return static_cast<QBarSeries *>(view->chart()->series().constFirst())->barSets();
}

// The values of every series at one point (0 Ｊ１, 1 Ｊ２), joined by ",".
QString pointValues(const QChartView *view, int point)
{
    QStringList values;
    for (const QBarSet *set : barSets(view))
        values << QString::number(set->at(point));
    return values.join(QLatin1Char(','));
}

qint64 pointSum(const QChartView *view, int point)
{
    qint64 sum = 0;
    for (const QBarSet *set : barSets(view))
        sum += qint64(set->at(point));
    return sum;
}

} // namespace

class StatisticsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    QList<QPointer<QWidget>> m_shown;

    kekka *openWindow()
    {
        ShowFormCentered(new kekka);
        return qobject_cast<kekka *>(m_shown.constLast().data());
    }

    static QChartView *chart(const QWidget *window, const char *name)
    {
        return window->findChild<QChartView *>(QString::fromLatin1(name));
    }

    void openFixture()
    {
        m_folder = std::make_unique<TestFolder>();
        writeStatsStore(*m_folder);
        openStoresIn(*m_folder);
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9)); }

    void init()
    {
        clearShownMessages();
        m_shown.clear();
        takeShownWindows(m_shown);
    }

    void cleanup()
    {
        releaseShownWindows(m_shown);
        resetProgramState();
        m_folder.reset();
        QCOMPARE(pendingMessageAnswers(), 0);
        clearShownMessages();
    }

    void theWindowShowsItsChartsAndTheOutcomesByNumber()
    {
        openFixture();
        kekka *window = openWindow();
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(window->objectName(), QStringLiteral("kekka"));
        QCOMPARE(window->windowTitle(), QStringLiteral("統計データ"));
        QCOMPARE(window->findChild<QAction *>(QStringLiteral("modoru"))->text(), QStringLiteral("戻る(&M)"));
        QCOMPARE(window->findChild<QAction *>(QStringLiteral("HardCopy"))->text(), QStringLiteral("画面印刷(&C)"));

        const QTableWidget *grid = window->findChild<QTableWidget *>(QStringLiteral("Spread5"));
        QCOMPARE(GridRows(grid), 14);
        QCOMPARE(rowText(grid, 1), QStringLiteral("No|1|0|2|1|0|2"));
        // The column titled "0" shows the query's column "3".
        QCOMPARE(rowText(grid, 2), QStringLiteral("1|5|3|2|50|30|20"));
        QCOMPARE(rowText(grid, 3), QStringLiteral("2|0|0|0|||"));
        QCOMPARE(rowText(grid, 4), QStringLiteral("3||4|4||50|50"));
        QCOMPARE(rowText(grid, 5), QStringLiteral("||||||"));

        const struct {
            const char *name;
            const char *header;
            const char *j1;
            const char *j2;
        } charts[] = {
            {"Chart2D1_0", "延長[0]マーク数　最適値分析", "1,0,0,4,0,0,0,0,2", "0,0,5,0,0,6,0,0,0"},
            {"Chart2D1_1", "ホーム勝ち[1]マーク数　最適値分析", "0,0,0,0,7,0,0,0,0", "0,2,0,0,0,0,0,0,0"},
            {"Chart2D1_2", "ホーム負け[2]マーク数　最適値分析", "0,0,6,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0"},
            {"Chart2D2", "波乱試合マーク数　最適値分析", "9,0,0,0,0,0,0,5", "0,4,0,0,0,0,0,0"},
        };
        for (const auto &c : charts) {
            const QChartView *view = chart(window, c.name);
            QVERIFY2(view, c.name);
            QCOMPARE(view->chart()->title(), QString::fromUtf8(c.header));
            QCOMPARE(pointValues(view, 0), QString::fromLatin1(c.j1));
            QCOMPARE(pointValues(view, 1), QString::fromLatin1(c.j2));
            auto *leagues = static_cast<QBarCategoryAxis *>(view->chart()->axes(Qt::Horizontal).constFirst());
            QCOMPARE(leagues->categories(), (QStringList{QStringLiteral("Ｊ１"), QStringLiteral("Ｊ２")}));
            auto *counts = static_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).constFirst());
            QCOMPARE(counts->titleText(), QStringLiteral("出現回数"));
            // Every bar stands whole under the top of the axis.
            double highest = 0;
            for (const QBarSet *set : barSets(view))
                highest = std::max({highest, set->at(0), set->at(1)});
            QVERIFY(counts->min() == 0 && counts->max() >= highest && counts->max() > 0);
            // Every series is named whole beside the chart.
            const QList<QBarSet *> sets = barSets(view);
            QCOMPARE(sets.constFirst()->label(), QStringLiteral("０試合"));
            for (int s = 0; s < sets.size(); ++s) {
                const auto *name = view->findChild<QLabel *>(QStringLiteral("series%1").arg(s));
                QVERIFY(name && name->isVisible());
                QCOMPARE(name->text(), sets.at(s)->label());
                QVERIFY(textWidth(name->font(), name->text()) <= labelTextRoom(name));
                QVERIFY(view->rect().contains(name->geometry().translated(name->parentWidget()->pos())));
            }
        }
        QCOMPARE(barSets(chart(window, "Chart2D2")).constLast()->label(), QStringLiteral("７試合"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("（支持率６０％以上を集めたチームが勝てなかった試合数の集計）"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("　出現回数　　　　出現率（％）"));
    }

    void aQueryThatCannotBeReadIsSaidOnceAndTheWindowStillOpens()
    {
        openFixture();
        g_DataDB.run(QStringLiteral("DROP TABLE Q_出現パターンH勝J2"));
        kekka *window = openWindow();
        QCOMPARE(shownMessages().size(), 1);
        QCOMPARE(shownMessages().constFirst().request.title, QStringLiteral("失敗"));
        QVERIFY(shownMessages().constFirst().request.text.startsWith(QStringLiteral("統計データを読み込めませんでした。")));
        QCOMPARE(pointSum(chart(window, "Chart2D1_1"), 0), 0);
        window->findChild<QAction *>(QStringLiteral("modoru"))->trigger();
        QVERIFY(!window->isVisible());
    }

    void theScreenPrintPutsTheWindowOnAPdfPage()
    {
        openFixture();
        const QString pdf = m_folder->file(QStringLiteral("screen.pdf"));
        writePrinterChoice({PrinterKind::PdfFile, {}, pdf, false});
        kekka *window = openWindow();
        window->findChild<QAction *>(QStringLiteral("HardCopy"))->trigger();
        QVERIFY(shownMessages().isEmpty());
        // Under a name of its own beside the chosen file, which stays for the sheets.
        QFile printed(m_folder->file(QStringLiteral("screen-画面印刷.pdf")));
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.read(5) == "%PDF-");
        QVERIFY(!QFile::exists(pdf));
    }

    // On the sample season the saved queries count every finished round once per league
    // and chart, and the texts fit.
    void theSampleSeasonCountsEveryFinishedRound()
    {
        m_folder = std::make_unique<TestFolder>();
        const QDir sample(QStringLiteral(VELTRIO_SAMPLE_DIR));
        for (const QString &name : {g_DataStoreName, g_UserStoreName})
            QVERIFY(QFile::copy(sample.filePath(name), m_folder->file(name)));
        openStoresIn(*m_folder);
        const qint64 finished =
            g_DataDB.scalar(QStringLiteral("SELECT count(*) FROM totoマスタ WHERE 賞金3 IS NOT NULL")).toLongLong();
        QVERIFY(finished > 30);
        kekka *window = openWindow();
        QVERIFY(shownMessages().isEmpty());
        for (const char *name : {"Chart2D1_0", "Chart2D1_1", "Chart2D1_2", "Chart2D2"}) {
            const QChartView *view = chart(window, name);
            QCOMPARE(pointSum(view, 0), finished);
            const QList<QBarSet *> sets = barSets(view);
            for (int s = 6; s < sets.size(); ++s)
                QCOMPARE(sets.at(s)->at(1), 0.0);
        }
        const QTableWidget *grid = window->findChild<QTableWidget *>(QStringLiteral("Spread5"));
        window->grab();
        for (int row = 2; row <= 14; ++row) {
            QCOMPARE(GetCellText(grid, 1, row), QString::number(row - 1));
            const int sum = GetCellText(grid, 2, row).toInt() + GetCellText(grid, 3, row).toInt()
                            + GetCellText(grid, 4, row).toInt();
            QVERIFY(sum > 0 && sum <= finished);
            for (int col = 1; col <= GridCols(grid); ++col)
                QVERIFY2(CellTextPlacement(grid, col, row).fits, qPrintable(GetCellText(grid, col, row)));
        }
        for (const QLabel *label : window->findChildren<QLabel *>())
            QVERIFY2(label->text().isEmpty() || textWidth(label->font(), label->text()) <= labelTextRoom(label),
                     qPrintable(label->objectName()));
    }
};

QTEST_MAIN(StatisticsWindowTest)
#include "StatisticsWindowTest.moc"
