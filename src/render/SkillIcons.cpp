/*
 * Draws a skill's icon by key, back to front, from filled shapes placed in fractions of a square
 * frame. Build paints into a scratch Shape2D and, only if that worked, appends it to the caller's
 * shape with the tint multiplied in. Pictures that need just a frame sit in the PLAIN table;
 * income and speed also need a unit scale and are named in the code, and stat raises are split out
 * of the key. Known goes through the same three groups, so a new key named in the code must be
 * added to both.
 */
#include "render/SkillIcons.h"

#include <array>
#include <glm/vec3.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "render/ColorGrade.h"
#include "render/MonsterPortraits.h"
#include "render/SpriteShapes.h"

namespace render {
namespace {

Color C(const char* hex) { return Color::Hex(hex); }

// A frame covering the part (x0, y0)-(x0 + side, y0 + side) of `f`.
SpriteFrame Part(const SpriteFrame& f, float x0, float y0, float side) {
    // The result has its own 0..1 coordinates, so a whole picture can be reused smaller. On a 200
    // pixel frame, Part(f, 0.42, 0.30, 0.60) is 120 pixels wide and starts 84 right and 60 down.
    // The part may stick out of f; nothing clips it.
    return SpriteFrame(RectF{f(x0, y0).x, f(x0, y0).y, f.L(side), f.L(side)});
}

void Flame(const SpriteFrame& f, Shape2D& out) {
    const std::vector<glm::vec2> outline = {
        f(0.50f, 0.03f), f(0.63f, 0.20f), f(0.76f, 0.38f), f(0.83f, 0.57f), f(0.79f, 0.76f),
        f(0.66f, 0.90f), f(0.50f, 0.95f), f(0.34f, 0.90f), f(0.21f, 0.76f), f(0.17f, 0.57f),
        f(0.24f, 0.40f), f(0.33f, 0.30f), f(0.40f, 0.40f), f(0.44f, 0.22f)};
    const glm::vec2 c = f(0.5f, 0.66f);
    out.Fan(c, Shape2D::Scaled(outline, c, 1.06f), C("#7A1E0C"));
    out.Fan(c, outline, C("#F0471A"));
    // The inner flames shrink toward points lower than c, so they settle near the base instead of
    // floating in the middle: the tip at 0.03 moves to about 0.26 here and 0.53 in the next layer.
    out.Fan(c, Shape2D::Scaled(outline, f(0.5f, 0.76f), 0.68f), C("#FF9A1F"));
    out.Fan(c, Shape2D::Scaled(outline, f(0.5f, 0.84f), 0.38f), C("#FFE45C"));
}

void Flask(const SpriteFrame& f, Shape2D& out) {
    const Color glass = C("#B8D4DCCC");
    const Color liquid = C("#6BD13A");
    out.RoundedRect(f.Box(0.38f, 0.10f, 0.62f, 0.20f), f.L(0.03f), C("#8A5A32"));
    out.Rect(f.Box(0.41f, 0.19f, 0.59f, 0.42f), glass);
    out.Circle(f(0.5f, 0.64f), f.L(0.33f), C("#2B4A30"));
    out.Circle(f(0.5f, 0.64f), f.L(0.30f), glass);
    // The liquid fills the bowl up to a level line.
    Shape2D fill;
    // Built apart from out, because ClipHalfPlane cuts everything a shape holds and would slice
    // the flask too.
    fill.Circle(f(0.5f, 0.64f), f.L(0.26f), liquid);
    fill.ClipHalfPlane(f(0.5f, 0.55f), {0, 1});
    out.Append(fill);
    // The surface of the liquid, as wide as the cut circle: at 0.09 above the centre, a radius of
    // 0.26 leaves a half-width of about 0.244.
    out.Ellipse(f(0.5f, 0.55f), {f.L(0.245f), f.L(0.045f)}, C("#A6F07A"), C("#A6F07A"));
    // Each bubble is x, y and radius. The last two lie above the liquid, rising toward the neck.
    for (const glm::vec3 b : {glm::vec3(0.42f, 0.70f, 0.05f), glm::vec3(0.58f, 0.76f, 0.035f),
                              glm::vec3(0.55f, 0.64f, 0.03f), glm::vec3(0.47f, 0.38f, 0.035f),
                              glm::vec3(0.56f, 0.28f, 0.025f)}) {
        out.Circle(f(b.x, b.y), f.L(b.z), C("#D9FFC0"));
    }
    out.Ellipse(f(0.36f, 0.56f), {f.L(0.04f), f.L(0.09f)}, C("#FFFFFF99"), C("#FFFFFF00"));
}

// The zigzag as a whole is not convex, so it is split into two pieces Convex can fill, which share
// the edge from (0.48, 0.64) to (0.56, 0.52). Both dark backs go down before either face, or the
// second back would cover part of the first face.
void Bolt(const SpriteFrame& f, Shape2D& out, Color color) {
    const std::vector<glm::vec2> upper = {f(0.58f, 0.30f), f(0.30f, 0.64f), f(0.48f, 0.64f),
                                          f(0.56f, 0.52f)};
    const std::vector<glm::vec2> lower = {f(0.48f, 0.64f), f(0.40f, 0.97f), f(0.72f, 0.52f),
                                          f(0.56f, 0.52f)};
    const glm::vec2 c = f(0.52f, 0.62f);
    out.Convex(Shape2D::Scaled(upper, c, 1.16f), C("#5A3A00"));
    out.Convex(Shape2D::Scaled(lower, c, 1.16f), C("#5A3A00"));
    out.Convex(upper, ColorGrade::Mix(color, C("#FFFFFF"), 0.35f));
    out.Convex(lower, color);
}

void Lightning(const SpriteFrame& f, Shape2D& out) {
    // The bolt goes first so that the cloud hides its upper end.
    Bolt(f, out, C("#FFD93D"));
    const Color edge = C("#3C4A66"), cloud = C("#9FB1CF"), light = C("#D5E0F2");
    // All the enlarged dark puffs and the dark base come before the light ones. Drawing each puff
    // with its own edge would leave dark arcs where they overlap.
    for (const glm::vec3 p : {glm::vec3(0.30f, 0.30f, 0.16f), glm::vec3(0.50f, 0.22f, 0.20f),
                              glm::vec3(0.70f, 0.30f, 0.16f)}) {
        out.Circle(f(p.x, p.y), f.L(p.z + 0.03f), edge);
    }
    out.RoundedRect(f.Box(0.12f, 0.28f, 0.88f, 0.46f), f.L(0.09f), edge);
    for (const glm::vec3 p : {glm::vec3(0.30f, 0.30f, 0.16f), glm::vec3(0.50f, 0.22f, 0.20f),
                              glm::vec3(0.70f, 0.30f, 0.16f)}) {
        out.Circle(f(p.x, p.y), f.L(p.z), cloud);
    }
    out.RoundedRect(f.Box(0.15f, 0.30f, 0.85f, 0.43f), f.L(0.065f), cloud);
    out.Ellipse(f(0.46f, 0.17f), {f.L(0.10f), f.L(0.05f)}, light, cloud);
}

// Flame, flask and bolt together.
void Fury(const SpriteFrame& f, Shape2D& out) {
    Flask(Part(f, 0.42f, 0.30f, 0.60f), out);
    Flame(Part(f, -0.02f, 0.30f, 0.60f), out);
    // Bolt uses the frame from 0.30 downward, so this part starts above the icon: its top lands at
    // -0.20 + 0.30 * 0.70 = 0.01. Coming last, it lies over the flask and flame.
    Bolt(Part(f, 0.16f, -0.20f, 0.70f), out, C("#FFD93D"));
}

void Plus(const SpriteFrame& f, Shape2D& out, float x, float y, float size) {
    const Color edge = C("#1F5A22"), green = C("#5BE05E");
    // Both are half sizes: size 0.30 gives bars reaching 0.15 from the centre and 0.051 to each
    // side. The corner radius equals the half-width, so the ends are round, and both edges precede
    // both greens to keep the crossing clear.
    const float arm = size * 0.5f, w = size * 0.17f;
    out.RoundedRect(f.Box(x - arm - 0.03f, y - w - 0.03f, x + arm + 0.03f, y + w + 0.03f),
                    f.L(w + 0.03f), edge);
    out.RoundedRect(f.Box(x - w - 0.03f, y - arm - 0.03f, x + w + 0.03f, y + arm + 0.03f),
                    f.L(w + 0.03f), edge);
    out.RoundedRect(f.Box(x - arm, y - w, x + arm, y + w), f.L(w), green);
    out.RoundedRect(f.Box(x - w, y - arm, x + w, y + arm), f.L(w), green);
}

void Income(const SpriteFrame& f, Shape2D& out, float unit) {
    // A stack of coins seen from the side, a coin in front and a plus.
    const Color rim = C("#A86A12"), side = C("#E59B1E"), top = C("#FFC23A");
    for (int i = 0; i < 4; ++i) {
        // Built from the bottom up, at 0.80, 0.69, 0.58 and 0.47, so each coin covers the back of
        // the one below. The last is the one whose face shows, hence its lighter colour.
        const float y = 0.80f - 0.11f * static_cast<float>(i);
        out.Ellipse(f(0.36f, y + 0.035f), {f.L(0.27f), f.L(0.10f)}, rim, rim);
        out.Ellipse(f(0.36f, y), {f.L(0.25f), f.L(0.085f)}, i == 3 ? top : side, side);
    }
    const SpriteFrame coin = Part(f, 0.36f, 0.38f, 0.56f);
    // SpriteShapes passes unknown keys back to SkillIcons, but handles "coin" itself first, so
    // this call does not loop. The same holds for "energy" in Speed.
    SpriteShapes::Build("coin", RectF{coin(0, 0).x, coin(0, 0).y, coin.side, coin.side}, Color{},
                        unit, out);
    Plus(f, out, 0.78f, 0.22f, 0.30f);
}

void Speed(const SpriteFrame& f, Shape2D& out, float unit) {
    const Color streak = C("#7FD3FF");
    // Here the order is y, starting x, length: the first streak runs at height 0.30 from 0.08 to
    // 0.38, and its end is then covered by the bolt.
    for (const glm::vec3 s : {glm::vec3(0.30f, 0.08f, 0.30f), glm::vec3(0.48f, 0.02f, 0.32f),
                              glm::vec3(0.66f, 0.10f, 0.26f)}) {
        out.Line(f(s.y, s.x), f(s.y + s.z, s.x), f.L(0.06f), streak);
    }
    const SpriteFrame bolt = Part(f, 0.28f, 0.06f, 0.80f);
    SpriteShapes::Build("energy", RectF{bolt(0, 0).x, bolt(0, 0).y, bolt.side, bolt.side}, Color{},
                        unit, out);
}

void RisingArrow(const SpriteFrame& f, Shape2D& out, float x, float y, float size) {
    const Color edge = C("#1F5A22"), green = C("#5BE05E");
    // (x, y) is where head and shaft meet. Size 0.30 puts the tip 0.15 above it and the foot 0.15
    // below, with a head 0.186 wide. Scaling both backs about this point keeps them joined.
    const float h = size, w = size * 0.62f;
    const std::vector<glm::vec2> head = {f(x, y - h * 0.5f), f(x + w * 0.5f, y),
                                         f(x - w * 0.5f, y)};
    const std::vector<glm::vec2> shaft = {f(x - w * 0.2f, y), f(x + w * 0.2f, y),
                                          f(x + w * 0.2f, y + h * 0.5f),
                                          f(x - w * 0.2f, y + h * 0.5f)};
    out.Convex(Shape2D::Scaled(head, f(x, y), 1.3f), edge);
    out.Convex(Shape2D::Scaled(shaft, f(x, y), 1.3f), edge);
    out.Convex(head, green);
    out.Convex(shaft, green);
}

// The monster's head, a badge of the stat and an arrow: this kind gets stronger.
bool StatRaise(const std::string& portrait, const std::string& badge, const SpriteFrame& f,
               float unit, Shape2D& out) {
    // A failure may be reported freely, since the caller then drops the scratch picture.
    if (!MonsterPortraits::Build(portrait, Part(f, 0.0f, 0.04f, 0.84f), Color{}, out)) return false;
    out.Circle(f(0.74f, 0.74f), f.L(0.24f), C("#1A1D2B"));
    // The badge's centre, 0.55 + 0.38 / 2 = 0.74, is that of the dark disc; change the two
    // together.
    const SpriteFrame mark = Part(f, 0.55f, 0.55f, 0.38f);
    SpriteShapes::Build(badge, RectF{mark(0, 0).x, mark(0, 0).y, mark.side, mark.side}, Color{},
                        unit, out);
    RisingArrow(f, out, 0.84f, 0.18f, 0.30f);
    return true;
}

using Painting = void (*)(const SpriteFrame&, Shape2D&);

// The key is a view, so it must point at text that outlives the table, as string literals do.
struct Entry {
    std::string_view key;
    Painting paint;
};

constexpr std::array<Entry, 4> PLAIN = {{
    {"skill_fire", Flame},
    {"skill_poison", Flask},
    {"skill_lightning", Lightning},
    {"skill_fury", Fury},
}};

constexpr std::string_view kDamage = "skill_damage_";
constexpr std::string_view kHealth = "skill_health_";

// For "skill_damage_naga": the portrait "icon_naga" and the badge "sword".
bool SplitRaise(const std::string& key, std::string& portrait, std::string& badge) {
    for (auto [prefix, mark] : {std::pair{kDamage, "sword"}, std::pair{kHealth, "heart"}}) {
        // The key must be longer than the prefix, so a bare "skill_damage_" names no monster and
        // is refused.
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) {
            portrait = "icon_" + key.substr(prefix.size());
            badge = mark;
            // The outputs are already filled when this turns out false, so callers may use them
            // only after true.
            return MonsterPortraits::Known(portrait);
        }
    }
    return false;
}

}  // namespace

bool SkillIcons::Known(const std::string& key) {
    for (const Entry& e : PLAIN) {
        if (e.key == key) return true;
    }
    std::string portrait, badge;
    return key == "skill_income" || key == "skill_speed" || SplitRaise(key, portrait, badge);
}

bool SkillIcons::Build(const std::string& key, const SpriteFrame& frame, Color tint, Shape2D& out) {
    // The pictures are drawn in their own colours and take the image's colour as a whole.
    Shape2D picture;
    // Scales sizes given for a 256 pixel picture: a 64 pixel frame gives 0.25.
    const float unit = frame.side / 256.0f;
    std::string portrait, badge;
    bool built = false;
    for (const Entry& e : PLAIN) {
        if (e.key != key) continue;
        e.paint(frame, picture);
        built = true;
    }
    if (key == "skill_income") {
        Income(frame, picture, unit);
        built = true;
    } else if (key == "skill_speed") {
        Speed(frame, picture, unit);
        built = true;
    } else if (!built && SplitRaise(key, portrait, badge)) {
        built = StatRaise(portrait, badge, frame, unit, picture);
    }
    // Up to here out has not been touched, which is what lets a false result add nothing.
    if (!built) return false;
    out.AppendTinted(picture, tint);
    return true;
}

}  // namespace render
