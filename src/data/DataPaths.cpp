/*
 * Tries the candidate folders in order of precedence; an empty option or environment variable
 * counts as not given.
 */
#include "data/DataPaths.h"

#include <cstdlib>
#include <system_error>

namespace game {

std::filesystem::path DefaultDataDir(const std::optional<std::string>& option) {
    if (option && !option->empty()) return *option;
    if (const char* env = std::getenv("LANEKEEP_DATA_DIR"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "data";
        // Looking up "." inside the folder also requires permission to enter it, so an unenterable
        // data/ falls through to the source tree.
        if (std::filesystem::is_directory(beside / ".", ec)) return beside;
    }
    return LANEKEEP_SOURCE_DATA_DIR;
}

}  // namespace game
