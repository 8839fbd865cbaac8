// Puts a file in place whole or not at all: the bytes go to a temporary beside the target,
// every write and the close are checked, and one rename replaces the target. On a failure the
// temporary is removed and whatever the target held before is left as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class WholeFile {
  public:
    // False with "cannot write <target>: <reason>" in `error`. Only a regular file (or a new
    // one) can be replaced this way: a device, a pipe or a folder at `target` is refused
    // before anything is written. A symbolic link stays a link; its target is replaced.
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error);
    // The file that a write to `target` replaces: `target` itself, or the file a symbolic
    // link there names, so that the link stays a link; empty with the reason in `error` when
    // the link cannot be followed.
    static std::filesystem::path ReplacedFile(const std::filesystem::path& target,
                                              std::string& error);
};

}  // namespace platform
