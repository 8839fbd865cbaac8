// A list of coloured screen triangles built from simple shapes (rounded boxes, discs, rings,
// fans, lines). Building sprites this way instead of painting directly lets one picture be
// turned, cut down to a fill amount, recoloured as a whole and then sent in one draw.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "render/Color.h"
#include "render/RectF.h"
#include "render/Vertex2D.h"

namespace render {

class Painter;

class Shape2D {
  public:
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color);
    void Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
    // Corners in order around the quad.
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Color color);
    void Rect(RectF rect, Color color);
    // Colours blend from the top edge to the bottom edge.
    void RectGradient(RectF rect, Color top, Color bottom);
    void RoundedRect(RectF rect, float radius, Color color) {
        RoundedRectGradient(rect, radius, color, color);
    }
    void RoundedRectGradient(RectF rect, float radius, Color top, Color bottom);
    // An outline of the given thickness lying inside rect.
    void RoundedRectOutline(RectF rect, float radius, float thickness, Color color);
    void Circle(glm::vec2 center, float radius, Color color) {
        Ellipse(center, {radius, radius}, color, color);
    }
    // The centre colour blends out to the rim colour.
    void Ellipse(glm::vec2 center, glm::vec2 radii, Color centerColor, Color rimColor);
    // Angles in radians, clockwise on screen from +x.
    void Ring(glm::vec2 center, float innerRadius, float outerRadius, Color color,
              float startAngle = 0.0f, float sweep = 6.28318531f);
    // A closed outline that every ray from center crosses once (stars, hearts).
    void Fan(glm::vec2 center, const std::vector<glm::vec2>& outline, Color color);
    // A convex outline, filled from its first corner.
    void Convex(const std::vector<glm::vec2>& points, Color color);
    void Line(glm::vec2 a, glm::vec2 b, float thickness, Color color);

    // Keeps the part where dot(p - point, normal) >= 0, cutting triangles at the line.
    void ClipHalfPlane(glm::vec2 point, glm::vec2 normal);
    // Keeps the sector swept clockwise from twelve o'clock through fraction (0..1) of a turn.
    void ClipRadial(glm::vec2 center, float fraction);
    void Rotate(glm::vec2 pivot, float radians);
    void Translate(glm::vec2 offset);
    void MapColors(const std::function<Color(Color)>& map);
    void Append(const Shape2D& other);
    // Appends `other` with every colour multiplied by tint: a picture built in its own colours
    // takes its image's colour as a whole.
    void AppendTinted(const Shape2D& other, Color tint);

    bool empty() const { return vertices_.empty(); }
    std::size_t triangleCount() const { return vertices_.size() / 3; }
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    void Clear() { vertices_.clear(); }
    void Draw(Painter& painter) const;

    // The outline drawn toward (by < 1) or away from (by > 1) center.
    static std::vector<glm::vec2> Scaled(const std::vector<glm::vec2>& points, glm::vec2 center,
                                         float by);
    // Segments for a curve of this radius and sweep, about three pixels per chord.
    static int ArcSegments(float radius, float sweep);

  private:
    std::vector<Vertex2D> vertices_;  // three per triangle
};

}  // namespace render
