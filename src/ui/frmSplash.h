#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The splash window shown while the data is prepared. Any key closes it; otherwise
// the main window closes it when it has loaded.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFrame *m_shape1;
    QLabel *m_imgLogo;
    QFrame *m_picture1;
    QLabel *m_lblVersion;
};

// The splash window while it is open, so that the main window can unload it.
frmSplash *openSplash();
