// What the player or a script asked for on the command line: the mode, its subcommand and
// every option, parsed by CLI11 and checked here, so a bad line stops the start with a message
// that names the option before the game runs a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayStyle.h"
#include "render/RendererChoice.h"

namespace game {

// `lanekeep balance`: campaigns of the built-in player, spread over worker processes.
struct BalanceOptions {
    int battles = 1000;  // recorded battles in total, over every campaign
    int jobs = 0;        // worker processes; 0: one per core
    int firstLevel = 0;  // levels recorded, by level index, both ends included
    int lastLevel = 9;
    PlayStyle::Kind player = PlayStyle::Kind::EXPERT;  // the built-in player's style
    std::string outDir = "balance-report";
    // Wall-clock seconds a campaign may go without sending a line before its worker is killed
    // and the campaign is played again.
    int stallSeconds = 120;
    // A worker's own options (the runner starts the workers with them).
    std::string campaignRoot;  // where the campaigns' throw-away save folders go
};

struct LaunchOptions {
    enum class Mode {
        WINDOW,
        HEADLESS,
        SCRIPT,
        SCREENSHOT,
        VALIDATE,
        REPLAY,
        BALANCE,
        BALANCE_WORKER,
        HELP,
        VERSION
    };
    Mode mode = Mode::WINDOW;
    bool headless = false;
    bool autoplay = false;
    // The built-in cheat keys: --cheats, or any headless or scripted run.
    bool cheats = false;
    // --player: the built-in player's style, for --autoplay and balance.
    PlayStyle::Kind player = PlayStyle::Kind::EXPERT;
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
    // --renderer: what draws the window; nullopt leaves it to the settings.
    std::optional<render::RendererChoice::Kind> renderer;
    // `replay FILE`: the replay to play back.
    std::string replayFile;
    BalanceOptions balance;
};

struct ParseResult {
    LaunchOptions options;
    std::string error;     // empty when the arguments made sense
    std::string helpText;  // with Mode::HELP: the help of the command asked about
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The modes in short, shown under a message about a bad argument.
std::string UsageText();

}  // namespace game
