// Runs the game binary on a script in a fresh save folder and collects its replies, so
// whole-game scenarios are tested exactly as a script or a player drives the game.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"

namespace testing_support {

struct ScriptRun {
    int exitCode = -1;
    std::vector<nlohmann::json> replies;
    std::filesystem::path saveDir;
    std::string stderrText;
    std::string stdoutText;
};

// Writes prefs.json into `dir` holding these entries (`{"Key":{"int":1},...}`), as the game
// would have left it.
inline void WriteSave(const std::filesystem::path& dir, const nlohmann::json& entries) {
    std::ofstream(dir / "prefs.json")
        << nlohmann::json{{"version", 1}, {"entries", entries}}.dump();
}

// A fresh save folder holding these entries.
inline std::filesystem::path SaveWith(const nlohmann::json& entries) {
    auto dir = FreshDir("saved");
    WriteSave(dir, entries);
    return dir;
}

// The entries of the save folder's prefs.json as written (`{"gems":{"float":55.0},...}`); empty
// when there is no readable file.
inline nlohmann::json SavedEntries(const std::filesystem::path& dir) {
    nlohmann::json file = nlohmann::json::parse(ReadFile(dir / "prefs.json"), nullptr, false);
    return file.is_object() ? file.value("entries", nlohmann::json::object())
                            : nlohmann::json::object();
}

// A shipped designer file (`tuning.json`, `monsters.json`, ...), parsed, so expectations follow
// the data as it ships.
inline nlohmann::json ShippedJson(const std::string& file) {
    return nlohmann::json::parse(ReadFile(std::filesystem::path(LANEKEEP_SOURCE_DATA_DIR) / file));
}

// The shipped record of monster `id` in monsters.json (a test failure when there is none).
inline nlohmann::json ShippedMonster(int id) {
    const nlohmann::json data = ShippedJson("monsters.json");
    for (const nlohmann::json& m : data["monsters"]) {
        if (m["monsterID"] == id) return m;
    }
    ADD_FAILURE() << "no monster " << id;
    return nlohmann::json::object();
}

// A monster record's stat of `type` at `level`, rounded as the labels show it; -1 when the
// record has no such stat.
inline double ShownStat(const nlohmann::json& record, const std::string& type, int level) {
    for (const nlohmann::json& s : record["monsterStats"]) {
        if (s["statType"] == type) return std::round(s["amounts"][level].get<double>());
    }
    return -1;
}

// A fresh folder holding a copy of the shipped data, for a test to edit before a run.
inline std::filesystem::path ShippedDataCopy(const std::string& tag) {
    auto data = FreshDir(tag);
    for (const auto& entry : std::filesystem::directory_iterator(LANEKEEP_SOURCE_DATA_DIR)) {
        std::filesystem::copy(entry.path(), data / entry.path().filename());
    }
    return data;
}

// Runs `<environment> lanekeep <args>` with the lines on standard input, exactly as given:
// no save folder is added.
inline ScriptRun RunCommand(const std::vector<std::string>& lines, const std::string& args,
                            const std::string& environment = {}) {
    ScriptRun run;
    auto work = FreshDir("run");
    {
        std::ofstream script(work / "script.txt");
        for (const auto& l : lines) script << l << '\n';
    }
    std::string command = environment + " " + std::string(LANEKEEP_BINARY) + " " + args + " < '" +
                          (work / "script.txt").string() + "' > '" + (work / "out.txt").string() +
                          "' 2> '" + (work / "err.txt").string() + "'";
    int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.stdoutText = ReadFile(work / "out.txt");
    std::istringstream out(run.stdoutText);
    for (std::string line; std::getline(out, line);) {
        run.replies.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    run.stderrText = ReadFile(work / "err.txt");
    std::filesystem::remove_all(work);
    return run;
}

// Runs `lanekeep <args>` with the lines as its script on standard input, in the given save
// folder or a fresh one.
inline ScriptRun RunGame(const std::vector<std::string>& lines, const std::string& args,
                         std::filesystem::path saveDir = {}) {
    if (saveDir.empty()) saveDir = FreshDir("save");
    ScriptRun run = RunCommand(lines, args + " --save-dir '" + saveDir.string() + "'");
    run.saveDir = saveDir;
    return run;
}

inline ScriptRun RunScript(const std::vector<std::string>& lines,
                           std::filesystem::path saveDir = {}) {
    return RunGame(lines, "--headless --script -", std::move(saveDir));
}

// In a forked child: becomes `lanekeep <args>`; exit code 127 when the binary could not be run.
[[noreturn]] inline void ExecGame(const std::vector<std::string>& args) {
    std::vector<std::string> all = {LANEKEEP_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Waits for the child to end: its exit code, or -1 when a signal ended it.
inline int WaitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts `lanekeep <args>` with its output thrown away, for a test that kills it at some moment;
// -1 when it could not be started.
inline pid_t SpawnGame(const std::vector<std::string>& args) {
    if (::access(LANEKEEP_BINARY, X_OK) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, 1);
        ::dup2(nowhere, 2);
        if (nowhere > 2) ::close(nowhere);
        ExecGame(args);
    }
    return pid;
}

// A game started on a save folder of its own, to be killed `delay` ms after its start.
struct KillTrial {
    std::filesystem::path save;
    pid_t pid = -1;
    int delay = 0;
};

// Starts `trials` games from `launch`, `atOnce` at a time, kills each with SIGKILL (no quit
// hooks run) once its delay has passed, hands it to `check` and removes its save folder. False
// as soon as a game could not be started.
inline bool RunKillTrials(int trials, int atOnce, const std::function<KillTrial()>& launch,
                          const std::function<void(const KillTrial&)>& check) {
    struct Running {
        KillTrial trial;
        std::chrono::steady_clock::time_point deadline;
    };
    int started = 0;
    std::vector<Running> running;
    while (started < trials || !running.empty()) {
        while (started < trials && static_cast<int>(running.size()) < atOnce) {
            KillTrial t = launch();
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(t.delay);
            ++started;
            if (t.pid <= 0) return false;
            running.push_back({std::move(t), deadline});
        }
        auto next = std::min_element(
            running.begin(), running.end(),
            [](const Running& a, const Running& b) { return a.deadline < b.deadline; });
        Running r = *next;
        running.erase(next);
        std::this_thread::sleep_until(r.deadline);
        ::kill(r.trial.pid, SIGKILL);
        WaitExit(r.trial.pid);
        check(r.trial);
        std::filesystem::remove_all(r.trial.save);
    }
    return true;
}

}  // namespace testing_support
