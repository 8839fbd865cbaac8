// A save folder made for one run and removed when the run ends. The built-in player gets one
// unless a save folder is named, so its battles never reach the player's own save.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace game {

class ThrowAwaySaveFolder {
  public:
    // Autoplay, headless or in a window, with no --save-dir and no $LANEKEEP_SAVE_DIR
    // (`saveDirVariable`, null when unset): the folder it would otherwise use is the player's
    // real save.
    static bool IsWanted(const LaunchOptions& options, const char* saveDirVariable);

    // A new, empty folder of our own in the system's temporary folder; null (and `error`
    // says why) when none could be made.
    static std::unique_ptr<ThrowAwaySaveFolder> Make(std::string& error);

    ThrowAwaySaveFolder(const ThrowAwaySaveFolder&) = delete;
    ThrowAwaySaveFolder& operator=(const ThrowAwaySaveFolder&) = delete;
    // Removes the folder and whatever the run left in it.
    ~ThrowAwaySaveFolder();

    const std::filesystem::path& path() const { return path_; }

  private:
    explicit ThrowAwaySaveFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace game
