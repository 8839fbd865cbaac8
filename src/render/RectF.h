// An axis-aligned rectangle in pixels: top-left corner and size, y growing downwards as on
// screen.
#pragma once

#include <glm/vec2.hpp>

namespace render {

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + w, y + h}; }
    glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    RectF Inset(float d) const { return {x + d, y + d, w - 2.0f * d, h - 2.0f * d}; }
    bool operator==(const RectF&) const = default;
};

}  // namespace render
