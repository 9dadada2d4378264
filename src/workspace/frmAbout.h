#pragma once

#include <QDialog>

// The about window: the program's title and version and this installation's dealer code
// (the advertiser code), with the credits of the sample data.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
};

// Opens the about window over the given window and waits until it is closed.
void showAboutWindow(QWidget *parent);
