#pragma once

#include "printCOM.h"
#include "Settings.h"

#include <QList>
#include <QRectF>
#include <QWidget>

class QLabel;
class QPushButton;

// A sheet on paper as the printer will mark it: the paper, its cells and captions, the marks.
class SheetView : public QWidget {
    Q_OBJECT
public:
    SheetView(SheetKind kind, const QRectF &printableAreaMm, int printerDpi, QWidget *parent = nullptr);
    void setSheet(const SheetDrawing &sheet);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SheetKind m_kind;
    QRectF m_printable;
    int m_dpi;
    SheetDrawing m_sheet;
};

// The preview of one or more pages, each with the cells of the sheet outlined. Before a print
// it offers "印刷" and "キャンセル", otherwise "閉じる".
class SheetPreview : public QWidget {
    Q_OBJECT
public:
    SheetPreview(SheetKind kind, const QList<SheetDrawing> &pages, const PrinterChoice &choice, bool beforePrinting,
                 QWidget *parent = nullptr);

Q_SIGNALS:
    void printChosen();

private:
    void showPage(int index);

    QList<SheetDrawing> m_pages;
    int m_page = 0;
    SheetView *m_view;
    QLabel *m_pageLabel;
    QPushButton *m_previous;
    QPushButton *m_next;
};
