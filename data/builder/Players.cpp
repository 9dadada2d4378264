/*
 * Makes up fictional squads for a list of clubs, shares each club's real league goals among its
 * players by weighted random choice, and then marks a few players as absent. Every draw comes from
 * one Random built from the caller's seed. The draws happen in a fixed order: names and weights
 * club by club, then goals match by match, then absences club by club. Reordering any loop
 * therefore changes every later player.
 */
#include "Players.h"

#include <set>

int Player::totalGoals() const
{
    int total = 0;
    for (int g : goals)
        total += g;
    return total;
}

namespace {

// Surnames from weather and landscape and given names from the game itself, so that no
// name passes for a real player's.
const char *const kSurnames[] = {
    "春風", "夏雲", "秋月", "冬木", "若葉", "朝霧", "夕凪", "星影", "雪原", "虹橋", "白波", "青嵐",
    "緑丘", "紅谷", "金砂", "銀杏原", "霧島野", "風車", "雷門寺", "陽だまり", "月見里", "潮騒", "花吹雪",
    "木漏日", "水鏡", "雲雀野", "稲穂", "鈴蘭", "石清水", "野分",
};
const char *const kGivenNames[] = {
    "蹴人", "球太", "翔蹴", "駆", "走太", "決", "守", "攻", "鋭矢", "俊足", "跳", "堅志", "壁人",
    "鷹介", "疾風", "芝生", "蹴一", "球二", "得点", "頭球", "反転", "快速", "俊蹴", "好守", "鉄壁",
};

// One position group of a squad: how many players it gets and the base weight each of them starts
// from.
struct Slot {
    const char *position;
    int count;
    double weight; // share of the goals
};
// 3 + 8 + 8 + 6 gives 25 players per club. Goalkeepers weigh 0, so the goal walk below steps past
// them and they never score.
const Slot kSlots[] = {{"GK", 3, 0.0}, {"DF", 8, 0.6}, {"MF", 8, 2.2}, {"FW", 6, 5.0}};

} // namespace

std::vector<Player> buildSquads(const std::vector<QString> &clubs, const std::vector<Match> &seasonLeagueMatches,
                                unsigned seed)
{
    Random random(seed);
    std::vector<Player> players;
    std::map<QString, std::vector<size_t>> squads;
    std::map<QString, std::vector<double>> weights;
    std::set<QString> usedNames;
    for (const QString &club : clubs) {
        // Shirt numbers run 1 to 25 in slot order: goalkeepers get 1 to 3 and forwards 20 to 25.
        int number = 1;
        for (const Slot &slot : kSlots) {
            for (int i = 0; i < slot.count; ++i) {
                QString name;
                // Draws again until the name is new across all clubs. There are 30 × 25 = 750
                // possible names to share among 25 players per club.
                do {
                    name = QString::fromUtf8(kSurnames[random.between(0, std::size(kSurnames) - 1)]) + QChar(0x3000)
                           + QString::fromUtf8(kGivenNames[random.between(0, std::size(kGivenNames) - 1)]);
                } while (!usedNames.insert(name).second);
                Player player;
                player.club = club;
                player.number = number++;
                player.name = name;
                player.position = QString::fromLatin1(slot.position);
                squads[club].push_back(players.size());
                // One forward of each club is its leading scorer.
                const double star = (slot.weight > 4.0 && i == 0) ? 2.5 : 1.0;
                // For example, the leading forward gets 5.0 × 2.5 × a factor from 0.3 to 1.7, a
                // weight of 3.75 to 21.25.
                weights[club].push_back(slot.weight * star * random.uniform(0.3, 1.7));
                players.push_back(player);
            }
        }
    }

    for (const Match &m : seasonLeagueMatches) {
        const int number = m.matchNumber();
        // Only league matches numbered 1 to 44 count, matching the 44 slots of Player::goals.
        if (!m.isLeague() || number < 1 || number > 44)
            continue;
        for (auto [club, goals] : {std::pair{m.home, m.homeGoals}, std::pair{m.away, m.awayGoals}}) {
            const auto squad = squads.find(club);
            // A club that is not in the given list gets no goals here.
            if (squad == squads.end())
                continue;
            const std::vector<double> &w = weights[club];
            double sum = 0;
            for (double x : w)
                sum += x;
            for (int g = 0; g < goals; ++g) {
                // Walks the weights, subtracting each one until the pick falls inside a player's
                // share. For example, with weights 0, 0.6, 2.2 and a pick of 1.0, the walk passes
                // the first two (leaving 0.4) and lands on the third. The k + 1 bound stops at the
                // last player if rounding leaves a remainder.
                double pick = random.uniform() * sum;
                size_t k = 0;
                while (k + 1 < w.size() && pick >= w[k]) {
                    pick -= w[k];
                    ++k;
                }
                ++players[squad->second[k]].goals[static_cast<size_t>(number - 1)];
            }
        }
    }

    // A few players per club miss or may miss the next match.
    for (const QString &club : clubs) {
        const std::vector<size_t> &squad = squads[club];
        // Up to three draws per club. The same player may be drawn twice, and a status that is
        // already set is kept, so a club has zero to three absentees.
        const int absent = random.between(0, 3);
        for (int i = 0; i < absent; ++i) {
            Player &player = players[squad[static_cast<size_t>(random.between(0, static_cast<int>(squad.size()) - 1))]];
            if (player.status == 0)
                player.status = random.between(1, 3);
        }
    }
    return players;
}
