/*
 * Builds the cache path from the first source that yields one, environment before user database,
 * without touching the disk.
 */
#include "platform/CacheFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

namespace fs = std::filesystem;

std::optional<fs::path> CacheFolder::Default() {
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (std::string dir = env("LANEKEEP_CACHE_DIR"); !dir.empty()) {
        // Only this exact spelling matches: "OFF" would become a relative folder of that name.
        if (dir == "off") return std::nullopt;
        return fs::path(dir);
    }
    if (std::string xdg = env("XDG_CACHE_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "lanekeep";
    }
    std::string home = env("HOME");
    if (home.empty()) {
        // Copied into a string at once, since later getpwuid calls may overwrite the record.
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty()) return std::nullopt;
    return fs::path(home) / ".cache" / "lanekeep";
}

}  // namespace platform
