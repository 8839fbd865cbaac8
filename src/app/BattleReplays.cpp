/*
 * Writes the new replay under a temporary name first and touches the kept ones only once that
 * write has succeeded, so a full disk costs none of them.
 */
#include "app/BattleReplays.h"

#include <fstream>

namespace game {

bool BattleReplays::Keep(const std::string& replay, std::string& error) const {
    const std::filesystem::path temp = folder_ / (FileName(1) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << replay;
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // Oldest first: 2 replaces 3, then 1 becomes 2. The other way round, 1 would overwrite 2 and
    // then move on to 3. Ages without a file yet are skipped.
    for (int age = kKept - 1; age >= 1; --age) {
        const std::filesystem::path from = folder_ / FileName(age);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, folder_ / FileName(age + 1), ec);
        if (ec) {
            error = "cannot move " + from.string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::rename(temp, folder_ / FileName(1), ec);
    if (ec) {
        error = "cannot write " + (folder_ / FileName(1)).string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace game
