#include "frmSplash.h"

#include "Artwork.h"
#include "Placement.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace {
QPointer<frmSplash> g_openSplash;
}

frmSplash *openSplash()
{
    return g_openSplash.data();
}

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_shape1(new QFrame(this))
    , m_imgLogo(new QLabel(this))
    , m_picture1(new QFrame(this))
    , m_lblVersion(new QLabel(m_picture1))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#frmSplash { background: #C0C0C0; }"));
    setFocusPolicy(Qt::StrongFocus);
    g_openSplash = this;

    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 1px solid #FFFFFF; background: transparent; }"));
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setScaledContents(true);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setStyleSheet(QStringLiteral("#Picture1 { background: #FFFFFF; border: 1px solid #808080; }"));
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto *product = new QLabel(QStringLiteral("toto 予想支援ソフト\nVersion"), m_picture1);
    product->setObjectName(QStringLiteral("lblProduct"));

    PlaceCtlPixels(m_shape1, 3120, 2895, 90, 90, 0);
    PlaceCtlPixels(m_imgLogo, 2850, 1200, 225, 225, 0);
    PlaceCtlPixels(m_picture1, 2760, 1260, 270, 1530, 0);
    PlaceCtlTwips(m_lblVersion, 315, 195, 1935, 440, 10);
    PlaceCtlTwips(product, 1700, 600, 150, 160, 9);

    QFont bold = m_lblVersion->font();
    bold.setBold(true);
    m_lblVersion->setFont(bold);
    m_lblVersion->setText(QStringLiteral(VELTRIO_VERSION));
    // The version may be wider than its design box; it grows to the right.
    m_lblVersion->adjustSize();

    m_imgLogo->setPixmap(productLogo(m_imgLogo->size() * 2));
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    Q_UNUSED(event);
    close();
}

#include "moc_frmSplash.cpp"
