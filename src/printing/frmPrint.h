#pragma once

#include "printCOM.h"
#include "Settings.h"

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The print calibration window: the user's corrections of the mark positions in
// millimetres, the printer choice, test prints and a preview of the test sheets.
class frmPrint : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPrint(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void placeControls();
    void setInstructions();
    void loadCorrections();
    void fillPrinterChoice();
    PrinterChoice shownPrinterChoice() const;
    bool storeSettings();
    SheetKind chosenSheet() const;
    // The test pattern of the chosen sheet with the corrections shown in the boxes.
    SheetDrawing testPattern();
    void testPrint();
    void preview();
    void closeByMenu();

    QWidget *m_client;
    QLabel *m_labelhed;
    QLabel *m_label1;
    QLineEdit *m_text1;
    QLineEdit *m_text2;
    QLabel *m_label3;
    QLabel *m_label4;
    QLabel *m_label5;
    QLabel *m_label6;
    QLabel *m_label7;
    QLabel *m_label8;
    QFrame *m_shape1;
    QLabel *m_picture1;
    QLabel *m_label9;
    QLabel *m_picture2;
    QLabel *m_label2;
    QFrame *m_sspanel1;
    QRadioButton *m_multi;
    QRadioButton *m_single;
    QPushButton *m_command1;
    QPushButton *m_preview;
    QLabel *m_printerCaption;
    QComboBox *m_printer;
    QLabel *m_pdfCaption;
    QLineEdit *m_pdfPath;
    QCheckBox *m_previewFirst;
    bool m_correctionsLoaded = false;
};

// Opens the calibration window through ShowFormCentered and keeps a reference to it while
// it is open; the main window saves the prediction before.
void openFrmPrint();
// The calibration window while it is open, otherwise null.
frmPrint *openedFrmPrint();
