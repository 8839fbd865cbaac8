// The floating damage and heal numbers of the battlefield: each one appears at a world point,
// rises and fades over a short life on game time, then goes. Only the simulation state lives
// here (where, what text, how old, which look); the drawing layer reads the live list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/SceneSystem.h"

namespace platform {

class FloatingNumbers : public SceneSystem {
  public:
    // The look of one kind of number, chosen by the designer per template.
    struct Style {
        std::string name;
        glm::vec4 color{1.0f};
        float size = 48.0f;       // canvas units
        float lifetime = 0.8f;    // seconds of game time
        float riseHeight = 1.0f;  // metres climbed over the whole life
        int decimals = 0;         // digits after the point
        std::string prefix;       // before the digits, say a minus for coins lost
    };

    struct Number {
        glm::vec3 origin{0.0f};
        std::string text;
        float age = 0.0f;
        Style style;
        // One more for each number the list has taken, so a number is known again after the
        // list around it has changed.
        std::uint64_t serial = 0;

        float Progress() const;
        // Where it is now: the origin raised along world up, quickly at first.
        glm::vec3 Position() const { return PositionAt(age); }
        // Where it is, was or will be at that age.
        glm::vec3 PositionAt(float atAge) const;
        // Opaque for the first half of its life, then fading to nothing.
        float Alpha() const;
    };

    explicit FloatingNumbers(Scene& scene) : SceneSystem(scene) {}

    // A burst of hits beyond this many numbers retires the oldest ones first.
    std::size_t maxNumbers = 256;
    // False in a run that nothing will ever draw (the built-in player headless, a balance
    // campaign): numbers are then neither placed nor kept, since only the drawing reads them.
    bool shown = true;

    void Spawn(const Style& style, glm::vec3 worldPosition, float number);
    const std::vector<Number>& numbers() const { return numbers_; }

    static std::string FormatNumber(float number, int decimals);

    // Ages every number by the frame's game time; a paused game freezes them.
    void OnAnimation() override;
    void OnSceneCleared() override { numbers_.clear(); }

  private:
    std::vector<Number> numbers_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace platform
