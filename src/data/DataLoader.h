// Loads the designer data directory (monsters, enemies, tiers, levels, tuning, skills) into one
// GameData and checks every rule the game relies on. Problems are collected, not stopped
// at: each names its file and field path, as in
// "data/monsters.json: monsters[12].monsterStats: no DAMAGE entry".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataError.h"
#include "data/GameData.h"

namespace game {

// Throws DataError with every problem found when the data is not valid.
GameData LoadGameData(const std::filesystem::path& dir);

// Every problem found, in file order (monsters, enemies, tiers, levels, tuning, skills); empty
// when the data is valid.
std::vector<std::string> ValidateDataDir(const std::filesystem::path& dir);

}  // namespace game
