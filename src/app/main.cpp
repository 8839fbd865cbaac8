// Entry point: reads the command line, loads and checks the designer data, and runs the game
// in a window, headless, from a script, or for one screenshot.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/AutomationSession.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScreenText.h"
#include "app/ThrowAwaySaveFolder.h"
#include "app/WindowLoop.h"
#include "data/DataLoader.h"
#include "data/DataPaths.h"

namespace {

int RunValidate(const std::string& dir) {
    std::filesystem::path path =
        dir.empty() ? game::DefaultDataDir(std::nullopt) : std::filesystem::path(dir);
    std::vector<std::string> errors = game::ValidateDataDir(path);
    for (const std::string& e : errors) std::cerr << e << '\n';
    if (!errors.empty()) {
        std::cerr << errors.size() << " problem(s) in " << path.string() << '\n';
        return 2;
    }
    std::cout << "data in " << path.string() << " is valid\n";
    return 0;
}

// A run that could not save all its progress has failed, whatever else went well: each failed
// write said why on stderr as it happened.
int CheckSaves(int code, const platform::PreferenceStore& prefs) {
    if (code != 0 || prefs.failedWriteCount() == 0) return code;
    std::cerr << "lanekeep: " << prefs.failedWriteCount() << " save(s) failed"
              << (prefs.saveFailure().empty() ? ", though the last one went through"
                                              : "; the last: " + prefs.saveFailure())
              << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    game::ParseResult parsed = game::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "lanekeep: " << parsed.error << "\n" << game::UsageText();
        return 2;
    }
    const game::LaunchOptions& options = parsed.options;
    using Mode = game::LaunchOptions::Mode;
    switch (options.mode) {
        case Mode::HELP:
            std::cout << game::UsageText();
            return 0;
        case Mode::VERSION:
            std::cout << "lanekeep " << LANEKEEP_VERSION << '\n';
            return 0;
        case Mode::VALIDATE:
            return RunValidate(options.validateDir);
        default:
            break;
    }

    std::shared_ptr<const game::GameData> data;
    std::filesystem::path dataDir = game::DefaultDataDir(options.dataDir);
    try {
        data = std::make_shared<const game::GameData>(game::LoadGameData(dataDir));
    } catch (const game::DataError& e) {
        for (const std::string& m : e.Messages()) std::cerr << m << '\n';
        return 2;
    }

    std::optional<std::filesystem::path> saveOption;
    if (options.saveDir) saveOption = *options.saveDir;
    // Declared before the game, so the folder goes only after the game's last save.
    std::unique_ptr<game::ThrowAwaySaveFolder> throwAway;
    if (game::ThrowAwaySaveFolder::IsWanted(options, std::getenv("LANEKEEP_SAVE_DIR"))) {
        std::string error;
        throwAway = game::ThrowAwaySaveFolder::Make(error);
        if (!throwAway) {
            std::cerr << "lanekeep: the built-in player needs a throw-away save folder: " << error
                      << "; name one with --save-dir DIR\n";
            return 1;
        }
        std::cerr << "lanekeep: the built-in player is using a throw-away save folder "
                  << throwAway->path().string()
                  << " (removed at the end; --save-dir DIR keeps its progress)\n";
        saveOption = throwAway->path();
    }
    // One game per save folder: a second one would write over the first one's progress.
    std::string inUse;
    auto prefs = platform::PreferenceStore::Claim(
        platform::PreferenceStore::DefaultFolder(saveOption), inUse);
    if (!prefs) {
        std::cerr << "lanekeep: " << inUse << "; close it, or name another with --save-dir DIR\n";
        return 2;
    }
    game::Game game(data, std::move(prefs), options.seed);

    switch (options.mode) {
        case Mode::SCRIPT: {
            game.Start();
            game::AutomationSession session(game);
            bool ok;
            if (options.script == "-") {
                ok = session.Run(std::cin, std::cout);
            } else {
                std::ifstream file(options.script);
                if (!file) {
                    std::cerr << "lanekeep: cannot open script " << options.script << '\n';
                    return 2;
                }
                ok = session.Run(file, std::cout);
            }
            game.Quit();
            return CheckSaves(ok ? 0 : 1, game.prefs());
        }
        case Mode::SCREENSHOT: {
            game.Start();
            game.Step(options.frames.value_or(1));
            std::string error;
            bool ok = game.Screenshot(options.screenshot, error);
            game.Quit();
            if (!ok) std::cerr << "lanekeep: " << error << '\n';
            return CheckSaves(ok ? 0 : 1, game.prefs());
        }
        case Mode::HEADLESS: {
            if (options.autoplay)
                return CheckSaves(game::RunAutoplay(game, options.battles), game.prefs());
            game.Start();
            game.Step(options.frames.value_or(1));
            std::cout << game::ScreenText::Describe(game.scene());
            game.Quit();
            return CheckSaves(0, game.prefs());
        }
        case Mode::WINDOW:
        default:
            return game::RunWindowed(game, options);
    }
}
