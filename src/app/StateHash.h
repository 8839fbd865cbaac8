// The 64-bit fingerprint of the simulation at the end of a frame, taken part by part (the
// fighters, the shots, energy, currencies, the waves, the kill counts, the random engine), so
// a replay that drifts can say which part drifted first. Everything is read in creation order;
// nothing depends on where an object happens to live in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace game {

class StateHash {
  public:
    // In the order a difference is looked for: the first part that differs is the one named.
    // The random engine comes last: it moves with nearly everything, and what drew from it
    // says more.
    enum class Part { CLOCK, CURRENCIES, ENERGY, WAVES, KILLS, UNITS, ENEMIES, SHOTS, RANDOM };
    static constexpr std::size_t kPartCount = 9;
    static const char* PartName(Part part);
    static const char* PartName(std::size_t index) { return PartName(static_cast<Part>(index)); }

    struct Digest {
        std::array<std::uint64_t, kPartCount> parts{};
        // The hash of the part hashes in their order: what the state report shows.
        std::uint64_t total = 0;
        bool operator==(const Digest&) const = default;
    };

    // Reads the scene as it stands between two frames. It only looks.
    Digest Take(platform::Scene& scene);

    // 16 lower-case hex digits; the form replays and the state report use.
    static std::string Hex(std::uint64_t value);
    // The 16-digit form back; false for anything else.
    static bool FromHex(const std::string& text, std::uint64_t& value);

  private:
    // The bytes of one part; kept between calls so taking a hash every frame allocates nothing.
    std::vector<unsigned char> bytes_;
};

}  // namespace game
