// The figures of a balance run: one row per battle the built-in player fought, and per level
// the summary a designer reads (win rate with its Wilson interval, tries to clear, time and
// coins). Writes both as CSV and prints the level table.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

struct BattleRow {
    std::uint64_t campaignSeed = 0;
    int level = 0;
    std::string levelName;
    int tryNumber = 1;  // 1 for the campaign's first battle at this level
    bool victory = false;
    double seconds = 0;  // game seconds from the battle start to the result
    int wavesReached = 0;
    int waves = 0;
    int kills = 0;
    double coins = 0;  // coins when the result came: what was left of the castle's life
    double gemsEarned = 0;
    int cardsPlayed = 0;
    std::vector<std::string> skills;
    std::vector<std::string> deck;
};

struct LevelSummary {
    int level = 0;
    std::string names;  // every name played at this index, sorted, " / " between
    int battles = 0;
    int wins = 0;
    double winRate = 0, winLow = 0, winHigh = 0;
    int campaigns = 0;  // campaigns that fought here
    int cleared = 0;    // of those, the ones that won here
    // Over the campaigns that cleared it: the try that won. NaN when none did.
    double triesMedian = 0, triesP90 = 0;
    double secondsMedian = 0;
    double coinsMedian = 0;  // coins left at the end of the victories; NaN without any
};

class BalanceTable {
  public:
    // The 95 % Wilson score interval of `wins` out of `battles`; {0, 1} when there were none.
    struct Interval {
        double low = 0, high = 1;
    };
    static Interval Wilson(int wins, int battles);
    // Linear interpolation between the closest ranks (`q` from 0 to 1); NaN for no values.
    static double Percentile(std::vector<double> values, double q);
    static double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

    explicit BalanceTable(std::vector<BattleRow> rows);

    const std::vector<BattleRow>& rows() const { return rows_; }
    // One per level index that was played, in index order.
    std::vector<LevelSummary> Levels() const;

    void WriteBattlesCsv(std::ostream& out) const;
    void WriteLevelsCsv(std::ostream& out) const;
    // The level table as the terminal shows it.
    void PrintLevels(std::ostream& out) const;

    // The level's name, or "(3 random levels)" for an index that played several.
    static std::string ShortName(const std::string& names);

    static const char* kBattlesHeader;
    static const char* kLevelsHeader;

  private:
    std::vector<BattleRow> rows_;
};

}  // namespace game
