// `lanekeep balance` through the binary: worker processes play campaigns and the three report
// files come out with their headers and one row per battle and per level, the same whatever
// the number of workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "ScriptRunner.h"
#include "app/BalanceTable.h"

using namespace testing_support;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(BalanceRun, WritesTheThreeFilesAndPlaysTheSameBattlesOnOneWorkerOrTwo) {
    std::string battles[2];
    int jobs[2] = {2, 1};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("--jobs " + std::to_string(jobs[i]));
        const auto out = FreshDir("balance");
        // Two levels a campaign, so four battles take at least two campaigns.
        ScriptRun run =
            RunCommand({}, "balance --battles 4 --levels 0-1 --jobs " + std::to_string(jobs[i]) +
                               " --out '" + out.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;

        const std::vector<std::string> rows = Lines(ReadFile(out / "battles.csv"));
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0], game::BalanceTable::kBattlesHeader);
        std::set<std::string> seeds;
        for (std::size_t r = 1; r < rows.size(); ++r) seeds.insert(rows[r].substr(0, 2));
        EXPECT_GE(seeds.size(), 2u) << ReadFile(out / "battles.csv");

        const std::vector<std::string> levels = Lines(ReadFile(out / "levels.csv"));
        ASSERT_EQ(levels.size(), 3u);  // the header, level 0 and level 1
        EXPECT_EQ(levels[0], game::BalanceTable::kLevelsHeader);
        EXPECT_EQ(levels[1].rfind("0,", 0), 0u);
        EXPECT_EQ(levels[2].rfind("1,", 0), 0u);

        const std::string png = ReadFile(out / "report.png");
        ASSERT_GT(png.size(), 1000u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        // The level table on standard output; the progress on standard error.
        EXPECT_NE(run.stdoutText.find("4 battles in"), std::string::npos) << run.stdoutText;
        EXPECT_NE(run.stderrText.find("4/4 battles"), std::string::npos) << run.stderrText;
        battles[i] = ReadFile(out / "battles.csv");
        std::filesystem::remove_all(out);
    }
    EXPECT_EQ(battles[0], battles[1]);
}

}  // namespace
