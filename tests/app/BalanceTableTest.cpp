// The balance report's figures: the statistics a designer reads them by, the per-level summary
// of a small run, and the CSV a spreadsheet must read back cell for cell.
#include "app/BalanceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using game::BalanceTable;
using game::BattleRow;
using game::LevelSummary;

namespace {

// With z = 1.96 the last rows can be checked by hand. At 10 wins of 10 the lower bound is n / (n +
// z²) = 10 / 13.84 = 0.7225, and at 1 of 1 it is 1 / 4.84 = 0.2065. No battles at all must not
// divide by zero: knowing nothing gives the whole range from 0 to 1.
TEST(BalanceTable, WilsonIntervalsMatchTheTextbookFigures) {
    struct Case {
        int wins, battles;
        double low, high;
    };
    // Published values of the 95 % score interval, and the edges where a plain p ± 2σ fails.
    const Case cases[] = {
        {8, 10, 0.4902, 0.9433}, {50, 100, 0.4038, 0.5962}, {0, 10, 0.0, 0.2775},
        {10, 10, 0.7225, 1.0},   {1, 1, 0.2065, 1.0},       {0, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.battles));
        const BalanceTable::Interval i = BalanceTable::Wilson(c.wins, c.battles);
        // Half a unit of the fourth decimal, which is as far as the table's figures go.
        EXPECT_NEAR(i.low, c.low, 5e-5);
        EXPECT_NEAR(i.high, c.high, 5e-5);
    }
}

// The rank is p · (n − 1) on the sorted values, and the fraction left over blends the two
// neighbours. For 1, 2, 3, 4 at 0.9 the rank is 2.7, so the result is 3 + 0.7 · 1 = 3.7.
TEST(BalanceTable, PercentilesInterpolateBetweenRanksWhateverTheOrder) {
    EXPECT_DOUBLE_EQ(BalanceTable::Median({4, 1, 3, 2}), 2.5);
    EXPECT_DOUBLE_EQ(BalanceTable::Median({7, 1, 3}), 3);
    EXPECT_NEAR(BalanceTable::Percentile({4, 1, 3, 2}, 0.9), 3.7, 1e-12);
    // Rank 8.1 of ten values lies a tenth of the way from the last 1 to the 11: 1 + 0.1 · 10 = 2.
    EXPECT_NEAR(BalanceTable::Percentile({1, 1, 1, 1, 1, 1, 1, 1, 1, 11}, 0.9), 2, 1e-12);
    EXPECT_DOUBLE_EQ(BalanceTable::Percentile({5}, 0.9), 5);
    // The ends are the smallest and the largest value; at p = 1 the rank is the last index, with
    // no neighbour above it to blend in.
    EXPECT_DOUBLE_EQ(BalanceTable::Percentile({2, 9}, 0), 2);
    EXPECT_DOUBLE_EQ(BalanceTable::Percentile({2, 9}, 1), 9);
    // An empty list has no median, and NaN says so where 0 would pass for a measured value.
    EXPECT_TRUE(std::isnan(BalanceTable::Median({})));
}

// Kills, gems, cards, skills and deck keep the defaults of BattleRow; the CSV test expects these
// as zeros and empty cells in the rows it leaves alone.
BattleRow Row(std::uint64_t seed, int level, const char* name, int attempt, bool victory,
              double seconds, double coins) {
    BattleRow r;
    r.campaignSeed = seed;
    r.level = level;
    r.levelName = name;
    r.tryNumber = attempt;
    r.victory = victory;
    r.seconds = seconds;
    r.coins = coins;
    r.wavesReached = victory ? 3 : 2;
    r.waves = 3;
    return r;
}

// Three campaigns: one clears level 0 at once and level 1 on its third try, one needs two tries
// at level 0 and has left level 1 at one defeat, one clears level 0 at once; the random level
// index 1 showed two names.
std::vector<BattleRow> SmallRun() {
    // The CSV test edits the first row and reads the second as a plain defeat, so these two must
    // stay in front.
    return {
        Row(1, 0, "Mossy Road", 1, true, 60, 270),     Row(1, 1, "Night Raid", 1, false, 40, 0),
        Row(1, 1, "Night Raid", 2, false, 50, 0),      Row(1, 1, "Night Raid", 3, true, 90, 120),
        Row(2, 0, "Mossy Road", 1, false, 30, 0),      Row(2, 0, "Mossy Road", 2, true, 62, 250),
        Row(2, 1, "Border Skirmish", 1, false, 45, 0), Row(3, 0, "Mossy Road", 1, true, 58, 280),
    };
}

// Battles are counted over all rows of a level, but tries only over campaigns with a victory
// there, one figure per campaign: the number of the try that won.
TEST(BalanceTable, EachLevelSummarisesItsBattlesAndTheTriesOfTheCampaignsThatClearedIt) {
    const std::vector<LevelSummary> levels = BalanceTable(SmallRun()).Levels();
    ASSERT_EQ(levels.size(), 2u);

    const LevelSummary& first = levels[0];
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.names, "Mossy Road");
    EXPECT_EQ(first.battles, 4);
    EXPECT_EQ(first.wins, 3);
    EXPECT_DOUBLE_EQ(first.winRate, 0.75);
    EXPECT_EQ(first.campaigns, 3);
    EXPECT_EQ(first.cleared, 3);
    EXPECT_DOUBLE_EQ(first.triesMedian, 1);  // tries 1, 2, 1
    // Sorted tries 1, 1, 2 at 0.9 give rank 1.8, hence 1 + 0.8 · 1.
    EXPECT_NEAR(first.triesP90, 1.8, 1e-12);
    // Sorted 30, 58, 60, 62, so the middle is (58 + 60) / 2; the victories alone would give 60.
    EXPECT_DOUBLE_EQ(first.secondsMedian, 59);  // every battle, defeats too
    // The middle of 250, 270, 280; counting the defeat's 0 as well would pull it down to 260.
    EXPECT_DOUBLE_EQ(first.coinsMedian, 270);   // the victories only: a defeat leaves none
    const BalanceTable::Interval interval = BalanceTable::Wilson(3, 4);
    EXPECT_DOUBLE_EQ(first.winLow, interval.low);
    EXPECT_DOUBLE_EQ(first.winHigh, interval.high);

    const LevelSummary& second = levels[1];
    // Both names of the index are joined in alphabetical order, although Night Raid comes first in
    // the rows. ShortName then replaces the joined list by its count and leaves a single name as
    // it is.
    EXPECT_EQ(second.names, "Border Skirmish / Night Raid");
    EXPECT_EQ(BalanceTable::ShortName(second.names), "(2 random levels)");
    EXPECT_EQ(BalanceTable::ShortName(first.names), "Mossy Road");
    EXPECT_EQ(second.battles, 4);
    EXPECT_EQ(second.wins, 1);
    // Campaign 3 has no row at level 1, so it does not count as having reached it. Campaign 2
    // counts here but not as cleared, and its one lost try stays out of the median below.
    EXPECT_EQ(second.campaigns, 2);
    EXPECT_EQ(second.cleared, 1);
    EXPECT_DOUBLE_EQ(second.triesMedian, 3);
    EXPECT_DOUBLE_EQ(second.coinsMedian, 120);
}

TEST(BalanceTable, LevelsWithoutAVictoryHaveNoTriesAndEmptyCells) {
    const BalanceTable table({Row(4, 2, "Iron Pass", 1, false, 70, 0)});
    const LevelSummary s = table.Levels().at(0);
    EXPECT_TRUE(std::isnan(s.triesMedian));
    EXPECT_TRUE(std::isnan(s.coinsMedian));
    std::ostringstream csv;
    table.WriteLevelsCsv(csv);
    // Cells after the name: 1 battle, 0 wins, rate and lower bound 0, upper bound 0.7935, 1
    // campaign, 0 cleared. Both tries cells and the coins at the end are empty because their
    // values are NaN, while the seconds still count the defeat. The upper bound mirrors the lower
    // one of 1 win in 1: 1 − 0.2065.
    EXPECT_EQ(csv.str(), std::string(BalanceTable::kLevelsHeader) +
                             "\n2,Iron Pass,1,0,0.0000,0.0000,0.7935,1,0,,,70.0,\n");
}

TEST(BalanceTable, TheCsvFilesHaveOneLinePerBattleAndPerLevelAndQuoteWhatNeedsIt) {
    std::vector<BattleRow> rows = SmallRun();
    // A comma and quotation marks in one name: the comma forces quotes around the cell, and each
    // inner quotation mark is doubled.
    rows[0].levelName = "Road, \"Mossy\"";
    rows[0].skills = {"Thick Bones (10)", "Ember Oil (Free)"};
    rows[0].deck = {"Skeleton COMMON Lvl 2", "Naga COMMON Lvl 1"};
    rows[0].kills = 20;
    rows[0].gemsEarned = 140;
    rows[0].cardsPlayed = 21;
    const BalanceTable table(rows);

    std::ostringstream battles, levels;
    table.WriteBattlesCsv(battles);
    table.WriteLevelsCsv(levels);
    std::vector<std::string> lines;
    std::istringstream in(battles.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), rows.size() + 1);
    EXPECT_EQ(lines[0], BalanceTable::kBattlesHeader);
    // Skills and deck are each joined with "; " into one cell, which needs no quoting as no entry
    // holds a comma.
    EXPECT_EQ(lines[1],
              "1,0,\"Road, \"\"Mossy\"\"\",1,victory,60.00,3,3,20,270.0,140.0,21,"
              "Thick Bones (10); Ember Oil (Free),Skeleton COMMON Lvl 2; Naga COMMON Lvl 1");
    // The untouched row ends in two commas: the skills and deck cells are there but empty, so the
    // column count stays the same.
    EXPECT_EQ(lines[2], "1,1,Night Raid,1,defeat,40.00,2,3,0,0.0,0.0,0,,");

    const std::string text = levels.str();
    // The changed name gives level 0 two names, yet it keeps one row, since rows are grouped by
    // level number and not by name.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);  // the header and two levels
    EXPECT_EQ(text.rfind(BalanceTable::kLevelsHeader, 0), 0u);
}

}  // namespace
