#include "frmSource.h"

#include "UpdateRules.h"
#include "WindowLeave.h"

#include <QPlainTextEdit>

frmSource::frmSource(const QString &text, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_text(text)
    , m_txtData(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmSource"));
    setWindowTitle(QStringLiteral("Veltrio　提供中データ案内"));
    // Read only: leaving keeps nothing.
    addBackMenu(this, QStringLiteral("modoru"));
    m_txtData->setObjectName(QStringLiteral("txtData"));
    m_txtData->setReadOnly(true);
    // One setting of the whole text, its lines short enough to show at once.
    m_txtData->setPlainText(noticeDisplayText(text));
    // The box always fills the window's client area.
    setCentralWidget(m_txtData);
}

#include "moc_frmSource.cpp"
