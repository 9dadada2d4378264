#include "ChosenPrinter.h"
#include "frmPrint.h"
#include "Globals.h"
#include "Messages.h"
#include "MultiSheetPrint.h"
#include "PdfStrokes.h"
#include "printCOM.h"
#include "Schema.h"
#include "Settings.h"
#include "SheetPainter.h"
#include "SheetPreview.h"
#include "SheetPrinting.h"
#include "TestFolder.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextItem>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A paint device that keeps what is drawn on it in device pixels, so that the painter's
// millimetre arithmetic can be checked exactly.
class RecordingEngine : public QPaintEngine {
public:
    struct Line {
        QLineF line;
        QPen pen;
    };
    struct Text {
        QString text;
        QPointF at;
        double pixelSize; // the glyphs' height in device pixels
        QString family;
    };

    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &changed) override
    {
        if (changed.state() & DirtyTransform)
            m_transform = changed.transform();
        if (changed.state() & DirtyPen)
            m_pen = changed.pen();
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_lines << Line{m_transform.map(lines[i]), m_pen};
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const double dpi = paintDevice()->logicalDpiY();
        m_texts << Text{item.text(), m_transform.map(p), item.font().pointSizeF() * dpi / 72.0 * m_transform.m22(),
                        item.font().family()};
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    Type type() const override { return QPaintEngine::User; }

    QList<Line> m_lines;
    QList<Text> m_texts;

private:
    QTransform m_transform;
    QPen m_pen;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(int dpi)
        : m_dpi(dpi)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100 * m_dpi / 25;
        case PdmWidthMM:
        case PdmHeightMM:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        }
        return 0;
    }

private:
    int m_dpi;
    mutable RecordingEngine m_engine;
};

// A printer whose page layout keeps 4.2 mm on the left and 5 mm at the top of the paper.
void giveThePrinterMargins()
{
    setPrinterSetUpHook([](QPrinter &printer, const PrinterChoice &) {
        QVERIFY(printer.setPageMargins(QMarginsF(4.2, 5.0, 0.0, 0.0), QPageLayout::Millimeter));
    });
}

// The centres of the black strokes of a picture of a sheet, in millimetres from the corner of
// the paper, which the picture shows white on any other colour.
QList<QPointF> strokeCentresOf(const QImage &picture, double paperWidthMm)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRect paper;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                paper |= QRect(x, y, 1, 1);
    const double pixelsPerMm = paper.width() / paperWidthMm;
    const auto dark = [&image](int x, int y) {
        const QRgb rgb = image.pixel(x, y);
        return qRed(rgb) < 96 && qGreen(rgb) < 96 && qBlue(rgb) < 96;
    };
    QList<QPointF> centres;
    std::vector<bool> seen(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y0 = 0; y0 < image.height(); ++y0) {
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (seen[std::size_t(y0) * std::size_t(image.width()) + std::size_t(x0)] || !dark(x0, y0))
                continue;
            QList<QPoint> pending{{x0, y0}};
            seen[std::size_t(y0) * std::size_t(image.width()) + std::size_t(x0)] = true;
            QRect blob;
            while (!pending.isEmpty()) {
                const QPoint p = pending.takeLast();
                blob |= QRect(p, QSize(1, 1));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (!image.rect().contains(q))
                        continue;
                    const std::size_t at = std::size_t(q.y()) * std::size_t(image.width()) + std::size_t(q.x());
                    if (!seen[at] && dark(q.x(), q.y())) {
                        seen[at] = true;
                        pending << q;
                    }
                }
            }
            const QPointF centre = QRectF(blob).center() - QPointF(paper.topLeft());
            centres << centre / pixelsPerMm;
        }
    }
    return centres;
}

MultiCard singleChoices()
{
    MultiCard card;
    for (auto &match : card.chosen)
        match = {true, false, false};
    return card;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    QList<QPointer<QWidget>> m_shown;
    std::function<void(QWidget *)> m_onShown;

    QString pdfPath() const { return m_folder->file(QStringLiteral("sheet.pdf")); }

    void choosePdf(const QString &path, bool previewFirst = false)
    {
        writePrinterChoice({PrinterKind::PdfFile, {}, path, previewFirst});
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ShownMessage &message : shownMessages())
            texts << message.request.text;
        return texts;
    }

    frmPrint *openWindow()
    {
        openFrmPrint();
        auto *window = qobject_cast<frmPrint *>(m_shown.constLast().data());
        return window;
    }

    void storeCorrections(const QVariant &horizontal, const QVariant &vertical)
    {
        g_UserDB.run(QStringLiteral("INSERT INTO U_Print (識別, 横, 縦) VALUES (1, ?, ?)"), {horizontal, vertical});
    }

private Q_SLOTS:
    void init()
    {
        clearShownMessages();
        m_shown.clear();
        m_onShown = nullptr;
        m_folder = std::make_unique<TestFolder>();
        m_folder->writeDataStore(27, 2002);
        m_folder->writeUserStore();
        openStoresIn(*m_folder);
        EnsureUserTable(QStringLiteral("U_Print"));
        EnsureUserTable(QStringLiteral("U_Printer"));
        g_Kaisaikai = 27;
        choosePdf(pdfPath());
        setWindowShownHook([this](QWidget *window) {
            m_shown << window;
            if (m_onShown)
                m_onShown(window);
        });
    }

    void cleanup()
    {
        for (const QPointer<QWidget> &window : std::as_const(m_shown))
            delete window.data();
        setWindowShownHook(nullptr);
        setPrinterSetUpHook(nullptr);
        resetProgramState();
        m_folder.reset();
        QCOMPARE(pendingMessageAnswers(), 0);
        clearShownMessages();
    }

    void theWindowShowsItsTextsAndTheStoredCorrections()
    {
        storeCorrections(-1.5, 0.1);
        frmPrint *window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("frmPrint"));
        QCOMPARE(window->centralWidget()->size(), QSize(800, 560));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("-1.5"));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("0.1"));
        QVERIFY(window->findChild<QLineEdit *>(QStringLiteral("Text1"))->alignment() & Qt::AlignRight);
        QVERIFY(window->findChild<QRadioButton *>(QStringLiteral("SSOption1_0"))->isChecked());
        const auto text = [window](const char *name) {
            return window->findChild<QWidget *>(QString::fromLatin1(name))->property("text").toString();
        };
        QCOMPARE(text("Label1"), QStringLiteral("印字位置微調整"));
        QCOMPARE(text("Label3"), QStringLiteral("（－）　←"));
        QCOMPARE(text("Label4"), QStringLiteral("→　（＋）"));
        QCOMPARE(text("Label6"), QStringLiteral("（－）　↑"));
        QCOMPARE(text("Label7"), QStringLiteral("（＋）　↓"));
        QCOMPARE(text("Label5"), QStringLiteral("mm"));
        QCOMPARE(text("Label8"), QStringLiteral("mm"));
        QCOMPARE(text("Label9"), QStringLiteral("Sample"));
        QCOMPARE(text("SSOption1_0"), QStringLiteral("MULTI"));
        QCOMPARE(text("SSOption1_1"), QStringLiteral("SINGLE"));
        QCOMPARE(text("Command1"), QStringLiteral("テスト印刷"));
        QCOMPARE(window->findChild<QAction *>(QStringLiteral("modoru"))->text(), QStringLiteral("戻る(&M)"));
        QCOMPARE(text("Label2"),
                 QStringLiteral("\n"
                                "  ①マイコンピュータ→プリンタ→プロパティで\n"
                                "    用紙を「はがき」、「縦」に指定してください。\n\n"
                                "  ②トレイ紙サイズスイッチのあるプリンタは、\n"
                                "    はがきに切り替えてください。\n\n"
                                "  ③印字位置微調整で、\n"
                                "    マークシートの印字位置を合わせてください。\n\n"
                                "  注：用紙は開催回指定のマークシートを\n"
                                "    　ご利用ください。（開催回は印刷されません。）\n\n"
                                "  注：LBPでシングルシート印字時に、\n"
                                "    　用紙サイズエラーになる場合は、\n"
                                "    　シングルシートの用紙サイズに近い\n"
                                "    　「Monarch」(98.4mm×190.5mm)、「縦」\n"
                                "    　に指定してみてください。\n\n"));
        QVERIFY(!window->findChild<QLabel *>(QStringLiteral("Picture1"))->pixmap().isNull());
        QVERIFY(shownMessages().isEmpty());
    }

    void closingByTheMenuStoresTheCorrections_data()
    {
        QTest::addColumn<QString>("typedX");
        QTest::addColumn<QString>("typedY");
        QTest::addColumn<double>("storedX");
        QTest::addColumn<double>("storedY");
        QTest::addColumn<QString>("shownX");
        QTest::addColumn<QString>("shownY");
        QTest::newRow("signed decimals") << "-1.5" << "2" << -1.5 << 2.0 << "-1.5" << "2";
        QTest::newRow("number then text") << "3mm" << "abc" << 3.0 << 0.0 << "3" << "0";
        QTest::newRow("blank and a tenth") << "" << "-0.1" << 0.0 << double(-0.1f) << "0" << "-0.1";
    }

    void closingByTheMenuStoresTheCorrections()
    {
        QFETCH(QString, typedX);
        QFETCH(QString, typedY);
        QFETCH(double, storedX);
        QFETCH(double, storedY);
        QFETCH(QString, shownX);
        QFETCH(QString, shownY);

        frmPrint *window = openWindow();
        window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(typedX);
        window->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(typedY);
        window->findChild<QAction *>(QStringLiteral("modoru"))->trigger();
        QVERIFY(!window->isVisible());
        QVERIFY(openedFrmPrint() == nullptr);

        Statement row = g_UserDB.query(QStringLiteral("SELECT 横, 縦, (SELECT COUNT(*) FROM U_Print) AS n FROM U_Print WHERE 識別 = 1"));
        QVERIFY(row.next());
        QCOMPARE(row.value(QStringLiteral("n")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("横")).toDouble(), storedX);
        QCOMPARE(row.value(QStringLiteral("縦")).toDouble(), storedY);

        LoadPrintOffsets();
        QCOMPARE(g_PrintOffsetX, float(storedX) + 2.0f);
        QCOMPARE(g_PrintOffsetY, float(storedY) - 3.0f);

        frmPrint *again = openWindow();
        QVERIFY(again != window);
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), shownX);
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), shownY);
        // A second store edits the row rather than adding one.
        again->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("1"));
        again->findChild<QAction *>(QStringLiteral("modoru"))->trigger();
        QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT COUNT(*) FROM U_Print")).toInt(), 1);
        QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT 横 FROM U_Print")).toDouble(), 1.0);
    }

    void theCloseBoxStoresNothing()
    {
        frmPrint *window = openWindow();
        window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("4"));
        window->close();
        QVERIFY(openedFrmPrint() == nullptr);
        QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT COUNT(*) FROM U_Print")).toInt(), 0);
    }

    void theTestPrintStoresFirstAndReportsThePrinter()
    {
        frmPrint *window = openWindow();
        window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("-1.5"));
        window->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("2"));
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("印刷が終わりました。")});
        QCOMPARE(shownMessages().at(0).request.title, QStringLiteral("確認"));
        QCOMPARE(shownMessages().at(0).request.icon, MsgIcon::Information);
        // The multi pattern: 17 strokes, 0.5 mm right of and 1 mm above nominal.
        QList<PdfStroke> strokes = strokesOfPdf(pdfPath());
        QCOMPARE(strokes.size(), 17);
        QVERIFY(qAbs(strokes.at(0).line.x1() - (49.5 + 1.0 + 0.5)) < 0.1);
        QVERIFY(qAbs(strokes.at(0).line.y1() - (9.5 - 1.0)) < 0.1);

        // The single pattern with the round number 27 and page number 1.
        QFile::remove(pdfPath());
        window->findChild<QRadioButton *>(QStringLiteral("SSOption1_1"))->setChecked(true);
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        strokes = strokesOfPdf(pdfPath());
        QCOMPARE(strokes.size(), 1 + 2 + 130);
        QVERIFY(qAbs(strokes.at(1).line.x1() - (28.6 + 1.5)) < 0.1);
        QVERIFY(qAbs(strokes.at(1).line.y1() - (152.5 - 1.0)) < 0.1);

        // An unwritable file is a printer that is not ready; the corrections are stored anyway.
        clearShownMessages();
        window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("0.5"));
        window->findChild<QLineEdit *>(QStringLiteral("txtPdfPath"))->setText(m_folder->file(QStringLiteral("no/such/dir/x.pdf")));
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("プリンタの準備ができていません。\n")
                                             + m_folder->file(QStringLiteral("no/such/dir/x.pdf"))
                                             + QStringLiteral("：No such file or directory")});
        QCOMPARE(shownMessages().at(0).request.icon, MsgIcon::Stop);
        QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT 横 FROM U_Print")).toDouble(), 0.5);
        QCOMPARE(readPrinterChoice().pdfPath, m_folder->file(QStringLiteral("no/such/dir/x.pdf")));
    }

    void aFileThatCannotBeWrittenIsNamedWithTheReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("secondLine");
        QTest::newRow("folder missing") << "missing/sheet.pdf" << "%1：No such file or directory";
        QTest::newRow("a folder") << "folder" << "%1：Is a directory";
        QTest::newRow("no name") << "" << "PDFファイルの名前が指定されていません。";
    }

    void aFileThatCannotBeWrittenIsNamedWithTheReason()
    {
        QFETCH(QString, file);
        QFETCH(QString, secondLine);
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("folder")));
        const QString path = file.isEmpty() ? QString() : m_folder->file(file);
        choosePdf(path);
        queueMessageAnswers({MsgResult::Yes});
        runMultiSheetPrint(singleChoices(), QStringLiteral("100"));
        if (secondLine.contains(QLatin1String("%1")))
            secondLine = secondLine.arg(path);
        QCOMPARE(messageTexts().constLast(), QStringLiteral("プリンタの準備ができていません。\n") + secondLine);
        QCOMPARE(shownMessages().constLast().request.title, QStringLiteral("確認"));
        QCOMPARE(shownMessages().constLast().request.icon, MsgIcon::Stop);
    }

    void theMultiSheetIsRefusedInOrder_data()
    {
        QTest::addColumn<int>("emptyMatch");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString incomplete = QStringLiteral("すべての試合を予想してください。");
        const QString tooMuch = QStringLiteral("マルチシート印刷は、9600円までしかできません。");
        QTest::newRow("match without outcome") << 13 << "100" << incomplete << "注意";
        QTest::newRow("match without outcome beats the amount") << 1 << "超過" << incomplete << "注意";
        QTest::newRow("over the purchase limit") << 0 << "超過" << tooMuch << "禁止";
        QTest::newRow("19200 yen") << 0 << "19200" << tooMuch << "禁止";
        QTest::newRow("no amount") << 0 << "0" << tooMuch << "禁止";
    }

    void theMultiSheetIsRefusedInOrder()
    {
        QFETCH(int, emptyMatch);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(QString, title);
        MultiCard card = singleChoices();
        if (emptyMatch > 0)
            card.chosen[std::size_t(emptyMatch - 1)] = {false, false, false};
        runMultiSheetPrint(card, caption);
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(shownMessages().at(0).request.title, title);
        QCOMPARE(shownMessages().at(0).request.icon, MsgIcon::Exclamation);
        QVERIFY(!QFile::exists(pdfPath()));
    }

    void answeringNoLeavesNoJob()
    {
        queueMessageAnswers({MsgResult::No});
        runMultiSheetPrint(singleChoices(), QStringLiteral("100"));
        QCOMPARE(shownMessages().size(), 1);
        const MessageRequest &question = shownMessages().at(0).request;
        QCOMPARE(question.text, QStringLiteral("プリンタの設定は済みましたか？\nマルチシートに印刷します。\nよろしいですか？\n"));
        QCOMPARE(question.title, QStringLiteral("印刷確認"));
        QCOMPARE(question.icon, MsgIcon::Question);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QVERIFY(!QFile::exists(pdfPath()));
    }

    void aMultiSheetPrintsEveryMarkWhereTheSheetHasItsCell()
    {
        // Five doubles and one triple: 9600 yen, printed with corrections -1.5 and 2.
        storeCorrections(-1.5, 2.0);
        MultiCard card = singleChoices();
        for (const int match : {2, 4, 6, 8, 10})
            card.chosen[std::size_t(match - 1)] = {true, false, true};
        card.chosen[12] = {true, true, true};
        queueMessageAnswers({MsgResult::Yes});
        runMultiSheetPrint(card, QStringLiteral("9600"));
        QCOMPARE(messageTexts().constLast(), QStringLiteral("印刷が終わりました。"));
        QCOMPARE(g_MultiMarks[1], QStringLiteral("101"));

        // Nominal strokes in the order the sheet is drawn: consent, amount, home wins, draws, away wins.
        QList<QLineF> expected{QLineF(49.5, 9.5, 52.0, 9.5), QLineF(44.5, 41, 47.0, 41)};
        for (int match = 1; match <= 13; ++match)
            expected << QLineF(8.5 + 5.1 * (match - 1), 75.5, 11.0 + 5.1 * (match - 1), 75.5);
        expected << QLineF(69.7, 72.0, 72.2, 72.0);
        for (const int match : {2, 4, 6, 8, 10, 13})
            expected << QLineF(8.5 + 5.1 * (match - 1), 68.5, 11.0 + 5.1 * (match - 1), 68.5);

        const QList<PdfStroke> strokes = strokesOfPdf(pdfPath());
        QCOMPARE(strokes.size(), expected.size());
        // On paper: scale-left puts x 1 mm right of the printable edge (the paper's edge for a
        // PDF), the offsets add 0.5 mm and -1 mm.
        const QPointF shift(1.0 + 0.5, -1.0);
        for (int i = 0; i < strokes.size(); ++i) {
            const QLineF want = expected.at(i).translated(shift);
            const QLineF got = strokes.at(i).line;
            QVERIFY2(qAbs(got.x1() - want.x1()) < 0.1 && qAbs(got.x2() - want.x2()) < 0.1
                         && qAbs(got.y1() - want.y1()) < 0.1 && qAbs(got.y2() - want.y2()) < 0.1,
                     qPrintable(QStringLiteral("stroke %1: %2,%3-%4,%5").arg(i).arg(got.x1()).arg(got.y1()).arg(got.x2()).arg(got.y2())));
            // 25 pixels of a 1200 dpi printer.
            QVERIFY(qAbs(strokes.at(i).widthMm - 25 * 25.4 / 1200) < 0.01);
        }
    }

    void thePainterWorksInMillimetresFromThePrintableCorner()
    {
        setPrintOffsets(0, 0);
        fillCalibrationSingleBets(g_SingleBets);
        const SheetDrawing sheet = PrintSingleSheet(QStringLiteral("27"), 1, 1, 12).drawing;
        for (const int dpi : {300, 600}) {
            RecordingDevice device(dpi);
            const QPointF corner(40, 70);
            {
                QPainter painter(&device);
                setSheetScale(painter, corner, dpi / 25.4);
                drawSheet(painter, sheet);
            }
            const double pixelsPerMm = dpi / 25.4;
            const QList<RecordingEngine::Line> &lines = device.engine().m_lines;
            QCOMPARE(lines.size(), sheet.lines.size());
            // The consent mark: nominal 49.5..52.0 at 9.5, offsets +2 and -3, 1 mm of scale-left.
            QCOMPARE(lines.at(0).line.p1(), QPointF(40 + 52.5 * pixelsPerMm, 70 + 6.5 * pixelsPerMm));
            QCOMPARE(lines.at(0).line.p2(), QPointF(40 + 55.0 * pixelsPerMm, 70 + 6.5 * pixelsPerMm));
            QCOMPARE(lines.at(0).pen.widthF(), 25.0);
            QVERIFY(lines.at(0).pen.isCosmetic());
            QCOMPARE(lines.at(0).pen.color(), QColor(Qt::black));

            const QList<RecordingEngine::Text> &texts = device.engine().m_texts;
            QCOMPARE(texts.size(), 1);
            QCOMPARE(texts.at(0).text, QStringLiteral("12"));
            QCOMPARE(texts.at(0).family, QStringLiteral("IPAMincho"));
            // 10 points whatever the scale.
            QVERIFY(qAbs(texts.at(0).pixelSize - 10.0 / 72.0 * dpi) < 0.01);
            // The text's left edge at x 80 + 2 + 0.5 mm.
            QVERIFY(qAbs(texts.at(0).at.x() - (40 + 83.5 * pixelsPerMm)) < 1.0);
        }
        g_SingleBets.clear();
    }

    void thePreviewComesFirstWhenChosen()
    {
        choosePdf(pdfPath(), true);
        // Closing the preview prints nothing and says nothing.
        m_onShown = [](QWidget *window) {
            QVERIFY(window->findChild<QWidget *>(QStringLiteral("SheetView")));
            window->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        };
        queueMessageAnswers({MsgResult::Yes});
        runMultiSheetPrint(singleChoices(), QStringLiteral("100"));
        QCOMPARE(m_shown.constLast()->objectName(), QStringLiteral("SheetPreview"));
        QCOMPARE(shownMessages().size(), 1);
        QVERIFY(!QFile::exists(pdfPath()));

        m_onShown = [](QWidget *window) { window->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click(); };
        queueMessageAnswers({MsgResult::Yes});
        runMultiSheetPrint(singleChoices(), QStringLiteral("100"));
        QCOMPARE(messageTexts().constLast(), QStringLiteral("印刷が終わりました。"));
        QCOMPARE(strokesOfPdf(pdfPath()).size(), 15);
    }

    void thePreviewButtonShowsTheTestSheetWithoutPrinting()
    {
        frmPrint *window = openWindow();
        window->findChild<QRadioButton *>(QStringLiteral("SSOption1_1"))->setChecked(true);
        window->findChild<QPushButton *>(QStringLiteral("cmdPreview"))->click();
        QCOMPARE(m_shown.size(), 2);
        QWidget *preview = m_shown.at(1);
        QCOMPARE(preview->objectName(), QStringLiteral("SheetPreview"));
        QVERIFY(!preview->findChild<QPushButton *>(QStringLiteral("cmdPrint")));
        QVERIFY(!preview->grab().isNull());
        QVERIFY(!QFile::exists(pdfPath()));
        QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT COUNT(*) FROM U_Print")).toInt(), 0);
    }

    void aPrinterWithMarginsMarksFromItsPrintableCorner_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("multi sheet") << false;
        QTest::newRow("single sheet") << true;
    }

    void aPrinterWithMarginsMarksFromItsPrintableCorner()
    {
        QFETCH(bool, single);
        frmPrint *window = openWindow();
        window->findChild<QRadioButton *>(QString::fromLatin1(single ? "SSOption1_1" : "SSOption1_0"))->setChecked(true);
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        const QList<PdfStroke> withoutMargins = strokesOfPdf(pdfPath());
        QVERIFY(withoutMargins.size() > 10);

        giveThePrinterMargins();
        QFile::remove(pdfPath());
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(messageTexts(), QStringList(2, QStringLiteral("印刷が終わりました。")));
        // Every stroke lies exactly the margins further right and down on the paper.
        QList<QLineF> expected;
        for (const PdfStroke &stroke : withoutMargins)
            expected << stroke.line.translated(4.2, 5.0);
        const QList<PdfStroke> withMargins = strokesOfPdf(pdfPath());
        const QString mismatch = strokeMismatch(withMargins, expected, 0.01);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(withMargins.constFirst().widthMm, withoutMargins.constFirst().widthMm);
    }

    void thePreviewShowsTheMarksWhereThePrinterPutsThem_data()
    {
        QTest::addColumn<bool>("margins");
        QTest::newRow("no margins") << false;
        QTest::newRow("margins") << true;
    }

    void thePreviewShowsTheMarksWhereThePrinterPutsThem()
    {
        QFETCH(bool, margins);
        if (margins)
            giveThePrinterMargins();
        storeCorrections(-1.5, 2.0);
        choosePdf(pdfPath(), true);
        QImage picture;
        QString shownDetails;
        m_onShown = [&picture, &shownDetails](QWidget *window) {
            QWidget *view = window->findChild<QWidget *>(QStringLiteral("SheetView"));
            QVERIFY(view);
            // Four times finer than the screen, so that a tenth of a millimetre shows.
            picture = QImage(view->size() * 4, QImage::Format_RGB32);
            picture.setDevicePixelRatio(4);
            picture.fill(QColor(0x40, 0x40, 0xFF));
            view->render(&picture);
            shownDetails = window->findChild<QLabel *>(QStringLiteral("lblDetails"))->text();
            window->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
        };
        MultiCard card = singleChoices();
        card.chosen[1] = {true, true, false};
        card.chosen[12] = {false, true, true};
        queueMessageAnswers({MsgResult::Yes});
        runMultiSheetPrint(card, QStringLiteral("400"));
        QCOMPARE(messageTexts().constLast(), QStringLiteral("印刷が終わりました。"));
        QVERIFY(shownDetails.contains(margins ? QStringLiteral("左端から 4.2 mm、上端から 5.0 mm")
                                              : QStringLiteral("左端から 0.0 mm、上端から 0.0 mm")));

        const QList<PdfStroke> printed = strokesOfPdf(pdfPath());
        QCOMPARE(printed.size(), 17);
        QList<QPointF> shown = strokeCentresOf(picture, 100.0);
        QCOMPARE(shown.size(), printed.size());
        for (const PdfStroke &stroke : printed) {
            const QPointF centre = stroke.line.center();
            const auto nearest = std::min_element(shown.begin(), shown.end(), [&centre](QPointF a, QPointF b) {
                return QLineF(a, centre).length() < QLineF(b, centre).length();
            });
            QVERIFY2(QLineF(*nearest, centre).length() < 0.15,
                     qPrintable(QStringLiteral("printed at %1, %2; shown nearest at %3, %4")
                                    .arg(centre.x()).arg(centre.y()).arg(nearest->x()).arg(nearest->y())));
            shown.erase(nearest);
        }
    }

    void storedCorrectionsSurviveOpeningAndClosing_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("shownNegated");
        QTest::newRow("zero") << 0.0f << "0" << "0";
        QTest::newRow("below a ten-thousandth") << 0.00009f << "0.00009" << "-0.00009";
        QTest::newRow("negative") << -1.5f << "-1.5" << "1.5";
        QTest::newRow("quarters") << 12.25f << "12.25" << "-12.25";
    }

    void storedCorrectionsSurviveOpeningAndClosing()
    {
        // The store keeps single-precision values, as the window writes them.
        QFETCH(float, stored);
        QFETCH(QString, shown);
        QFETCH(QString, shownNegated);
        storeCorrections(double(stored), double(-stored));
        frmPrint *window = openWindow();
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), shown);
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), shownNegated);
        window->findChild<QAction *>(QStringLiteral("modoru"))->trigger();
        Statement row = g_UserDB.query(QStringLiteral("SELECT 横, 縦, (SELECT COUNT(*) FROM U_Print) AS n FROM U_Print"));
        QVERIFY(row.next());
        QCOMPARE(row.value(QStringLiteral("n")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("横")).toDouble(), double(stored));
        QCOMPARE(row.value(QStringLiteral("縦")).toDouble(), double(-stored));
    }
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
