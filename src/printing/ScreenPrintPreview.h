#pragma once

#include "ScreenPrint.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// The preview of a screen print: the page of the chosen printer with its printable area
// and the window's image where it will print, the printer named below. "印刷" prints,
// "キャンセル" closes without printing.
class ScreenPrintPreview : public QWidget {
    Q_OBJECT
public:
    ScreenPrintPreview(const QPixmap &image, const ScreenPage &page, const QString &printer,
                       QWidget *parent = nullptr);

Q_SIGNALS:
    void printChosen();
};
