#include "frmPrint.h"

#include "ChosenPrinter.h"
#include "Formats.h"
#include "Messages.h"
#include "NullSafe.h"
#include "NumberInput.h"
#include "Placement.h"
#include "SheetPainter.h"
#include "SheetPrinting.h"
#include "StoreMessages.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

QPointer<frmPrint> g_frmPrint;

// The window's background picture: a deep blue wash.
class PrintBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Q_UNUSED(event);
        QPainter painter(this);
        QLinearGradient wash(0, 0, 0, height());
        wash.setColorAt(0.0, QColor(0x10, 0x24, 0x58));
        wash.setColorAt(1.0, QColor(0x04, 0x0C, 0x28));
        painter.fillRect(rect(), wash);
    }
};

QPixmap headingPicture(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0.0, QColor(0x00, 0x00, 0x80));
    band.setColorAt(1.0, QColor(0x30, 0x60, 0xC0));
    painter.fillRect(pixmap.rect(), band);
    // A row of marked cells, as on a sheet.
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0x90), 1.5));
    for (int i = 0; i < 8; ++i) {
        const QRectF cell(size.width() - 200 + i * 23, size.height() / 2.0 - 5, 16, 10);
        painter.drawEllipse(cell);
        if (i % 3 == 0)
            painter.fillRect(cell.adjusted(3, 3, -3, -3), Qt::white);
    }
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(size.height() / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, 0, size.width() - 220, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("マークシート印刷設定"));
    return pixmap;
}

QPixmap printerPicture(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 48.0, size.height() / 48.0);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(14, 4, 20, 16));   // the sheet going in
    painter.setBrush(QColor(0xC0, 0xC8, 0xD8));
    painter.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(12, 30, 24, 14));  // the sheet coming out
    painter.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 35), QPointF(20, 35));
    painter.drawLine(QPointF(26, 39), QPointF(30, 39));
    return pixmap;
}

// The multi-sheet test pattern without any correction, drawn on the sheet's picture.
QPixmap samplePicture(const QSize &size)
{
    const MultiMarks marks = g_MultiMarks;
    const float offsetX = g_PrintOffsetX;
    const float offsetY = g_PrintOffsetY;
    g_MultiMarks = calibrationMultiMarks();
    setPrintOffsets(0, 0);
    const SheetDrawing sheet = PrintMultiSheet(calibrationAmount);
    g_MultiMarks = marks;
    g_PrintOffsetX = offsetX;
    g_PrintOffsetY = offsetY;

    QPixmap pixmap(size);
    pixmap.fill(QColor(0x30, 0x3C, 0x58));
    QPainter painter(&pixmap);
    paintSheetPicture(painter, QRectF(pixmap.rect()), SheetKind::Multi, sheet,
                      QRectF(QPointF(), sheetPaperSize(SheetKind::Multi)), 1200);
    return pixmap;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    return label;
}

// The number at the start of a box's text, as a single-precision value like the store keeps.
float correctionIn(const QLineEdit *box)
{
    return float(readLeadingNumber(box->text()));
}

} // namespace

frmPrint *openedFrmPrint()
{
    return g_frmPrint.data();
}

void openFrmPrint()
{
    auto *window = new frmPrint;
    g_frmPrint = window;
    ShowFormCentered(window);
}

frmPrint::frmPrint(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_client(new PrintBackground(this))
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("マークシート印刷設定"));
    setCentralWidget(m_client);
    QAction *modoru = menuBar()->addAction(QStringLiteral("戻る(&M)"));
    modoru->setObjectName(QStringLiteral("modoru"));
    connect(modoru, &QAction::triggered, this, &frmPrint::closeByMenu);

    buildControls();
    placeControls();
    setInstructions();
    fillPrinterChoice();
    try {
        loadCorrections();
        m_correctionsLoaded = true;
    } catch (const StoreError &e) {
        showStoreError(QStringLiteral("保存してある印字位置の補正を読み込めませんでした。\n"
                                      "この画面で補正を変えても保存されません。"),
                       e);
    }
}

void frmPrint::buildControls()
{
    const QString white = QStringLiteral("color: #FFFFFF;");
    const QString yellow = QStringLiteral("color: #FFFF00; font-weight: bold;");
    m_labelhed = caption(m_client, "labelhed", {}, {});
    m_label1 = caption(m_client, "Label1", QStringLiteral("印字位置微調整"), white + QStringLiteral("font-weight: bold;"));
    m_label3 = caption(m_client, "Label3", QStringLiteral("（－）　←"), yellow);
    m_label4 = caption(m_client, "Label4", QStringLiteral("→　（＋）"), yellow);
    m_label6 = caption(m_client, "Label6", QStringLiteral("（－）　↑"), yellow);
    m_label7 = caption(m_client, "Label7", QStringLiteral("（＋）　↓"), yellow);
    m_label5 = caption(m_client, "Label5", QStringLiteral("mm"), white);
    m_label8 = caption(m_client, "Label8", QStringLiteral("mm"), white);
    m_label6->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (auto [box, name] : {std::pair{&m_text1, "Text1"}, std::pair{&m_text2, "Text2"}}) {
        *box = new QLineEdit(QStringLiteral("0"), m_client);
        (*box)->setObjectName(QString::fromLatin1(name));
        (*box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    m_shape1 = new QFrame(m_client);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setStyleSheet(QStringLiteral("#Shape1 { background: #303C58; border: 1px solid #8090B0; }"));
    m_picture1 = caption(m_client, "Picture1", {}, {});
    m_label9 = caption(m_client, "Label9", QStringLiteral("Sample"), QStringLiteral("color: #FF0000; font-weight: bold;"));
    m_picture2 = caption(m_client, "Picture2", {}, {});
    m_label2 = caption(m_client, "Label2", QStringLiteral("官製はがき"),
                       QStringLiteral("background: #E0E0E0; color: #000000;"));
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_sspanel1 = new QFrame(m_client);
    m_sspanel1->setObjectName(QStringLiteral("SSPanel1"));
    m_sspanel1->setStyleSheet(QStringLiteral("#SSPanel1 { background: #C0C0C0; border: 2px outset #E0E0E0; }"));
    m_multi = new QRadioButton(QStringLiteral("MULTI"), m_sspanel1);
    m_multi->setObjectName(QStringLiteral("SSOption1_0"));
    m_single = new QRadioButton(QStringLiteral("SINGLE"), m_sspanel1);
    m_single->setObjectName(QStringLiteral("SSOption1_1"));
    m_multi->setChecked(true);

    m_command1 = new QPushButton(QStringLiteral("テスト印刷"), m_client);
    m_command1->setObjectName(QStringLiteral("Command1"));
    connect(m_command1, &QPushButton::clicked, this, &frmPrint::testPrint);
    m_preview = new QPushButton(QStringLiteral("プレビュー"), m_client);
    m_preview->setObjectName(QStringLiteral("cmdPreview"));
    connect(m_preview, &QPushButton::clicked, this, &frmPrint::preview);

    m_printerCaption = caption(m_client, "lblPrinter", QStringLiteral("出力先"), white);
    m_printer = new QComboBox(m_client);
    m_printer->setObjectName(QStringLiteral("cboPrinter"));
    m_pdfCaption = caption(m_client, "lblPdfPath", QStringLiteral("PDF"), white);
    m_pdfPath = new QLineEdit(m_client);
    m_pdfPath->setObjectName(QStringLiteral("txtPdfPath"));
    m_previewFirst = new QCheckBox(QStringLiteral("印刷の前にプレビューを表示する"), m_client);
    m_previewFirst->setObjectName(QStringLiteral("chkPreview"));
    m_previewFirst->setStyleSheet(white);
    connect(m_printer, &QComboBox::currentIndexChanged, this, [this] {
        m_pdfPath->setEnabled(shownPrinterChoice().kind == PrinterKind::PdfFile);
    });
}

void frmPrint::placeControls()
{
    PlaceCtlPixels(m_labelhed, 11700, 660, 150, 120, 0);
    PlaceCtlPixels(m_label1, 3300, 360, 4800, 900, 12);

    PlaceCtlPixels(m_label3, 1350, 330, 4800, 1530, 10);
    PlaceCtlPixels(m_text1, 900, 390, 6180, 1500, 10);
    PlaceCtlPixels(m_label5, 450, 330, 7140, 1530, 10);
    PlaceCtlPixels(m_label4, 1350, 330, 7620, 1530, 10);

    PlaceCtlPixels(m_label6, 1350, 330, 9060, 1140, 10);
    PlaceCtlPixels(m_text2, 900, 390, 9300, 1500, 10);
    PlaceCtlPixels(m_label8, 450, 330, 10260, 1530, 10);
    PlaceCtlPixels(m_label7, 1350, 330, 9060, 1920, 10);

    PlaceCtlPixels(m_shape1, 4200, 6300, 300, 900, 0);
    PlaceCtlPixels(m_picture1, 3900, 5775, 450, 1050, 0);
    PlaceCtlPixels(m_label9, 1500, 420, 540, 1110, 16);
    PlaceCtlPixels(m_picture2, 720, 720, 300, 7410, 0);

    PlaceCtlPixels(m_sspanel1, 3000, 600, 4800, 2250, 0);
    PlaceCtlTwips(m_multi, 1260, 360, 150, 120, 10);
    PlaceCtlTwips(m_single, 1260, 360, 1560, 120, 10);
    PlaceCtlPixels(m_command1, 1800, 600, 7950, 2250, 10);
    PlaceCtlPixels(m_preview, 1800, 600, 9900, 2250, 10);

    PlaceCtlPixels(m_printerCaption, 900, 390, 4800, 3000, 9);
    PlaceCtlPixels(m_printer, 6000, 390, 5700, 3000, 9);
    PlaceCtlPixels(m_pdfCaption, 900, 390, 4800, 3420, 9);
    PlaceCtlPixels(m_pdfPath, 6000, 390, 5700, 3420, 9);
    PlaceCtlPixels(m_previewFirst, 6000, 330, 5700, 3840, 9);

    PlaceCtlPixels(m_label2, 6900, 4080, 4800, 4230, 9);

    m_labelhed->setPixmap(headingPicture(m_labelhed->size()));
    m_picture1->setPixmap(samplePicture(m_picture1->size()));
    m_picture2->setPixmap(printerPicture(m_picture2->size()));
    m_label9->raise();
}

void frmPrint::setInstructions()
{
    static const QString lines[] = {
        QStringLiteral("  ①マイコンピュータ→プリンタ→プロパティで"),
        QStringLiteral("    用紙を「はがき」、「縦」に指定してください。"),
        QStringLiteral("  ②トレイ紙サイズスイッチのあるプリンタは、"),
        QStringLiteral("    はがきに切り替えてください。"),
        QStringLiteral("  ③印字位置微調整で、"),
        QStringLiteral("    マークシートの印字位置を合わせてください。"),
        QStringLiteral("  注：用紙は開催回指定のマークシートを"),
        QStringLiteral("    　ご利用ください。（開催回は印刷されません。）"),
        QStringLiteral("  注：LBPでシングルシート印字時に、"),
        QStringLiteral("    　用紙サイズエラーになる場合は、"),
        QStringLiteral("    　シングルシートの用紙サイズに近い"),
        QStringLiteral("    　「Monarch」(98.4mm×190.5mm)、「縦」"),
        QStringLiteral("    　に指定してみてください。"),
    };
    QString text = QStringLiteral("\n");
    for (int line = 1; line <= 13; ++line) {
        text += lines[line - 1] + QLatin1Char('\n');
        if (line == 2 || line == 4 || line == 6 || line == 8 || line == 13)
            text += QLatin1Char('\n');
    }
    m_label2->setText(text);
}

void frmPrint::loadCorrections()
{
    const std::optional<PrintCorrections> stored = readPrintCorrections(g_UserDB);
    if (!stored)
        return;
    m_text1->setText(correctionText(stored->horizontal));
    m_text2->setText(correctionText(stored->vertical));
}

void frmPrint::fillPrinterChoice()
{
    const PrinterChoice stored = readPrinterChoice();
    for (const PrinterEntry &entry : printerEntries())
        m_printer->addItem(entry.caption, QVariant::fromValue(int(entry.kind)));
    int index = 0;
    if (stored.kind == PrinterKind::PdfFile)
        index = m_printer->count() - 1;
    else if (stored.kind == PrinterKind::Named)
        index = std::max(0, m_printer->findText(stored.printerName, Qt::MatchExactly));
    m_printer->setCurrentIndex(index);
    m_pdfPath->setText(stored.pdfPath);
    m_pdfPath->setEnabled(stored.kind == PrinterKind::PdfFile);
    m_previewFirst->setChecked(stored.previewFirst);
}

PrinterChoice frmPrint::shownPrinterChoice() const
{
    PrinterChoice choice;
    choice.kind = PrinterKind(m_printer->currentData().toInt());
    if (choice.kind == PrinterKind::Named)
        choice.printerName = m_printer->currentText();
    choice.pdfPath = m_pdfPath->text();
    choice.previewFirst = m_previewFirst->isChecked();
    return choice;
}

bool frmPrint::storeSettings()
{
    if (g_SnapshotRun)
        return true;
    // Corrections that were never read are not written over the stored ones.
    if (m_correctionsLoaded) {
        try {
            writePrintCorrections(g_UserDB, correctionIn(m_text1), correctionIn(m_text2));
        } catch (const StoreError &e) {
            showStoreError(QStringLiteral("印字位置の補正を保存できませんでした。"), e);
            return false;
        }
    }
    writePrinterChoice(shownPrinterChoice());
    return true;
}

SheetKind frmPrint::chosenSheet() const
{
    return m_multi->isChecked() ? SheetKind::Multi : SheetKind::Single;
}

SheetDrawing frmPrint::testPattern()
{
    setPrintOffsets(correctionIn(m_text1), correctionIn(m_text2));
    if (chosenSheet() == SheetKind::Multi) {
        g_MultiMarks = calibrationMultiMarks();
        return PrintMultiSheet(calibrationAmount);
    }
    fillCalibrationSingleBets(g_SingleBets);
    return PrintSingleSheet(formatNumber(g_Kaisaikai, QStringLiteral("00")), 1, 1, 1).drawing;
}

void frmPrint::testPrint()
{
    if (!storeSettings())
        return;
    const SheetDrawing sheet = testPattern();
    reportSheetOutcome(printSheet(chosenSheet(), sheet));
}

void frmPrint::preview()
{
    const SheetDrawing sheet = testPattern();
    previewSheets(chosenSheet(), {sheet}, shownPrinterChoice(), PreviewPurpose::Look);
}

void frmPrint::closeByMenu()
{
    if (!storeSettings())
        return;
    close();
    g_frmPrint = nullptr;
    QCoreApplication::processEvents();
}

void frmPrint::closeEvent(QCloseEvent *event)
{
    g_frmPrint = nullptr;
    QMainWindow::closeEvent(event);
}
