#include "frmPrint.h"

#include "ChosenPrinter.h"
#include "Formats.h"
#include "frmRuler.h"
#include "Messages.h"
#include "Placement.h"
#include "PrintWindowLook.h"
#include "RulerPage.h"
#include "SheetPainter.h"
#include "SheetPrinting.h"
#include "StoreMessages.h"
#include "WindowLeave.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

QPointer<frmPrint> g_frmPrint;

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
    const float scaleX = g_PrintScaleX;
    const float scaleY = g_PrintScaleY;
    const PrintCorrection correction = g_PrintCorrection;
    g_MultiMarks = calibrationMultiMarks();
    setPrintOffsets(0, 0);
    const SheetDrawing sheet = PrintMultiSheet(calibrationAmount);
    g_MultiMarks = marks;
    g_PrintOffsetX = offsetX;
    g_PrintOffsetY = offsetY;
    g_PrintScaleX = scaleX;
    g_PrintScaleY = scaleY;
    g_PrintCorrection = correction;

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

// Where each printer's own corrections are kept, in the printer choice's items.
constexpr int printerKeyRole = Qt::UserRole + 1;

void refuse(const QString &text, QLineEdit *box)
{
    showMessage(text, MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("注意"));
    box->setFocus();
    box->selectAll();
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
    // Leaving stores the corrections, whichever way the window is left.
    addBackMenu(this, QStringLiteral("modoru"), [this] { return leave(); });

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
    showCorrections();
    connect(m_printer, &QComboBox::currentIndexChanged, this, &frmPrint::printerChanged);
    connect(m_ownCorrections, &QCheckBox::toggled, this, &frmPrint::ownCorrectionsToggled);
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
    m_ownCorrections = new QCheckBox(QStringLiteral("このプリンタ専用の補正"), m_client);
    m_ownCorrections->setObjectName(QStringLiteral("chkOwnCorrections"));
    m_ownCorrections->setStyleSheet(white);
    m_ownCorrections->setToolTip(QStringLiteral("外すと、専用の補正がないすべてのプリンタに共通の補正を使います。"));

    m_scaleXCaption = caption(m_client, "lblScaleX", QStringLiteral("横倍率"), white);
    m_scaleYCaption = caption(m_client, "lblScaleY", QStringLiteral("縦倍率"), white);
    m_scaleXUnit = caption(m_client, "lblScaleXUnit", QStringLiteral("%"), white);
    m_scaleYUnit = caption(m_client, "lblScaleYUnit", QStringLiteral("%"), white);
    m_scaleXCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_scaleYCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (auto [box, name] : {std::pair{&m_scaleX, "txtScaleX"}, std::pair{&m_scaleY, "txtScaleY"}}) {
        *box = new QLineEdit(QStringLiteral("100"), m_client);
        (*box)->setObjectName(QString::fromLatin1(name));
        (*box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*box)->setToolTip(QStringLiteral("95～105%。専用の補正を使うプリンタに設定できます。"));
    }
    m_ruler = new QPushButton(QStringLiteral("定規で測定…"), m_client);
    m_ruler->setObjectName(QStringLiteral("cmdRuler"));
    connect(m_ruler, &QPushButton::clicked, this, &frmPrint::openRuler);
}

void frmPrint::placeControls()
{
    PlaceCtlPixels(m_labelhed, 11700, 660, 150, 120, 0);

    // The printer first: the corrections below are the ones of the printer chosen here.
    PlaceCtlPixels(m_printerCaption, 900, 390, 4800, 900, 9);
    PlaceCtlPixels(m_printer, 3450, 390, 5700, 900, 9);
    PlaceCtlPixels(m_ownCorrections, 2400, 390, 9300, 900, 9);
    PlaceCtlPixels(m_pdfCaption, 900, 390, 4800, 1320, 9);
    PlaceCtlPixels(m_pdfPath, 6000, 390, 5700, 1320, 9);
    PlaceCtlPixels(m_previewFirst, 6000, 330, 5700, 1740, 9);

    PlaceCtlPixels(m_label1, 3300, 360, 4800, 2190, 12);
    PlaceCtlPixels(m_label3, 1350, 330, 4800, 2820, 10);
    PlaceCtlPixels(m_text1, 900, 390, 6180, 2790, 10);
    PlaceCtlPixels(m_label5, 450, 330, 7140, 2820, 10);
    PlaceCtlPixels(m_label4, 1350, 330, 7620, 2820, 10);

    PlaceCtlPixels(m_label6, 1350, 330, 9060, 2430, 10);
    PlaceCtlPixels(m_text2, 900, 390, 9300, 2790, 10);
    PlaceCtlPixels(m_label8, 450, 330, 10260, 2820, 10);
    PlaceCtlPixels(m_label7, 1350, 330, 9060, 3210, 10);

    PlaceCtlPixels(m_scaleXCaption, 870, 330, 4800, 3660, 10);
    PlaceCtlPixels(m_scaleX, 1200, 390, 5700, 3630, 10);
    PlaceCtlPixels(m_scaleXUnit, 240, 330, 6930, 3660, 10);
    PlaceCtlPixels(m_scaleYCaption, 870, 330, 7290, 3660, 10);
    PlaceCtlPixels(m_scaleY, 1200, 390, 8190, 3630, 10);
    PlaceCtlPixels(m_scaleYUnit, 240, 330, 9420, 3660, 10);
    PlaceCtlPixels(m_ruler, 1860, 420, 9840, 3615, 9);

    PlaceCtlPixels(m_shape1, 4200, 6300, 300, 900, 0);
    PlaceCtlPixels(m_picture1, 3900, 5775, 450, 1050, 0);
    PlaceCtlPixels(m_label9, 1500, 420, 540, 1110, 16);
    PlaceCtlPixels(m_picture2, 720, 720, 300, 7410, 0);

    PlaceCtlPixels(m_sspanel1, 3000, 600, 4800, 4110, 0);
    PlaceCtlTwips(m_multi, 1260, 360, 150, 120, 10);
    PlaceCtlTwips(m_single, 1260, 360, 1560, 120, 10);
    PlaceCtlPixels(m_command1, 1800, 600, 7950, 4110, 10);
    PlaceCtlPixels(m_preview, 1800, 600, 9900, 4110, 10);

    PlaceCtlPixels(m_label2, 6900, 3600, 4800, 4800, 9);

    m_labelhed->setPixmap(headingPicture(m_labelhed->size(), QStringLiteral("マークシート印刷設定")));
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
    QStringList printers;
    for (int i = 0; i < m_printer->count(); ++i)
        if (const QString key = m_printer->itemData(i, printerKeyRole).toString(); !key.isEmpty())
            printers << key;
    m_edits.load(g_UserDB, printers);
}

void frmPrint::fillPrinterChoice()
{
    const PrinterChoice stored = readPrinterChoice();
    for (const PrinterEntry &entry : printerEntries()) {
        m_printer->addItem(entry.caption, QVariant::fromValue(int(entry.kind)));
        m_printer->setItemData(m_printer->count() - 1, printerKey({entry.kind, entry.printerName, {}, false}),
                               printerKeyRole);
    }
    int index = 0;
    if (stored.kind == PrinterKind::PdfFile)
        index = m_printer->count() - 1;
    else if (stored.kind == PrinterKind::Named)
        index = std::max(0, m_printer->findText(stored.printerName, Qt::MatchExactly));
    m_printer->setCurrentIndex(index);
    m_pdfPath->setText(stored.pdfPath);
    m_pdfPath->setEnabled(stored.kind == PrinterKind::PdfFile);
    m_previewFirst->setChecked(stored.previewFirst);
    m_shownIndex = index;
    m_shownPrinter = m_printer->itemData(index, printerKeyRole).toString();
}

std::optional<PrintCorrection> frmPrint::takeShownCorrections()
{
    // An offset must be a number within ±50 mm, a scale a number in its range (it can only be
    // typed for a printer with corrections of its own); anything else is refused before a
    // thing is kept or written.
    const std::pair<QLineEdit *, QString> offsets[] = {{m_text1, QStringLiteral("横の補正")},
                                                       {m_text2, QStringLiteral("縦の補正")}};
    float millimetres[2] = {};
    for (int i = 0; i < 2; ++i) {
        const OffsetReading offset = readOffsetBox(offsets[i].second, offsets[i].first->text());
        if (!offset.refusal.isEmpty()) {
            refuse(offset.refusal, offsets[i].first);
            return std::nullopt;
        }
        millimetres[i] = offset.mm;
    }
    PrintCorrection shown{millimetres[0], millimetres[1]};
    if (m_edits.hasOwn(m_shownPrinter)) {
        const std::pair<QLineEdit *, QString> scales[] = {{m_scaleX, QStringLiteral("横倍率")},
                                                          {m_scaleY, QStringLiteral("縦倍率")}};
        float percents[2] = {};
        for (int i = 0; i < 2; ++i) {
            const ScaleReading scale = readScaleBox(scales[i].second, scales[i].first->text());
            if (!scale.refusal.isEmpty()) {
                refuse(scale.refusal, scales[i].first);
                return std::nullopt;
            }
            percents[i] = scale.percent;
        }
        shown.scaleX = percents[0];
        shown.scaleY = percents[1];
    }
    m_edits.edit(m_shownPrinter, shown);
    return shown;
}

void frmPrint::showCorrections()
{
    const PrintCorrection shown = m_edits.shown(m_shownPrinter);
    const bool own = m_edits.hasOwn(m_shownPrinter);
    m_text1->setText(correctionText(shown.horizontal));
    m_text2->setText(correctionText(shown.vertical));
    m_scaleX->setText(correctionText(shown.scaleX));
    m_scaleY->setText(correctionText(shown.scaleY));
    m_scaleX->setEnabled(own);
    m_scaleY->setEnabled(own);
    // A PDF file and a missing default printer have no corrections of their own; nothing is
    // measured for corrections that could not be kept.
    const bool named = !m_shownPrinter.isEmpty() && m_correctionsLoaded;
    const QSignalBlocker blocker(m_ownCorrections);
    m_ownCorrections->setChecked(own);
    m_ownCorrections->setEnabled(named);
    m_ruler->setEnabled(named);
}

void frmPrint::printerChanged(int index)
{
    if (!takeShownCorrections()) {
        const QSignalBlocker blocker(m_printer);
        m_printer->setCurrentIndex(m_shownIndex);
        return;
    }
    m_shownIndex = index;
    m_shownPrinter = m_printer->itemData(index, printerKeyRole).toString();
    m_pdfPath->setEnabled(shownPrinterChoice().kind == PrinterKind::PdfFile);
    showCorrections();
}

void frmPrint::ownCorrectionsToggled(bool own)
{
    if (!takeShownCorrections()) {
        const QSignalBlocker blocker(m_ownCorrections);
        m_ownCorrections->setChecked(!own);
        return;
    }
    m_edits.setOwn(m_shownPrinter, own);
    showCorrections();
}

void frmPrint::openRuler()
{
    auto *ruler = new frmRuler(chosenSheet(), shownPrinterChoice());
    connect(ruler, &frmRuler::measured, this, &frmPrint::takeMeasuredCorrections);
    ShowFormCentered(ruler);
}

void frmPrint::takeMeasuredCorrections(const PrintCorrection &measured)
{
    m_edits.setOwn(m_shownPrinter, true);
    m_edits.edit(m_shownPrinter, measured);
    showCorrections();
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
            m_edits.store(g_UserDB);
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

SheetDrawing frmPrint::testPattern(const PrintCorrection &correction)
{
    setPrintCorrection(correction);
    if (chosenSheet() == SheetKind::Multi) {
        g_MultiMarks = calibrationMultiMarks();
        return PrintMultiSheet(calibrationAmount);
    }
    fillCalibrationSingleBets(g_SingleBets);
    return PrintSingleSheet(formatNumber(g_Kaisaikai, QStringLiteral("00")), 1, 1, 1).drawing;
}

void frmPrint::testPrint()
{
    const std::optional<PrintCorrection> shown = takeShownCorrections();
    if (!shown || !storeSettings())
        return;
    const SheetDrawing sheet = testPattern(*shown);
    reportSheetOutcome(printSheet(chosenSheet(), sheet));
}

void frmPrint::preview()
{
    const std::optional<PrintCorrection> shown = takeShownCorrections();
    if (!shown)
        return;
    const SheetDrawing sheet = testPattern(*shown);
    previewSheets(chosenSheet(), {sheet}, shownPrinterChoice(), PreviewPurpose::Look);
}

bool frmPrint::leave()
{
    if (!takeShownCorrections() || !storeSettings())
        return false;
    g_frmPrint = nullptr;
    return true;
}

#include "moc_frmPrint.cpp"
