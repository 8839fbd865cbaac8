#include "app/BalanceWorker.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#include "app/BalanceCampaign.h"
#include "app/QuitSignal.h"
#include "scene/BattleTemplates.h"

namespace game {

using nlohmann::json;

namespace {

// One whole line on standard output: the runner reads lines, and a pipe takes up to 4 KiB
// in one piece, but a longer line may need several writes.
void WriteLine(const json& message) {
    // The dump escapes line breaks inside strings, so the message stays one line. Bytes that are
    // not valid UTF-8 are replaced; the default handler would throw.
    const std::string line = message.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(3);  // the runner has gone: nobody reads this campaign any more
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void PlayInChild(std::shared_ptr<const GameData> data, const BalanceOptions& options,
                              std::uint64_t seed) {
    // The campaign dies with its worker, which the runner may stop once it has enough.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1) ::_exit(3);
    BalanceCampaign::Plan plan;
    plan.seed = seed;
    plan.firstLevel = options.firstLevel;
    plan.lastLevel = options.lastLevel;
    plan.player = options.player;
    // A folder of this process's own: a lost play of the same seed may have left its save
    // behind, and the campaign played again must start as fresh as the first.
    plan.saveFolder = std::filesystem::path(options.campaignRoot) /
                      ("campaign-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
    std::string error;
    // Only whether a line goes out depends on the clock, never what the campaign plays.
    auto lastLine = std::chrono::steady_clock::now();
    const bool ok = BalanceCampaign::Play(
        std::move(data), plan,
        [&](const BattleRow& row) {
            WriteLine({{"battle", BalanceWorker::ToJson(row)}});
            lastLine = std::chrono::steady_clock::now();
        },
        [&] {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastLine < std::chrono::milliseconds(250)) return;
            WriteLine({{"playing", seed}});
            lastLine = now;
        },
        error);
    std::error_code ec;
    std::filesystem::remove_all(plan.saveFolder, ec);
    if (ok) {
        WriteLine({{"end", seed}});
    } else if (const int signal = QuitSignal::Received()) {
        // Asked to stop from outside, not a fault of the campaign: another try may well end.
        WriteLine({{"lost", seed}, {"why", "was stopped by " + QuitSignal::Name(signal)}});
    } else {
        WriteLine({{"failed", seed}, {"why", error}});
    }
    std::cout.flush();
    std::cerr.flush();
    ::_exit(0);
}

}  // namespace

json BalanceWorker::ToJson(const BattleRow& r) {
    return {{"seed", r.campaignSeed},    {"level", r.level},     {"name", r.levelName},
            {"try", r.tryNumber},        {"victory", r.victory}, {"seconds", r.seconds},
            {"reached", r.wavesReached}, {"waves", r.waves},     {"kills", r.kills},
            {"coins", r.coins},          {"gems", r.gemsEarned}, {"cards", r.cardsPlayed},
            {"skills", r.skills},        {"deck", r.deck}};
}

// A missing key or a value of the wrong kind throws inside and gives null; extra keys are ignored.
// Doubles have to be finite: NaN is dumped as null, which get<double> refuses.
std::optional<BattleRow> BalanceWorker::FromJson(const json& j) {
    try {
        BattleRow r;
        r.campaignSeed = j.at("seed").get<std::uint64_t>();
        r.level = j.at("level").get<int>();
        r.levelName = j.at("name").get<std::string>();
        r.tryNumber = j.at("try").get<int>();
        r.victory = j.at("victory").get<bool>();
        r.seconds = j.at("seconds").get<double>();
        r.wavesReached = j.at("reached").get<int>();
        r.waves = j.at("waves").get<int>();
        r.kills = j.at("kills").get<int>();
        r.coins = j.at("coins").get<double>();
        r.gemsEarned = j.at("gems").get<double>();
        r.cardsPlayed = j.at("cards").get<int>();
        r.skills = j.at("skills").get<std::vector<std::string>>();
        r.deck = j.at("deck").get<std::vector<std::string>>();
        return r;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::string BalanceWorker::Ended(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = ::sigabbrev_np(signal);
        return "was killed by " +
               (name ? "SIG" + std::string(name) : "signal " + std::to_string(signal));
    }
    if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
    return "ended (wait status " + std::to_string(status) + ")";
}

int BalanceWorker::Run(std::shared_ptr<const GameData> data, const BalanceOptions& options) {
    // Built here, before the first fork, every campaign's process inherits the lane mesh
    // instead of building its own.
    BattleTemplates::LaneMesh(*data);
    for (std::string line; std::getline(std::cin, line);) {
        std::uint64_t seed = 0;
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), seed);
        if (ec != std::errc() || end != line.data() + line.size()) {
            std::cerr << "balance-worker: not a campaign seed: '" << line << "'\n";
            return 1;
        }
        std::cout.flush();
        const pid_t child = ::fork();
        if (child < 0) {
            WriteLine({{"failed", seed}, {"why", std::string("fork: ") + std::strerror(errno)}});
            continue;
        }
        if (child == 0) PlayInChild(data, options, seed);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // Its end line may be out already: the runner then knows the campaign is whole.
            WriteLine({{"lost", seed}, {"why", "its process " + Ended(status)}});
        }
    }
    return 0;
}

}  // namespace game
