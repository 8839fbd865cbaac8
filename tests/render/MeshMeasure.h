// The bounding box of a built shape, for tests that check what a shape covers.
#pragma once

#include <glm/glm.hpp>

#include "render/MeshBuilder.h"

namespace render {

struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

inline Bounds Measure(const MeshBuilder& shape) {
    Bounds b;
    for (const MeshBuilder::Triangle& t : shape.triangles()) {
        for (const glm::vec3& p : {t.a, t.b, t.c}) {
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
    }
    return b;
}

}  // namespace render
