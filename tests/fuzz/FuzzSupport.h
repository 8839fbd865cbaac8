// What the fuzz targets share: a scratch folder of this process for the files an input turns
// into, the shipped designer data, a quiet standard error, and a game run over a store,
// started and quit between inputs so that no state carries from one input to the next.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>

#include "app/Game.h"
#include "collection/CollectionScene.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "platform/PreferenceStore.h"

namespace fuzzing {

namespace fs = std::filesystem;

// A folder of this process's own, in memory where the system offers one, under
// $LANEKEEP_FUZZ_SCRATCH when that is set; emptied at a normal exit. libFuzzer's fork mode ends
// its jobs without exit handlers, so scripts/fuzz names a folder of its own and removes it.
inline const fs::path& ScratchFolder() {
    // Never destroyed, so that the exit handler can still read it.
    static const fs::path* const folder = [] {
        std::error_code error;
        const char* named = std::getenv("LANEKEEP_FUZZ_SCRATCH");
        fs::path base = named != nullptr && *named != '\0'    ? fs::path(named)
                        : fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm")
                                                              : fs::temp_directory_path();
        auto* path = new fs::path(base / ("lanekeep-fuzz-" + std::to_string(::getpid())));
        fs::remove_all(*path, error);
        fs::create_directories(*path);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

// An empty folder under the scratch folder.
inline fs::path FreshFolder(const std::string& name) {
    fs::path path = ScratchFolder() / name;
    std::error_code error;
    fs::remove_all(path, error);
    fs::create_directories(path);
    return path;
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The game says on stderr what it repairs; thousands of inputs a second would drown the
// fuzzer's own report. Sanitizer reports write to the descriptor and still show.
inline void QuietStandardStreams() {
    static bool done = false;
    if (done) return;
    done = true;
    std::cerr.rdbuf(nullptr);
    std::cout.rdbuf(nullptr);
}

inline std::shared_ptr<const game::GameData> ShippedData() {
    return std::make_shared<const game::GameData>(game::LoadGameData(LANEKEEP_SOURCE_DATA_DIR));
}

// A game over `prefs`, built and run to its first frame; the quit and the reset of every
// service's statics come with its end.
class GameRun {
  public:
    GameRun(std::shared_ptr<const game::GameData> data,
            std::unique_ptr<platform::PreferenceStore> prefs, std::uint64_t seed = 1) {
        game::testing::ResetServices();
        game_ = std::make_unique<game::Game>(std::move(data), std::move(prefs), seed);
        game_->SetCheats(true);  // as a scripted run has them
        game_->Start();
    }
    ~GameRun() {
        game_->Quit();
        game_.reset();
        game::testing::ResetServices();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    game::Game& game() { return *game_; }

  private:
    std::unique_ptr<game::Game> game_;
};

// A broken promise of the code under test: the fuzzer reports it as a crash, with the input.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzing
