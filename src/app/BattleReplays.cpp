#include "app/BattleReplays.h"

#include <memory>
#include <ostream>

#include "platform/RegularFile.h"

namespace game {

bool BattleReplays::Keep(const std::string& replay, std::string& error) const {
    const std::filesystem::path temp = folder_ / (FileName(1) + ".tmp");
    std::error_code ec;
    // What a crash left under the temporary name goes first; the file is then made anew, so
    // it is a regular one of ours (a FIFO put there would hold the window in its open).
    std::filesystem::remove(temp, ec);
    {
        std::string why;
        std::unique_ptr<platform::RegularFile> file = platform::RegularFile::Create(temp, why);
        if (file) {
            std::ostream out(file.get());
            out << replay;
            out.flush();
            file->Close(why);
        }
        if (!why.empty()) {
            error = "cannot write " + temp.string() + ": " + why;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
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
