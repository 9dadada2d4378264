#pragma once

#include "printCOM.h"
#include "Settings.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;

// The measuring window of the calibration window: prints the ruler page of the chosen sheet
// on the printer being calibrated, takes what the user measured on it and, once the user has
// confirmed them, hands the corrections it computed to the calibration window. It stores
// nothing itself.
class frmRuler : public QMainWindow {
    Q_OBJECT
public:
    frmRuler(SheetKind kind, const PrinterChoice &printer, QWidget *parent = nullptr);

Q_SIGNALS:
    // The user confirmed the corrections computed from the measurement.
    void measured(const PrintCorrection &correction);

private:
    void buildControls();
    void printRuler();
    void compute();

    SheetKind m_kind;
    PrinterChoice m_printer;
    QWidget *m_client;
    QLineEdit *m_lengthX;
    QLineEdit *m_lengthY;
    QLineEdit *m_crossX;
    QLineEdit *m_crossY;
};
