// What the player or a script asked for on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LaunchOptions {
    enum class Mode { WINDOW, HEADLESS, SCRIPT, SCREENSHOT, VALIDATE, REPLAY, HELP, VERSION };
    Mode mode = Mode::WINDOW;
    bool headless = false;
    bool autoplay = false;
    int battles = 10;
    std::string script;      // file, or "-" for standard input
    std::string screenshot;  // PNG path
    std::optional<std::string> dataDir;
    std::optional<std::string> saveDir;
    std::uint64_t seed = 1;
    std::optional<int> frames;
    std::string validateDir;
    // --record: where the run's replay goes (empty: none).
    std::string record;
    // `replay FILE`: the replay to play back.
    std::string replayFile;
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // empty when the arguments made sense
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace game
