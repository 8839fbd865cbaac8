/*
 * Turns a flat list of battles into per-level figures and prints them as two CSV files and a text
 * table. The constructor takes the rows and the other methods only read them. Levels() groups the
 * rows by level and works out rates, intervals and percentiles with Wilson and Percentile;
 * WriteLevelsCsv and PrintLevels each call it afresh, while WriteBattlesCsv writes the rows in the
 * order given. An undefined figure travels as NaN until it is printed.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <ostream>
#include <set>

namespace game {

namespace {

constexpr double kZ95 = 1.959963984540054;  // the normal quantile of a two-sided 95 % interval
// Marks a figure that has no data. Zero would not do, as it would read as a measured value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A CSV field: quoted when it holds a separator, a quote or a line break (RFC 4180).
std::string Csv(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Numbers as a spreadsheet reads them; an undefined figure is an empty cell.
std::string Number(double value, int decimals) {
    if (std::isnan(value)) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Joined(const std::vector<std::string>& items, const char* between) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? between : "") + items[i];
    return out;
}

}  // namespace

// Counts the names that Levels() joined with " / ". "A / B / C" holds two separators and the count
// starts at 1, giving "(3 random levels)"; a single name comes back unchanged.
std::string BalanceTable::ShortName(const std::string& names) {
    if (names.find(" / ") == std::string::npos) return names;
    std::size_t count = 1;
    for (std::size_t at = 0; (at = names.find(" / ", at)) != std::string::npos; at += 3) ++count;
    std::string text = "(";
    text += std::to_string(count);
    text += " random levels)";
    return text;
}

// The column order must match the output chains in WriteBattlesCsv and WriteLevelsCsv; nothing
// checks it.
const char* BalanceTable::kBattlesHeader =
    "campaign_seed,level,level_name,try,result,game_seconds,waves_reached,waves,kills,coins_end,"
    "gems_earned,cards_played,skills,deck";
const char* BalanceTable::kLevelsHeader =
    "level,level_name,battles,wins,win_rate,win_rate_low,win_rate_high,campaigns,cleared,"
    "tries_median,tries_p90,game_seconds_median,coins_left_median";

// The Wilson score interval, which keeps a useful width at the extremes: 0 wins in 10 battles
// gives about 0 to 0.28, and 5 in 10 about 0.24 to 0.76. The clamps take off rounding errors just
// outside 0 and 1.
BalanceTable::Interval BalanceTable::Wilson(int wins, int battles) {
    if (battles <= 0) return {};
    const double n = battles;
    const double p = wins / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double BalanceTable::Percentile(std::vector<double> values, double q) {
    if (values.empty()) return kNaN;
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(rank));
    // At q = 1 `below` is already the last index, and one more would run past the end.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

BalanceTable::BalanceTable(std::vector<BattleRow> rows) : rows_(std::move(rows)) {}

std::vector<LevelSummary> BalanceTable::Levels() const {
    struct Gathered {
        // A set, so a level met many times gives its name once, and several names are joined in
        // sorted order.
        std::set<std::string> names;
        int battles = 0, wins = 0;
        std::set<std::uint64_t> campaigns;
        std::vector<double> winningTries, seconds, coinsLeft;
    };
    // The ordered map yields levels in ascending order. BalanceChart relies on this when it takes
    // the first and last entries as the ends of its axis.
    std::map<int, Gathered> byLevel;
    for (const BattleRow& r : rows_) {
        Gathered& g = byLevel[r.level];
        g.names.insert(r.levelName);
        ++g.battles;
        g.campaigns.insert(r.campaignSeed);
        g.seconds.push_back(r.seconds);
        // Tries and leftover coins come from victories alone, while the seconds above cover
        // defeats as well.
        if (r.victory) {
            ++g.wins;
            g.winningTries.push_back(r.tryNumber);
            g.coinsLeft.push_back(r.coins);
        }
    }
    std::vector<LevelSummary> levels;
    for (const auto& [level, g] : byLevel) {
        LevelSummary s;
        s.level = level;
        s.names = Joined(std::vector<std::string>(g.names.begin(), g.names.end()), " / ");
        s.battles = g.battles;
        s.wins = g.wins;
        // A group exists only because a row created it, so `battles` is at least 1 here.
        s.winRate = static_cast<double>(g.wins) / g.battles;
        const Interval interval = Wilson(g.wins, g.battles);
        s.winLow = interval.low;
        s.winHigh = interval.high;
        // Distinct seeds, so three tries by one campaign count as 3 battles but 1 campaign.
        s.campaigns = static_cast<int>(g.campaigns.size());
        // A campaign leaves a level the moment it wins there, so each win is one clear.
        s.cleared = g.wins;
        s.triesMedian = Median(g.winningTries);
        // Without a win the list is empty and the result is NaN, not 0 tries.
        s.triesP90 = Percentile(g.winningTries, 0.9);
        s.secondsMedian = Median(g.seconds);
        s.coinsMedian = Median(g.coinsLeft);
        levels.push_back(s);
    }
    return levels;
}

void BalanceTable::WriteBattlesCsv(std::ostream& out) const {
    out << kBattlesHeader << '\n';
    for (const BattleRow& r : rows_) {
        // Skills and deck are lists folded into one field each. They are joined with "; " because
        // a comma would force quotes around the field.
        out << r.campaignSeed << ',' << r.level << ',' << Csv(r.levelName) << ',' << r.tryNumber
            << ',' << (r.victory ? "victory" : "defeat") << ',' << Number(r.seconds, 2) << ','
            << r.wavesReached << ',' << r.waves << ',' << r.kills << ',' << Number(r.coins, 1)
            << ',' << Number(r.gemsEarned, 1) << ',' << r.cardsPlayed << ','
            << Csv(Joined(r.skills, "; ")) << ',' << Csv(Joined(r.deck, "; ")) << '\n';
    }
}

void BalanceTable::WriteLevelsCsv(std::ostream& out) const {
    out << kLevelsHeader << '\n';
    for (const LevelSummary& s : Levels()) {
        out << s.level << ',' << Csv(s.names) << ',' << s.battles << ',' << s.wins << ','
            << Number(s.winRate, 4) << ',' << Number(s.winLow, 4) << ',' << Number(s.winHigh, 4)
            << ',' << s.campaigns << ',' << s.cleared << ',' << Number(s.triesMedian, 1) << ','
            << Number(s.triesP90, 1) << ',' << Number(s.secondsMedian, 1) << ','
            << Number(s.coinsMedian, 1) << '\n';
    }
}

void BalanceTable::PrintLevels(std::ostream& out) const {
    auto cell = [](double value, int decimals) {
        // An empty cell would be hard to see between aligned columns, so the text table shows a
        // dash where the CSV has nothing.
        return std::isnan(value) ? std::string("-") : Number(value, decimals);
    };
    char line[256];
    // The widths here must stay equal to those of the row format below, or the headings drift off
    // their columns.
    std::snprintf(line, sizeof line, "%5s  %-34s %7s  %17s  %9s  %10s  %7s  %6s\n", "level", "name",
                  "battles", "win % (95 % int.)", "cleared", "tries 50/90", "seconds", "coins");
    out << line;
    for (const LevelSummary& s : Levels()) {
        // The CSV holds fractions, this table percentages: 5 wins in 10 battles print as "50.0
        // (24-76)".
        const std::string interval = Number(s.winRate * 100, 1) + " (" + Number(s.winLow * 100, 0) +
                                     "-" + Number(s.winHigh * 100, 0) + ")";
        const std::string cleared = std::to_string(s.cleared) + "/" + std::to_string(s.campaigns);
        const std::string tries = cell(s.triesMedian, 1) + " / " + cell(s.triesP90, 1);
        // The name is cut to its column width of 34, and snprintf keeps the whole line within the
        // buffer.
        std::snprintf(line, sizeof line, "%5d  %-34s %7d  %17s  %9s  %10s  %7s  %6s\n", s.level,
                      ShortName(s.names).substr(0, 34).c_str(), s.battles, interval.c_str(),
                      cleared.c_str(), tries.c_str(), cell(s.secondsMedian, 1).c_str(),
                      cell(s.coinsMedian, 0).c_str());
        out << line;
    }
}

}  // namespace game
