// The square a picture is drawn in, addressed in fractions of its side: (0, 0) its top-left
// corner and (1, 1) its bottom-right, so shapes are written once for every size.
#pragma once

#include <glm/vec2.hpp>

#include "render/RectF.h"

namespace render {

struct SpriteFrame {
    glm::vec2 origin{0.0f};
    float side = 0.0f;

    SpriteFrame() = default;
    explicit SpriteFrame(RectF square) : origin(square.x, square.y), side(square.w) {}

    glm::vec2 operator()(float x, float y) const { return origin + side * glm::vec2(x, y); }
    // A length in fractions of the side, in pixels.
    float L(float fraction) const { return fraction * side; }
    RectF Box(float x0, float y0, float x1, float y1) const {
        return {origin.x + x0 * side, origin.y + y0 * side, (x1 - x0) * side, (y1 - y0) * side};
    }
};

}  // namespace render
