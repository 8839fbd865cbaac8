#include "render/PackPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {
namespace {

constexpr float PI = 3.14159265f;

const Color FOIL = Color::Hex("#6B3FD6");
const Color GOLD = Color::Hex("#FFC93C");

// The foil takes a coloured image's colour, and keeps its own purple under a white one.
Color Foil(Color tint) { return Color::BaseColor(tint, FOIL); }

// A row of triangular teeth along a horizontal edge at y, pointing up (dir -1) or down (+1).
void Teeth(Shape2D& out, float x0, float x1, float y, float depth, float dir, Color color) {
    const int count = std::max(4, static_cast<int>((x1 - x0) / std::max(depth * 1.3f, 1.0f)));
    const float step = (x1 - x0) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float a = x0 + step * static_cast<float>(i);
        out.Triangle({a, y}, {a + step, y}, {a + step * 0.5f, y + dir * depth}, color);
    }
}

// The sheen of foil: a soft diagonal band of light across the rectangle, cut to it.
void Sheen(Shape2D& out, RectF r, float at, float width, float alpha) {
    Shape2D band;
    const glm::vec2 a{r.x + r.w * at, r.y}, b{r.x + r.w * (at + width), r.y};
    const glm::vec2 drop{-r.w * 0.55f, r.h};
    band.Quad(a, b, b + drop, a + drop, Color{1, 1, 1, alpha});
    band.ClipHalfPlane(r.Min(), {1, 0});
    band.ClipHalfPlane(r.Min(), {0, 1});
    band.ClipHalfPlane(r.Max(), {-1, 0});
    band.ClipHalfPlane(r.Max(), {0, -1});
    out.Append(band);
}

// The pack without its top strip: a pillowed foil body, a crimped seal at the bottom, a gold
// medallion in the middle and the dark mouth that shows once the top is gone.
void Pack(RectF r, Color tint, float unit, Shape2D& out) {
    const Color base = Foil(tint);
    const float top = r.h * 0.14f;  // the strip that "pack_top" draws
    const float seal = r.h * 0.07f;
    const float teeth = r.h * 0.025f;
    RectF body{r.x, r.y + top, r.w, r.h - top - seal};
    RectF sealBox{r.x + r.w * 0.01f, r.Max().y - seal, r.w * 0.98f, seal - teeth};

    // Shadow, then the body lit from the top, darker towards the sides.
    out.RoundedRect({body.x + 6 * unit, body.y + 10 * unit, body.w, body.h + seal}, 18 * unit,
                    Color{0, 0, 0, 0.35f * base.a});
    out.RectGradient(body, base.Lighter(0.18f), base.Shaded(0.62f));
    const float side = body.w * 0.07f;
    out.RectGradient({body.x, body.y, side, body.h}, base.Shaded(0.55f), base.Shaded(0.4f));
    out.RectGradient({body.Max().x - side, body.y, side, body.h}, base.Shaded(0.55f),
                     base.Shaded(0.4f));
    Sheen(out, body, 0.18f, 0.16f, 0.16f * base.a);
    Sheen(out, body, 0.42f, 0.05f, 0.12f * base.a);
    // The mouth under the top strip.
    out.Rect({body.x, body.y, body.w, std::max(2.0f, 6 * unit)}, base.Shaded(0.25f));

    // The crimped seal.
    out.Rect(sealBox, base.Shaded(0.5f));
    for (float y = sealBox.y + seal * 0.25f; y < sealBox.Max().y; y += seal * 0.25f) {
        out.Rect({sealBox.x, y, sealBox.w, std::max(1.0f, 2 * unit)}, base.Shaded(0.35f));
    }
    Teeth(out, sealBox.x, sealBox.Max().x, sealBox.Max().y, teeth, 1.0f, base.Shaded(0.5f));

    // The medallion.
    const glm::vec2 c{body.x + body.w * 0.5f, body.y + body.h * 0.42f};
    const float radius = std::min(body.w, body.h) * 0.3f;
    out.Circle(c + glm::vec2(0, 5 * unit), radius * 1.08f, Color{0, 0, 0, 0.3f * base.a});
    out.Ellipse(c, {radius * 1.08f, radius * 1.08f}, GOLD.Shaded(0.8f).WithAlpha(base.a),
                GOLD.Shaded(0.55f).WithAlpha(base.a));
    out.Ellipse(c, {radius * 0.92f, radius * 0.92f}, base.Lighter(0.35f), base.Shaded(0.45f));
    out.Ring(c, radius * 0.78f, radius * 0.84f, GOLD.WithAlpha(0.8f * base.a));
    out.Ring(c, radius * 0.98f, radius * 1.08f, Color{1, 1, 1, 0.3f * base.a}, PI * 1.1f,
             PI * 0.5f);
}

// The strip that tears off: crimped along its top edge, with a dashed tear line below.
void PackTop(RectF r, Color tint, float unit, Shape2D& out) {
    const Color base = Foil(tint);
    const float teeth = r.h * 0.18f;
    RectF strip{r.x + r.w * 0.01f, r.y + teeth, r.w * 0.98f, r.h - teeth};
    out.RectGradient(strip, base.Lighter(0.1f), base.Shaded(0.7f));
    Teeth(out, strip.x, strip.Max().x, strip.y, teeth, -1.0f, base.Lighter(0.1f));
    for (float y = strip.y + strip.h * 0.2f; y < strip.y + strip.h * 0.6f; y += strip.h * 0.2f) {
        out.Rect({strip.x, y, strip.w, std::max(1.0f, 2 * unit)}, base.Shaded(0.5f));
    }
    Sheen(out, strip, 0.18f, 0.16f, 0.16f * base.a);
    // The tear line.
    const float dash = std::max(4.0f, 16 * unit);
    const float y = strip.Max().y - strip.h * 0.18f;
    for (float x = strip.x + dash * 0.5f; x + dash < strip.Max().x; x += dash * 2.0f) {
        out.Rect({x, y, dash, std::max(1.0f, 3 * unit)}, Color{1, 1, 1, 0.55f * base.a});
    }
}

// Alternating beams from the centre that fade out towards the rim.
void Rays(RectF r, Color tint, Shape2D& out) {
    constexpr int BEAMS = 18;
    const glm::vec2 c = r.Center();
    const float radius = std::min(r.w, r.h) * 0.5f;
    const Color core = tint;
    const Color rim = tint.WithAlpha(0.0f);
    for (int i = 0; i < BEAMS; ++i) {
        const float a0 = 2.0f * PI * static_cast<float>(i) / BEAMS;
        const float a1 = a0 + PI / BEAMS;
        out.Triangle({c, core}, {c + radius * glm::vec2(std::cos(a0), std::sin(a0)), rim},
                     {c + radius * glm::vec2(std::cos(a1), std::sin(a1)), rim});
    }
    out.Ellipse(c, {radius * 0.45f, radius * 0.45f}, core, rim);
}

}  // namespace

bool PackPictures::Known(const std::string& key) {
    return key == "pack" || key == "pack_top" || key == "rays";
}

bool PackPictures::Build(const std::string& key, RectF rect, Color tint, float unit, Shape2D& out) {
    if (key == "pack") {
        Pack(rect, tint, unit, out);
    } else if (key == "pack_top") {
        PackTop(rect, tint, unit, out);
    } else if (key == "rays") {
        Rays(rect, tint, out);
    } else {
        return false;
    }
    return true;
}

}  // namespace render
