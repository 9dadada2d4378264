/*
 * Turns a SampleSeason into the rows of the data store and the user store. prepareSeason plans the
 * toto rounds from the source matches, simulates them and keeps only the rounds up to the chosen
 * current one and the matches up to its sales close. fillDataStore then writes rounds, clubs,
 * results, players, forecasts, grid layouts and advertisements inside one transaction.
 * fillUserStore writes a simulated buyer's predictions and spending in another transaction.
 * Inserter prepares each INSERT once and runs it again for each row. The random parts use
 * season.seed plus a fixed offset: 3 for squads, 7 for the user store.
 */
#include "SampleStore.h"

#include "Clubs.h"
#include "Forecasters.h"
#include "GridLayouts.h"
#include "Artwork.h"
#include "Players.h"
#include "Random.h"
#include "Standings.h"
#include "TeamIndex.h"

#include <QSet>

#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// One prepared INSERT, run once per row.
class Inserter {
public:
    // Every table and column name is quoted because the names are Japanese text. Values go in
    // through ? markers rather than into the SQL text.
    Inserter(const Database &db, const QString &table, const QStringList &columns)
    {
        QStringList quoted, marks;
        for (const QString &column : columns) {
            quoted << quoteIdentifier(column);
            marks << QStringLiteral("?");
        }
        m_statement = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoteIdentifier(table), quoted.join(QLatin1Char(',')),
                                          marks.join(QLatin1Char(','))));
    }

    // The values have to match the constructor's column list in count and order. The reset after
    // each run lets the same statement be bound again for the next row.
    void add(const QVariantList &values)
    {
        m_statement.bindAll(values);
        m_statement.run();
        m_statement.reset();
    }

private:
    Statement m_statement;
};

QStringList columns(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromUtf8(name);
    return list;
}

// Gives the 0/1 flag of one outcome column, or NULL while the match has no result. Outcome 1 is a
// home win, 0 a draw and 2 an away win, which feed the 勝, 分 and 負 columns.
QVariant flag(const CardLine &line, int outcome)
{
    if (!line.result)
        return {};
    return *line.result == outcome ? 1 : 0;
}

// 勝負 of a club that scored `goalsFor` and conceded `goalsAgainst`.
int resultCode(int goalsFor, int goalsAgainst)
{
    // For example, 2–1 gives 1, 1–2 gives 2 and 1–1 gives 3.
    return goalsFor > goalsAgainst ? 1 : (goalsFor < goalsAgainst ? 2 : 3);
}

// Reduces a round's card to the home club, away club and division that the forecasters work from.
std::vector<CardEntry> cardEntries(const TotoRound &round)
{
    std::vector<CardEntry> entries;
    for (const CardLine &line : round.card)
        entries.push_back({line.match->home, line.match->away, line.match->division});
    return entries;
}

// Writes one master row per round and one card row per match, then the span of round numbers of
// each year, then the current round.
void writeRounds(const Database &db, const SampleSeason &season)
{
    Inserter master(db, QStringLiteral("totoマスタ"),
                    columns({"開催回", "年", "販売期間", "結果発表", "売上金額", "繰越金額", "賞金1", "賞金2",
                             "賞金3", "口数1", "口数2", "口数3"}));
    Inserter card(db, QStringLiteral("totoカードマスタ"),
                  columns({"開催回", "toto番号", "年", "開催日", "ホーム", "アウェイ", "競技場", "ディビジョン",
                           "H期待度", "A期待度", "勝", "分", "負", "くじ除外"}));
    for (const TotoRound &round : season.rounds) {
        QVariantList row{round.number, QString::number(round.year), salesPeriodText(round),
                         fullWidthDayText(round.announcement)};
        // A finished round adds sales, carry-over, the three prize amounts and then the three
        // winner counts, giving twelve columns in all. An open round fills the same eight columns
        // with NULL, so the row keeps its width.
        if (round.finished) {
            row << round.sales << round.carryOver;
            for (const Prize &prize : round.prizes)
                row << static_cast<double>(prize.perLine);
            for (const Prize &prize : round.prizes)
                row << prize.winners;
        } else {
            for (int i = 0; i < 8; ++i)
                row << QVariant();
        }
        master.add(row);
        for (const CardLine &line : round.card) {
            const Match &m = *line.match;
            card.add({round.number, line.number, QString::number(m.year), matchDayText(m.date), m.home, m.away,
                      m.stadium, m.division, line.homeSupport, line.awaySupport, flag(line, 1), flag(line, 0),
                      flag(line, 2), line.voided ? 1 : 0});
        }
    }
    Inserter years(db, QStringLiteral("保有年"), columns({"年", "回FR", "回to"}));
    std::map<int, std::pair<int, int>> span;
    for (const TotoRound &round : season.rounds) {
        // try_emplace sets the first round only when a year first appears, while the last round is
        // overwritten every time. With rounds in list order, a year holding rounds 1 to 30 stores
        // (1, 30).
        auto [it, added] = span.try_emplace(round.year, round.number, round.number);
        it->second.second = round.number;
    }
    for (const auto &[year, range] : span)
        years.add({QString::number(year), range.first, range.second});
    // 開催回 gets one row naming the current round and its year.
    db.run(QStringLiteral("INSERT INTO 開催回 (開催回, 年) VALUES (?, ?)"), {season.currentRound, season.currentYear});
}

// Every club in allClubs gets a master row. A club without an index gets a default-constructed
// IndexParts, and the index value is rounded to the nearest integer.
void writeClubs(const Database &db, const SampleSeason &season, const Divisions &divisions,
                const std::map<QString, IndexParts> &index)
{
    Inserter master(db, QStringLiteral("チームマスタ"), columns({"略称", "code", "brio指数", "ディビジョン"}));
    Inserter parts(db, QStringLiteral("指数要素"), columns({"チーム名", "攻撃", "守備", "調子", "人気"}));
    for (const Club &club : allClubs()) {
        const auto found = index.find(club.name);
        const IndexParts p = found == index.end() ? IndexParts{} : found->second;
        master.add({club.name, club.code, static_cast<int>(std::lround(p.value())),
                    divisions.of(club.name, season.currentYear)});
        // Only clubs that have an index get 指数要素 rows, so this table can have fewer rows than
        // チームマスタ.
        if (found != index.end())
            parts.add({club.name, p.attack, p.defence, p.form, p.popularity});
    }
    // Adds one row per year that has a match and per club of that year. The code is NULL for a
    // name that findClub does not know.
    Inserter byYear(db, QStringLiteral("チームマスタV2"), columns({"年", "略称", "ディビジョン", "code"}));
    std::set<int> years;
    for (const Match &m : season.matches)
        years.insert(m.year);
    for (int year : years) {
        for (const QString &name : divisions.clubsOf(year)) {
            const Club *club = findClub(name);
            byYear.add({QString::number(year), name, divisions.of(name, year), club ? QVariant(club->code) : QVariant()});
        }
    }
}

void writeResults(const Database &db, const SampleSeason &season, const Divisions &divisions)
{
    Inserter results(db, QStringLiteral("成績"),
                     columns({"年", "チーム名", "ディビジョン", "ホームアウエイ", "ステージ", "節", "開催日",
                              "相手チーム名", "競技場", "勝負", "延長フラグ", "得点", "失点"}));
    for (const Match &m : season.matches) {
        const QString year = QString::number(m.year);
        const QString day = matchDayText(m.date);
        const int extra = m.extraTime ? 1 : 0;
        // Each match gives two 成績 rows, one from each side, with goals and 勝負 swapped. For
        // example, home 2 and away 1 gives an H row with 勝負 1 and 2–1, and an A row with 勝負 2 and
        // 1–2.
        results.add({year, m.home, divisions.of(m.home, m.year), QStringLiteral("H"), m.stage, m.section, day, m.away,
                     m.stadium, resultCode(m.homeGoals, m.awayGoals), extra, m.homeGoals, m.awayGoals});
        results.add({year, m.away, divisions.of(m.away, m.year), QStringLiteral("A"), m.stage, m.section, day, m.home,
                     m.stadium, resultCode(m.awayGoals, m.homeGoals), extra, m.awayGoals, m.homeGoals});
    }
    Inserter tables(db, QStringLiteral("年間成績"),
                    columns({"年", "チーム名", "ディビジョン", "ステージ", "順位", "試合", "勝", "延長勝", "分", "負",
                             "延長負", "勝点", "得点", "失点", "勝率"}));
    for (const StandingRow &r : leagueTables(season.matches))
        tables.add({QString::number(r.year), r.club, r.division, r.stage, r.rank, r.played, r.wins, r.extraWins,
                    r.draws, r.losses, r.extraLosses, r.points, r.goalsFor, r.goalsAgainst,
                    roundTenth(r.winPercent)});
}

void writePlayers(const Database &db, const SampleSeason &season, const Divisions &divisions)
{
    std::vector<Match> league;
    for (const Match &m : season.matches)
        if (m.isLeague() && m.year == season.currentYear)
            league.push_back(m);
    // Squads come from the current year's clubs and only that year's league matches. Seed + 3
    // keeps these draws apart from the other seeded steps.
    const std::vector<Player> players = buildSquads(divisions.clubsOf(season.currentYear), league, season.seed + 3);
    Inserter registered(db, QStringLiteral("登録選手"), columns({"チーム名", "背番号", "名前", "ポジション", "状況"}));
    QStringList scorerColumns = columns({"年", "チーム名", "背番号", "個人名", "ポジション", "総得点"});
    // 個人得点 has six fixed columns and then one column per league match number, named "1" to "44".
    for (int i = 1; i <= 44; ++i)
        scorerColumns << QString::number(i);
    Inserter scorers(db, QStringLiteral("個人得点"), scorerColumns);
    for (const Player &p : players) {
        registered.add({p.club, p.number, p.name, p.position, p.status});
        // Every player is registered, but only players with at least one goal get a 個人得点 row.
        if (p.totalGoals() == 0)
            continue;
        QVariantList row{QString::number(season.currentYear), p.club, p.number, p.name, p.position, p.totalGoals()};
        // A match without a goal stores NULL rather than 0.
        for (int goals : p.goals)
            row << (goals > 0 ? QVariant(goals) : QVariant());
        scorers.add(row);
    }
}

void writeForecasts(const Database &db, const SampleSeason &season)
{
    // The mode row and every 予想TBL row carry the same forecastMode value.
    db.run(QStringLiteral("INSERT INTO 予想MODE (mode) VALUES (?)"), {forecastMode()});
    Inserter table(db, QStringLiteral("予想TBL"), columns({"mode", "yoso", "div", "jyuni", "Y1", "Y0", "Y2"}));
    for (const ForecastRow &r : forecastTable())
        table.add({forecastMode(), r.forecaster, r.division, r.rank, r.picks[0] ? 1 : 0, r.picks[1] ? 1 : 0,
                   r.picks[2] ? 1 : 0});
    Inserter record(db, QStringLiteral("予想家成績TBL"), columns({"回", "予想家", "的中"}));
    for (const TotoRound &round : season.rounds) {
        if (!round.finished)
            continue;
        // The forecasters rank by the index as it stood when the round went on sale.
        const std::map<QString, IndexParts> index = teamIndex(season.matches, season.rounds, round.salesFrom);
        auto indexOf = [&](const QString &club) {
            const auto found = index.find(club);
            return found == index.end() ? 0 : static_cast<int>(std::lround(found->second.value()));
        };
        // Forecasters are numbered 1 to 4. One that yields no card for a round gets no record row
        // for it.
        for (int forecaster = 1; forecaster <= 4; ++forecaster) {
            const auto picks = forecastCard(cardEntries(round), indexOf, forecaster);
            if (!picks)
                continue;
            int correct = 0;
            for (size_t i = 0; i < round.card.size(); ++i) {
                const CardLine &line = round.card[i];
                const int digit = line.result.value_or(0);
                // Maps the result digit to a pick column: 1 to 0 (home), 0 to 1 (draw), 2 to 2
                // (away); a missing result reads as 0. A voided match counts as correct for
                // everyone, so 9 right picks plus one void score 10.
                const size_t column = digit == 1 ? 0 : (digit == 0 ? 1 : 2);
                correct += (line.voided || (*picks)[i][column]) ? 1 : 0;
            }
            record.add({round.number, forecaster, correct});
        }
    }
}

void writeLayoutsAndAds(const Database &db)
{
    // 予想 layout columns come after the fixed ones as Col1, Col2, then col3 to col50; loopcol holds
    // the number of widths.
    QStringList layoutColumns = columns({"fname", "sname", "loopcol", "Hcol", "Hrow", "Gtakasa", "MaxRow"});
    layoutColumns << QStringLiteral("Col1") << QStringLiteral("Col2");
    for (int i = 3; i <= 50; ++i)
        layoutColumns << QStringLiteral("col%1").arg(i);
    Inserter layouts(db, QStringLiteral("spread25"), layoutColumns);
    for (const GridLayout &g : gridLayouts()) {
        QVariantList row{g.window, g.grid, static_cast<double>(g.widths.size()), g.visibleColumns, g.visibleRows,
                         g.rowHeight, g.sizedRows};
        // Each row always has 50 width columns; columns past the layout's own widths are NULL.
        for (size_t i = 0; i < 50; ++i)
            row << (i < g.widths.size() ? QVariant(g.widths[i]) : QVariant());
        layouts.add(row);
    }
    Inserter own(db, QStringLiteral("広告掲載"),
                 columns({"Advertiser", "Fname", "Url", "Caption", "rcolor", "gcolor", "bcolor"}));
    for (const Advertisement &ad : ownAdvertisements())
        own.add({ad.key, ad.fileName, ad.url, ad.caption, ad.captionColour.red(), ad.captionColour.green(),
                 ad.captionColour.blue()});
    Inserter rotating(db, QStringLiteral("広告掲載000"),
                      columns({"seqno", "fname", "Url", "Caption", "rcolor", "gcolor", "bcolor"}));
    // Rotating ads store their key as an integer seqno; toInt gives 0 for text that is not a
    // number.
    for (const Advertisement &ad : rotatingAdvertisements())
        rotating.add({ad.key.toInt(), ad.fileName, ad.url, ad.caption, ad.captionColour.red(),
                      ad.captionColour.green(), ad.captionColour.blue()});
}

} // namespace

// Throws unless currentRound lies between 1 and the number of planned rounds.
SampleSeason prepareSeason(std::vector<Match> source, int currentRound, unsigned seed)
{
    SampleSeason season;
    season.source = std::move(source);
    season.seed = seed;
    std::vector<TotoRound> rounds = planRounds(season.source);
    if (currentRound < 1 || currentRound > static_cast<int>(rounds.size()))
        throw std::runtime_error("the source has rounds 1 to " + std::to_string(rounds.size()) + ", not "
                                 + std::to_string(currentRound));
    simulateRounds(rounds, season.source, currentRound, seed);
    // Rounds after the current one are dropped once the simulation has run over the full list.
    rounds.resize(static_cast<size_t>(currentRound));
    season.rounds = std::move(rounds);
    season.currentRound = currentRound;
    season.currentYear = season.current().year;
    // Keeps only source matches up to the current round's last sales day. A round that closes on
    // 2002-09-13 keeps a match on the 13th but not one on the 14th.
    const QDate cutoff = season.current().salesTo;
    for (const Match &m : season.source)
        if (m.date <= cutoff)
            season.matches.push_back(m);
    return season;
}

void fillDataStore(const Database &db, const SampleSeason &season)
{
    // commit is reached only if every writer returns without throwing.
    Transaction transaction(db);
    const Divisions divisions(season.matches);
    writeRounds(db, season);
    // The club index is taken as of the day after the current round's sales close, the same cutoff
    // that bounds season.matches.
    writeClubs(db, season, divisions, teamIndex(season.matches, season.rounds, season.current().salesTo.addDays(1)));
    writeResults(db, season, divisions);
    writePlayers(db, season, divisions);
    writeForecasts(db, season);
    writeLayoutsAndAds(db);
    transaction.commit();
}

void fillUserStore(const Database &db, const SampleSeason &season)
{
    Random random(season.seed + 7);
    Transaction transaction(db);
    Inserter predictions(db, QStringLiteral("toto予想"),
                         columns({"開催回", "toto番号", "勝", "分", "負", "memo1", "memo2", "自信度", "ホーム",
                                  "アウェイ"}));
    Inserter amounts(db, QStringLiteral("toto購入金額"), columns({"開催回", "購入金額", "総購入金額", "総払戻金額"}));
    const QString marks[] = {QString(), QStringLiteral("◎"), QStringLiteral("○"), QStringLiteral("▲"),
                             QStringLiteral("？")};
    int lastFinished = 0;
    for (const TotoRound &round : season.rounds)
        lastFinished = round.finished ? round.number : lastFinished;
    for (const TotoRound &round : season.rounds) {
        // The player skips some rounds, but not the last one with results, and never has
        // the current one saved yet.
        if (!round.finished || (round.number != lastFinished && random.chance(0.25)))
            continue;
        // In the current season the player studies the clubs harder (an eye for how the
        // match will go) and buys the same multi sheet one to three times.
        const bool thisSeason = round.year == season.currentYear;
        // This bonus goes to the outcome that actually happened; 12 equals the spread of the noise
        // added to each share.
        const double eye = thisSeason ? 12.0 : 0.0;
        const int sheets = thisSeason ? random.between(1, 3) : 1;
        // Picks the public's favourite, covering close matches with a second outcome and
        // now and then an open one with all three, while the price stays within one multi
        // sheet (at most five doubles and one triple: 9600 yen).
        std::vector<MatchChoice> picks;
        int doubles = 0;
        int triples = 0;
        for (const CardLine &line : round.card) {
            // Taste is the public's share plus normal noise with deviation 12 for each outcome,
            // and the outcome with the highest taste is picked.
            const std::array<double, 3> share{line.homeSupport, line.drawSupport(), line.awaySupport};
            std::array<double, 3> taste{share[0] + random.normal(0, 12), share[1] + random.normal(0, 12),
                                        share[2] + random.normal(0, 12)};
            if (line.result && !line.voided)
                taste[*line.result == 1 ? 0 : (*line.result == 0 ? 1 : 2)] += eye;
            MatchChoice pick;
            size_t best = 0;
            for (size_t k = 1; k < 3; ++k)
                if (taste[k] > taste[best])
                    best = k;
            pick.set(int(best), true);
            // At most one match per round becomes a triple, with a 6% chance for each match until
            // one is taken. Otherwise up to five matches become doubles with a 30% chance each.
            if (triples == 0 && random.chance(0.06)) {
                pick = {true, true, true};
                ++triples;
            } else if (doubles < 5 && random.chance(0.3)) {
                // Starts at an index other than best, then keeps the highest remaining taste as
                // the second pick.
                size_t second = best == 0 ? 1 : 0;
                for (size_t k = 0; k < 3; ++k)
                    if (k != best && taste[k] > taste[second])
                        second = k;
                pick.set(int(second), true);
                ++doubles;
            }
            picks.push_back(pick);
        }
        const long long price = Prediction::priceOf(doubles, triples);
        // Payout: every line of the multi sheet counted against the prizes.
        std::array<long long, 14> linesByCorrect{};
        std::vector<std::array<int, 2>> counts; // per match: (outcomes picked, of them correct)
        for (size_t i = 0; i < round.card.size(); ++i) {
            const CardLine &line = round.card[i];
            const int picked = picks[i].count();
            const int digit = line.result.value_or(0);
            const size_t column = digit == 1 ? 0 : (digit == 0 ? 1 : 2);
            // For a voided match every picked outcome counts as right; otherwise right is 1 if the
            // actual outcome was picked.
            counts.push_back({picked, line.voided ? picked : (picks[i][column] ? 1 : 0)});
        }
        std::vector<long long> distribution{1}; // lines by number of correct matches
        // Each match multiplies the line count by the outcomes picked and moves `right` of those
        // lines up one correct. For example, a double with one right turns {1} into {1, 1}, and a
        // single right pick then gives {0, 1, 1}.
        for (const auto &[picked, right] : counts) {
            std::vector<long long> next(distribution.size() + 1, 0);
            for (size_t c = 0; c < distribution.size(); ++c) {
                next[c + 1] += distribution[c] * right;
                next[c] += distribution[c] * (picked - right);
            }
            distribution = next;
        }
        // Slots 0 to 13 hold the number of lines with that many correct matches.
        for (size_t c = 0; c < distribution.size() && c < linesByCorrect.size(); ++c)
            linesByCorrect[c] = distribution[c];
        // Only 13, 12 and 11 correct pay, from prizes 0, 1 and 2. For example, one line with 13
        // correct and two with 12 pay prize 1 plus twice prize 2.
        const long long payout = linesByCorrect[13] * round.prizes[0].perLine
                                 + linesByCorrect[12] * round.prizes[1].perLine
                                 + linesByCorrect[11] * round.prizes[2].perLine;
        for (size_t i = 0; i < round.card.size(); ++i) {
            const CardLine &line = round.card[i];
            // The confidence mark is drawn evenly from five choices, the first of them empty.
            const QString mark = marks[random.between(0, 4)];
            predictions.add({round.number, line.number, picks[i][0] ? 1 : 0, picks[i][1] ? 1 : 0,
                             picks[i][2] ? 1 : 0, QVariant(), QVariant(), mark, line.match->home, line.match->away});
        }
        // The price is stored for one sheet, and the total and payout for all sheets. For example,
        // 9600 yen over 3 sheets records 28800.
        amounts.add({round.number, static_cast<double>(price), price * sheets, payout * sheets});
    }
    transaction.commit();
}

// Sums up a season as text: a cup match is any match that is not a league match, and clubs counts
// the distinct home and away names.
QString describeSeason(const SampleSeason &season)
{
    int finished = 0, voids = 0;
    for (const TotoRound &round : season.rounds) {
        finished += round.finished ? 1 : 0;
        for (const CardLine &line : round.card)
            voids += line.voided ? 1 : 0;
    }
    int league = 0;
    QSet<QString> clubs;
    for (const Match &m : season.matches) {
        league += m.isLeague() ? 1 : 0;
        clubs.insert(m.home);
        clubs.insert(m.away);
    }
    const TotoRound &current = season.current();
    // The J1 figure counts the current card's lines whose match is in division 1.
    return QStringLiteral("rounds: %1 (%2 with results, %3 void matches)\n"
                          "matches: %4 (%5 league, %6 cup) up to %7\n"
                          "clubs: %8\n"
                          "current round: 第%9回 of %10, sales %11, card %12 matches (%13 J1)")
        .arg(season.rounds.size())
        .arg(finished)
        .arg(voids)
        .arg(season.matches.size())
        .arg(league)
        .arg(static_cast<int>(season.matches.size()) - league)
        .arg(current.salesTo.toString(Qt::ISODate))
        .arg(clubs.size())
        .arg(season.currentRound)
        .arg(season.currentYear)
        .arg(salesPeriodText(current))
        .arg(current.card.size())
        .arg(std::count_if(current.card.begin(), current.card.end(),
                           [](const CardLine &l) { return l.match->division == 1; }));
}
