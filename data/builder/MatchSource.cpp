/*
 * Turns tab-separated season files into Match records and merges several seasons into one list in
 * date order. readMatchFile takes the first line that is neither blank nor a '#' comment as the
 * header and finds each field by its column name, so the column order in a file does not matter.
 * readMatchSource calls it once per year and sorts the combined list. matchDayText gives the month
 * and day form that the store uses for a match day.
 */
#include "MatchSource.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

std::vector<Match> readMatchFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    std::vector<Match> matches;
    QStringList header;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) {
            header = fields;
            continue;
        }
        // A row with more or fewer tabs than the header stops the whole read, so a missing
        // trailing field is never padded.
        if (fields.size() != header.size())
            throw std::runtime_error("malformed line in " + path.toStdString() + ": " + line.toStdString());
        // Each column name read below has to appear in the header.
        auto field = [&](const char *name) { return fields.at(header.indexOf(QString::fromUtf8(name))); };
        Match m;
        m.year = field("年").toInt();
        m.stage = field("ステージ").toInt();
        m.division = field("ディビジョン").toInt();
        m.competition = field("大会");
        m.section = field("節").toInt();
        m.date = QDate::fromString(field("日付"), Qt::ISODate);
        m.order = field("順").toInt();
        m.home = field("ホーム");
        m.away = field("アウェイ");
        m.homeGoals = field("ホーム得点").toInt();
        m.awayGoals = field("アウェイ得点").toInt();
        // Only the exact value 1 means extra time; an empty field or any other number reads as
        // false.
        m.extraTime = field("延長").toInt() == 1;
        m.stadium = field("競技場");
        // toInt turns a missing or non-numeric field into 0, so only the date and the two club
        // names are checked.
        if (!m.date.isValid() || m.home.isEmpty() || m.away.isEmpty())
            throw std::runtime_error("malformed match in " + path.toStdString() + ": " + line.toStdString());
        matches.push_back(m);
    }
    return matches;
}

std::vector<Match> readMatchSource(const QString &folder, const std::vector<int> &years)
{
    std::vector<Match> all;
    for (int year : years) {
        const std::vector<Match> season = readMatchFile(QStringLiteral("%1/matches_%2.tsv").arg(folder).arg(year));
        all.insert(all.end(), season.begin(), season.end());
    }
    // Ties on date go by stage, then by place in the section; for example, two stage 1 matches on
    // one day with order 5 and 3 come out 3 first. The stable sort keeps file order for rows equal
    // on all three keys.
    std::stable_sort(all.begin(), all.end(), [](const Match &a, const Match &b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.stage != b.stage)
            return a.stage < b.stage;
        return a.order < b.order;
    });
    return all;
}

QString matchDayText(const QDate &date)
{
    // For example, 14 September gives "09/14"; the year is dropped.
    return date.toString(QStringLiteral("MM/dd"));
}
