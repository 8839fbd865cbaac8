// Placing a part of a mesh inside the transform of the whole: the code-built meshes of units,
// effects and scenery are boxes, balls and cylinders put at a centre, turned and sized.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace render {

// Placed at center, then sized.
inline glm::mat4 At(const glm::mat4& m, glm::vec3 center, glm::vec3 size) {
    return glm::scale(glm::translate(m, center), size);
}

// Placed at center, turned by degrees about axis, then sized.
inline glm::mat4 AtTurned(const glm::mat4& m, glm::vec3 center, glm::vec3 axis, float degrees,
                          glm::vec3 size) {
    return glm::scale(glm::rotate(glm::translate(m, center), glm::radians(degrees), axis), size);
}

// How much the transform stretches one of its axes.
inline float AxisLength(const glm::mat4& m, int axis) { return glm::length(glm::vec3(m[axis])); }

}  // namespace render
