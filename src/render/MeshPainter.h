// Projects world-space triangles through a camera onto the Painter. The 2D renderer has no
// depth buffer, so a frame's triangles are collected, clipped at the near plane by hand and
// drawn back to front when flushed.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "render/Camera3D.h"
#include "render/Color.h"
#include "render/RectF.h"
#include "render/Vertex2D.h"

namespace render {

class Painter;

struct MeshVertex {
    glm::vec3 position{0.0f};
    Color color;
};

struct MeshStyle {
    bool lit = true;  // shade by the directional light
    // Drop triangles facing away from the camera; right for closed solids, whose front
    // faces are wound counter-clockwise seen from outside.
    bool cullBackFaces = true;
    // Lower layers are drawn first whatever their depth: ground under everything standing
    // on it, which per-triangle depth order alone gets wrong for long ground quads.
    int layer = 0;
};

struct ScreenTriangle {
    std::array<Vertex2D, 3> vertices;
    float depth = 0.0f;  // mean distance along the view direction
    int layer = 0;
};

class MeshPainter {
  public:
    // How far past the viewport edges triangles are cut, in viewport sizes: far enough that
    // few triangles need it, near enough that the rasteriser never sees huge coordinates.
    static constexpr float GUARD_BAND = 4.0f;

    // The whole painter-sized frame with a default camera until told otherwise.
    MeshPainter();

    void SetCamera(const Camera3D& camera, RectF viewport);
    // Any view and OpenGL-style projection (depth -1..1), right- or left-handed.
    void SetCamera(const glm::mat4& view, const glm::mat4& projection, RectF viewport);
    // direction: where the light travels; ambient: brightness of faces turned away from it.
    void SetLight(glm::vec3 direction, float ambient);
    // Distance haze: from `start` to `end` along the view the colours turn towards `color`,
    // as far as its alpha says. Off (alpha 0) by default.
    void SetFog(Color color, float start, float end);
    RectF viewport() const { return viewport_; }
    const glm::mat4& view() const { return view_; }
    const glm::mat4& projection() const { return projection_; }

    // Pixel x and y in the viewport's frame (y down) and the depth along the view direction,
    // negative for a point behind the camera (whose x and y are then meaningless).
    glm::vec3 WorldToScreen(glm::vec3 world) const;

    void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                     const MeshStyle& style = {});
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color,
                     const MeshStyle& style = {});
    // The parallelogram corner, corner + edgeU, corner + edgeU + edgeV, corner + edgeV, facing
    // along cross(edgeU, edgeV); split into subdivisions x subdivisions cells so that long
    // quads sort well against what stands on them.
    void AddQuad(glm::vec3 corner, glm::vec3 edgeU, glm::vec3 edgeV, Color color,
                 const MeshStyle& style = {}, int subdivisions = 1);
    // The unit cube (-0.5..0.5 on each axis) placed by model.
    void AddBox(const glm::mat4& model, Color color, const MeshStyle& style = {});
    void AddBox(glm::vec3 center, glm::vec3 size, Color color, const MeshStyle& style = {});
    // A prism with the given number of sides around y, radius 0.5 at the bottom (y -0.5) and
    // topRadius at the top (y 0.5): many sides make a cylinder, topRadius 0 a cone or pyramid.
    void AddCylinder(const glm::mat4& model, int sides, Color color, const MeshStyle& style = {},
                     float topRadius = 0.5f);
    // A low-poly sphere of radius 0.5 placed by model.
    void AddSphere(const glm::mat4& model, int rings, int segments, Color color,
                   const MeshStyle& style = {});

    std::size_t pendingCount() const { return pending_.size(); }
    // The pending triangles culled, clipped, projected and in drawing order.
    std::vector<ScreenTriangle> Resolve() const;
    // The same triangles in the order they were added, appended to `out`: each triangle is
    // resolved on its own, so a mesh's triangles resolved alone are the ones it gives in a
    // whole frame.
    void ResolveInto(std::vector<ScreenTriangle>& out) const;
    // Back to front within each layer, lower layers first; equal depths keep their order.
    static void SortForDrawing(std::vector<ScreenTriangle>& triangles);
    // Draws the pending triangles back to front and starts a new frame.
    void Flush(Painter& painter);
    void Clear() { pending_.clear(); }

  private:
    struct Pending {
        std::array<MeshVertex, 3> vertices;
        MeshStyle style;
    };
    // Adds a face of a convex solid, turning it outwards from the solid's interior point.
    bool FacesCamera(const Pending& triangle) const;

    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    glm::mat4 viewProjection_{1.0f};
    RectF viewport_;
    bool perspective_ = true;
    float forwardSign_ = 1.0f;  // view-space z times this is the depth in front
    glm::vec3 eye_{0.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    glm::vec3 lightDirection_;
    float ambient_ = 0.55f;
    Color fogColor_{0.0f, 0.0f, 0.0f, 0.0f};
    float fogStart_ = 0.0f;
    float fogEnd_ = 1.0f;
    std::vector<Pending> pending_;
};

}  // namespace render
