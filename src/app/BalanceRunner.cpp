#include "app/BalanceRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/BalanceChart.h"
#include "app/BalanceTable.h"
#include "app/BalanceWorker.h"
#include "app/ProgressBar.h"
#include "app/QuitSignal.h"
#include "platform/JsonText.h"

namespace game {

using nlohmann::json;

namespace {

// Campaigns in a row that reported no battle at all before the run gives up: the levels asked
// for lie beyond what the built-in player reaches.
constexpr int kEmptyCampaignsToGiveUp = 20;

using Clock = std::chrono::steady_clock;

struct Worker {
    pid_t pid = -1;
    int input = -1;   // its standard input: the seeds
    int output = -1;  // its standard output: the results
    std::string pending;
    int campaign = -1;           // the campaign it plays, -1 while idle
    Clock::time_point lastLine;  // when its campaign was handed over or last sent a line
};

struct Campaign {
    std::vector<BattleRow> rows;
    bool done = false;
    // Why its first play was lost (its worker killed, crashed or silent); a second loss ends
    // the run. Empty while none has been lost.
    std::string lost;
};

// The campaigns' save folders live under one folder that goes at the end, whatever happens
// to the campaigns (a worker stopped outright leaves its folder behind).
struct CampaignRoot {
    // Stays empty until mkdtemp has succeeded, so a run that fails before that removes nothing.
    std::filesystem::path path;
    ~CampaignRoot() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

bool MakeCampaignRoot(CampaignRoot& root, std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return false;
    }
    // mkdtemp replaces the X's in place, so it needs a writable string; afterwards the string
    // names the folder it created.
    std::string pattern = (base / "lanekeep-balance-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    root.path = pattern;
    return true;
}

// The report folder, made if missing and proven writable, so that a folder the report cannot
// go to fails the run before its first battle rather than after the last.
bool PrepareOutFolder(const std::filesystem::path& out, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out)) {
        error = "cannot make the folder " + out.string() + ": " +
                (ec ? ec.message() : std::string("something else has that name"));
        return false;
    }
    std::string probe = (out / ".lanekeep-write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write in the folder " + out.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    for (const char* name : {"battles.csv", "levels.csv", "report.png"}) {
        const std::filesystem::path file = out / name;
        if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) {
            error = "cannot replace " + file.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool StartWorker(Worker& w, const std::vector<std::string>& args, std::string& error) {
    int toWorker[2], fromWorker[2];
    if (::pipe2(toWorker, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(fromWorker, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        ::close(toWorker[0]);
        ::close(toWorker[1]);
        return false;
    }
    std::vector<std::string> argv = args;
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        for (int fd : {toWorker[0], toWorker[1], fromWorker[0], fromWorker[1]}) ::close(fd);
        return false;
    }
    if (pid == 0) {
        ::dup2(toWorker[0], STDIN_FILENO);
        ::dup2(fromWorker[1], STDOUT_FILENO);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(toWorker[0]);
    ::close(fromWorker[1]);
    w = Worker{};
    w.pid = pid;
    w.input = toWorker[1];
    w.output = fromWorker[0];
    return true;
}

// Loops because write may take only part of the line or be interrupted by a signal. A worker that
// has gone gives false here, as Run ignores SIGPIPE.
bool Send(Worker& w, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(w.input, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Ends the worker for good, whatever it is doing (stopped, busy or idle; its campaign's process
// dies with it), and says how it ended: "was killed by SIGKILL", "exited with code 2". A worker
// that had already gone keeps its own way of ending.
std::string EndWorker(Worker& w) {
    if (w.pid < 0) return "had not started";
    if (w.input >= 0) ::close(w.input);
    ::kill(w.pid, SIGKILL);
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (w.output >= 0) ::close(w.output);
    w = Worker{};
    return BalanceWorker::Ended(status);
}

void StopWorkers(std::vector<Worker>& workers) {
    // Every worker left is either idle or plays a campaign nobody needs.
    for (Worker& w : workers) EndWorker(w);
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (fd >= 0 && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (fd < 0 || done < text.size() || ::close(fd) != 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    return true;
}

}  // namespace

int BalanceRunner::Run(const BalanceOptions& options, std::uint64_t seed,
                       const std::filesystem::path& dataDir) {
    const long long wanted = options.battles;
    int jobs = options.jobs;
    if (jobs <= 0) jobs = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    const auto stall = std::chrono::seconds(options.stallSeconds);

    std::string error;
    std::error_code ec;
    const std::filesystem::path out(options.outDir);
    if (!PrepareOutFolder(out, error)) {
        std::cerr << "lanekeep: balance: " << error << '\n';
        return 1;
    }
    CampaignRoot root;
    if (!MakeCampaignRoot(root, error)) {
        std::cerr << "lanekeep: balance: " << error << '\n';
        return 1;
    }
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "lanekeep: balance: cannot find its own program: " << ec.message() << '\n';
        return 1;
    }
    const std::vector<std::string> workerArgs = {
        self.string(),
        "balance-worker",
        "--levels",
        std::to_string(options.firstLevel) + "-" + std::to_string(options.lastLevel),
        "--campaign-root",
        root.path.string(),
        "--data",
        std::filesystem::absolute(dataDir).string(),
        "--player",
        PlayStyle::Name(options.player)};
    // A worker that has gone answers a write with EPIPE, not with the end of this program.
    ::signal(SIGPIPE, SIG_IGN);

    // Started when first handed a campaign, and again after one is lost.
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    std::vector<Campaign> campaigns;
    auto seedOf = [&](int k) { return seed + static_cast<std::uint64_t>(k); };
    // Battles of the campaigns before `end` (all of them: the kept ones come first).
    auto battlesBefore = [&](std::size_t end) {
        long long n = 0;
        for (std::size_t k = 0; k < end && k < campaigns.size(); ++k) n += campaigns[k].rows.size();
        return n;
    };
    // The kept battles are all in: every campaign before the last kept one is over.
    auto complete = [&] {
        long long sum = 0;
        for (const Campaign& c : campaigns) {
            if (sum >= wanted) return true;
            if (!c.done) return sum + static_cast<long long>(c.rows.size()) >= wanted;
            sum += c.rows.size();
        }
        return sum >= wanted;
    };
    // Battles of the campaigns that will be kept, as far as they have come: a campaign beyond
    // the count does not move the progress, though it runs until it is stopped.
    auto keptSoFar = [&] {
        long long n = 0;
        for (const Campaign& c : campaigns) {
            if (n >= wanted) break;
            n += std::min<long long>(c.rows.size(), wanted - n);
        }
        return n;
    };
    int emptyInARow = 0;
    std::string failure;
    std::vector<std::string> stuck;  // campaigns that could not be played to their end
    std::deque<int> again;           // lost campaigns, played again before any new one
    ProgressBar progress("battles", wanted);

    // The campaign is played again from its start in a new worker: its seed makes the same
    // battles, which replace whatever the lost play had sent.
    auto lose = [&](int k, const std::string& why) {
        Campaign& c = campaigns[static_cast<std::size_t>(k)];
        c.rows.clear();
        // Asked to stop, the run ends here: the campaign's end is no loss to report.
        if (QuitSignal::Received() != 0) return;
        // The campaigns before it hold the battles asked for already: none of its own is kept.
        if (battlesBefore(static_cast<std::size_t>(k)) >= wanted) {
            c.done = true;
            return;
        }
        const std::string name = "campaign seed " + std::to_string(seedOf(k));
        if (!c.lost.empty()) {
            failure = name + " was lost twice: " + c.lost + ", then " + why;
            return;
        }
        c.lost = why;
        progress.Note("lanekeep: balance: " + name + ": " + why + "; playing it again");
        again.push_back(k);
    };

    while (failure.empty() && !complete()) {
        if (QuitSignal::Received() != 0) break;
        // Hand the next campaign to every idle worker while it could still be kept.
        for (Worker& w : workers) {
            if (w.campaign >= 0) continue;
            int k = -1;
            while (k < 0 && !again.empty()) {
                const int lost = again.front();
                again.pop_front();
                if (battlesBefore(static_cast<std::size_t>(lost)) < wanted) {
                    k = lost;
                } else {
                    campaigns[static_cast<std::size_t>(lost)].done = true;  // no longer needed
                }
            }
            if (k < 0) {
                if (battlesBefore(campaigns.size()) >= wanted) break;
                if (emptyInARow >= kEmptyCampaignsToGiveUp) break;
                k = static_cast<int>(campaigns.size());
                campaigns.emplace_back();
            }
            if (w.pid < 0 && !StartWorker(w, workerArgs, error)) {
                failure = "cannot start a worker: " + error;
                break;
            }
            w.campaign = k;
            w.lastLine = Clock::now();
            if (!Send(w, std::to_string(seedOf(k)) + "\n")) {
                const std::string why = "its worker " + EndWorker(w);
                lose(k, why);
                if (!failure.empty()) break;
            }
        }
        if (!failure.empty()) break;
        std::vector<pollfd> fds;
        std::vector<Worker*> polled;
        bool busy = false;
        // Idle workers too, so that one which dies between campaigns is seen and replaced.
        for (Worker& w : workers) {
            if (w.pid < 0) continue;
            fds.push_back({w.output, POLLIN, 0});
            polled.push_back(&w);
            busy = busy || w.campaign >= 0;
        }
        if (!busy) {
            failure = emptyInARow >= kEmptyCampaignsToGiveUp
                          ? std::to_string(emptyInARow) +
                                " campaigns in a row played no battle at level " +
                                std::to_string(options.firstLevel) + " or beyond"
                          : "no worker is left to play the campaigns";
            break;
        }
        if (::poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR) {
            failure = std::string("poll: ") + std::strerror(errno);
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *polled[i];
            char buffer[65536];
            const ssize_t n = ::read(w.output, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int k = w.campaign;
                const std::string ended = EndWorker(w);
                if (k >= 0) {
                    lose(k, "its worker " + ended);
                } else {
                    progress.Note("lanekeep: balance: a worker " + ended +
                                  " between campaigns; a new one takes its place");
                }
                if (!failure.empty()) break;
                continue;
            }
            w.pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t eol; (eol = w.pending.find('\n')) != std::string::npos;) {
                const json message = platform::JsonText::Parse(w.pending.substr(0, eol)).value;
                w.pending.erase(0, eol + 1);
                if (w.campaign < 0) continue;  // the last word of a campaign already over
                const int k = w.campaign;
                Campaign& c = campaigns[static_cast<std::size_t>(k)];
                w.lastLine = Clock::now();
                if (message.contains("battle")) {
                    auto row = BalanceWorker::FromJson(message["battle"]);
                    if (!row) {
                        failure = "campaign seed " + std::to_string(seedOf(k)) +
                                  ": its worker sent a battle that does not read";
                        break;
                    }
                    c.rows.push_back(std::move(*row));
                } else if (message.contains("playing")) {
                    // Still at it: the time of the line is all that counts.
                } else if (message.contains("end")) {
                    c.done = true;
                    emptyInARow = c.rows.empty() ? emptyInARow + 1 : 0;
                    w.campaign = -1;
                } else if (message.contains("failed")) {
                    // A stuck campaign keeps the battles it played, so the run stays the same
                    // whoever played it, and the report says which seed to look at.
                    stuck.push_back("campaign seed " + std::to_string(seedOf(k)) + ": " +
                                    message.value("why", ""));
                    c.done = true;
                    emptyInARow = 0;
                    w.campaign = -1;
                } else if (message.contains("lost")) {
                    if (message["lost"] != seedOf(k)) continue;  // a campaign already over
                    // The worker itself is sound, but the campaign goes to a new one all the
                    // same, as after any loss.
                    EndWorker(w);
                    lose(k, message.value("why", "its process ended"));
                    break;
                } else {
                    failure = "campaign seed " + std::to_string(seedOf(k)) +
                              ": its worker sent a line that does not read";
                    break;
                }
            }
            if (!failure.empty()) break;
        }
        if (!failure.empty()) break;
        // A campaign says it is playing four times a second, so one that sends nothing for so long
        // is hung (or its worker was stopped): its worker is killed, and the campaign is lost like
        // any other.
        const auto now = Clock::now();
        for (Worker& w : workers) {
            if (w.campaign < 0 || now - w.lastLine < stall) continue;
            const int k = w.campaign;
            EndWorker(w);
            lose(k, "sent nothing for " + std::to_string(options.stallSeconds) +
                        " s, so its worker was killed");
            if (!failure.empty()) break;
        }
        progress.Update(keptSoFar());
    }
    StopWorkers(workers);
    if (const int signal = QuitSignal::Received()) {
        progress.Note("lanekeep: balance: stopped by " + QuitSignal::Name(signal));
        return 128 + signal;
    }
    if (!failure.empty()) {
        progress.Note("lanekeep: balance: " + failure);
        return 1;
    }
    progress.Finish(wanted);

    std::vector<BattleRow> kept;
    std::size_t keptCampaigns = 0;
    for (const Campaign& c : campaigns) {
        if (static_cast<long long>(kept.size()) >= wanted) break;
        ++keptCampaigns;
        for (const BattleRow& r : c.rows) {
            if (static_cast<long long>(kept.size()) >= wanted) break;
            kept.push_back(r);
        }
    }
    const BalanceTable table(std::move(kept));
    std::ostringstream battles, levels;
    table.WriteBattlesCsv(battles);
    table.WriteLevelsCsv(levels);
    if (!WriteFile(out / "battles.csv", battles.str(), error) ||
        !WriteFile(out / "levels.csv", levels.str(), error) ||
        !BalanceChart::Write(out / "report.png", table.Levels(), error)) {
        std::cerr << "lanekeep: balance: " << error << '\n';
        return 1;
    }
    table.PrintLevels(std::cout);
    std::cout << table.rows().size() << " battles in " << keptCampaigns << " campaigns (seeds "
              << seed << " on); the report is in " << out.string() << '\n';
    if (!stuck.empty()) {
        for (const std::string& s : stuck) std::cerr << "lanekeep: balance: stuck: " << s << '\n';
        std::cerr << "lanekeep: balance: " << stuck.size()
                  << " campaign(s) stopped early; 'lanekeep --headless --autoplay --seed S' plays "
                     "one again\n";
        return 1;
    }
    return 0;
}

}  // namespace game
