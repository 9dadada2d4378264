#pragma once

#include <QMainWindow>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QTableWidget;

// The main window: the current round's header and card, the price, the buttons for
// printing and expansion, and the analysis panel of the picked match.
class comyoso : public QMainWindow {
    Q_OBJECT
public:
    explicit comyoso(QWidget *parent = nullptr);

    // Fills the round header and the stored amount of the current round.
    void GetTotoMst();
    // Fills the year list of the analysis panel, newest year selected.
    void GetCombo();

    // Actions of the menus that open other windows, for the snapshot run.
    QList<QAction *> windowActions() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildControls();
    void loadWindow();
    void exitByMenu();

    QWidget *m_client;
    QLabel *m_picture3;
    QLabel *m_kai;
    QLabel *m_kikan;
    QLabel *m_kekka;
    QFrame *m_shape2;
    QTableWidget *m_spread1;
    QLabel *m_label1;
    QLabel *m_label3;
    QFrame *m_panel;
    QComboBox *m_combo1;
    bool m_endingByProgram = false;
};
