#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// One real match as the converted source lists it.
struct Match {
    int year = 0;
    int stage = 0;        // 1, 2 league stages; 3 a league without stages; 4 and up the cups
    int division = 0;     // 1 J1, 2 J2, 0 a cup match
    QString competition;
    int section = 0;      // 節
    QDate date;
    int order = 0;        // place within its section
    QString home;
    QString away;
    int homeGoals = 0;    // extra-time goals included
    int awayGoals = 0;
    bool extraTime = false;
    QString stadium;

    bool isLeague() const { return stage <= 3; }
    // The match number of a league match in its season (second stage after the first 15).
    int matchNumber() const { return stage == 2 ? 15 + section : section; }
};

// Reads one converted season file (tab-separated, '#' lines are comments). Throws
// std::runtime_error on a file that cannot be read or a malformed line.
std::vector<Match> readMatchFile(const QString &path);

// Reads matches_<year>.tsv of the given years from a folder, in date order.
std::vector<Match> readMatchSource(const QString &folder, const std::vector<int> &years);

// The "MM/DD" text by which the store names a match day.
QString matchDayText(const QDate &date);
