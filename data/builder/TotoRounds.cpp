/*
 * Plans toto rounds from the league schedule and simulates their public side. planRounds groups
 * Saturday and Sunday league matches under the Saturday, keeps weekends with enough matches and
 * fills a 13-line card whose lines point into the match vector, so that vector must outlive the
 * rounds and stay unreallocated. simulateRounds then walks the rounds in order with one seeded
 * Random. Logistic ratings learn from each league result before a round's sales start, and
 * setSupport turns them into support rates. Past rounds also get voids, results and prizes from
 * payPrizes, with unpaid money carried into the next round.
 */
#include "TotoRounds.h"

#include "Random.h"

#include <algorithm>
#include <cmath>
#include <map>

// Any digit other than 1 or 2 takes the draw share, which is the remainder after the home and away
// shares.
double CardLine::supportOf(int outcome) const
{
    switch (outcome) {
    case 1:
        return homeSupport / 100.0;
    case 2:
        return awaySupport / 100.0;
    default:
        return drawSupport() / 100.0;
    }
}

// Extra time overrides the score: 2-1 after extra time gives 0.
int totoOutcome(const Match &match)
{
    if (match.extraTime || match.homeGoals == match.awayGoals)
        return 0;
    return match.homeGoals > match.awayGoals ? 1 : 2;
}

QString fullWidthDayText(const QDate &date)
{
    // dayOfWeek runs from 1 for Monday to 7, indexing this string. wide shifts each ASCII digit by
    // the same offset into the full-width digit block.
    static const char16_t weekdays[] = u"月火水木金土日";
    auto wide = [](int number) {
        QString text = QString::number(number);
        for (QChar &c : text)
            c = QChar(c.unicode() - u'0' + u'０');
        return text;
    };
    return wide(date.month()) + QStringLiteral("月") + wide(date.day()) + QStringLiteral("日（")
           + QChar(weekdays[date.dayOfWeek() - 1]) + QStringLiteral("）");
}

QString salesPeriodText(const TotoRound &round)
{
    return fullWidthDayText(round.salesFrom) + QStringLiteral("～") + fullWidthDayText(round.salesTo);
}

std::vector<TotoRound> planRounds(const std::vector<Match> &matches)
{
    std::map<QDate, std::vector<const Match *>> weekends;
    for (const Match &m : matches) {
        if (!m.isLeague())
            continue;
        // Sunday matches are filed under the Saturday before, so a weekend is one key. Matches on
        // other days are left out. The map is date-ordered, so round numbers follow the calendar.
        if (m.date.dayOfWeek() == Qt::Saturday)
            weekends[m.date].push_back(&m);
        else if (m.date.dayOfWeek() == Qt::Sunday)
            weekends[m.date.addDays(-1)].push_back(&m);
    }
    std::vector<TotoRound> rounds;
    for (const auto &[saturday, list] : weekends) {
        std::vector<const Match *> j1, j2;
        for (const Match *m : list)
            (m->division == 1 ? j1 : j2).push_back(m);
        if (j1.size() < 7 || j1.size() + j2.size() < 13)
            continue;
        TotoRound round;
        round.number = static_cast<int>(rounds.size()) + 1;
        round.year = saturday.year();
        round.weekend = saturday;
        // Sales run from the Saturday a week before to the Friday before the matches, and the
        // announcement falls on the Monday after.
        round.salesFrom = saturday.addDays(-7);
        round.salesTo = saturday.addDays(-1);
        round.announcement = saturday.addDays(2);
        const size_t j1Count = std::min<size_t>(8, j1.size());
        std::vector<const Match *> picked(j1.begin(), j1.begin() + static_cast<long>(j1Count));
        picked.insert(picked.end(), j2.begin(), j2.begin() + static_cast<long>(13 - j1Count));
        for (const Match *m : picked) {
            CardLine line;
            line.number = static_cast<int>(round.card.size()) + 1;
            line.match = m;
            round.card.push_back(line);
        }
        rounds.push_back(round);
    }
    return rounds;
}

std::array<double, 3> expectedWinners(const std::vector<CardLine> &card, long long lines)
{
    // Chance of 0, 1 and 2 misses, match by match.
    std::array<double, 3> misses{1.0, 0.0, 0.0};
    for (const CardLine &line : card) {
        const double hit = line.voided ? 1.0 : line.supportOf(line.result.value_or(0));
        misses = {misses[0] * hit, misses[1] * hit + misses[0] * (1.0 - hit),
                  misses[2] * hit + misses[1] * (1.0 - hit)};
    }
    const double n = static_cast<double>(lines);
    return {n * misses[0], n * misses[1], n * misses[2]};
}

namespace {

// Strength ratings from league results, updated match by match.
class Ratings {
public:
    double of(const QString &club) const
    {
        const auto it = m_rating.find(club);
        return it == m_rating.end() ? 1500.0 : it->second;
    }

    // Chance that the home club wins the "game" on points, home advantage included.
    double homeExpectation(const QString &home, const QString &away) const
    {
        // Logistic curve on a 400-point scale with 60 points of home advantage: equal ratings give
        // 1 / (1 + 10^-0.15), about 0.585.
        return 1.0 / (1.0 + std::pow(10.0, -(of(home) + 60.0 - of(away)) / 400.0));
    }

    void update(const Match &m)
    {
        const double expected = homeExpectation(m.home, m.away);
        // An extra-time win scores 0.75 and an extra-time loss 0.25. The margin factor grows with
        // the log of the goal difference: 1 for a draw, about 1.55 for a two-goal win. The change
        // is zero-sum between the two clubs.
        double score = m.homeGoals > m.awayGoals ? 1.0 : (m.homeGoals < m.awayGoals ? 0.0 : 0.5);
        if (m.extraTime && score != 0.5)
            score = score > 0.5 ? 0.75 : 0.25;
        const double margin = 1.0 + 0.5 * std::log1p(std::abs(m.homeGoals - m.awayGoals));
        const double change = 22.0 * margin * (score - expected);
        m_rating[m.home] = of(m.home) + change;
        m_rating[m.away] = of(m.away) - change;
    }

    // Between seasons every rating moves a third of the way back to the middle.
    void newSeason()
    {
        // Example: 1590 becomes 1560.
        for (auto &[club, rating] : m_rating)
            rating = 1500.0 + (rating - 1500.0) * 2.0 / 3.0;
    }

private:
    std::map<QString, double> m_rating;
};

// The public's support of one match: the rating chances, pushed towards the favourite
// (the public backs favourites more than results justify) and blurred by noise.
void setSupport(CardLine &line, const Ratings &ratings, Random &random)
{
    const double expectation = ratings.homeExpectation(line.match->home, line.match->away);
    // The draw chance is 0.28 for an even match and falls to 0.155 at a certain one. The power of
    // 1.4 favours the likeliest outcome, and each weight gets log-normal noise from the seeded
    // Random. Shares are clamped to 2–92% and kept to one decimal of a per cent.
    const double draw = 0.28 - 0.25 * std::abs(expectation - 0.5);
    const double chances[3] = {expectation * (1.0 - draw), draw, (1.0 - expectation) * (1.0 - draw)};
    double weights[3];
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        weights[k] = std::pow(chances[k], 1.4) * std::exp(random.normal(0.0, 0.25));
        sum += weights[k];
    }
    line.homeSupport = std::round(std::clamp(weights[0] / sum, 0.02, 0.92) * 1000.0) / 10.0;
    line.awaySupport = std::round(std::clamp(weights[2] / sum, 0.02, 0.92) * 1000.0) / 10.0;
}

void payPrizes(TotoRound &round, long long &carry, Random &random)
{
    // Sales centre on 2e9 yen up to 2001 and 1e9 after, vary by ±30% and are cut to whole 100-yen
    // lines. Half is paid out: 70% to first prize plus the carry, and 15% each to second and
    // third. Example: 1e9 in sales with no carry gives a first pool of 3.5e8; two winners would
    // get 1.75e8 each, capped at 1e8, and the remaining 1.5e8 carries on.
    const double averageSales = round.year <= 2001 ? 2.0e9 : 1.0e9;
    round.sales = static_cast<long long>(averageSales * random.uniform(0.7, 1.3) / 100.0) * 100;
    round.carryOver = carry;
    const std::array<double, 3> expected = expectedWinners(round.card, round.sales / 100);
    const double payout = round.sales * 0.5;
    const std::array<double, 3> pools{payout * 0.70 + static_cast<double>(carry), payout * 0.15, payout * 0.15};
    // A cap of 0 means no cap, so only first prize is limited.
    const std::array<long long, 3> caps{100000000LL, 0, 0};
    carry = 0;
    for (int grade = 0; grade < 3; ++grade) {
        Prize &prize = round.prizes[static_cast<size_t>(grade)];
        const double pool = pools[static_cast<size_t>(grade)];
        prize.winners = random.poisson(expected[static_cast<size_t>(grade)]);
        if (prize.winners == 0) {
            carry += static_cast<long long>(pool);
            continue;
        }
        long long perLine = static_cast<long long>(pool / static_cast<double>(prize.winners));
        const long long cap = caps[static_cast<size_t>(grade)];
        if (cap > 0 && perLine > cap)
            perLine = cap;
        prize.perLine = perLine;
        carry += static_cast<long long>(pool) - perLine * prize.winners;
    }
}

} // namespace

// `matches` must be in date order, since `next` only moves forward. Random draws come in a fixed
// order (support, then void, per line, then prizes), so changing that order changes every later
// round for the same seed. Rounds after `current` are left untouched.
void simulateRounds(std::vector<TotoRound> &rounds, const std::vector<Match> &matches, int current, unsigned seed)
{
    Random random(seed);
    Ratings ratings;
    size_t next = 0;
    int season = 0;
    long long carry = 0;
    for (TotoRound &round : rounds) {
        if (round.number > current)
            break;
        // Ratings know every league result before the sales start.
        for (; next < matches.size() && matches[next].date < round.salesFrom; ++next) {
            const Match &m = matches[next];
            if (!m.isLeague())
                continue;
            // The first season starts from fresh ratings; each later change of year pulls every
            // rating back towards 1500.
            if (m.year != season) {
                if (season != 0)
                    ratings.newSeason();
                season = m.year;
            }
            ratings.update(m);
        }
        for (CardLine &line : round.card) {
            setSupport(line, ratings, random);
            if (round.number == current)
                continue;
            // Each past line is void with chance 1/90, and a void line gets no result.
            line.voided = random.chance(1.0 / 90.0);
            if (!line.voided)
                line.result = totoOutcome(*line.match);
        }
        if (round.number == current)
            continue;
        round.finished = true;
        payPrizes(round, carry, random);
    }
}
