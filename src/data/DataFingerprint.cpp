/*
 * Collects the .json files directly inside the folder, sorts their paths, then streams the
 * lengths, name and contents of each through a single XXH3 state. Subfolders are not entered. The
 * result is written to hash only after the last file has been read, so a failure leaves the
 * caller's value as it was.
 */
#include "data/DataFingerprint.h"

#include <xxhash.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace game {

bool DataFingerprint::Of(const std::filesystem::path& dir, std::uint64_t& hash,
                         std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // A failure to open the folder or to step through it sets ec, which ends the loop and is
    // reported below, so a partial list is not hashed.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            files.push_back(it->path());
    }
    if (ec) {
        error = "cannot list " + dir.string() + ": " + ec.message();
        return false;
    }
    // The folder lists its files in no set order; the hash must not depend on it.
    std::sort(files.begin(), files.end());
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                   &XXH3_freeState);
    XXH3_64bits_reset(state.get());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes;
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in || in.bad()) {
            error = "cannot read " + file.string();
            return false;
        }
        // The name and the length first, so moving bytes between files changes the hash.
        const std::string name = file.filename().string();
        // Fixed 64-bit integers keep the hashed bytes independent of the width of size_t; a.json
        // holding 10 bytes gives 6 and 10.
        const std::uint64_t sizes[2] = {name.size(), bytes.size()};
        XXH3_64bits_update(state.get(), sizes, sizeof sizes);
        XXH3_64bits_update(state.get(), name.data(), name.size());
        XXH3_64bits_update(state.get(), bytes.data(), bytes.size());
    }
    hash = XXH3_64bits_digest(state.get());
    return true;
}

}  // namespace game
