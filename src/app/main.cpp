// Entry point: reads the command line, loads and checks the designer data, and runs the game
// in a window, headless, from a script or for one screenshot; or plays a recording back, or
// hands balance campaigns to worker processes.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/AutomationSession.h"
#include "app/BalanceRunner.h"
#include "app/BalanceWorker.h"
#include "app/BattleReplays.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/QuitSignal.h"
#include "app/ReplayCommand.h"
#include "app/ReplayFile.h"
#include "app/ReplayFileWriter.h"
#include "app/ReplayRecorder.h"
#include "app/ScreenText.h"
#include "app/ThrowAwaySaveFolder.h"
#include "app/WindowLoop.h"
#include "data/DataFingerprint.h"
#include "data/DataLoader.h"
#include "data/DataPaths.h"
#include "platform/CacheFolder.h"
#include "platform/Time.h"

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
// write said why on stderr as it happened. `told` keeps a second check (a signal after a
// script) from saying it again.
int CheckSaves(int code, const platform::PreferenceStore& prefs, bool& told) {
    if (code != 0 || prefs.failedWriteCount() == 0) return code;
    if (!told) {
        std::cerr << "lanekeep: " << prefs.failedWriteCount() << " save(s) failed"
                  << (prefs.saveFailure().empty() ? ", though the last one went through"
                                                  : "; the last: " + prefs.saveFailure())
                  << '\n';
    }
    told = true;
    return 1;
}

// Opens the script before anything else happens, so that a path that cannot be read stops
// the start before the game runs a frame or touches the save.
bool OpenScript(const std::string& path, std::ifstream& file) {
    if (path == "-") return true;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << "lanekeep: the script " << path << " is a folder, not a file\n";
        return false;
    }
    file.open(path, std::ios::binary);
    if (!file) {
        std::cerr << "lanekeep: cannot open script " << path << '\n';
        return false;
    }
    return true;
}

int RunScript(game::Game& game, const std::string& path, std::ifstream& file) {
    game.Start();
    game::AutomationSession session(game);
    std::istream& in = path == "-" ? std::cin : file;
    bool ok = session.Run(in, std::cout);
    // A stream cut short by a signal reads as its end; a read error is something else.
    const bool unreadable = in.bad() && game::QuitSignal::Received() == 0;
    game.Quit();
    if (unreadable) {
        std::cerr << "lanekeep: cannot read script " << path << " to its end\n";
        return 2;
    }
    return ok ? 0 : 1;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's leak check: the chart's PNG device loads its driver through libltdl and
// its fonts through fontconfig, which both keep what they loaded for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libltdl.so\n";
}
#endif

int main(int argc, char** argv) {
    // First of all, so that a signal during the start still saves what the first frame made.
    game::QuitSignal::Install();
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
            std::cout << parsed.helpText;
            return 0;
        case Mode::VERSION:
            std::cout << "lanekeep " << LANEKEEP_VERSION << '\n';
            return 0;
        case Mode::VALIDATE:
            return RunValidate(options.validateDir);
        case Mode::REPLAY:
            return game::RunReplay(options.replayFile, options.dataDir);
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

    // The lane's mesh is read back from the cache folder when this data built it before: a
    // start then runs no Recast. The runner plays no battle itself; its workers do this.
    std::uint64_t dataHash = 0;
    bool hashed = false;
    if (options.mode != Mode::BALANCE) {
        if (const auto cache = platform::CacheFolder::Default()) {
            std::string error;
            hashed = game::DataFingerprint::Of(dataDir, dataHash, error);
            if (hashed) data->navMeshes->KeepOnDisk(*cache, dataHash);
        }
    }

    // Neither touches a save folder: every campaign plays in a throw-away one of its own.
    if (options.mode == Mode::BALANCE) {
        return game::BalanceRunner::Run(options.balance, options.seed, dataDir);
    }
    if (options.mode == Mode::BALANCE_WORKER)
        return game::BalanceWorker::Run(data, options.balance);

    std::ifstream script;
    if (options.mode == Mode::SCRIPT && !OpenScript(options.script, script)) return 2;
    if (!hashed && (!options.record.empty() || options.mode == Mode::WINDOW)) {
        std::string error;
        if (!game::DataFingerprint::Of(dataDir, dataHash, error)) {
            std::cerr << "lanekeep: " << error << '\n';
            return 2;
        }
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
    const std::filesystem::path saveFolder = prefs->Folder();
    // Only now that the folder is this run's: a run that is refused leaves an earlier
    // recording under that name as it was.
    std::unique_ptr<game::ReplayFileWriter> record;
    if (!options.record.empty()) {
        std::string error;
        record = game::ReplayFileWriter::Open(options.record, saveFolder, error);
        if (!record) {
            std::cerr << "lanekeep: " << error << '\n';
            return 2;
        }
    }
    game::ReplayFile::Header header;
    header.seed = options.seed;
    header.dataHash = dataHash;
    header.startFrame = platform::Time::frameCount();
    header.save = prefs->SavedText();
    game::Game game(data, std::move(prefs), options.seed);
    game.SetCheats(options.cheats);
    // The window keeps its last battles for a bug report, whether or not --record asks.
    const bool keepBattles = options.mode == Mode::WINDOW;
    if (record || keepBattles) {
        auto recorder = std::make_unique<game::ReplayRecorder>(
            header, record ? &record->stream() : nullptr, keepBattles);
        if (keepBattles) {
            recorder->onBattleKept = [saveFolder](const std::string& replay) {
                std::string error;
                if (!game::BattleReplays(saveFolder).Keep(replay, error))
                    std::cerr << "lanekeep: the battle's replay was not kept: " << error << '\n';
            };
        }
        game.SetRecorder(std::move(recorder));
    }

    int status = 0;
    bool toldSaves = false;
    switch (options.mode) {
        case Mode::SCRIPT:
            status = CheckSaves(RunScript(game, options.script, script), game.prefs(), toldSaves);
            break;
        case Mode::SCREENSHOT: {
            game.Start();
            game.Step(options.frames.value_or(1));
            if (game.hasQuit()) break;
            std::string error;
            bool ok = game.Screenshot(options.screenshot, error);
            game.Quit();
            if (!ok) std::cerr << "lanekeep: " << error << '\n';
            status = CheckSaves(ok ? 0 : 1, game.prefs(), toldSaves);
            break;
        }
        case Mode::HEADLESS:
            if (options.autoplay) {
                game.SetUndrawn();
                status = CheckSaves(game::RunAutoplay(game, options.battles, options.player),
                                    game.prefs(), toldSaves);
                break;
            }
            game.Start();
            game.Step(options.frames.value_or(1));
            if (game.hasQuit()) break;
            std::cout << game::ScreenText::Describe(game.scene());
            game.Quit();
            status = CheckSaves(0, game.prefs(), toldSaves);
            break;
        case Mode::WINDOW:
        default:
            status = game::RunWindowed(game, options);
            break;
    }
    if (record) {
        // Every mode comes here once its game has quit (a player's quit, the end of the script
        // or the frames, SIGTERM or SIGINT): the recording ends with the quit and goes into
        // place whole; one the disk did not take is no recording.
        game.Quit();
        std::string error;
        if (!record->Finish(error)) {
            std::cerr << "lanekeep: " << error << '\n';
            if (status == 0) status = 1;
        }
    }
    if (const int signal = game::QuitSignal::Received()) {
        // The quit hooks have run (Game::Step saw the signal); the status says how it ended,
        // unless the progress could not be saved, which is the news that matters more.
        game.Quit();
        std::cerr << "lanekeep: stopped by " << game::QuitSignal::Name(signal)
                  << " after the quit hooks ran\n";
        return CheckSaves(0, game.prefs(), toldSaves) != 0 ? 1 : 128 + signal;
    }
    return status;
}
