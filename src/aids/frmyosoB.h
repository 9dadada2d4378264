#pragma once

#include "SisuRules.h"

#include <QMainWindow>
#include <QPixmap>

class AidsBackground;
class QLabel;
class QTableWidget;

// The index window: the current round's matches with both clubs' index as a number and as
// a bar of balls from the middle, one ball per full 10 points. The user may type over the
// numbers; leaving the window (戻る, Esc or its close box) stores them per round and match in
// U_Sisu. A round with numbers of the user's own shows them, with their balls, the ones that
// differ from the data store's in a colour of their own; "データの指数に戻す" shows the data
// store's indexes again, and a round left showing only those keeps no numbers of its own.
class frmyosoB : public QMainWindow {
    Q_OBJECT
public:
    explicit frmyosoB(QWidget *parent = nullptr);

    // Fills the grid for the current round: the user's own numbers where the round has them,
    // otherwise the data store's indexes.
    void setSisuCard();
    // Stores the index columns of the 13 match rows in U_Sisu, in one transaction, when they
    // differ from the data store's indexes; otherwise removes the round's own rows. A cell
    // that holds no number is refused with a message and nothing is written. A snapshot
    // run, or a window whose card could not be read, writes nothing. False when the user
    // should stay in the window: a refused cell, or a failed write the user chose to stay
    // after.
    bool Write_Sisu();
    // "データの指数に戻す": the data store's indexes and their balls in place of the numbers
    // shown.
    void showDataIndexes();

private:
    void buildControls();
    void placeControls();
    void setUpGrid();
    void commitTyping();
    void showIndexes(const SisuRows &shown);

    AidsBackground *m_client;
    QLabel *m_labelhed;
    QLabel *m_label1;
    QTableWidget *m_spread1;
    QLabel *m_ownNote;
    QPixmap m_ball;
    // The data store's indexes of the card, as the cells show them, and as they are (their
    // balls count full tens of the index itself).
    SisuRows m_dataRows{};
    std::array<std::array<std::optional<double>, 2>, 13> m_dataIndexes{};
    // The round had numbers of the user's own when the window opened.
    bool m_ownStored = false;
    // The card was read; until then there is nothing to store.
    bool m_loaded = false;
};
