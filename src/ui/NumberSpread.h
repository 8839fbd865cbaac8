// Where a new floating number goes so that it does not land on one still shown: the first spot
// of a fixed fan around the wanted point (beside it, then above it) whose box on the canvas,
// seen through the camera, is clear of every live number's box; the least crowded spot when
// none is clear. The fan is fixed, not rolled, so spreading never draws on the game's dice.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/FloatingNumbers.h"
#include "platform/RectF.h"

namespace platform {
class Camera;
}

namespace game {

class NumberSpread {
  public:
    // The world point for a number of that look and text that was asked for at `wanted`.
    static glm::vec3 Place(const platform::FloatingNumbers& numbers, const platform::Camera& camera,
                           const platform::FloatingNumbers::Style& style, const std::string& text,
                           glm::vec3 wanted);
    // The canvas box a number of that text and size takes, centred on a canvas point.
    static platform::RectF Box(glm::vec2 centre, const std::string& text, float size);
};

}  // namespace game
