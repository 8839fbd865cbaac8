// One 64-bit hash of a designer-data folder: every .json file in it, by name order, its name
// and its bytes. A replay carries it, so one played against other data says so instead of
// drifting for no visible reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

class DataFingerprint {
  public:
    // False (with `error` naming the file) when a file of the folder cannot be read.
    static bool Of(const std::filesystem::path& dir, std::uint64_t& hash, std::string& error);
};

}  // namespace game
