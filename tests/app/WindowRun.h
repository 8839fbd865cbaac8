// The real binary's built-in player in the dummy video driver's window, on designer data cut to
// one short wave a level, so a battle at x4 takes seconds: for the tests that watch what the
// window does while a person would watch it play.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ScriptRunner.h"

namespace testing_support {

// A copy of the shipped data whose every level is one wave of two grunts.
inline std::filesystem::path OneShortWaveData(const std::string& tag) {
    std::filesystem::path data = ShippedDataCopy(tag);
    nlohmann::json levels = nlohmann::json::parse(ReadFile(data / "levels.json"));
    for (nlohmann::json& level : levels["levels"]) {
        level["waves"] = nlohmann::json::array(
            {{{"spawnInterval", 0.5},
              {"enemies", nlohmann::json::array({{{"enemyKey", "grunt"}, {"count", 2}}})}}});
    }
    std::ofstream(data / "levels.json") << levels.dump(2);
    return data;
}

// Starts `lanekeep --autoplay --battles N` in a window; its output goes to logs/out.txt and
// logs/err.txt.
inline pid_t StartWindowAutoplay(const std::filesystem::path& data,
                                 const std::filesystem::path& save,
                                 const std::filesystem::path& logs, int battles) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (std::FILE* out = std::fopen((logs / "out.txt").c_str(), "w")) ::dup2(::fileno(out), 1);
        if (std::FILE* err = std::fopen((logs / "err.txt").c_str(), "w")) ::dup2(::fileno(err), 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ExecGame({"--autoplay", "--battles", std::to_string(battles), "--data", data.string(),
                  "--save-dir", save.string()});
    }
    return pid;
}

// The window's output once it holds `text`, or all of it after two minutes: a guard against a
// player that never plays, not a measure of speed.
inline std::string WaitForOutput(const std::filesystem::path& logs, const std::string& text) {
    std::string out;
    for (int i = 0; i < 2400 && out.find(text) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        out = ReadFile(logs / "out.txt");
    }
    return out;
}

}  // namespace testing_support
