// The game's one source of chance, seeded from --seed. The engine (xoshiro256**, seeded through
// splitmix64) and the mapping to ranges are our own, so a seed plays the same battle on every
// machine and library version.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1);

    void Seed(std::uint64_t seed);
    // Uniform in [minInclusive, maxExclusive); min (and no draw) when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; both ends can come up. One draw.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included. One draw.
    float value();
    std::uint64_t NextU64();
    // The engine's whole state, for the state hash of replays.
    const std::array<std::uint64_t, 4>& state() const { return state_; }

  private:
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace platform
