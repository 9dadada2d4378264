#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

#include <array>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The statistics panel of the main window for the picked match of the round card: both
// clubs side by side with their support rates, banners, season records, recent form,
// meetings, past results, records by support band and team index. It reads the data
// store only and writes nothing.
//
// The main window owns the outcome strip "SSPanel2" and the two notes "memo1" and
// "memo2" of the picked match; it makes them children of this panel, at their places
// inside it (see the constants below), and the panel brings them to the front after
// each pick.
class AnalysisPanel : public QFrame {
    Q_OBJECT
public:
    explicit AnalysisPanel(QWidget *parent = nullptr);

    // Lays out the grids from the layout table and sets them up read-only, with their
    // titles. Part of the window's load; a failed read throws StoreError.
    void loadPanel();
    // The year list of the popularity charts, newest first; the first one is selected.
    void setYears(const QStringList &years);

    // Shows the match picked on the card: g_HomeTeam and g_AwayTeam name its clubs, the
    // card row (2..14 for matches 1..13) its number, the stadium its ground. Hides the
    // panel, refills every display, shows the panel and then reports matchPicked().
    // A failed read is shown as one message.
    void pickMatch(int selRow, const QString &stadium);

    // Procedures of the displays, in the order a pick calls them.
    void setChartNinki(const QString &year);
    void setSeiseki();
    void setKinSiai();
    void setTaiketsu();
    void setKakoSeiseki();
    void setSisu();

    // Places of the main window's controls inside the panel, in design units
    // (left, top, width, height), for PlaceCtlTwips.
    struct Rect {
        int left, top, width, height;
    };
    // The notes are wide enough for ten full-width characters at 9 points; the banners
    // beside them give up the width (a banner picture is 1500 wide). The outcome strip sits
    // in the row of the support rates, left of them in the same order, clear of the
    // season grid's titles.
    static constexpr Rect kOutcomeStrip{990, 5385, 1950, 330}; // SSPanel2
    static constexpr Rect kNote1{2295, 180, 1800, 270};        // memo1
    static constexpr Rect kNote2{4695, 180, 1800, 270};        // memo2
    static constexpr Rect kHomeBanner{180, 170, 2115, 300};    // HomePic, up to memo1
    static constexpr Rect kAwayBanner{6495, 170, 2280, 300};   // AwayPic, from memo2 on

Q_SIGNALS:
    // Every pick ends here, after the panel is shown: the main window moves its
    // advertisement on.
    void matchPicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void placeControls();
    void writeGridTitles();
    void showSupportRates();
    void clearBlocks();
    void showBanners();
    void openScorers();
    void fillChart(QChart *chart, const QString &team, const QString &year);
    void writeKinSiai(const QString &team, bool home);
    void writePastResults(QTableWidget *grid, const QString &team);
    QPixmap bannerPicture(const QString &team) const;

    QLabel *m_homePic;
    QLabel *m_label5;
    QLabel *m_awayPic;
    QTableWidget *m_v2Spread2;
    QTableWidget *m_v2Spread1;
    QTableWidget *m_v2Spread3;
    QTableWidget *m_spread5a;
    QTableWidget *m_v2Spread4;
    QTableWidget *m_spread5b;
    QPushButton *m_command1;
    QLabel *m_sijiritsuH;
    QLabel *m_sijiritsuW;
    QLabel *m_sijiritsuA;
    QComboBox *m_combo1;
    QLabel *m_label2;
    QPushButton *m_command3;
    QChartView *m_chartC1;
    QChartView *m_chartC2;
    std::array<QLabel *, 11> m_label6{};

    QPixmap m_ball;
    int m_selRow = 0;
    QString m_stadium;
};
