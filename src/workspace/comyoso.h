#pragma once

#include "Prediction.h"

#include <QMainWindow>

#include <array>

class AdPanel;
class ClickLabel;
class ClientBackground;
class QAction;
class QCheckBox;
class AnalysisPanel;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

// What became of a save of the prediction.
enum class SaveResult {
    Saved,
    NotSaved, // nothing to save: the card could not be loaded (the user was told), or a snapshot run
    Failed,   // the store refused; the previous save is whole
};

// The main window: the current round's header and card with the user's prediction, its
// price, the advertisement, and the analysis panel of the picked match with the
// prediction controls of that match.
class comyoso : public QMainWindow {
    Q_OBJECT
public:
    explicit comyoso(QWidget *parent = nullptr);
    ~comyoso() override;

    // Fills the round header and the stored amount of the current round.
    void GetTotoMst();
    // Fills the year list of the analysis panel, newest year selected.
    void GetCombo();
    // Recomputes the amount label and the highlight of the price grid from the card.
    void KingakuChk();
    // Saves the card and the amount of the current round. A card that could not be loaded is
    // never saved (the user is told so); a failure is reported in a message and leaves the
    // previous save whole. A snapshot run saves nothing.
    SaveResult Write_Yoso();
    // Shows the advertiser's own advertisement, or moves the rotating one on.
    void dispKoukoku();

    // The button of a card row (2 to 14) was clicked: that match becomes the picked one.
    void pickMatch(int row);

    // Actions of the menus that open windows through the window placement, for the
    // snapshot run.
    QList<QAction *> windowActions() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildControls();
    void buildPanel();
    void loadWindow();
    void dispCard();
    void toggleOutcome(int outcome, bool checked);
    // Chooses or drops one outcome of a card row (2 to 14), as a click on its box does.
    void setOutcome(int row, int outcome, bool chosen);
    // The card's keys; false for a key that is none of the card's.
    bool cardKeyPressed(const QKeyEvent *key);
    // Keeps the card's cursor on an outcome cell.
    void placeCardCursor();
    // Tab in reading order: the card and its buttons, the picked match's prediction, then
    // its statistics.
    void orderTabStops();
    void nextMark();
    void noteEdited(int column, const QString &text);
    void followAdvertisement(bool own);
    void openVendorPage();
    void printMultiSheet();
    void openSingleExpansion();
    void openReduction();
    void openPrintSettings();
    void openAbout();
    void openDownload();
    void openUserRecords();
    void takeSavedChoices(const Prediction &choices);
    void exitByMenu();
    SaveResult writePrediction(QString *failure);
    bool saveBeforeLeaving();

    ClientBackground *m_client;
    ClickLabel *m_picture3;
    QLabel *m_kai;
    QLabel *m_kikan;
    QLabel *m_kekka;
    QFrame *m_shape2;
    QTableWidget *m_spread1;
    QToolButton *m_command1;
    QToolButton *m_command2;
    QLabel *m_label1;
    QLabel *m_label3;
    QTableWidget *m_spread6;
    AdPanel *m_koukoku;
    AdPanel *m_monopoly;
    AnalysisPanel *m_panel;
    QLineEdit *m_memo1;
    QLineEdit *m_memo2;
    QFrame *m_panel2;
    std::array<QCheckBox *, 3> m_check{};
    ClickLabel *m_label4;

    quint8 m_SelRow = 0;
    QString m_Stadium;
    QString m_AdUrl;
    QString m_MonopolyUrl;
    bool m_shownOnce = false;
    // The card was read from the stores; until then there is nothing to save.
    bool m_cardLoaded = false;
    bool m_endingByProgram = false;
    // Set while the application is being ended from outside (the session ends).
    bool m_endingBySystem = false;
};
