#include "comyoso.h"

#include "ClientBackground.h"
#include "Artwork.h"
#include "frmSplash.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "Placement.h"
#include "RoundContext.h"
#include "Schema.h"

#include <QApplication>
#include <QSessionManager>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>

comyoso::comyoso(QWidget *parent)
    : QMainWindow(parent)
    , m_client(new ClientBackground(this))
    , m_picture3(new QLabel(m_client))
    , m_kai(new QLabel(m_client))
    , m_kikan(new QLabel(m_client))
    , m_kekka(new QLabel(m_client))
    , m_shape2(new QFrame(m_client))
    , m_spread1(new QTableWidget(m_client))
    , m_label1(new QLabel(m_client))
    , m_label3(new QLabel(m_client))
    , m_panel(new QFrame(m_client))
    , m_combo1(new QComboBox(m_panel))
{
    setObjectName(QStringLiteral("comyoso"));
    setWindowTitle(programTitle());
    setCentralWidget(m_client);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_endingByProgram = true; });
    buildMenus();
    buildControls();
    loadWindow();
}

void comyoso::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto addMenu = [&](const char *name, const QString &caption) {
        QAction *action = bar->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QAction *modoru = addMenu("modoru", QStringLiteral("終了(&E)"));
    connect(modoru, &QAction::triggered, this, &comyoso::exitByMenu);
    // The windows behind these menus come with later parts of the program.
    for (const auto &[name, caption] : {std::pair{"download", "ダウンロード(&D)"}, std::pair{"yosoB", "予想(&B)"},
                                        std::pair{"yosofrm", "ズバリ予想(&Y)"}, std::pair{"user", "ユーザー(&U)"},
                                        std::pair{"sindan", "診断(&S)"}, std::pair{"bunseki", "統計分析(&A)"},
                                        std::pair{"insatsu", "印刷設定(&P)"}})
        addMenu(name, QString::fromUtf8(caption))->setEnabled(false);
    QMenu *help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("version"));
    QAction *hp = help->addAction(QStringLiteral("『Veltrio』のホームページへ"));
    hp->setObjectName(QStringLiteral("hp"));
    hp->setEnabled(false);
    help->addSeparator();
    QAction *vers = help->addAction(QStringLiteral("Version(&V)"));
    vers->setObjectName(QStringLiteral("VERS"));
    vers->setEnabled(false);
}

void comyoso::buildControls()
{
    m_picture3->setObjectName(QStringLiteral("Picture3"));
    m_picture3->setScaledContents(true);
    m_kai->setObjectName(QStringLiteral("L_kai"));
    m_kai->setText(QStringLiteral("第何回"));
    m_kai->setStyleSheet(QStringLiteral("color: #00FFFF; font-weight: bold;"));
    m_kikan->setObjectName(QStringLiteral("L_kikan"));
    m_kikan->setText(QStringLiteral("３月３日（土）～３月９日（金）"));
    m_kikan->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    m_kekka->setObjectName(QStringLiteral("L_kekka"));
    m_kekka->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    m_shape2->setObjectName(QStringLiteral("Shape2"));
    m_shape2->setStyleSheet(QStringLiteral("#Shape2 { border: 1px solid #FFFFFF; background: transparent; }"));
    m_spread1->setObjectName(QStringLiteral("Spread1"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label1->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setText(QStringLiteral("円"));
    m_label3->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    m_panel->setObjectName(QStringLiteral("SSPanel1"));
    m_combo1->setObjectName(QStringLiteral("Combo1"));

    PlaceCtlPixels(m_picture3, 2865, 1200, 90, 135, 10);
    PlaceCtlPixels(m_kai, 1140, 240, 270, 1395, 12);
    PlaceCtlPixels(m_kikan, 2625, 240, 225, 1710, 10);
    PlaceCtlPixels(m_kekka, 2625, 240, 225, 1980, 10);
    PlaceCtlPixels(m_shape2, 2760, 3885, 135, 2250, 0);
    PlaceCtlPixels(m_spread1, 2655, 3225, 180, 2295, 9);
    PlaceCtlPixels(m_label1, 825, 285, 1530, 5805, 12);
    PlaceCtlPixels(m_label3, 330, 285, 2430, 5805, 12);
    PlaceCtlPixels(m_panel, 8895, 8175, 2970, 135, 10);
    m_picture3->setPixmap(productLogo(m_picture3->size() * 2));
    m_panel->hide();
}

void comyoso::loadWindow()
{
    try {
        EnsureUserTable(QStringLiteral("U_Print"));
        EnsureUserTable(QStringLiteral("U_Sisu"));
        SetGridSize(m_spread1, 12, 14);
        // Columns 8 to 12 hold the stadium and the notes: kept, never scrolled into view.
        m_spread1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_spread1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ApplyGridLayout(this, m_spread1, true);
        InitGrid(m_spread1, {1, 12, 1, 14});
        GetTotoMst();
        GetCombo();
    } catch (const StoreError &e) {
        showMessage(e.describe(), MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("失敗"));
    }
    if (frmSplash *splash = openSplash())
        splash->close();
}

void comyoso::GetTotoMst()
{
    const RoundHeader header = readRoundHeader();
    if (header.found) {
        m_kai->setText(header.kai);
        m_kikan->setText(header.kikan);
        m_kekka->setText(header.kekka);
    }
    m_label1->setText(readStoredAmount());
}

void comyoso::GetCombo()
{
    m_combo1->clear();
    m_combo1->addItems(readYears());
    if (m_combo1->count() > 0)
        m_combo1->setCurrentIndex(0);
}

QList<QAction *> comyoso::windowActions() const
{
    QList<QAction *> actions;
    for (QAction *action : findChildren<QAction *>())
        if (action->isEnabled() && !action->objectName().isEmpty() && action->objectName() != QLatin1String("modoru"))
            actions << action;
    return actions;
}

void comyoso::exitByMenu()
{
    m_endingByProgram = true;
    close();
}

void comyoso::closeEvent(QCloseEvent *event)
{
    // Only a close the user asks for is confirmed; the program's own close and the
    // session ending ask nothing.
    if (m_endingByProgram) {
        event->accept();
        return;
    }
    const MsgResult answer = showMessage(QStringLiteral("Veltrio2002を終了します。\n\nよろしいですか？\n"),
                                         MsgIcon::Exclamation, MsgButtons::YesNo, MsgResult::No,
                                         QStringLiteral("終了確認"));
    if (answer == MsgResult::Yes)
        event->accept();
    else
        event->ignore();
}
