/*
 * Queues world-space triangles and turns them into one sorted batch of coloured 2D triangles. The
 * Add calls end in a queue of corners and style, with lighting already baked into the colours, so
 * the light has to be set before the triangles it should affect. Camera and fog are read only when
 * the queue is resolved, so their last values before that hold for the whole queue. Resolving
 * leaves the queue untouched; flushing resolves, hands the batch to the 2D painter and empties it,
 * while camera, light and fog carry over to the next frame.
 */
#include "render/MeshPainter.h"

#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/Painter.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

struct ClipVertex {
    glm::vec4 clip;
    Color color;
    // Distance along the view direction, kept apart from clip.z so that it stays linear under a
    // perspective projection; fog and sorting use it.
    float depth;
};

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Signed distance of a clip-space point to one of the planes it must stay inside: the near
// plane, the far plane and the sides left, right, bottom and top pushed out by `band` (the
// guard band for clipping, 1 for the true view volume when dropping whole triangles).
constexpr int PLANE_COUNT = 6;
float PlaneDistance(const glm::vec4& p, int plane, float band = MeshPainter::GUARD_BAND) {
    // Zero or more counts as inside. Multiplying by w instead of dividing keeps the test usable
    // for points behind the camera. With w = 2 and x = 5 the right plane gives 2 - 5 = -3 for band
    // 1 (off screen) but 8 - 5 = 3 for band 4 (no cut needed).
    switch (plane) {
        case 0:
            return p.z + p.w;
        case 1:
            return p.w - p.z;
        case 2:
            return band * p.w + p.x;
        case 3:
            return band * p.w - p.x;
        case 4:
            return band * p.w + p.y;
        default:
            return band * p.w - p.y;
    }
}

// Sutherland-Hodgman against one plane; interpolating before the perspective divide keeps
// the cut exact, and depth and colour follow with the same parameter.
void ClipAgainst(std::vector<ClipVertex>& polygon, int plane, std::vector<ClipVertex>& out) {
    // out must be a different vector from polygon; the final swap leaves the result in polygon and
    // the old corners in out, whose storage the next call reuses.
    out.clear();
    std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ClipVertex& current = polygon[i];
        const ClipVertex& next = polygon[(i + 1) % n];
        float dc = PlaneDistance(current.clip, plane);
        float dn = PlaneDistance(next.clip, plane);
        if (dc >= 0.0f) out.push_back(current);
        if ((dc >= 0.0f) != (dn >= 0.0f)) {
            // The signs differ here, so the divisor cannot be zero. Distances 3 and -1 give t =
            // 0.75, three quarters of the way to next.
            float t = dc / (dc - dn);
            out.push_back({current.clip + (next.clip - current.clip) * t,
                           Lerp(current.color, next.color, t),
                           current.depth + (next.depth - current.depth) * t});
        }
    }
    polygon.swap(out);
}

}  // namespace

MeshPainter::MeshPainter() : lightDirection_(glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f))) {
    Camera3D camera;
    SetCamera(camera, {0.0f, 0.0f, static_cast<float>(Painter::DEFAULT_WIDTH),
                       static_cast<float>(Painter::DEFAULT_HEIGHT)});
}

void MeshPainter::SetCamera(const Camera3D& camera, RectF viewport) {
    float aspect = viewport.h > 0.0f ? viewport.w / viewport.h : 1.0f;
    SetCamera(camera.View(), camera.Projection(aspect), viewport);
}

void MeshPainter::SetCamera(const glm::mat4& view, const glm::mat4& projection, RectF viewport) {
    view_ = view;
    projection_ = projection;
    viewProjection_ = projection * view;
    viewport_ = viewport;
    // A perspective matrix copies +-z_view into w; its sign tells which way the camera looks.
    perspective_ = projection[2][3] != 0.0f;
    // An orthographic matrix leaves w at 1, so the sign of its z scale tells the direction
    // instead. A right-handed camera looks along -z and gets -1, making depths in front positive.
    forwardSign_ = perspective_ ? (projection[2][3] > 0.0f ? 1.0f : -1.0f)
                                : (projection[2][2] > 0.0f ? 1.0f : -1.0f);
    // The inverse view places the camera in the world: column 3 is its position, column 2 its z
    // axis. The view must therefore be invertible.
    glm::mat4 cameraWorld = glm::inverse(view);
    eye_ = glm::vec3(cameraWorld[3]);
    forward_ = glm::normalize(glm::vec3(cameraWorld[2]) * forwardSign_);
}

void MeshPainter::SetLight(glm::vec3 direction, float ambient) {
    // A direction of almost no length cannot be normalised, so the previous light stays.
    if (glm::dot(direction, direction) > 1e-12f) lightDirection_ = glm::normalize(direction);
    ambient_ = std::clamp(ambient, 0.0f, 1.0f);
}

void MeshPainter::SetFog(Color color, float start, float end) {
    fogColor_ = color;
    fogStart_ = start;
    // Keeps the fog span from being zero or negative, since it is divided by later: start 10 with
    // end 5 becomes 10 to 10.001, almost a hard step.
    fogEnd_ = std::max(end, start + 1e-3f);
}

glm::vec3 MeshPainter::WorldToScreen(glm::vec3 world) const {
    glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    float depth = forwardSign_ * (view_ * glm::vec4(world, 1.0f)).z;
    // Avoids dividing by zero for a point level with the camera; a negative w passes through
    // unchanged.
    float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    float x = viewport_.x + (clip.x / w * 0.5f + 0.5f) * viewport_.w;
    float y = viewport_.y + (0.5f - clip.y / w * 0.5f) * viewport_.h;
    return {x, y, depth};
}

void MeshPainter::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                              const MeshStyle& style) {
    glm::vec3 normal = glm::cross(b.position - a.position, c.position - a.position);
    float area = glm::length(normal);
    if (!(area > 1e-12f)) return;  // degenerate (or NaN): nothing to see, no normal to shade by
    Pending triangle{{a, b, c}, style};
    if (style.lit) {
        // The light direction points away from the source, hence the minus. With ambient 0.55, a
        // face square to the light gets shade 1, one at facing 0.5 gets 0.55 + 0.45 * 0.5 = 0.775,
        // and one turned away stays at 0.55.
        float facing = std::max(0.0f, -glm::dot(normal / area, lightDirection_));
        float shade = ambient_ + (1.0f - ambient_) * facing;
        for (MeshVertex& v : triangle.vertices) v.color = v.color.Shaded(shade);
    }
    pending_.push_back(triangle);
}

void MeshPainter::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color,
                              const MeshStyle& style) {
    AddTriangle({a, color}, {b, color}, {c, color}, style);
}

void MeshPainter::AddQuad(glm::vec3 corner, glm::vec3 edgeU, glm::vec3 edgeV, Color color,
                          const MeshStyle& style, int subdivisions) {
    // Counts below 1 act as 1; n = 2 gives 4 cells and 8 triangles.
    int n = std::max(1, subdivisions);
    glm::vec3 du = edgeU / static_cast<float>(n);
    glm::vec3 dv = edgeV / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            glm::vec3 p = corner + du * static_cast<float>(i) + dv * static_cast<float>(j);
            // Both halves share the diagonal and the same winding, so each has the normal of
            // cross(du, dv) and they are shaded and culled alike.
            AddTriangle(p, p + du, p + du + dv, color, style);
            AddTriangle(p, p + du + dv, p + dv, color, style);
        }
    }
}

void MeshPainter::AddBox(const glm::mat4& model, Color color, const MeshStyle& style) {
    MeshBuilder shape;
    shape.Box(model, color, style);
    shape.AddTo(*this);
}

void MeshPainter::AddBox(glm::vec3 center, glm::vec3 size, Color color, const MeshStyle& style) {
    // Scaling applies first, then the move; the other order would scale the centre too.
    AddBox(glm::scale(glm::translate(glm::mat4(1.0f), center), size), color, style);
}

void MeshPainter::AddCylinder(const glm::mat4& model, int sides, Color color,
                              const MeshStyle& style, float topRadius) {
    MeshBuilder shape;
    shape.Prism(model, sides, color, topRadius, style);
    shape.AddTo(*this);
}

void MeshPainter::AddSphere(const glm::mat4& model, int rings, int segments, Color color,
                            const MeshStyle& style) {
    MeshBuilder shape;
    shape.Sphere(model, rings, segments, color, style);
    shape.AddTo(*this);
}

bool MeshPainter::FacesCamera(const Pending& triangle) const {
    const glm::vec3& a = triangle.vertices[0].position;
    glm::vec3 normal =
        glm::cross(triangle.vertices[1].position - a, triangle.vertices[2].position - a);
    // Under perspective the direction to the viewer differs per triangle, but any corner gives the
    // same sign; orthographic rays are all parallel. Only the sign matters, so nothing is
    // normalised, and an edge-on triangle counts as facing away.
    glm::vec3 toViewer = perspective_ ? eye_ - a : -forward_;
    return glm::dot(normal, toViewer) > 0.0f;
}

std::vector<ScreenTriangle> MeshPainter::Resolve() const {
    std::vector<ScreenTriangle> resolved;
    resolved.reserve(pending_.size());
    ResolveInto(resolved);
    SortForDrawing(resolved);
    return resolved;
}

void MeshPainter::ResolveInto(std::vector<ScreenTriangle>& resolved) const {
    std::vector<ClipVertex> polygon;
    std::vector<ClipVertex> scratch;
    std::vector<Vertex2D> projected;
    for (const Pending& triangle : pending_) {
        // Culling works on world positions, so it is also right for triangles reaching behind the
        // camera.
        if (triangle.style.cullBackFaces && !FacesCamera(triangle)) continue;
        polygon.clear();
        for (const MeshVertex& v : triangle.vertices) {
            glm::vec4 world(v.position, 1.0f);
            polygon.push_back({viewProjection_ * world, v.color, forwardSign_ * (view_ * world).z});
        }
        if (fogColor_.a > 0.0f) {
            // By the triangle's mean depth, one haze for all its corners: the software
            // renderer fills a triangle of one colour several times faster than a shaded one,
            // and the low-poly look is flat anyway.
            float depth = (polygon[0].depth + polygon[1].depth + polygon[2].depth) / 3.0f;
            if (depth > fogStart_) {
                // Fog from 10 to 30 with alpha 0.8 gives depth 20 a t of 0.5 * 0.8 = 0.4. Beyond
                // the end t stays at the fog's alpha.
                float t = std::min(1.0f, (depth - fogStart_) / (fogEnd_ - fogStart_)) * fogColor_.a;
                for (ClipVertex& v : polygon)
                    v.color = Lerp(v.color, fogColor_.WithAlpha(v.color.a), t);
            }
        }
        bool outside = false;
        // Drops a triangle only when all its corners lie beyond the same plane; one passing
        // diagonally outside a screen corner may survive, and is merely drawn off screen or
        // clipped away.
        for (int plane = 0; plane < PLANE_COUNT && !outside; ++plane) {
            outside = std::all_of(polygon.begin(), polygon.end(), [plane](const ClipVertex& v) {
                return PlaneDistance(v.clip, plane, 1.0f) < 0.0f;
            });
        }
        if (outside) continue;
        // The near and far planes come first: inside both, w cannot be negative, so the divide
        // below does not mirror points from behind the camera.
        for (int plane = 0; plane < PLANE_COUNT && polygon.size() >= 3; ++plane) {
            bool inside = std::all_of(polygon.begin(), polygon.end(), [plane](const ClipVertex& v) {
                return PlaneDistance(v.clip, plane) >= 0.0f;
            });
            if (!inside) ClipAgainst(polygon, plane, scratch);
        }
        if (polygon.size() < 3) continue;

        projected.clear();
        for (const ClipVertex& v : polygon) {
            float x = viewport_.x + (v.clip.x / v.clip.w * 0.5f + 0.5f) * viewport_.w;
            float y = viewport_.y + (0.5f - v.clip.y / v.clip.w * 0.5f) * viewport_.h;
            projected.push_back({{x, y}, v.color});
        }
        // Clipping keeps the polygon convex, so a fan from corner 0 covers it: 5 corners make 3
        // pieces. Each piece sorts by its own mean depth.
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            ScreenTriangle piece;
            piece.vertices = {projected[0], projected[i], projected[i + 1]};
            piece.depth = (polygon[0].depth + polygon[i].depth + polygon[i + 1].depth) / 3.0f;
            piece.layer = triangle.style.layer;
            resolved.push_back(piece);
        }
    }
}

void MeshPainter::SortForDrawing(std::vector<ScreenTriangle>& triangles) {
    // Stable, so equal depths keep submission order and every run draws the same frame.
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const ScreenTriangle& a, const ScreenTriangle& b) {
                         // The layer outranks depth: layer -3 at depth 2 is drawn before layer 0
                         // at depth 50.
                         if (a.layer != b.layer) return a.layer < b.layer;
                         return a.depth > b.depth;
                     });
}

void MeshPainter::Flush(Painter& painter) {
    std::vector<ScreenTriangle> triangles = Resolve();
    std::vector<Vertex2D> vertices;
    vertices.reserve(triangles.size() * 3);
    for (const ScreenTriangle& triangle : triangles) {
        // Three vertices per triangle, in sorted order; that order alone decides what covers what.
        vertices.insert(vertices.end(), triangle.vertices.begin(), triangle.vertices.end());
    }
    painter.FillTriangles(vertices);
    pending_.clear();
}

}  // namespace render
