// The designer-data folder. The first byte of an input picks one of the six files, the rest
// is that file's text; the other five are the shipped ones. The loader must answer with
// errors that name file and field, never throw anything else; data it accepts is played for
// a few seconds of a battle by the built-in player, which must not crash either.
#include <array>
#include <memory>

#include "FuzzSupport.h"
#include "app/AutoPlayer.h"
#include "app/Controls.h"

namespace {

constexpr std::array<const char*, 6> kFiles = {"monsters.json", "enemies.json", "tiers.json",
                                               "levels.json",   "tuning.json",  "skills.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzzing::QuietStandardStreams();
    static const std::array<std::string, kFiles.size()> shipped = [] {
        std::array<std::string, kFiles.size()> texts;
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            texts[i] = fuzzing::ReadBytes(fuzzing::fs::path(LANEKEEP_SOURCE_DATA_DIR) / kFiles[i]);
        }
        return texts;
    }();
    const std::size_t chosen = data[0] % kFiles.size();
    const fuzzing::fs::path folder = fuzzing::FreshFolder("data");
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        fuzzing::WriteBytes(folder / kFiles[i],
                            i == chosen
                                ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                : shipped[i]);
    }

    std::shared_ptr<const game::GameData> loaded;
    try {
        loaded = std::make_shared<const game::GameData>(game::LoadGameData(folder));
    } catch (const game::DataError& error) {
        for (const std::string& message : error.Messages()) {
            if (message.rfind("data/", 0) != 0) fuzzing::Broken("unnamed problem: " + message);
        }
        return 0;
    }

    fuzzing::GameRun run(loaded, std::make_unique<platform::PreferenceStore>());
    game::Game& game = run.game();
    game.SetAutoPlayer(std::make_unique<game::AutoPlayer>(game::AutoPlayer::Scope::ALL));
    game.Step(600);
    game.State();
    return 0;
}
