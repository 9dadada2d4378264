#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The scorers and suspensions window of the picked match: both clubs' league matches
// of the season round by round with the goals conceded, their leading scorers with the
// goals of each match, the goal difference, and the players who miss or may miss the
// match. Reads the picked clubs and the season when it is made; writes nothing.
// A failed read throws StoreError from the constructor.
class tokutenFrm : public QWidget {
    Q_OBJECT
public:
    explicit tokutenFrm(QWidget *parent = nullptr);

    void setTokuten();
    void setTeisi();

private:
    void placeControls();
    void writeBlock(int firstRow, const QString &team);
    void writeAbsences(QTableWidget *grid, const QString &team);

    QTableWidget *m_spread7;
    QTableWidget *m_spreadT1;
    QTableWidget *m_spreadT2;
    QPushButton *m_command1;
    QLabel *m_label1;
};
