#pragma once

#include "MatchSource.h"

#include <QColor>
#include <QString>

#include <map>
#include <vector>

// A club of the sample store: its short name, its banner number and its colours.
struct Club {
    QString name;     // 略称, the join key everywhere
    int code = 0;     // 1 to 28, the number of its banner
    QColor primary;
    QColor secondary;
};

// The 28 clubs of 2002, J1 first, each league from north to south.
const std::vector<Club> &allClubs();
const Club *findClub(const QString &name);

// The division of each club in each year, from the league matches it played.
class Divisions {
public:
    explicit Divisions(const std::vector<Match> &matches);
    // 0 when the club played no league match that year.
    int of(const QString &club, int year) const;
    // The clubs of a year in division order, then by code.
    std::vector<QString> clubsOf(int year) const;

private:
    std::map<std::pair<int, QString>, int> m_division;
};
