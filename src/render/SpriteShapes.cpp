/*
 * Turns a sprite key into triangles appended to the caller's shape. Build stretches interface
 * pieces such as panels and buttons over the whole rectangle, but draws its own icons in the
 * centred square from IconSquare so they keep their proportions. Keys it does not handle itself
 * are offered to the other picture builders in turn, with a rounded box as the last resort. Each
 * painter works back to front, dark enlarged backs first, and derives its shades from one base
 * colour. BuildPattern is a separate path that tiles a motif and cuts it to the rectangle.
 */
#include "render/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "render/ColorGrade.h"
#include "render/MenuIcons.h"
#include "render/MonsterPortraits.h"
#include "render/PackPictures.h"
#include "render/SkillIcons.h"
#include "render/SpriteFrame.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

Color Mix(Color a, Color b, float t) { return ColorGrade::Mix(a, b, t); }

void Panel(RectF r, Color tint, float unit, Shape2D& out) {
    // The wanted corner grows with unit but stops at half the shorter side: at unit 1 a 200 by 40
    // panel gets 20, not 24.
    float radius = std::min(24.0f * unit, std::min(r.w, r.h) * 0.5f);
    out.RoundedRect(r, radius, tint);
    // The border lies inside r, so the panel grows no larger, and it stays at least one pixel
    // thick at small scales.
    out.RoundedRectOutline(r, radius, std::max(1.0f, 3.0f * unit), tint.Lighter(0.14f));
}

void Rounded(RectF r, Color tint, float unit, Shape2D& out) {
    out.RoundedRect(r, std::min(24.0f * unit, std::min(r.w, r.h) * 0.5f), tint);
}

void Button(RectF r, Color tint, float unit, Shape2D& out) {
    // Both sizes are also tied to the button itself. At unit 1 a 200 by 60 button gets a radius of
    // 18 rather than 30 and a lip of 7.2 rather than 10.
    float radius = std::min(30.0f * unit, std::min(r.w, r.h) * 0.3f);
    float lip = std::min(10.0f * unit, r.h * 0.12f);
    // The darker lip under the face makes the button read as something to press.
    out.RoundedRect(r, radius, tint.Shaded(0.62f));
    // Shortened from below only, so the dark shape shows through as a lip along the bottom.
    RectF face{r.x, r.y, r.w, r.h - lip};
    out.RoundedRectGradient(face, radius, tint.Lighter(0.22f), tint);
    // Moved in by 0.6 of the radius on each side to clear the round corners. The radius is at most
    // 0.3 of the width, so at least 0.64 of the width is left and it cannot turn negative.
    RectF gloss{face.x + radius * 0.6f, face.y + face.h * 0.08f, face.w - radius * 1.2f,
                face.h * 0.3f};
    out.RoundedRect(gloss, gloss.h * 0.5f, Color{1, 1, 1, 0.16f * tint.a});
}

void Gem(const SpriteFrame& f, Color base, Shape2D& out) {
    // The white carries the base's own alpha, so blending lightens the colour without making a
    // faded gem more solid.
    Color light = Mix(base, {1, 1, 1, base.a}, 0.45f);
    Color mid = base;
    Color dark = base.Shaded(0.72f);
    Color darker = base.Shaded(0.52f);
    glm::vec2 a = f(0.30f, 0.14f), b = f(0.70f, 0.14f), c = f(0.94f, 0.38f), d = f(0.5f, 0.92f),
              e = f(0.06f, 0.38f), g1 = f(0.36f, 0.38f), g2 = f(0.64f, 0.38f);
    // The six facets below tile the outline a, b, c, d, e without overlapping, so this larger dark
    // copy is seen as a rim around them.
    out.Convex(Shape2D::Scaled({a, b, c, d, e}, f(0.5f, 0.47f), 1.09f), base.Shaded(0.35f));
    out.Convex({a, b, g2, g1}, light);
    out.Triangle(a, g1, e, Mix(light, mid, 0.5f));
    out.Triangle(b, c, g2, mid);
    out.Triangle(e, g1, d, mid);
    out.Triangle(g1, g2, d, dark);
    out.Triangle(g2, c, d, darker);
    // A glint on the table.
    glm::vec2 s = f(0.40f, 0.24f);
    // Half the length and half the width of a ray; two thin crossed diamonds make the sparkle.
    float l = f.L(0.09f), w = f.L(0.025f);
    Color white{1, 1, 1, 0.9f * base.a};
    out.Convex(
        {s + glm::vec2(0, -l), s + glm::vec2(w, 0), s + glm::vec2(0, l), s + glm::vec2(-w, 0)},
        white);
    out.Convex(
        {s + glm::vec2(-l, 0), s + glm::vec2(0, -w), s + glm::vec2(l, 0), s + glm::vec2(0, w)},
        white);
}

void Coin(const SpriteFrame& f, Color base, Shape2D& out) {
    glm::vec2 c = f(0.5f, 0.5f);
    Color rim = base.Shaded(0.72f);
    Color face = base;
    Color light = Mix(base, {1, 1, 1, base.a}, 0.4f);
    out.Circle(c, f.L(0.47f), base.Shaded(0.45f));
    out.Circle(c, f.L(0.43f), rim);
    // Raised by 0.02 of the side, which leaves more rim showing below than above and gives the
    // coin depth.
    out.Ellipse(c + glm::vec2(0, -f.L(0.02f)), glm::vec2(f.L(0.36f)), light, face);
    out.Ring(c, f.L(0.27f), f.L(0.31f), rim);
    // An embossed diamond in the middle.
    out.Convex({f(0.5f, 0.32f), f(0.62f, 0.5f), f(0.5f, 0.68f), f(0.38f, 0.5f)}, rim);
    out.Convex({f(0.5f, 0.37f), f(0.58f, 0.5f), f(0.5f, 0.63f), f(0.42f, 0.5f)}, light);
    // A glint on the upper left: the arc starts at 189 degrees, just past the left side, and
    // sweeps 99 degrees clockwise over the top to 288.
    out.Ring(c, f.L(0.36f), f.L(0.41f), Color{1, 1, 1, 0.35f * base.a}, PI * 1.05f, PI * 0.55f);
}

void Energy(const SpriteFrame& f, Color base, Shape2D& out) {
    // The bolt is cut into two convex pieces along the edge from (0.46, 0.56) to (0.54, 0.40),
    // because Convex cannot fill the whole zigzag.
    std::vector<glm::vec2> upper = {f(0.62f, 0.04f), f(0.18f, 0.56f), f(0.46f, 0.56f),
                                    f(0.54f, 0.40f)};
    std::vector<glm::vec2> lower = {f(0.46f, 0.56f), f(0.36f, 0.96f), f(0.82f, 0.40f),
                                    f(0.54f, 0.40f)};
    glm::vec2 center = f(0.5f, 0.5f);
    Color edge = Mix(base, {0.6f, 0.25f, 0.0f, base.a}, 0.6f);
    // Both edges come before both faces, so neither edge crosses the other half.
    out.Convex(Shape2D::Scaled(upper, center, 1.14f), edge);
    out.Convex(Shape2D::Scaled(lower, center, 1.14f), edge);
    out.Convex(upper, Mix(base, {1, 1, 1, base.a}, 0.25f));
    out.Convex(lower, base);
}

void Lock(const SpriteFrame& f, Color tint, Shape2D& out) {
    Color shackle = Color{0.70f, 0.74f, 0.80f, 1}.Shaded(1.0f);
    // The colour channels are multiplied by the tint, but alpha is taken from the tint alone, so
    // all parts of the lock fade alike.
    auto t = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a}; };
    // Starting at PI and sweeping PI gives the upper half of the ring, from the left side over the
    // top to the right.
    out.Ring(f(0.5f, 0.44f), f.L(0.16f), f.L(0.26f), t(shackle), PI, PI);
    // The legs continue the ring's ends: the band covers 0.24 to 0.34 on the left and 0.66 to 0.76
    // on the right. They run down to 0.52, past the body's top at 0.48, so the body drawn later
    // hides their ends.
    out.Rect({f(0.24f, 0.44f).x, f(0, 0.44f).y, f.L(0.10f), f.L(0.08f)}, t(shackle));
    out.Rect({f(0.66f, 0.44f).x, f(0, 0.44f).y, f.L(0.10f), f.L(0.08f)}, t(shackle));
    RectF body{f(0.14f, 0.48f).x, f(0, 0.48f).y, f.L(0.72f), f.L(0.46f)};
    out.RoundedRect(body, f.L(0.09f), t({0.35f, 0.38f, 0.44f, 1}));
    out.RoundedRectGradient(body.Inset(f.L(0.03f)), f.L(0.07f), t({0.96f, 0.97f, 0.98f, 1}),
                            t({0.76f, 0.79f, 0.85f, 1}));
    Color hole = t({0.25f, 0.27f, 0.32f, 1});
    out.Circle(f(0.5f, 0.66f), f.L(0.065f), hole);
    out.Convex({f(0.47f, 0.68f), f(0.53f, 0.68f), f(0.56f, 0.82f), f(0.44f, 0.82f)}, hole);
}

void Arrow(const SpriteFrame& f, Color tint, Shape2D& out) {
    // The shaft reaches 0.52 while the head begins at 0.48; the overlap keeps a gap from opening
    // between them. The arrow points down.
    std::vector<glm::vec2> shaft = {f(0.36f, 0.06f), f(0.64f, 0.06f), f(0.64f, 0.52f),
                                    f(0.36f, 0.52f)};
    std::vector<glm::vec2> head = {f(0.10f, 0.48f), f(0.90f, 0.48f), f(0.5f, 0.95f)};
    Color edge = tint.Shaded(0.45f);
    glm::vec2 c = f(0.5f, 0.5f);
    out.Convex(Shape2D::Scaled(shaft, c, 1.08f), edge);
    out.Convex(Shape2D::Scaled(head, c, 1.08f), edge);
    out.Convex(shaft, tint);
    out.Convex(head, tint);
}

void Hand(const SpriteFrame& f, Color tint, Shape2D& out) {
    // Two opposite corners and a corner radius, in fractions of the frame.
    struct Part {
        float x0, y0, x1, y1, radius;
    };
    // Index finger up, the other fingers curled over the palm, thumb to the left.
    const Part parts[] = {{0.40f, 0.04f, 0.57f, 0.62f, 0.085f},
                          {0.55f, 0.36f, 0.69f, 0.60f, 0.07f},
                          {0.66f, 0.40f, 0.79f, 0.62f, 0.065f},
                          {0.30f, 0.46f, 0.80f, 0.92f, 0.14f},
                          {0.18f, 0.52f, 0.38f, 0.76f, 0.09f}};
    // grow is in pixels, unlike the part's numbers, and widens the box on all four sides, so width
    // and height gain twice as much.
    auto rect = [&](const Part& p, float grow) {
        glm::vec2 a = f(p.x0, p.y0), b = f(p.x1, p.y1);
        return RectF{a.x - grow, a.y - grow, b.x - a.x + 2 * grow, b.y - a.y + 2 * grow};
    };
    float edge = f.L(0.035f);
    Color outline{0.22f * tint.r, 0.25f * tint.g, 0.30f * tint.b, tint.a};
    // All the outlines go down before the fills. Where fingers and palm overlap the fills cover
    // the lines between them, so the parts read as one hand.
    for (const Part& p : parts) out.RoundedRect(rect(p, edge), f.L(p.radius) + edge, outline);
    for (const Part& p : parts) {
        out.RoundedRectGradient(rect(p, 0), f.L(p.radius), tint,
                                Color{0.86f * tint.r, 0.88f * tint.g, 0.92f * tint.b, tint.a});
    }
}

// Ten points 36 degrees apart, starting straight up and alternating between tip and notch. center
// is in pixels, while outer and inner are fractions of the side.
std::vector<glm::vec2> StarOutline(const SpriteFrame& f, glm::vec2 center, float outer,
                                   float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        float angle = -PI * 0.5f + PI * static_cast<float>(i) / 5.0f;
        float r = f.L(i % 2 == 0 ? outer : inner);
        points.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

void Star(const SpriteFrame& f, Color base, Shape2D& out) {
    // A five-pointed star reaches further up from its centre than down: a radius of 0.46 goes up
    // 0.46 but down only 0.37. Placing the centre at 0.54 makes the face span about 0.08 to 0.91.
    glm::vec2 c = f(0.5f, 0.54f);
    out.Fan(c, StarOutline(f, c, 0.52f, 0.24f), base.Shaded(0.55f));
    out.Fan(c, StarOutline(f, c, 0.46f, 0.2f), base);
    out.Fan(c, StarOutline(f, c, 0.24f, 0.11f), Mix(base, {1, 1, 1, base.a}, 0.4f));
}

void Heart(const SpriteFrame& f, Color base, Shape2D& out) {
    // Traces a heart curve in its own units, with x from -16 to 16. Dividing by 34 gives a
    // half-width of 16 / 34 = 0.47, which nearly fills the frame at scale 1.
    auto outline = [&](float scale) {
        std::vector<glm::vec2> points;
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            float t = 2.0f * PI * static_cast<float>(i) / n;
            float s = std::sin(t);
            float x = 16.0f * s * s * s;
            // Negated because y points down on screen. The notch comes out at -5 and the lower tip
            // at 17; taking 2 off afterwards lifts the heart so it sits evenly, with the tip at
            // 0.47 + 15 / 34 = 0.91.
            float y = -(13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) -
                        std::cos(4 * t));
            points.push_back(f(0.5f + x / 34.0f * scale, 0.47f + (y - 2.0f) / 34.0f * scale));
        }
        return points;
    };
    glm::vec2 c = f(0.5f, 0.47f);
    out.Fan(c, outline(1.08f), base.Shaded(0.55f));
    out.Fan(c, outline(1.0f), base);
    out.Ellipse(f(0.33f, 0.32f), {f.L(0.08f), f.L(0.05f)}, Color{1, 1, 1, 0.6f * base.a},
                Color{1, 1, 1, 0.0f});
}

// A sword leaning from the lower left (pommel) to the upper right (tip): a steel blade with a
// lit edge, a gold guard and pommel, and a leather grip.
void Sword(const SpriteFrame& f, Color steel, Shape2D& out) {
    const glm::vec2 from = f(0.16f, 0.84f), to = f(0.86f, 0.14f);
    const glm::vec2 along = to - from;
    // Has unit length, unlike along, so s measures true widths while t is a share of the sword's
    // length. Positive s lies toward the lower right.
    const glm::vec2 across = glm::vec2(-along.y, along.x) / glm::length(along);
    // t runs from the pommel (0) to the tip (1); s is across the blade, in frame units.
    auto p = [&](float t, float s) { return from + along * t + across * f.L(s); };
    // These fixed colours take the steel's alpha, so the whole sword fades together.
    const Color gold = Color::Hex("#F2B632").WithAlpha(steel.a);
    const Color leather = Color::Hex("#7A4A2A").WithAlpha(steel.a);
    const Color edge = steel.Shaded(0.42f);
    const float w = 0.075f;

    out.Convex({p(0.30f, -w - 0.03f), p(0.87f, -w - 0.03f), p(1.04f, 0), p(0.87f, w + 0.03f),
                p(0.30f, w + 0.03f)},
               edge);
    out.Convex({p(0.32f, -w), p(0.86f, -w), p(1.0f, 0), p(0.86f, w), p(0.32f, w)}, steel);
    // The lit half of the blade, from the middle line to its lower right edge, laid over the plain
    // steel.
    out.Convex({p(0.32f, 0), p(0.97f, 0), p(0.86f, w), p(0.32f, w)},
               Mix(steel, {1, 1, 1, steel.a}, 0.55f));
    out.Convex({p(0.10f, -0.05f), p(0.31f, -0.05f), p(0.31f, 0.05f), p(0.10f, 0.05f)},
               leather.Shaded(0.7f));
    out.Convex({p(0.11f, -0.035f), p(0.30f, -0.035f), p(0.30f, 0.035f), p(0.11f, 0.035f)}, leather);
    // The guard comes after the blade and grip because it covers the joint between them, at 0.30
    // to 0.32.
    out.Convex({p(0.27f, -0.21f), p(0.35f, -0.21f), p(0.35f, 0.21f), p(0.27f, 0.21f)},
               gold.Shaded(0.6f));
    out.Convex({p(0.28f, -0.19f), p(0.34f, -0.19f), p(0.34f, 0.19f), p(0.28f, 0.19f)}, gold);
    out.Circle(p(0.07f, 0), f.L(0.075f), gold.Shaded(0.6f));
    out.Circle(p(0.07f, 0), f.L(0.055f), gold);
}

// A wooden bow bent to the left with its string, and an arrow laid across it pointing right.
void Bow(const SpriteFrame& f, Color wood, Shape2D& out) {
    const glm::vec2 c = f(0.64f, 0.5f);
    // The arc runs from 0.62 to 1.38 PI, evenly about PI, so the bow bulges to the left. Changing
    // one number alone would tilt it.
    const float start = PI * 0.62f, sweep = PI * 0.76f;
    const Color steel = Color::Hex("#DCE3EC").WithAlpha(wood.a);
    const Color shaft = Color::Hex("#D9B27A").WithAlpha(wood.a);
    const Color feather = Color::Hex("#E8474F").WithAlpha(wood.a);
    auto rim = [&](float angle, float r) {
        return c + f.L(r) * glm::vec2(std::cos(angle), std::sin(angle));
    };
    // The dark back starts 0.04 radians early and ends as much late, which gives the bow's two
    // ends an edge too.
    out.Ring(c, f.L(0.36f), f.L(0.47f), wood.Shaded(0.5f), start - 0.04f, sweep + 0.08f);
    out.Ring(c, f.L(0.38f), f.L(0.45f), wood, start, sweep);
    // The string joins the arc's ends at 0.415, midway between the wooden band's radii of 0.38 and
    // 0.45.
    out.Line(rim(start, 0.415f), rim(start + sweep, 0.415f), f.L(0.025f),
             Color{0.92f, 0.92f, 0.88f, wood.a});

    const float y = 0.5f;
    out.Line(f(0.14f, y), f(0.80f, y), f.L(0.07f), shaft.Shaded(0.55f));
    out.Line(f(0.15f, y), f(0.79f, y), f.L(0.04f), shaft);
    out.Convex({f(0.76f, y - 0.11f), f(0.97f, y), f(0.76f, y + 0.11f)}, steel.Shaded(0.5f));
    out.Convex({f(0.78f, y - 0.08f), f(0.94f, y), f(0.78f, y + 0.08f)}, steel);
    // The two feathers mirror each other about the shaft; the lower one is darker to set them
    // apart.
    out.Convex({f(0.06f, y - 0.12f), f(0.16f, y - 0.12f), f(0.24f, y), f(0.14f, y)}, feather);
    out.Convex({f(0.14f, y), f(0.24f, y), f(0.16f, y + 0.12f), f(0.06f, y + 0.12f)},
               feather.Shaded(0.75f));
}

}  // namespace

// Centres the largest square that fits: a 200 by 100 rectangle gives a side of 100, starting 50 in
// from the left.
RectF SpriteShapes::IconSquare(RectF rect) {
    float side = std::min(rect.w, rect.h);
    return {rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f, side, side};
}

bool SpriteShapes::Known(const std::string& key) {
    // Kept by hand beside the chain in Build, so a key added there needs adding here. Build still
    // draws a rounded box for a key that is not known.
    static const char* const KEYS[] = {"",      "panel",  "rounded", "circle", "button", "gem",
                                       "coin",  "energy", "lock",    "arrow",  "hand",   "star",
                                       "heart", "sword",  "bow",     "frame"};
    for (const char* k : KEYS) {
        if (key == k) return true;
    }
    return MonsterPortraits::Known(key) || PackPictures::Known(key) || SkillIcons::Known(key) ||
           MenuIcons::Known(key);
}

void SpriteShapes::BuildPattern(const std::string& texture, RectF rect, glm::vec4 uv, Color tint,
                                Shape2D& out) {
    // Four motifs a side per texture repeat.
    constexpr float MOTIFS = 4.0f;
    constexpr int MAX_MOTIFS = 4000;
    // uv holds the start in x and y and the extent in z and w. The extents divide below, and the
    // negated tests turn away NaN as well as zero.
    if (rect.w <= 0.0f || rect.h <= 0.0f || !(uv.z > 0.0f) || !(uv.w > 0.0f)) return;
    // The size of one motif in pixels: 400 pixels showing 2 repeats hold 8 motifs, 50 pixels each.
    float cellW = rect.w / (uv.z * MOTIFS);
    float cellH = rect.h / (uv.w * MOTIFS);
    // One extra motif on each side, because shifted dots and slanting stripes reach into
    // neighbouring cells. What falls outside is clipped at the end.
    int i0 = static_cast<int>(std::floor(uv.x * MOTIFS)) - 1;
    int i1 = static_cast<int>(std::ceil((uv.x + uv.z) * MOTIFS)) + 1;
    int j0 = static_cast<int>(std::floor(uv.y * MOTIFS)) - 1;
    int j1 = static_cast<int>(std::ceil((uv.y + uv.w) * MOTIFS)) + 1;
    // A very dense pattern draws nothing rather than building a huge triangle list.
    if (static_cast<long>(i1 - i0) * static_cast<long>(j1 - j0) > MAX_MOTIFS) return;
    Shape2D pattern;
    // Texture (u, v) to window pixels: v = uv.y sits on the bottom edge.
    auto at = [&](float u, float v) {
        return glm::vec2(rect.x + (u - uv.x) / uv.z * rect.w,
                         rect.y + rect.h - (v - uv.y) / uv.w * rect.h);
    };
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            float u = static_cast<float>(i) / MOTIFS;
            float v = static_cast<float>(j) / MOTIFS;
            if (texture == "checker") {
                // Testing against 0 also works for negative i and j, where an odd sum leaves -1
                // rather than 1.
                if ((i + j) % 2 == 0) continue;
                // v grows upward while Rect wants its top left corner, so the corner is taken one
                // motif higher in v.
                glm::vec2 a = at(u, v + 1.0f / MOTIFS);
                pattern.Rect({a.x, a.y, cellW, cellH}, tint);
            } else if (texture == "stripes") {
                glm::vec2 a = at(u, v), b = at(u + 0.5f / MOTIFS, v);
                // Each piece climbs one row and moves one cell right, ending exactly where the
                // piece for (i + 1, j + 1) begins, so the stripes run unbroken.
                glm::vec2 rise(cellW, -cellH);
                pattern.Quad(a, b, b + rise, a + rise, tint);
            } else {
                // Dots are the choice for any other texture name; even rows move half a motif
                // across to stagger them.
                float shift = (j % 2 == 0) ? 0.5f : 0.0f;
                glm::vec2 c = at(u + (0.5f + shift) / MOTIFS, v + 0.5f / MOTIFS);
                pattern.Ellipse(c, {cellW * 0.18f, cellH * 0.18f}, tint, tint);
            }
        }
    }
    // The four cuts trim the overhang to the rectangle. They act on the separate pattern shape, so
    // what out already holds stays whole.
    pattern.ClipHalfPlane(rect.Min(), {1, 0});
    pattern.ClipHalfPlane(rect.Min(), {0, 1});
    pattern.ClipHalfPlane(rect.Max(), {-1, 0});
    pattern.ClipHalfPlane(rect.Max(), {0, -1});
    out.Append(pattern);
}

void SpriteShapes::Build(const std::string& key, RectF rect, Color tint, float unit, Shape2D& out) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    SpriteFrame icon(IconSquare(rect));
    if (key.empty()) {
        out.Rect(rect, tint);
    } else if (key == "panel") {
        Panel(rect, tint, unit, out);
    } else if (key == "rounded") {
        Rounded(rect, tint, unit, out);
    } else if (key == "circle") {
        // Fills the rectangle rather than the icon square, so it is an ellipse when the sides
        // differ.
        out.Ellipse(rect.Center(), {rect.w * 0.5f, rect.h * 0.5f}, tint, tint);
    } else if (key == "button") {
        Button(rect, tint, unit, out);
    } else if (key == "frame") {
        // An outline only: it rings a control without hiding it.
        out.RoundedRectOutline(rect, std::min(28.0f * unit, std::min(rect.w, rect.h) * 0.5f),
                               std::max(2.0f, 8.0f * unit), tint);
    } else if (key == "gem") {
        Gem(icon, Color::BaseColor(tint, Color::Hex("#4FC3FF")), out);
    } else if (key == "coin") {
        Coin(icon, Color::BaseColor(tint, Color::Hex("#FFC23A")), out);
    } else if (key == "energy") {
        Energy(icon, Color::BaseColor(tint, Color::Hex("#FFD53D")), out);
    } else if (key == "lock") {
        Lock(icon, tint, out);
    } else if (key == "arrow") {
        Arrow(icon, tint, out);
    } else if (key == "hand") {
        Hand(icon, tint, out);
    } else if (key == "star") {
        Star(icon, Color::BaseColor(tint, Color::Hex("#FFCF33")), out);
    } else if (key == "heart") {
        Heart(icon, Color::BaseColor(tint, Color::Hex("#FF4B5C")), out);
    } else if (key == "bow") {
        Bow(icon, Color::BaseColor(tint, Color::Hex("#A8652E")), out);
    } else if (key == "sword") {
        Sword(icon, Color::BaseColor(tint, Color::Hex("#DCE3EC")), out);
    } else if (!PackPictures::Build(key, rect, tint, unit, out) &&
               !MenuIcons::Build(key, rect, tint, out) &&
               !MonsterPortraits::Build(key, icon, tint, out) &&
               !SkillIcons::Build(key, icon, tint, out)) {
        // Reached when all four builders have returned false. They are asked in order and the
        // first to accept ends the search, so a key known to two of them gets the earlier one's
        // picture.
        Rounded(rect, tint, unit, out);
    }
}

}  // namespace render
