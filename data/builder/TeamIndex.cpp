/*
 * Computes each club's team index parts from what was known before a given day. teamIndex keeps
 * each club's last 15 league results and the support rates from its last 5 card lines in rounds
 * whose sales began before that day. It turns them into attack, defence, form and popularity on a
 * 0 to 100 scale, each rounded by roundTenth. IndexParts::value then weights the parts 0.3, 0.3,
 * 0.25 and 0.15; for example, 60, 80, 40 and 50 give 18 + 24 + 10 + 7.5 = 59.5.
 */
#include "TeamIndex.h"

#include <algorithm>
#include <cmath>
#include <deque>

double roundTenth(double value)
{
    return std::round(value * 10.0) / 10.0;
}

double IndexParts::value() const
{
    return roundTenth(0.3 * attack + 0.3 * defence + 0.25 * form + 0.15 * popularity);
}

std::map<QString, IndexParts> teamIndex(const std::vector<Match> &matches, const std::vector<TotoRound> &rounds,
                                        const QDate &before)
{
    struct Result {
        int goalsFor;
        int goalsAgainst;
        bool extraTime;
    };
    // Each deque drops its oldest entry beyond 15, so the matches must come in date order for
    // these to be the latest results.
    std::map<QString, std::deque<Result>> recent;
    for (const Match &m : matches) {
        if (!m.isLeague() || m.date >= before)
            continue;
        auto push = [&](const QString &club, Result result) {
            std::deque<Result> &list = recent[club];
            list.push_back(result);
            if (list.size() > 15)
                list.pop_front();
        };
        push(m.home, {m.homeGoals, m.awayGoals, m.extraTime});
        push(m.away, {m.awayGoals, m.homeGoals, m.extraTime});
    }
    std::map<QString, std::deque<double>> support;
    for (const TotoRound &round : rounds) {
        // The loop stops at the first round whose sales start on or after `before`, so later
        // rounds must also start later.
        if (round.salesFrom >= before)
            break;
        for (const CardLine &line : round.card) {
            // Each card line adds its home support to the home club and its away support to the
            // away club, both in per cent.
            for (auto [club, rate] : {std::pair{line.match->home, line.homeSupport},
                                      std::pair{line.match->away, line.awaySupport}}) {
                std::deque<double> &list = support[club];
                list.push_back(rate);
                if (list.size() > 5)
                    list.pop_front();
            }
        }
    }

    std::map<QString, IndexParts> index;
    for (const auto &[club, list] : recent) {
        double goalsFor = 0, goalsAgainst = 0, points = 0;
        for (const Result &r : list) {
            goalsFor += r.goalsFor;
            goalsAgainst += r.goalsAgainst;
        }
        // Form uses at most the last five results at the back of the deque, scored as leaguePoints
        // does.
        const size_t formCount = std::min<size_t>(5, list.size());
        for (size_t i = list.size() - formCount; i < list.size(); ++i) {
            const Result &r = list[i];
            points += r.goalsFor > r.goalsAgainst ? (r.extraTime ? 2 : 3) : (r.goalsFor == r.goalsAgainst ? 1 : 0);
        }
        const double n = static_cast<double>(list.size());
        IndexParts parts;
        // 2.5 goals a match maps to 100; for example, 15 goals in 10 matches is 1.5 a match,
        // giving 60. n is at least 1, since a club enters `recent` only with a result.
        parts.attack = roundTenth(std::clamp(goalsFor / n / 2.5 * 100.0, 0.0, 100.0));
        parts.defence = roundTenth(std::clamp(100.0 - goalsAgainst / n / 2.5 * 100.0, 0.0, 100.0));
        // Example: two wins, one draw and two losses over five matches give 7 of 15 points, 46.7.
        parts.form = roundTenth(points / (3.0 * static_cast<double>(formCount)) * 100.0);
        const auto found = support.find(club);
        // A club with no card lines yet gets a popularity of 35.
        double popular = 35.0;
        if (found != support.end() && !found->second.empty()) {
            popular = 0;
            for (double rate : found->second)
                popular += rate;
            popular /= static_cast<double>(found->second.size());
        }
        parts.popularity = roundTenth(popular);
        index[club] = parts;
    }
    return index;
}
