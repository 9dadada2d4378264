#pragma once

#include "Colours.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// Rules of the match analysis displays: colours, texts and counts that the panel and the
// scorers window share. Result codes of a match record: 勝負 1 win, 2 loss, 3 draw from
// the record's club; 延長フラグ 1 marks a match decided in extra time, which every count
// takes as a draw.

// Support rate of the public for one outcome: 60 or more cyan, 40 to below 60 green,
// below 40 magenta.
Colours::Value supportRateColour(double rate);
// "45.5％".
QString supportRateText(double rate);

// Colour of a whole-number win or draw percentage: 50 or more blue, below 30 red,
// 30 to 49 magenta.
Colours::Value Ritsucolor(qint16 percent);

// A part of a total as a whole-number percentage, halves away from zero; nothing when the
// total is 0 (a line without a match has no percentage).
std::optional<int> roundedPercent(int part, int total);

// Last season's division label from 年間成績.ディビジョン: 3 "JFL", 2 "J2", anything else "J1".
QString divisionLabel(int division);
// Text colour of a division label: "J1" blue, "J2" black, anything else (JFL, none) red.
Colours::Value divisionColour(const QString &label);

// "2002年".
QString yearLabel(int year);
// "3位".
QString rankText(int rank);

// Counts of wins, losses and draws with the extra-time rule.
struct Tally {
    int wins = 0;
    int losses = 0;
    int draws = 0;

    // Counts one result; a 勝負 other than 1, 2 or 3 has no count to go to.
    void count(int result, int extraTime);
    int total() const { return wins + losses + draws; }
};

// "5勝3敗1分".
QString summaryText(const Tally &tally);

// One line of wins, losses and draws with its two percentages and their colours.
struct RecordLine {
    QString wins;
    QString losses;
    QString draws;
    QString winPercent;  // empty when the line has no match
    QString drawPercent;
    std::optional<Colours::Value> winColour;
    std::optional<Colours::Value> drawColour;
};
RecordLine recordLine(int wins, int losses, int draws);
// A line whose win percentage is the stored one (rounded) rather than computed.
RecordLine recordLineWithStoredWinRate(int wins, int losses, int draws, double storedWinRate);

// A result mark and its text colour.
struct ResultMark {
    QString text;
    Colours::Value colour = Colours::black;
};
// The recent-form strip: the stored mark, or "＝" for a match decided in extra time;
// the colour follows the stored mark either way ("○" blue, "×" red, else black).
ResultMark recentResultMark(const QString &storedMark, int extraTime);
// The past-results lists: 1 "○" blue, 2 "×" red, else "＝" black; extra time shows "＝"
// in the colour of the result it stands for.
ResultMark pastResultMark(int result, int extraTime);

// Colours of the goal cells of a head-to-head line (home club's goals, away club's
// goals): the side with more goals blue, the other red; nothing for a level score or a
// match decided in extra time.
struct GoalColours {
    Colours::Value home;
    Colours::Value away;
};
std::optional<GoalColours> meetingGoalColours(int goalsFor, int goalsAgainst, int extraTime);
// "H 2002/04/13".
QString meetingText(const QString &homeAway, const QString &year, const QString &date);

// Stage column of the past results: the value itself below 3, "-" for 3, "他" above.
QString stageText(int stage);

// Point (1..10) of a support band of the popularity charts: 人気 90 is point 1, 0 is
// point 10; any other value has no point (0).
int popularityPoint(int ninki);

// Balls of a team index: one per full ten, at most ten, none for a negative index.
int ballCount(double index);

// Match number of a league match: its round in the first stage or a season without
// stages, 15 + round in the second stage.
int matchNumber(int stage, int round);
// Column of the scorers grid for a match (match number + 3), or 0 when the match number
// lies outside 1..44.
int scorerColumn(int stage, int round);
// Text colour of an opponent in the scorers grid: extra time black, a win blue, a loss
// red; nothing for a draw, which keeps the cell's colour.
std::optional<Colours::Value> opponentColour(int result, int extraTime);

// Status of a player in the absence lists: 1 "停止" red, 2 "濃厚" magenta, 3 "微妙"
// black; any other value no text.
struct AbsenceStatus {
    QString text;
    Colours::Value colour = Colours::black;
};
AbsenceStatus absenceStatus(int status);
