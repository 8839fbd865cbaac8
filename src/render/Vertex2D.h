// One corner of a screen-space triangle: a pixel position and the colour the rasteriser
// interpolates across the triangle.
#pragma once

#include <glm/vec2.hpp>

#include "render/Color.h"

namespace render {

struct Vertex2D {
    glm::vec2 position{0.0f};
    Color color;
};

}  // namespace render
