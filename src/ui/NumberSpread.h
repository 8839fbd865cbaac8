// Where a new floating number goes so that it does not land on one still shown: the first spot
// of a fixed fan around the wanted point (beside it, then above it) whose box on the canvas,
// seen through the camera, is clear of every live number's box; the least crowded spot when
// none is clear. The fan is fixed, not rolled, so spreading never draws on the game's dice.
// It keeps, per live number, the canvas box its whole rise sweeps, so a hit weighs only the
// numbers that can reach its spots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/FloatingNumbers.h"
#include "platform/RectF.h"

namespace platform {
class Camera;
}

namespace game {

class NumberSpread {
  public:
    // The moments of a number's remaining life at which it is checked against a new one.
    static constexpr std::array<float, 6> kShares = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

    // The world point for a number of that look and text that was asked for at `wanted`.
    glm::vec3 Place(const platform::FloatingNumbers& numbers, const platform::Camera& camera,
                    const platform::FloatingNumbers::Style& style, const std::string& text,
                    glm::vec3 wanted);
    // The canvas box a number of that text and size takes, centred on a canvas point.
    static platform::RectF Box(glm::vec2 centre, const std::string& text, float size);

    // A stretch of the canvas, edges included.
    struct Bounds {
        glm::vec2 lo{0.0f};
        glm::vec2 hi{0.0f};
    };

  private:
    // Where one live number's rise ends on the canvas, its box's size, and what its box sweeps
    // over the whole rise; not `bounded` when part of the rise may lie behind the camera, and
    // then it is always weighed.
    struct Sweep {
        std::uint64_t serial = 0;
        bool bounded = false;
        glm::vec2 to{0.0f};
        glm::vec2 boxSize{0.0f};
        Bounds whole;
    };
    // A live number near enough to be weighed, at the moments of its remaining life; each box
    // is worked out the first time a spot needs it.
    struct Taken {
        const platform::FloatingNumbers::Number* number = nullptr;
        glm::vec2 boxSize{0.0f};
        float left = 0.0f;                          // seconds of life to go
        std::array<float, kShares.size()> after{};  // seconds from now
        std::array<std::optional<platform::RectF>, kShares.size()> boxes;
        unsigned known = 0;  // a bit for each box worked out
    };

    // Brings the sweeps in line with the live numbers, in their order; a camera that moved
    // or another list sweeps every number again.
    void Follow(const platform::FloatingNumbers& numbers, const glm::mat4& viewProjection);
    // The fan's spots a box of the canvas may meet, a bit for each (all of them when the
    // spots are not on the grid).
    std::uint64_t SpotsMet(const Bounds& bounds) const;

    const platform::FloatingNumbers* followed_ = nullptr;
    glm::mat4 viewProjection_{0.0f};
    std::vector<Sweep> sweeps_;
    std::vector<Sweep> nextSweeps_;
    // The sweep of a live number, from the camera of the last Follow.
    Sweep SweepOf(const platform::FloatingNumbers::Number& n) const;
    // Per spot, what its box sweeps over the new number's rise.
    std::vector<std::optional<Bounds>> spots_;
    // A grid of cells a box large over the spots, each with the spots that reach into it.
    bool gridded_ = false;
    glm::vec2 gridOrigin_{0.0f};
    glm::vec2 cell_{1.0f};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint64_t> cells_;
    std::vector<Taken> taken_;
    // Per spot, the taken numbers that may reach it, in list order.
    std::vector<std::vector<std::uint32_t>> near_;
    std::vector<std::uint32_t> order_;  // the spots in the order they are weighed
};

}  // namespace game
