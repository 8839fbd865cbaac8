/*
 * Decides whether a run needs a temporary save folder, creates it, and ties its removal to the
 * lifetime of the returned object. Make reports failure through a null pointer and its error
 * string, while the destructor has nobody to tell and drops its error code.
 */
#include "app/ThrowAwaySaveFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace game {

bool ThrowAwaySaveFolder::IsWanted(const LaunchOptions& options, const char* saveDirVariable) {
    // An empty option or variable counts as not named.
    const bool named = (options.saveDir && !options.saveDir->empty()) ||
                       (saveDirVariable && *saveDirVariable != '\0');
    const bool builtInPlayer = options.mode == LaunchOptions::Mode::HEADLESS ||
                               options.mode == LaunchOptions::Mode::WINDOW;
    return builtInPlayer && options.autoplay && !named;
}

std::unique_ptr<ThrowAwaySaveFolder> ThrowAwaySaveFolder::Make(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return nullptr;
    }
    // mkdtemp makes the folder with a name no one else holds, so removing it later can only
    // remove what this run made.
    const std::string pattern = (base / "lanekeep-autoplay-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy;
    // afterwards name holds the real path.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<ThrowAwaySaveFolder>(new ThrowAwaySaveFolder(name.data()));
}

ThrowAwaySaveFolder::~ThrowAwaySaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace game
