// Collects the world triangles of the battlefield's low-poly shapes (boxes, prisms, cones,
// spheres, quads) before they go to the mesh painter, so that a whole body can be recoloured
// at once (a hit flash, a dead grey) and cut off at the ground as it sinks into it.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "render/Color.h"
#include "render/MeshPainter.h"

namespace render {

class MeshBuilder {
  public:
    struct Triangle {
        glm::vec3 a{0.0f}, b{0.0f}, c{0.0f};
        Color color;
        MeshStyle style;
    };

    void Add(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color, const MeshStyle& style = {});
    // The parallelogram corner .. corner + u + v, facing along cross(u, v).
    void Quad(glm::vec3 corner, glm::vec3 u, glm::vec3 v, Color color, const MeshStyle& style = {});
    // The unit cube (-0.5..0.5) placed by model.
    void Box(const glm::mat4& model, Color color, const MeshStyle& style = {});
    // A prism around y of height 1 (y -0.5..0.5), radius 0.5 at the bottom and topRadius at
    // the top: a cylinder, a cone (topRadius 0) or a frustum.
    void Prism(const glm::mat4& model, int sides, Color color, float topRadius = 0.5f,
               const MeshStyle& style = {});
    // A sphere of radius 0.5.
    void Sphere(const glm::mat4& model, int rings, int segments, Color color,
                const MeshStyle& style = {});

    // Drops everything below the horizontal plane at height y, cutting what crosses it.
    void ClipBelow(float y);
    void MapColors(const std::function<Color(Color)>& map);
    // Shades lit triangles here instead of in the painter (the same directional light), so
    // that what comes after lighting, a glow, can be mapped on top.
    void BakeLight(glm::vec3 direction, float ambient);
    void AddTo(MeshPainter& painter) const;

    const std::vector<Triangle>& triangles() const { return triangles_; }
    bool empty() const { return triangles_.empty(); }
    void Clear() { triangles_.clear(); }

  private:
    // A face of a convex solid, wound to face away from its interior point.
    void SolidFace(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 interior, Color color,
                   const MeshStyle& style);

    std::vector<Triangle> triangles_;
};

}  // namespace render
