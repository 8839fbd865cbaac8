#include "app/BalanceRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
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

struct Worker {
    pid_t pid = -1;
    int input = -1;   // its standard input: the seeds
    int output = -1;  // its standard output: the results
    std::string pending;
    int campaign = -1;  // the campaign it plays, -1 while idle
};

struct Campaign {
    std::vector<BattleRow> rows;
    bool done = false;
};

// The campaigns' save folders live under one folder that goes at the end, whatever happens
// to the campaigns (a worker stopped outright leaves its folder behind).
struct CampaignRoot {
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
    std::string pattern = (base / "lanekeep-balance-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    root.path = pattern;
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
    w.pid = pid;
    w.input = toWorker[1];
    w.output = fromWorker[0];
    return true;
}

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

void StopWorkers(std::vector<Worker>& workers) {
    for (Worker& w : workers) {
        if (w.pid < 0) continue;
        if (w.input >= 0) ::close(w.input);
        // An idle worker ends at the end of its input; a busy one plays a campaign nobody needs.
        if (w.campaign >= 0) ::kill(w.pid, SIGKILL);
    }
    for (Worker& w : workers) {
        if (w.pid < 0) continue;
        while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        if (w.output >= 0) ::close(w.output);
        w = Worker{};
    }
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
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

    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec || !std::filesystem::is_directory(options.outDir)) {
        std::cerr << "lanekeep: balance: cannot make the folder " << options.outDir << ": "
                  << ec.message() << '\n';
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

    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (Worker& w : workers) {
        if (!StartWorker(w, workerArgs, error)) {
            StopWorkers(workers);
            std::cerr << "lanekeep: balance: cannot start a worker: " << error << '\n';
            return 1;
        }
    }

    std::vector<Campaign> campaigns;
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
    ProgressBar progress("battles", wanted);

    while (failure.empty() && !complete()) {
        if (QuitSignal::Received() != 0) break;
        // Hand the next campaign to every idle worker while it could still be kept.
        for (Worker& w : workers) {
            if (w.pid < 0 || w.campaign >= 0) continue;
            if (battlesBefore(campaigns.size()) >= wanted) break;
            if (emptyInARow >= kEmptyCampaignsToGiveUp) break;
            const int k = static_cast<int>(campaigns.size());
            campaigns.emplace_back();
            if (!Send(w, std::to_string(seed + static_cast<std::uint64_t>(k)) + "\n")) {
                failure = "a worker stopped taking campaigns";
                break;
            }
            w.campaign = k;
        }
        std::vector<pollfd> fds;
        std::vector<Worker*> polled;
        for (Worker& w : workers) {
            if (w.pid < 0 || w.campaign < 0) continue;
            fds.push_back({w.output, POLLIN, 0});
            polled.push_back(&w);
        }
        if (fds.empty()) {
            if (failure.empty()) {
                failure = emptyInARow >= kEmptyCampaignsToGiveUp
                              ? std::to_string(emptyInARow) +
                                    " campaigns in a row played no battle at level " +
                                    std::to_string(options.firstLevel) + " or beyond"
                              : "every worker has stopped";
            }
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
                failure = "a worker ended during campaign seed " +
                          std::to_string(seed + static_cast<std::uint64_t>(w.campaign));
                break;
            }
            w.pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t eol; (eol = w.pending.find('\n')) != std::string::npos;) {
                const json message = platform::JsonText::Parse(w.pending.substr(0, eol)).value;
                w.pending.erase(0, eol + 1);
                Campaign& c = campaigns[static_cast<std::size_t>(w.campaign)];
                if (message.contains("battle")) {
                    auto row = BalanceWorker::FromJson(message["battle"]);
                    if (!row) {
                        failure = "a worker sent a battle that does not read";
                        break;
                    }
                    c.rows.push_back(std::move(*row));
                } else if (message.contains("end")) {
                    c.done = true;
                    emptyInARow = c.rows.empty() ? emptyInARow + 1 : 0;
                    w.campaign = -1;
                } else if (message.contains("failed")) {
                    // A stuck campaign keeps the battles it played, so the run stays the same
                    // whoever played it, and the report says which seed to look at.
                    stuck.push_back("campaign seed " +
                                    std::to_string(seed + static_cast<std::uint64_t>(w.campaign)) +
                                    ": " + message.value("why", ""));
                    c.done = true;
                    emptyInARow = 0;
                    w.campaign = -1;
                } else {
                    failure = "a worker sent a line that does not read";
                    break;
                }
            }
            if (!failure.empty()) break;
        }
        progress.Update(keptSoFar());
    }
    StopWorkers(workers);
    if (const int signal = QuitSignal::Received()) {
        std::cerr << "\nlanekeep: balance: stopped by " << QuitSignal::Name(signal) << '\n';
        return 128 + signal;
    }
    if (!failure.empty()) {
        std::cerr << "\nlanekeep: balance: " << failure << '\n';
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
    const std::filesystem::path out(options.outDir);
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
