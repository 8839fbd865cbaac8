// SIGTERM and SIGINT quit the game as a player's quit does, in every mode: the quit hooks run
// and save, and the exit code is 128 + the signal's number. Run on the real binary.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "ScriptRunner.h"

using namespace testing_support;
using nlohmann::json;

namespace {

TEST(QuitSignal, AScriptWaitingForItsNextLineSavesWhatNoWriteWasDueForYet) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        auto save = FreshDir("signal-script");
        GameProcess game({"--save-dir", save.string()}, (save / "err.txt").string());
        ASSERT_EQ(game.Send(R"({"cmd":"key","key":"A"})")["ok"], true);
        // The gems are due on disk only a second of frames later; the script waits, so only
        // the quit hooks can write them now.
        EXPECT_NE(SavedEntries(save)["gems"], json({{"float", 55.0}}));
        EXPECT_EQ(game.Stop(signal), 128 + signal);
        EXPECT_EQ(SavedEntries(save)["gems"], json({{"float", 55.0}}));
        EXPECT_NE(ReadFile(save / "err.txt").find("after the quit hooks ran"), std::string::npos);
    }
}

TEST(QuitSignal, ALongFramesCommandStopsBetweenFramesAndIsAnsweredAsCutShort) {
    auto save = FreshDir("signal-frames");
    GameProcess game({"--save-dir", save.string()}, (save / "err.txt").string());
    ASSERT_EQ(game.Send(R"({"cmd":"key","key":"A"})")["ok"], true);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(game.Stop(SIGTERM), 128 + SIGTERM);
    });
    // Ten million frames would take hours under the sanitizers.
    json reply = game.Send(R"({"cmd":"frames","n":10000000})");
    stopper.join();
    EXPECT_EQ(reply["ok"], false) << reply;
    EXPECT_EQ(reply.value("error", "").rfind("stopped by SIGTERM", 0), 0u) << reply;
    EXPECT_EQ(SavedEntries(save)["gems"], json({{"float", 55.0}}));
}

// The save folder that a run's stderr names as its throw-away folder; empty until it does.
std::filesystem::path ThrowAwayFolderIn(const std::string& errors) {
    const std::string marker = "throw-away save folder ";
    const std::size_t at = errors.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = at + marker.size();
    return errors.substr(start, errors.find(' ', start) - start);
}

// Starts `lanekeep <args>` and waits until its first frame has saved into `save` (or, with an
// empty `save`, into the throw-away folder it names), so the signal lands in a running game;
// then signals it `times` times at once and answers its exit code.
int SignalOnceRunning(const std::vector<std::string>& args, std::filesystem::path save,
                      const std::filesystem::path& errFile, int signal, std::string& errors,
                      int times = 1) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (std::FILE* err = std::fopen(errFile.c_str(), "w")) ::dup2(::fileno(err), 2);
        const std::filesystem::path outFile = errFile.parent_path() / "out.txt";
        if (std::FILE* out = std::fopen(outFile.c_str(), "w")) ::dup2(::fileno(out), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("LANEKEEP_SAVE_DIR");
        ExecGame(args);
    }
    const bool throwAway = save.empty();
    for (int i = 0; i < 600; ++i) {
        if (throwAway) save = ThrowAwayFolderIn(ReadFile(errFile));
        if (!save.empty() && std::filesystem::exists(save / "prefs.json")) break;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            errors = ReadFile(errFile);
            return -2;  // ended on its own
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int i = 0; i < times; ++i) ::kill(pid, signal);
    const int code = WaitExit(pid);
    errors = ReadFile(errFile);
    return code;
}

TEST(QuitSignal, EveryModeRunsItsQuitHooksAndSaysSo) {
    struct Mode {
        const char* tag;
        std::vector<std::string> args;
        int signal;
        int times = 1;
    };
    const Mode modes[] = {
        {"headless frames", {"--headless", "--frames", "10000000"}, SIGINT},
        {"headless autoplay", {"--headless", "--autoplay", "--battles", "100000"}, SIGTERM},
        {"window", {}, SIGTERM},
        {"window, Ctrl-C", {}, SIGINT},
        // timeout(1) signals its child and then the child's whole group: one quit, not a kill.
        {"window, signalled twice at once", {}, SIGTERM, 2},
        {"headless frames, signalled twice at once",
         {"--headless", "--frames", "10000000"},
         SIGINT,
         2},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.tag);
        auto save = FreshDir("signal-mode");
        std::vector<std::string> args = mode.args;
        args.insert(args.end(), {"--save-dir", save.string()});
        std::string errors;
        EXPECT_EQ(SignalOnceRunning(args, save, save / "err.txt", mode.signal, errors, mode.times),
                  128 + mode.signal)
            << errors;
        EXPECT_NE(errors.find("after the quit hooks ran"), std::string::npos) << errors;
        json entries = SavedEntries(save);
        EXPECT_TRUE(entries.contains("Inventory")) << entries;
        if (mode.args.size() > 1 && mode.args[1] == "--autoplay") {
            // The report comes from the live game, before the quit took the scene down.
            const std::string out = ReadFile(save / "out.txt");
            EXPECT_NE(out.find("summary: "), std::string::npos) << out;
            EXPECT_NE(out.find("collection: "), std::string::npos) << out;
            EXPECT_EQ(out.find("collection: 0 monsters"), std::string::npos) << out;
        }
    }
}

TEST(QuitSignal, CtrlCRemovesTheBuiltInPlayersThrowAwayFolderAsAnyEndDoes) {
    auto logs = FreshDir("signal-throw-away");
    std::string errors;
    EXPECT_EQ(SignalOnceRunning({"--headless", "--autoplay", "--battles", "100000"}, {},
                                logs / "err.txt", SIGINT, errors),
              128 + SIGINT)
        << errors;
    const std::filesystem::path folder = ThrowAwayFolderIn(errors);
    ASSERT_FALSE(folder.empty()) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

}  // namespace
