/*
 * Turns simple solids into one list of world-space triangles that can be edited as a whole before
 * a painter gets them. Box, Prism and Sphere lay out points in model space, send them through
 * Place and hand their faces to SolidFace, which settles the winding before Add stores them.
 * ClipBelow, MapColors and BakeLight rework the stored list, so they affect only what was added
 * before the call. For a glow on top of the shading, BakeLight has to run before MapColors.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace render {
namespace {

constexpr float PI = 3.14159265f;

glm::vec3 Place(const glm::mat4& model, float x, float y, float z) {
    return glm::vec3(model * glm::vec4(x, y, z, 1.0f));
}

}  // namespace

void MeshBuilder::Add(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color, const MeshStyle& style) {
    triangles_.push_back({a, b, c, color, style});
}

void MeshBuilder::Quad(glm::vec3 corner, glm::vec3 u, glm::vec3 v, Color color,
                       const MeshStyle& style) {
    Add(corner, corner + u, corner + u + v, color, style);
    Add(corner, corner + u + v, corner + v, color, style);
}

void MeshBuilder::SolidFace(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 interior, Color color,
                            const MeshStyle& style) {
    // The cross product points to the side from which a, b, c run counterclockwise. If that is
    // towards the interior, swapping b and c turns the face round. The test uses world points, so
    // callers may pass corners in either direction and a mirroring model still gets outward faces.
    glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - interior) < 0.0f) std::swap(b, c);
    Add(a, b, c, color, style);
}

void MeshBuilder::Box(const glm::mat4& model, Color color, const MeshStyle& style) {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides: 1 for x, 2 for y, 4 for z, so corner 5 is (0.5, -0.5,
        // 0.5).
        corners[i] =
            Place(model, (i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    }
    glm::vec3 center = Place(model, 0, 0, 0);
    static constexpr int FACES[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : FACES) {
        SolidFace(corners[f[0]], corners[f[1]], corners[f[2]], center, color, style);
        SolidFace(corners[f[0]], corners[f[2]], corners[f[3]], center, color, style);
    }
}

void MeshBuilder::Prism(const glm::mat4& model, int sides, Color color, float topRadius,
                        const MeshStyle& style) {
    sides = std::max(3, sides);
    glm::vec3 center = Place(model, 0, 0, 0);
    glm::vec3 bottom = Place(model, 0, -0.5f, 0);
    glm::vec3 top = Place(model, 0, 0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * PI * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2.0f * PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        glm::vec3 b0 = Place(model, 0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0));
        glm::vec3 b1 = Place(model, 0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1));
        glm::vec3 t0 = Place(model, topRadius * std::cos(a0), 0.5f, topRadius * std::sin(a0));
        glm::vec3 t1 = Place(model, topRadius * std::cos(a1), 0.5f, topRadius * std::sin(a1));
        SolidFace(bottom, b0, b1, center, color, style);
        SolidFace(b0, b1, t1, center, color, style);
        // At topRadius 0 both t0 and t1 fall on the tip, so the side's second triangle and the top
        // cap would have no area.
        if (topRadius > 0.0f) {
            SolidFace(b0, t1, t0, center, color, style);
            SolidFace(top, t0, t1, center, color, style);
        }
    }
}

void MeshBuilder::Sphere(const glm::mat4& model, int rings, int segments, Color color,
                         const MeshStyle& style) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    auto point = [&](int ring, int segment) {
        float polar = PI * static_cast<float>(ring) / static_cast<float>(rings);
        float azimuth = 2.0f * PI * static_cast<float>(segment) / static_cast<float>(segments);
        return Place(model, 0.5f * std::sin(polar) * std::cos(azimuth), 0.5f * std::cos(polar),
                     0.5f * std::sin(polar) * std::sin(azimuth));
    };
    glm::vec3 center = Place(model, 0, 0, 0);
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            glm::vec3 p00 = point(ring, segment), p01 = point(ring, segment + 1);
            glm::vec3 p10 = point(ring + 1, segment), p11 = point(ring + 1, segment + 1);
            // Ring 0 starts at the pole, where p00 and p01 coincide, and the last ring ends at the
            // other, where p10 and p11 do. Each loses one triangle a segment, so 4 rings of 6
            // segments give 36.
            if (ring > 0) SolidFace(p00, p01, p11, center, color, style);
            if (ring + 1 < rings) SolidFace(p00, p11, p10, center, color, style);
        }
    }
}

void MeshBuilder::ClipBelow(float y) {
    std::vector<Triangle> kept;
    kept.reserve(triangles_.size());
    for (const Triangle& t : triangles_) {
        const glm::vec3 p[3] = {t.a, t.b, t.c};
        int above = 0;
        for (const glm::vec3& v : p) above += v.y >= y ? 1 : 0;
        if (above == 3) {
            kept.push_back(t);
            continue;
        }
        if (above == 0) continue;
        // The kept polygon keeps the triangle's winding, so it faces the same way.
        glm::vec3 polygon[4];
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const glm::vec3& a = p[i];
            const glm::vec3& b = p[(i + 1) % 3];
            if (a.y >= y) polygon[n++] = a;
            // An edge through the plane adds its crossing point: from height -1 to 3 with y at 0,
            // that is 0.25 of the way. Its ends lie on different sides, so the divisor is not
            // zero. Two corners above bring two crossings, which fills the four places of polygon.
            if ((a.y >= y) != (b.y >= y)) polygon[n++] = a + (b - a) * ((y - a.y) / (b.y - a.y));
        }
        for (int i = 1; i + 1 < n; ++i)
            kept.push_back({polygon[0], polygon[i], polygon[i + 1], t.color, t.style});
    }
    triangles_.swap(kept);
}

void MeshBuilder::MapColors(const std::function<Color(Color)>& map) {
    for (Triangle& t : triangles_) t.color = map(t.color);
}

void MeshBuilder::BakeLight(glm::vec3 direction, float ambient) {
    if (glm::dot(direction, direction) <= 1e-12f) return;
    direction = glm::normalize(direction);
    ambient = std::clamp(ambient, 0.0f, 1.0f);
    for (Triangle& t : triangles_) {
        if (!t.style.lit) continue;
        glm::vec3 normal = glm::cross(t.b - t.a, t.c - t.a);
        float length = glm::length(normal);
        if (length > 1e-12f) {
            // The direction is the way the light travels, hence the minus. With ambient 0.3 and
            // facing 0.5 the colour is shaded by 0.65.
            float facing = std::max(0.0f, -glm::dot(normal / length, direction));
            t.color = t.color.Shaded(ambient + (1.0f - ambient) * facing);
        }
        // Cleared even for a triangle without area, so that a second call leaves it alone.
        t.style.lit = false;
    }
}

void MeshBuilder::AddTo(MeshPainter& painter) const {
    for (const Triangle& t : triangles_) painter.AddTriangle(t.a, t.b, t.c, t.color, t.style);
}

}  // namespace render
