// Where the designer data is read from when no --data folder is named.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// --data, else $LANEKEEP_DATA_DIR, else data/ beside the program, else the source tree's data/.
std::filesystem::path DefaultDataDir(const std::optional<std::string>& option);

}  // namespace game
