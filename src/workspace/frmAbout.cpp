#include "frmAbout.h"

#include "Artwork.h"
#include "Globals.h"
#include "Messages.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &where)
{
    auto *control = new QLabel(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(where);
    return control;
}

QFrame *line(QWidget *parent, const char *name, const QColor &colour, const QRect &where)
{
    auto *rule = new QFrame(parent);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setGeometry(where);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, colour);
    rule->setPalette(palette);
    return rule;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(programTitle() + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    setFixedSize(420, 250);

    auto *icon = label(this, "picIcon", {}, {16, 16, 48, 48});
    icon->setPixmap(programIcon({48, 48}));

    QLabel *title = label(this, "lblTitle", programTitle(), {80, 14, 320, 28});
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    label(this, "lblVersion", QStringLiteral("Version ") + QStringLiteral(VELTRIO_VERSION), {80, 44, 320, 18});
    label(this, "lblDescription", QStringLiteral("toto 予想支援ソフト Veltrio　開発・発行：Veltrio 開発室"),
          {80, 70, 330, 18});
    label(this, "Label1", QStringLiteral("Copyright © 2001-2002 Veltrio 開発室"), {80, 90, 330, 18});

    QLabel *credit = label(this, "lblCredit",
                           QStringLiteral("試合データ：J.League Data Site（mokekuma-git/JLeague_Matches-Bar_Graph "
                                          "による集計、CC BY 4.0）"),
                           {16, 116, 390, 34});
    credit->setWordWrap(true);
    QLabel *sample = label(this, "lblSample",
                           QStringLiteral("見本データの toto 開催回・支持率・払戻金・得点者・広告は、"
                                          "動作確認のために作った架空のものです。"),
                           {16, 152, 390, 34});
    sample->setWordWrap(true);
    for (QLabel *small : {credit, sample}) {
        QFont font = small->font();
        font.setPointSize(8);
        small->setFont(font);
    }

    // An etched rule above the bottom row: a grey line with a white one under it.
    line(this, "Line1_1", QColor(0x80, 0x80, 0x80), {12, 196, 396, 1});
    line(this, "Line1_0", Qt::white, {12, 197, 396, 1});

    label(this, "Label2", QStringLiteral("取扱店コード："), {16, 212, 100, 22});
    label(this, "Label3", g_AdCode, {116, 212, 120, 22});

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(318, 208, 90, 28);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // OK is also the cancel button: Esc rejects a dialog, which closes it just the same.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void showAboutWindow(QWidget *parent)
{
    frmAbout about(parent);
    watchChildWindow(&about);
    about.exec();
}

#include "moc_frmAbout.cpp"
