#include "frmRuler.h"

#include "ChosenPrinter.h"
#include "Messages.h"
#include "Placement.h"
#include "PrintWindowLook.h"
#include "RulerPage.h"
#include "SheetPreview.h"
#include "SheetPrinting.h"
#include "WindowLeave.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString white = QStringLiteral("color: #FFFFFF;");
const QString yellow = QStringLiteral("color: #FFFF00; font-weight: bold;");

QLabel *rulerCaption(QWidget *parent, const char *name, const QString &text, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    return label;
}

QString sheetName(SheetKind kind)
{
    return kind == SheetKind::Multi ? QStringLiteral("マルチシート") : QStringLiteral("シングルシート");
}

QString mm(double value)
{
    return correctionText(float(value));
}

} // namespace

frmRuler::frmRuler(SheetKind kind, const PrinterChoice &printer, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_kind(kind)
    , m_printer(printer)
    , m_client(new PrintBackground(this))
{
    setObjectName(QStringLiteral("frmRuler"));
    setWindowTitle(QStringLiteral("定規ページで測定"));
    setCentralWidget(m_client);
    // Leaving hands nothing over: only a confirmed measurement does.
    addBackMenu(this, QStringLiteral("modoru"));
    buildControls();
}

void frmRuler::buildControls()
{
    const RulerLayout layout = rulerLayout(m_kind);
    const QSizeF paper = sheetPaperSize(m_kind);

    auto *heading = rulerCaption(m_client, "lblHeading", {}, {});
    PlaceCtlPixels(heading, 11700, 660, 150, 120, 0);
    heading->setPixmap(headingPicture(heading->size(), QStringLiteral("定規ページで測定")));

    // The page as it prints, for the user to see what to measure.
    auto *frame = new QFrame(m_client);
    frame->setObjectName(QStringLiteral("fraPage"));
    frame->setStyleSheet(QStringLiteral("#fraPage { background: #303C58; border: 1px solid #8090B0; }"));
    PlaceCtlPixels(frame, 4200, 6600, 300, 900, 0);
    auto *page = new SheetView(m_kind, QRectF(QPointF(), paper), 1200, m_client);
    PlaceCtlPixels(page, 4050, 6450, 375, 975, 0);
    page->setSheet(rulerPage(m_kind));

    auto *printerLine = rulerCaption(m_client, "lblPrinter", QStringLiteral("出力先：") + describePrinterChoice(m_printer),
                                white + QStringLiteral("font-weight: bold;"));
    // A long printer name takes a second line.
    printerLine->setWordWrap(true);
    printerLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceCtlPixels(printerLine, 6900, 600, 4800, 900, 9);
    auto *paperLine = rulerCaption(m_client, "lblPaper",
                              QStringLiteral("用紙：%1と同じ大きさ（%2mm×%3mm）の普通紙")
                                  .arg(sheetName(m_kind), mm(paper.width()), mm(paper.height())),
                              white);
    PlaceCtlPixels(paperLine, 6900, 330, 4800, 1530, 9);

    PlaceCtlPixels(rulerCaption(m_client, "lblStep1", QStringLiteral("①　定規ページを印刷します。"), yellow), 6900, 330, 4800,
                   2010, 10);
    auto *print = new QPushButton(QStringLiteral("定規ページ印刷"), m_client);
    print->setObjectName(QStringLiteral("cmdPrintRuler"));
    PlaceCtlPixels(print, 2400, 480, 5100, 2400, 10);
    connect(print, &QPushButton::clicked, this, &frmRuler::printRuler);

    auto *step2 = rulerCaption(m_client, "lblStep2",
                          QStringLiteral("②　印刷された線の長さと、十字Aの中心の位置を定規で測って入力してください。"), yellow);
    step2->setWordWrap(true);
    PlaceCtlPixels(step2, 6900, 600, 4800, 3090, 10);

    const struct {
        QLineEdit **box;
        const char *boxName;
        const char *captionName;
        QString text;
    } rows[] = {
        {&m_lengthX, "txtLengthX", "lblLengthX", QStringLiteral("横線（%1mm）の長さ").arg(mm(layout.lengthX))},
        {&m_lengthY, "txtLengthY", "lblLengthY", QStringLiteral("縦線（%1mm）の長さ").arg(mm(layout.lengthY))},
        {&m_crossX, "txtCrossX", "lblCrossX", QStringLiteral("十字A　用紙の左端から")},
        {&m_crossY, "txtCrossY", "lblCrossY", QStringLiteral("十字A　用紙の上端から")},
    };
    int top = 3780;
    for (const auto &row : rows) {
        QLabel *label = rulerCaption(m_client, row.captionName, row.text, white);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceCtlPixels(label, 3900, 330, 5100, qint16(top + 30), 10);
        *row.box = new QLineEdit(m_client);
        (*row.box)->setObjectName(QString::fromLatin1(row.boxName));
        (*row.box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceCtlPixels(*row.box, 1050, 390, 9090, qint16(top), 10);
        PlaceCtlPixels(rulerCaption(m_client, (QByteArray(row.boxName) + "Unit").constData(), QStringLiteral("mm"), white), 450,
                       330, 10200, qint16(top + 30), 10);
        top += 510;
    }

    PlaceCtlPixels(rulerCaption(m_client, "lblStep3", QStringLiteral("③　補正を計算して、印字位置微調整に入れます。"), yellow),
                   6900, 330, 4800, 5910, 10);
    auto *compute = new QPushButton(QStringLiteral("補正を計算"), m_client);
    compute->setObjectName(QStringLiteral("cmdCompute"));
    PlaceCtlPixels(compute, 2400, 480, 5100, 6300, 10);
    connect(compute, &QPushButton::clicked, this, &frmRuler::compute);

    auto *note = rulerCaption(m_client, "lblNote",
                         QStringLiteral("十字Aは、余白がなく位置も大きさも正しく印刷するプリンタなら、用紙の左端から%1mm、"
                                        "上端から%2mmに印刷されます。\n"
                                        "計算した補正は、このプリンタ専用の補正になります。"
                                        "「テスト印刷」か「戻る」で保存されます。")
                             .arg(mm(layout.crossA.x()), mm(layout.crossA.y())),
                         QStringLiteral("background: #E0E0E0; color: #000000; padding: 4px;"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceCtlPixels(note, 6900, 1200, 4800, 7080, 9);
}

void frmRuler::printRuler()
{
    reportSheetOutcome(printSheet(m_kind, rulerPage(m_kind), m_printer));
}

void frmRuler::compute()
{
    const RulerReading reading =
        readRulerMeasurement(m_kind, m_lengthX->text(), m_lengthY->text(), m_crossX->text(), m_crossY->text());
    if (!reading.correction) {
        showMessage(reading.refusal, MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("注意"));
        return;
    }
    const PrintCorrection &correction = *reading.correction;
    const QString question = QStringLiteral("測った値から、次の補正を求めました。\n\n"
                                            "横 %1 mm　縦 %2 mm\n横倍率 %3 %　縦倍率 %4 %\n\n"
                                            "この補正を印字位置微調整に入れますか？\n")
                                 .arg(correctionText(correction.horizontal), correctionText(correction.vertical),
                                      correctionText(correction.scaleX), correctionText(correction.scaleY));
    if (showMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes, QStringLiteral("確認"))
        != MsgResult::Yes)
        return;
    Q_EMIT measured(correction);
    close();
}

#include "moc_frmRuler.cpp"
