/*
 * Builds pictures as a flat run of coloured vertices, three to a triangle, held in vertices_. The
 * fill methods end in the Vertex2D overload of Triangle, which appends, so later shapes lie over
 * earlier ones. The clips rebuild the list, while Rotate, Translate and MapColors edit it in
 * place, and all of these act on whatever has been added so far. A part that must be cut or turned
 * alone is therefore built in its own Shape2D and then appended. Draw hands the finished list to
 * the painter.
 */
#include "render/Shape2D.h"

#include <algorithm>
#include <cmath>

#include "render/Painter.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

// Blends all four channels, alpha included. t is not clamped, so a value outside 0..1 runs past
// the end colours.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Vertex2D Between(const Vertex2D& a, const Vertex2D& b, float t) {
    return {a.position + (b.position - a.position) * t, Mix(a.color, b.color, t)};
}

// Clockwise on screen from the top-left corner.
int CornerSegments(float radius) {
    // A tiny corner still needs one segment, because RoundedOutline divides by the count. A radius
    // of 12 gives 12 * 1.571 / 3 = 6.28, rounded up to 7.
    return radius < 0.5f ? 1 : Shape2D::ArcSegments(radius, PI * 0.5f);
}

// Gives 4 * (segments + 1) points, segments being at least 1. The count does not depend on the
// radius: at radius 0 the points of a corner coincide instead of vanishing, which
// RoundedRectOutline relies on.
std::vector<glm::vec2> RoundedOutline(RectF rect, float radius, int segments) {
    // std::clamp needs an upper bound no lower than its lower one, so the sides must not be
    // negative.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    std::vector<glm::vec2> points;
    const glm::vec2 centers[4] = {{rect.x + radius, rect.y + radius},
                                  {rect.x + rect.w - radius, rect.y + radius},
                                  {rect.x + rect.w - radius, rect.y + rect.h - radius},
                                  {rect.x + radius, rect.y + rect.h - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = PI + static_cast<float>(corner) * PI * 0.5f;
        for (int i = 0; i <= segments; ++i) {
            // Both ends of the quarter turn are included. The straight sides are simply the steps
            // from the last point of one corner to the first of the next.
            float angle = start + PI * 0.5f * static_cast<float>(i) / static_cast<float>(segments);
            points.push_back(centers[corner] +
                             radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return points;
}

}  // namespace

int Shape2D::ArcSegments(float radius, float sweep) {
    // Arc length divided by three, held to 3..160. A full circle of radius 30 gives 188.5 / 3, so
    // 63 segments; one of radius 300 would want 629 and gets 160, so its chords grow longer than
    // three pixels.
    int segments = static_cast<int>(std::ceil(std::abs(sweep) * std::max(radius, 0.0f) / 3.0f));
    return std::clamp(segments, 3, 160);
}

void Shape2D::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    Triangle({a, color}, {b, color}, {c, color});
}

void Shape2D::Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

// Splits along the diagonal from a to c, which has to lie inside the shape for the two halves to
// fill it without overlap.
void Shape2D::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Color color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void Shape2D::Rect(RectF rect, Color color) { RectGradient(rect, color, color); }

void Shape2D::RectGradient(RectF rect, Color top, Color bottom) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    Vertex2D tl{{rect.x, rect.y}, top};
    Vertex2D tr{{rect.x + rect.w, rect.y}, top};
    Vertex2D br{{rect.x + rect.w, rect.y + rect.h}, bottom};
    Vertex2D bl{{rect.x, rect.y + rect.h}, bottom};
    Triangle(tl, tr, br);
    Triangle(tl, br, bl);
}

void Shape2D::RoundedRectGradient(RectF rect, float radius, Color top, Color bottom) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    // Below half a pixel the rounding would not show, so two triangles replace the fan.
    if (radius < 0.5f) {
        RectGradient(rect, top, bottom);
        return;
    }
    std::vector<glm::vec2> outline = RoundedOutline(rect, radius, CornerSegments(radius));
    auto colorAt = [&](glm::vec2 p) { return Mix(top, bottom, (p.y - rect.y) / rect.h); };
    // The blend depends on height alone and the centre lies halfway down, so giving it the half
    // mix makes the fan's triangles agree with the colours on the outline.
    Vertex2D center{rect.Center(), Mix(top, bottom, 0.5f)};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i];
        glm::vec2 b = outline[(i + 1) % outline.size()];
        Triangle(center, {a, colorAt(a)}, {b, colorAt(b)});
    }
}

void Shape2D::RoundedRectOutline(RectF rect, float radius, float thickness, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || thickness <= 0.0f) return;
    // Held to half the shorter side, so the inner outline can shrink to a line but not turn inside
    // out. A 100 by 20 box asked for 15 gets 10.
    thickness = std::min(thickness, std::min(rect.w, rect.h) * 0.5f);
    // Clamped here as well as in RoundedOutline, because the segment count and the inner radius
    // below are both worked out from it.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    // Both outlines get the outer corner's segment count, so their points pair up.
    int segments = CornerSegments(radius);
    std::vector<glm::vec2> outer = RoundedOutline(rect, radius, segments);
    // Taking the thickness off the radius keeps the band even round the corners. Once the
    // thickness reaches the radius the inner corners turn sharp, yet keep their full number of
    // points.
    std::vector<glm::vec2> inner =
        RoundedOutline(rect.Inset(thickness), std::max(0.0f, radius - thickness), segments);
    for (std::size_t i = 0; i < outer.size(); ++i) {
        std::size_t j = (i + 1) % outer.size();
        Quad(outer[i], outer[j], inner[j], inner[i], color);
    }
}

void Shape2D::Ellipse(glm::vec2 center, glm::vec2 radii, Color centerColor, Color rimColor) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    // The longer radius sets the count, so the flatter direction gets more segments than it needs
    // rather than too few.
    int segments = ArcSegments(std::max(radii.x, radii.y), 2.0f * PI);
    Vertex2D c{center, centerColor};
    glm::vec2 previous = center + glm::vec2(radii.x, 0.0f);
    // Runs through i == segments, whose angle is a full turn, so the last triangle closes the rim.
    for (int i = 1; i <= segments; ++i) {
        float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec2 p = center + radii * glm::vec2(std::cos(angle), std::sin(angle));
        Triangle(c, {previous, rimColor}, {p, rimColor});
        previous = p;
    }
}

void Shape2D::Ring(glm::vec2 center, float innerRadius, float outerRadius, Color color,
                   float startAngle, float sweep) {
    innerRadius = std::max(0.0f, innerRadius);
    if (outerRadius <= innerRadius || sweep == 0.0f) return;
    // More than one turn would lay triangles over each other and show darker or denser in a
    // translucent colour. The sign is kept, so a negative sweep runs counter-clockwise.
    sweep = std::clamp(sweep, -2.0f * PI, 2.0f * PI);
    int segments = ArcSegments(outerRadius, sweep);
    auto at = [&](float radius, int i) {
        float angle = startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
        return center + radius * glm::vec2(std::cos(angle), std::sin(angle));
    };
    for (int i = 0; i < segments; ++i) {
        // Without a hole each step is one slice from the centre; a quad there would waste a
        // triangle of no area.
        if (innerRadius <= 0.0f) {
            Triangle(center, at(outerRadius, i), at(outerRadius, i + 1), color);
        } else {
            Quad(at(outerRadius, i), at(outerRadius, i + 1), at(innerRadius, i + 1),
                 at(innerRadius, i), color);
        }
    }
}

void Shape2D::Fan(glm::vec2 center, const std::vector<glm::vec2>& outline, Color color) {
    // The modulo joins the last point to the first. An empty outline never enters the loop, so it
    // is not divided by zero.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Triangle(center, outline[i], outline[(i + 1) % outline.size()], color);
    }
}

void Shape2D::Convex(const std::vector<glm::vec2>& points, Color color) {
    // Five points give (0,1,2), (0,2,3) and (0,3,4). Writing i + 1 < size() rather than i < size()
    // - 1 keeps the unsigned count from wrapping on an empty list, and fewer than three points add
    // nothing.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        Triangle(points[0], points[i], points[i + 1], color);
    }
}

std::vector<glm::vec2> Shape2D::Scaled(const std::vector<glm::vec2>& points, glm::vec2 center,
                                       float by) {
    std::vector<glm::vec2> out;
    out.reserve(points.size());
    for (glm::vec2 p : points) out.push_back(center + (p - center) * by);
    return out;
}

void Shape2D::Line(glm::vec2 a, glm::vec2 b, float thickness, Color color) {
    glm::vec2 along = b - a;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length <= 0.0f || thickness <= 0.0f) return;
    // A perpendicular half the thickness long. From (0,0) to (10,0) at thickness 4 it is (0,10) *
    // 0.2 = (0,2). The ends are flat and stop exactly at a and b.
    glm::vec2 side = glm::vec2(-along.y, along.x) * (thickness * 0.5f / length);
    Quad(a + side, b + side, b - side, a - side, color);
}

// The normal need not have unit length: its scale cancels in the cut ratio, and elsewhere only the
// sign of d counts. Results go to a second list, since a triangle can become two while the old
// list is still being read.
void Shape2D::ClipHalfPlane(glm::vec2 point, glm::vec2 normal) {
    std::vector<Vertex2D> kept;
    kept.reserve(vertices_.size());
    std::vector<Vertex2D> polygon;
    for (std::size_t t = 0; t + 2 < vertices_.size(); t += 3) {
        float d[3];
        int inside = 0;
        for (int i = 0; i < 3; ++i) {
            glm::vec2 p = vertices_[t + i].position - point;
            d[i] = p.x * normal.x + p.y * normal.y;
            if (d[i] >= 0.0f) ++inside;
        }
        if (inside == 3) {
            kept.insert(kept.end(), vertices_.begin() + t, vertices_.begin() + t + 3);
            continue;
        }
        if (inside == 0) continue;
        polygon.clear();
        // Walks the three edges, keeping inside corners and adding a point where an edge crosses.
        // One corner inside leaves a triangle, two leave a four-sided piece, which the fan below
        // splits again.
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            const Vertex2D& a = vertices_[t + i];
            const Vertex2D& b = vertices_[t + j];
            if (d[i] >= 0.0f) polygon.push_back(a);
            // The two distances lie on different sides here, so their difference is not zero. With
            // d of 3 and -1 the cut falls at 3 / 4 of the way from a to b, and the colour is
            // blended at the same point.
            if ((d[i] >= 0.0f) != (d[j] >= 0.0f))
                polygon.push_back(Between(a, b, d[i] / (d[i] - d[j])));
        }
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            kept.push_back(polygon[0]);
            kept.push_back(polygon[i]);
            kept.push_back(polygon[i + 1]);
        }
    }
    vertices_.swap(kept);
}

void Shape2D::ClipRadial(glm::vec2 center, float fraction) {
    // Written as a negated test so that NaN also clears the shape, along with zero and negative
    // fractions.
    if (!(fraction > 0.0f)) {
        vertices_.clear();
        return;
    }
    if (fraction >= 1.0f) return;
    // Screen angle of a point swept `f` of a turn clockwise from twelve o'clock.
    auto direction = [](float f) {
        float angle = -PI * 0.5f + 2.0f * PI * f;
        return glm::vec2(std::cos(angle), std::sin(angle));
    };
    // The clockwise side of a ray, and the counter-clockwise side of a ray (y down).
    auto clockwiseOf = [](glm::vec2 d) { return glm::vec2(-d.y, d.x); };
    auto sector = [&](Shape2D& shape, float from, float to) {
        shape.ClipHalfPlane(center, clockwiseOf(direction(from)));
        shape.ClipHalfPlane(center, -clockwiseOf(direction(to)));
    };
    // Each piece is at most half a turn, where two half-planes describe it exactly.
    Shape2D first = *this;
    sector(first, 0.0f, std::min(fraction, 0.5f));
    if (fraction > 0.5f) {
        Shape2D second = *this;
        sector(second, 0.5f, fraction);
        first.Append(second);
    }
    vertices_.swap(first.vertices_);
}

// With y pointing down a positive angle turns clockwise on screen: a quarter turn takes an offset
// of (1,0) to (0,1), below the pivot.
void Shape2D::Rotate(glm::vec2 pivot, float radians) {
    if (radians == 0.0f) return;
    float c = std::cos(radians);
    float s = std::sin(radians);
    for (Vertex2D& v : vertices_) {
        glm::vec2 d = v.position - pivot;
        v.position = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
}

void Shape2D::Translate(glm::vec2 offset) {
    for (Vertex2D& v : vertices_) v.position += offset;
}

void Shape2D::MapColors(const std::function<Color(Color)>& map) {
    for (Vertex2D& v : vertices_) v.color = map(v.color);
}

// other must be a different shape, because a vector may not insert a range of its own elements.
void Shape2D::Append(const Shape2D& other) {
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
}

void Shape2D::AppendTinted(const Shape2D& other, Color tint) {
    vertices_.reserve(vertices_.size() + other.vertices_.size());
    // v is a copy, so other keeps its colours.
    for (Vertex2D v : other.vertices_) {
        v.color =
            Color{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        vertices_.push_back(v);
    }
}

void Shape2D::Draw(Painter& painter) const {
    if (!vertices_.empty()) painter.FillTriangles(vertices_);
}

}  // namespace render
