// Where the game keeps what it can always make again (the lane's walkable mesh): a folder it
// may fill and a person may empty at any time, apart from the save folder.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

class CacheFolder {
  public:
    // $LANEKEEP_CACHE_DIR, else $XDG_CACHE_HOME/lanekeep, else ~/.cache/lanekeep. An empty
    // variable, or a relative XDG_CACHE_HOME, counts as unset; nothing when no home is known
    // either. LANEKEEP_CACHE_DIR=off keeps nothing on disk.
    static std::optional<std::filesystem::path> Default();
};

}  // namespace platform
