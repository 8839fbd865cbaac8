// `lanekeep balance` through the binary: worker processes play campaigns and the three report
// files come out with their headers and one row per battle and per level, the same whatever
// the number of workers, and the same when a worker is killed or stopped along the way.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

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

// The state letter and the parent of a process, from its /proc/PID/stat ("pid (command) state
// ppid ...", the command may hold spaces and parentheses); false when there is no such process.
bool StatOf(const std::filesystem::path& proc, char& state, pid_t& parent) {
    const std::string stat = ReadFile(proc / "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream rest(stat.substr(close + 1));
    return static_cast<bool>(rest >> state >> parent);
}

// The processes whose parent is `parent`, read from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        char state = 0;
        pid_t ppid = 0;
        if (StatOf(entry.path(), state, ppid) && ppid == parent) {
            children.push_back(std::stoi(name));
        }
    }
    return children;
}

// The process has ended (and waits to be reaped).
bool HasEnded(pid_t pid) {
    char state = 0;
    pid_t parent = 0;
    return !StatOf("/proc/" + std::to_string(pid), state, parent) || state == 'Z';
}

// A balance run in the background whose standard error is read as it comes, so that a test
// can step in at a chosen point of the run.
class WatchedBalance {
  public:
    explicit WatchedBalance(const std::vector<std::string>& args) {
        work_ = FreshDir("watched-balance");
        int err[2];
        if (::pipe(err) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open((work_ / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err[1], 2);
            ::close(err[0]);
            ::close(err[1]);
            ::close(out);
            ExecGame(args);
        }
        ::close(err[1]);
        err_ = err[0];
    }
    ~WatchedBalance() {
        if (pid_ > 0) Finish();
        std::filesystem::remove_all(work_);
    }

    pid_t pid() const { return pid_; }
    const std::string& stderrText() const { return stderr_; }

    // Reads standard error until it holds `text`; false when the run ended first.
    bool WaitFor(const std::string& text) {
        while (stderr_.find(text) == std::string::npos) {
            if (!ReadSome()) return false;
        }
        return true;
    }

    // The exit code once the run has ended; standard output is in `stdoutText`.
    int Finish() {
        while (ReadSome()) {
        }
        const int code = WaitExit(pid_);
        pid_ = -1;
        stdoutText = ReadFile(work_ / "out.txt");
        return code;
    }

    std::string stdoutText;

  private:
    bool ReadSome() {
        if (err_ < 0) return false;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(err_, buffer, sizeof buffer)) < 0 && errno == EINTR) {
        }
        if (n <= 0) {
            ::close(err_);
            err_ = -1;
            return false;
        }
        stderr_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    std::filesystem::path work_;
    pid_t pid_ = -1;
    int err_ = -1;
    std::string stderr_;
};

// Lines of `text` saying "campaign seed <a number><rest>", with nothing after `rest`.
int CountSaid(const std::string& text, const std::string& rest) {
    const std::string seed = "campaign seed ";
    int n = 0;
    for (const std::string& line : Lines(text)) {
        const std::size_t at = line.find(seed);
        if (at == std::string::npos) continue;
        std::size_t end = at + seed.size();
        const std::size_t digits = end;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        if (end > digits && line.compare(end, std::string::npos, rest) == 0) ++n;
    }
    return n;
}

// One worker plays the campaigns, four levels each, so that the run is still in its first
// campaign when a test steps in after the first battle.
std::vector<std::string> DisturbedRunArgs(const std::filesystem::path& out) {
    return {"balance", "--jobs", "1", "--battles", "8", "--levels", "0-3", "--out", out.string()};
}

enum class Target { WORKER, CAMPAIGN };

struct Disturbance {
    const char* tag;
    Target target;
    int signal;
    const char* stallSeconds;  // nullptr: the default
    const char* cause;         // what the runner says happened to the campaign
};

void PrintTo(const Disturbance& d, std::ostream* os) { *os << d.tag; }

class BalanceDisturbed : public ::testing::TestWithParam<Disturbance> {
  protected:
    struct Report {
        std::string battles, levels, table;
    };

    static void SetUpTestSuite() {
        const auto out = FreshDir("balance-undisturbed");
        WatchedBalance run(DisturbedRunArgs(out));
        ASSERT_EQ(run.Finish(), 0) << run.stderrText();
        undisturbed_ = new Report{ReadFile(out / "battles.csv"), ReadFile(out / "levels.csv"),
                                  TableOf(run.stdoutText, out)};
        std::filesystem::remove_all(out);
    }
    static void TearDownTestSuite() {
        delete undisturbed_;
        undisturbed_ = nullptr;
    }

    // Standard output without the folder's name, which differs from run to run.
    static std::string TableOf(std::string text, const std::filesystem::path& out) {
        const std::size_t at = text.find(out.string());
        if (at != std::string::npos) text.erase(at, out.string().size());
        return text;
    }

    static Report* undisturbed_;
};

BalanceDisturbed::Report* BalanceDisturbed::undisturbed_ = nullptr;

// The runner is held still while the signal goes out, so that the run cannot end or move to
// another campaign in between; the campaign's own process exists only while it plays. False
// when the run ended first.
bool SignalDuringFirstCampaign(WatchedBalance& run, Target target, int signal) {
    while (!HasEnded(run.pid())) {
        ::kill(run.pid(), SIGSTOP);
        std::vector<pid_t> found = ChildrenOf(run.pid());
        if (target == Target::CAMPAIGN && found.size() == 1) found = ChildrenOf(found[0]);
        if (found.size() == 1) {
            ::kill(found[0], signal);
            ::kill(run.pid(), SIGCONT);
            return true;
        }
        ::kill(run.pid(), SIGCONT);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_P(BalanceDisturbed, PlaysTheLostCampaignAgainAndReportsTheUndisturbedFigures) {
    ASSERT_NE(undisturbed_, nullptr);
    const Disturbance& d = GetParam();
    const auto out = FreshDir("balance-disturbed");
    std::vector<std::string> args = DisturbedRunArgs(out);
    if (d.stallSeconds) args.insert(args.end(), {"--stall-seconds", d.stallSeconds});
    WatchedBalance run(args);
    ASSERT_TRUE(run.WaitFor(" 1/8 battles")) << run.stderrText();
    ASSERT_TRUE(SignalDuringFirstCampaign(run, d.target, d.signal)) << run.stderrText();
    ASSERT_EQ(run.Finish(), 0) << run.stderrText();

    // Said once, with the seed and what happened, and the run goes on to its end.
    EXPECT_EQ(CountSaid(run.stderrText(), ": " + std::string(d.cause) + "; playing it again"), 1)
        << run.stderrText();
    EXPECT_EQ(run.stderrText().find("stuck"), std::string::npos) << run.stderrText();
    EXPECT_NE(run.stderrText().find("8/8 battles"), std::string::npos) << run.stderrText();
    // The campaign played again replaces what its lost play had sent.
    EXPECT_EQ(ReadFile(out / "battles.csv"), undisturbed_->battles);
    EXPECT_EQ(ReadFile(out / "levels.csv"), undisturbed_->levels);
    EXPECT_EQ(TableOf(run.stdoutText, out), undisturbed_->table);
    std::filesystem::remove_all(out);
}

const Disturbance kDisturbances[] = {
    {"WorkerKilled", Target::WORKER, SIGKILL, nullptr, "its worker was killed by SIGKILL"},
    {"CampaignKilled", Target::CAMPAIGN, SIGKILL, nullptr, "its process was killed by SIGKILL"},
    {"CampaignCrashed", Target::CAMPAIGN, SIGABRT, nullptr, "its process was killed by SIGABRT"},
    // Stopped, it would hold the run for ever: after the stall time its worker is killed.
    {"WorkerStopped", Target::WORKER, SIGSTOP, "2",
     "sent nothing for 2 s, so its worker was killed"},
    {"CampaignStopped", Target::CAMPAIGN, SIGSTOP, "2",
     "sent nothing for 2 s, so its worker was killed"},
};

INSTANTIATE_TEST_SUITE_P(Balance, BalanceDisturbed, ::testing::ValuesIn(kDisturbances),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(BalanceRun, ACampaignLostTwiceFailsTheRunNamingItsSeedAndBothCauses) {
    // The worker that takes the lost campaign over cannot start: its data has gone.
    const auto data = ShippedDataCopy("balance-data");
    const auto gone = data.string() + "-gone";
    const auto out = FreshDir("balance-lost-twice");
    std::vector<std::string> args = DisturbedRunArgs(out);
    args.insert(args.end(), {"--data", data.string()});
    WatchedBalance run(args);
    ASSERT_TRUE(run.WaitFor(" 1/8 battles")) << run.stderrText();
    ::kill(run.pid(), SIGSTOP);
    std::filesystem::rename(data, gone);
    const std::vector<pid_t> workers = ChildrenOf(run.pid());
    if (workers.size() == 1) ::kill(workers[0], SIGKILL);
    ::kill(run.pid(), SIGCONT);
    ASSERT_EQ(workers.size(), 1u);
    EXPECT_EQ(run.Finish(), 1) << run.stderrText();

    EXPECT_EQ(CountSaid(run.stderrText(),
                        " was lost twice: its worker was killed by SIGKILL, then its worker "
                        "exited with code 2"),
              1)
        << run.stderrText();
    EXPECT_FALSE(std::filesystem::exists(out / "levels.csv"));
    EXPECT_EQ(run.stdoutText, "");
    std::filesystem::remove_all(gone);
    std::filesystem::remove_all(out);
}

TEST(BalanceRun, AnOutFolderThatCannotBeWrittenFailsBeforeTheFirstBattle) {
    const auto work = FreshDir("balance-out");
    // Root writes through any folder's mode; sysfs refuses it all the same.
    const std::filesystem::path readOnly = ::geteuid() == 0 ? "/sys" : work / "read-only";
    if (::geteuid() != 0) {
        std::filesystem::create_directory(readOnly);
        std::filesystem::permissions(
            readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    std::ofstream(work / "a-file") << "not a folder";
    struct Case {
        std::filesystem::path out;
        std::string message;
    };
    const Case cases[] = {
        {readOnly, "cannot write in the folder " + readOnly.string() + ": Permission denied"},
        {work / "a-file" / "report",
         "cannot make the folder " + (work / "a-file" / "report").string() + ": Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.string());
        ScriptRun run = RunCommand({}, "balance --battles 1000 --out '" + c.out.string() + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.stderrText, "lanekeep: balance: " + c.message + "\n");
        EXPECT_EQ(run.stdoutText, "");
    }
    if (::geteuid() != 0) std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(work);
}

}  // namespace
