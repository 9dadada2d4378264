#include "ConditionalCover.h"

#include "PredictionSpace.h"
#include "ReducedChances.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace {

const std::array<QString, 3> &digitTexts()
{
    static const std::array<QString, 3> texts{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    return texts;
}

// The cover's working state over the targets, numbered 0..n-1; every target is also a
// candidate bet, and `near[t]` lists the targets within the radius of target t.
class Cover {
public:
    explicit Cover(std::vector<std::vector<int>> near)
        : m_near(std::move(near))
        , m_count(m_near.size(), 0)
        , m_sum(m_near.size(), 0)
        , m_chosen(m_near.size(), false)
    {
    }

    void greedy()
    {
        // Lazy greedy: a bet's gain only falls as others are chosen, so a popped gain that
        // is still current is the largest. Ties go to the lower target.
        std::priority_queue<std::pair<int, int>> queue;
        for (int t = 0; t < int(m_near.size()); ++t)
            queue.emplace(int(m_near[std::size_t(t)].size()), -t);
        while (!queue.empty()) {
            const auto [gain, negative] = queue.top();
            queue.pop();
            const int t = -negative;
            const int now = uncoveredNear(t);
            if (now == 0)
                continue;
            if (now < gain) {
                queue.emplace(now, negative);
                continue;
            }
            add(t);
        }
    }

    // Drops bets whose targets others cover and replaces two or more bets by one, until
    // no move makes the system smaller.
    void improve()
    {
        for (bool changed = true; changed;) {
            changed = false;
            for (int c = 0; c < int(m_near.size()); ++c) {
                if (!m_chosen[std::size_t(c)])
                    continue;
                const int own = privateTargets(c);
                if (own == 0) {
                    remove(c);
                    changed = true;
                    continue;
                }
                if (replaceAround(c))
                    changed = true;
            }
        }
    }

    std::vector<int> chosen() const
    {
        std::vector<int> bets;
        for (int t = 0; t < int(m_chosen.size()); ++t)
            if (m_chosen[std::size_t(t)])
                bets.push_back(t);
        return bets;
    }

private:
    int uncoveredNear(int t) const
    {
        int count = 0;
        for (const int e : m_near[std::size_t(t)])
            count += m_count[std::size_t(e)] == 0;
        return count;
    }
    // Targets only this bet covers.
    int privateTargets(int c) const
    {
        int count = 0;
        for (const int e : m_near[std::size_t(c)])
            count += m_count[std::size_t(e)] == 1;
        return count;
    }
    // The one chosen bet that covers a target covered once: the sum of its covering bets.
    int ownerOf(int e) const { return int(m_sum[std::size_t(e)]); }
    void add(int t)
    {
        m_chosen[std::size_t(t)] = true;
        for (const int e : m_near[std::size_t(t)]) {
            ++m_count[std::size_t(e)];
            m_sum[std::size_t(e)] += t;
        }
    }
    void remove(int t)
    {
        m_chosen[std::size_t(t)] = false;
        for (const int e : m_near[std::size_t(t)]) {
            --m_count[std::size_t(e)];
            m_sum[std::size_t(e)] -= t;
        }
    }

    // A bet d that covers one of c's own targets may cover every own target of c and of
    // other bets: then d alone takes the place of all of them.
    bool replaceAround(int c)
    {
        int first = -1;
        for (const int e : m_near[std::size_t(c)])
            if (m_count[std::size_t(e)] == 1) {
                first = e;
                break;
            }
        for (const int d : m_near[std::size_t(first)]) {
            if (m_chosen[std::size_t(d)])
                continue;
            std::vector<std::pair<int, int>> taken; // (bet, its own targets d covers)
            for (const int e : m_near[std::size_t(d)]) {
                if (m_count[std::size_t(e)] != 1)
                    continue;
                const int owner = ownerOf(e);
                auto at = std::find_if(taken.begin(), taken.end(), [owner](const auto &p) { return p.first == owner; });
                if (at == taken.end())
                    taken.emplace_back(owner, 1);
                else
                    ++at->second;
            }
            std::vector<int> replaced;
            for (const auto &[owner, covered] : taken)
                if (covered == privateTargets(owner))
                    replaced.push_back(owner);
            if (replaced.size() < 2)
                continue;
            add(d);
            for (const int owner : replaced)
                remove(owner);
            // A target that only the replaced bets covered, together, must be d's too.
            if (coversAllOf(replaced))
                return true;
            for (const int owner : replaced)
                add(owner);
            remove(d);
        }
        return false;
    }

    bool coversAllOf(const std::vector<int> &bets) const
    {
        for (const int c : bets)
            for (const int e : m_near[std::size_t(c)])
                if (m_count[std::size_t(e)] == 0)
                    return false;
        return true;
    }

    std::vector<std::vector<int>> m_near;
    std::vector<int> m_count;      // chosen bets covering each target
    std::vector<long long> m_sum;  // the sum of their numbers
    std::vector<bool> m_chosen;
};

} // namespace

std::optional<PurchaseConditions> purchaseConditionsOf(const Conditions &conditions)
{
    const std::optional<qint32> from = payoutBound(conditions.fromText);
    const std::optional<qint32> to = payoutBound(conditions.toText);
    if (!from || !to)
        return std::nullopt;
    return PurchaseConditions{conditions.patterns, *from, *to};
}

QList<BetDigits> passingBets(const Prediction &chosen, const QList<OddsCardRow> &card,
                             const PurchaseConditions &conditions)
{
    const PredictionSpace space(chosen);
    const MatchKinds kinds = matchKindsOf(card);
    QList<BetDigits> passing;
    for (int point = 0; point < space.size(); ++point) {
        const BetDigits bet = space.betOf(point);
        BetCounts counts;
        for (int m = 1; m <= matchesPerCard; ++m)
            addToCounts(counts, kinds, m, digitTexts()[std::size_t(bet[std::size_t(m - 1)])]);
        CountCells cells{};
        for (std::size_t k = 0; k < 4; ++k) {
            cells[k] = counts.j1[k];
            cells[k + 4] = counts.j2[k];
        }
        const qint64 payout = shownPayout(payoutText(estimatedPayout(bet, card)));
        if (judgeBet(cells, payout, conditions.patterns, conditions.payoutFrom, conditions.payoutTo).ticked)
            passing.append(bet);
    }
    return passing;
}

QList<BetDigits> coverTargets(const Prediction &chosen, const QList<BetDigits> &targets, int radius)
{
    const PredictionSpace space(chosen);
    std::vector<int> numberOf(std::size_t(space.size()), -1);
    std::vector<int> points;
    for (const BetDigits &target : targets)
        if (const std::optional<int> point = space.pointOf(target); point && numberOf[std::size_t(*point)] < 0) {
            numberOf[std::size_t(*point)] = int(points.size());
            points.push_back(*point);
        }
    // Numbered in point order, so that the result does not hang on the targets' order.
    std::sort(points.begin(), points.end());
    for (std::size_t t = 0; t < points.size(); ++t)
        numberOf[std::size_t(points[t])] = int(t);
    std::vector<std::vector<int>> near(points.size());
    for (std::size_t t = 0; t < points.size(); ++t)
        space.forEachNear(points[t], radius, [&](int point, int) {
            if (const int other = numberOf[std::size_t(point)]; other >= 0)
                near[t].push_back(other);
        });
    Cover cover(std::move(near));
    cover.greedy();
    cover.improve();
    QList<BetDigits> bets;
    for (const int t : cover.chosen())
        bets.append(space.betOf(points[std::size_t(t)]));
    return bets;
}

std::optional<BetDigits> targetOutsideCover(const Prediction &chosen, const QList<BetDigits> &targets,
                                           const QList<BetDigits> &bets, int radius)
{
    const PredictionSpace space(chosen);
    std::vector<bool> covered(std::size_t(space.size()), false);
    for (const BetDigits &bet : bets)
        if (const std::optional<int> point = space.pointOf(bet))
            space.forEachNear(*point, radius, [&](int near, int) { covered[std::size_t(near)] = true; });
    for (const BetDigits &target : targets) {
        const std::optional<int> point = space.pointOf(target);
        if (!point || !covered[std::size_t(*point)])
            return target;
    }
    return std::nullopt;
}

Reduction reduceConditionally(const Prediction &chosen, int prize, const QList<OddsCardRow> &card,
                              const PurchaseConditions &conditions)
{
    Reduction result;
    result.refusal = reductionRefusal(chosen, prize);
    if (!result.refusal.isEmpty())
        return result;
    result.points = chosen.singleBets();
    const QList<BetDigits> passing = passingBets(chosen, card, conditions);
    result.covered = passing.size();
    if (passing.isEmpty()) {
        result.refusal = QStringLiteral("購入条件を満たす買い目がありません。条件を見直してください。");
        return result;
    }
    QList<BetDigits> bets = coverTargets(chosen, passing, radiusOfPrize(prize));
    if (bets.size() > mostSingleBets) {
        result.refusal = systemSizeRefusal(prize, bets.size());
        return result;
    }
    // The guarantee is checked over the passing bets before the system is given.
    if (targetOutsideCover(chosen, passing, bets, radiusOfPrize(prize))) {
        result.refusal = QStringLiteral("縮小した買い目が保証を満たしませんでした。");
        return result;
    }
    result.bets = std::move(bets);
    return result;
}
