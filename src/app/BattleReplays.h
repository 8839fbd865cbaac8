// The replays the windowed game keeps of its last three battles, in the save folder, so that
// a bug report can carry the battle that showed the bug: battle-1.replay is the latest,
// battle-2.replay and battle-3.replay the two before it. Each holds the session from the
// game's start to the end of that battle's scene. A new one pushes the oldest out; the set
// never grows.
#pragma once

#include <filesystem>
#include <string>

namespace game {

class BattleReplays {
  public:
    static constexpr int kKept = 3;

    explicit BattleReplays(std::filesystem::path folder) : folder_(std::move(folder)) {}

    static std::string FileName(int age) { return "battle-" + std::to_string(age) + ".replay"; }

    // Shifts the older ones down and writes `replay` as the latest, through a temp file, so
    // a crash leaves whole files only. False with `error` when the folder refuses.
    bool Keep(const std::string& replay, std::string& error) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace game
