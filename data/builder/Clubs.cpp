#include "Clubs.h"

#include <algorithm>

const std::vector<Club> &allClubs()
{
    static const std::vector<Club> clubs = [] {
        struct Row {
            const char *name;
            const char *primary;
            const char *secondary;
        };
        const Row rows[] = {
            {"札幌", "#C8102E", "#000000"},   {"仙台", "#F2C300", "#0B2A6B"},
            {"鹿島", "#B00020", "#0B1F4D"},   {"浦和", "#E60012", "#FFFFFF"},
            {"柏", "#F7D417", "#000000"},     {"市原", "#FFD400", "#007A3D"},
            {"Ｆ東京", "#1B3F8F", "#D7002B"}, {"東京Ｖ", "#00823F", "#FFFFFF"},
            {"横浜FM", "#0033A0", "#FFFFFF"}, {"清水", "#F39800", "#1A2B5F"},
            {"磐田", "#4FA8DC", "#FFFFFF"},   {"名古屋", "#D0021B", "#F5A623"},
            {"京都", "#6A1B9A", "#FFFFFF"},   {"Ｇ大阪", "#0A3D91", "#000000"},
            {"神戸", "#8B0E2E", "#FFFFFF"},   {"広島", "#5B2C83", "#FFFFFF"},
            {"山形", "#0050A0", "#F6D200"},   {"水戸", "#0047AB", "#FFFFFF"},
            {"大宮", "#F26B00", "#0B2A6B"},   {"川崎Ｆ", "#1E88E5", "#000000"},
            {"横浜FC", "#5BC2E7", "#FFFFFF"}, {"湘南", "#3AAA35", "#0057B8"},
            {"新潟", "#FF6A00", "#FFFFFF"},   {"甲府", "#1A3C8C", "#C8102E"},
            {"Ｃ大阪", "#E8388F", "#1A2B5F"}, {"鳥栖", "#3FA9F5", "#E4007F"},
            {"福岡", "#0B1F4D", "#B0B7BF"},   {"大分", "#1E4FA0", "#F6D200"},
        };
        std::vector<Club> list;
        int code = 0;
        for (const Row &row : rows)
            list.push_back({QString::fromUtf8(row.name), ++code, QColor(QString::fromLatin1(row.primary)),
                            QColor(QString::fromLatin1(row.secondary))});
        return list;
    }();
    return clubs;
}

const Club *findClub(const QString &name)
{
    for (const Club &club : allClubs())
        if (club.name == name)
            return &club;
    return nullptr;
}

Divisions::Divisions(const std::vector<Match> &matches)
{
    for (const Match &m : matches) {
        if (!m.isLeague())
            continue;
        m_division[{m.year, m.home}] = m.division;
        m_division[{m.year, m.away}] = m.division;
    }
}

int Divisions::of(const QString &club, int year) const
{
    const auto it = m_division.find({year, club});
    return it == m_division.end() ? 0 : it->second;
}

std::vector<QString> Divisions::clubsOf(int year) const
{
    std::vector<QString> clubs;
    for (const auto &[key, division] : m_division)
        if (key.first == year)
            clubs.push_back(key.second);
    std::sort(clubs.begin(), clubs.end(), [&](const QString &a, const QString &b) {
        const int da = of(a, year), db = of(b, year);
        if (da != db)
            return da < db;
        const Club *ca = findClub(a);
        const Club *cb = findClub(b);
        return (ca ? ca->code : 99) < (cb ? cb->code : 99);
    });
    return clubs;
}
