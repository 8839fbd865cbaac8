#pragma once
#include <cstdint>
namespace platform {
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t s) { state_ = s; }
    std::uint64_t NextU64() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Range(int lo, int hi) {
        return hi <= lo ? lo : lo + static_cast<int>(NextU64() % (std::uint64_t)(hi - lo));
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * value(); }
    float value() { return (NextU64() >> 40) / float((1ULL << 24) - 1); }

  private:
    std::uint64_t state_;
};
}  // namespace platform
