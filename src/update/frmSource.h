#pragma once

#include <QMainWindow>

class QPlainTextEdit;

// The vendor's notice about the data on offer, in one text box that fills the window.
class frmSource : public QMainWindow {
    Q_OBJECT
public:
    // text: the notice with every line break made CR LF.
    explicit frmSource(const QString &text, QWidget *parent = nullptr);
    const QString &text() const { return m_text; }

private:
    QString m_text;
    QPlainTextEdit *m_txtData;
};
