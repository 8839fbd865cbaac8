/*
 * Draws the menu's icons as vector shapes, picked by a text key. Build fits a square frame into
 * the target rectangle, and the drawing functions place their parts in fractions of that frame, so
 * an icon scales as a whole. Parts are painted back to front: a later shape covers an earlier one,
 * which makes the order of calls part of each picture. The helpers at the top lay a larger dark
 * shape under a coloured one to give it a rim.
 */
#include "render/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "render/SpriteFrame.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

const Color INK = Color::Hex("#1B1F2E");
const Color GOLD = Color::Hex("#FFC93C");
const Color STEEL = Color::Hex("#DCE3EC");
const Color LEATHER = Color::Hex("#8B5A2B");

// Pushes every corner away from the average of all corners by a fixed distance: one 10 from the
// centre becomes 12 from it when `by` is 2. The distance runs along the line from the centre, so
// the rim measured square to an edge is thinner. A corner on the centre has no direction and stays
// put, which also avoids a division by zero.
std::vector<glm::vec2> Grown(const std::vector<glm::vec2>& points, float by) {
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : points) centre += p;
    centre /= static_cast<float>(points.size());
    std::vector<glm::vec2> out;
    for (glm::vec2 p : points) {
        const glm::vec2 d = p - centre;
        const float length = glm::length(d);
        out.push_back(length > 0.0f ? p + d / length * by : p);
    }
    return out;
}

// A convex shape with a dark rim around it, so every icon reads on any plate.
void Inked(Shape2D& out, const std::vector<glm::vec2>& points, float rim, Color fill) {
    // The rim goes first, as it is a full shape and would hide the fill. It takes the fill's alpha
    // so both fade together.
    out.Convex(Grown(points, rim), INK.WithAlpha(fill.a));
    out.Convex(points, fill);
}

void InkedBox(Shape2D& out, RectF box, float radius, float rim, Color fill) {
    // The radius grows with the box, which keeps the rim equally wide round the corners.
    out.RoundedRect(box.Inset(-rim), radius + rim, INK.WithAlpha(fill.a));
    out.RoundedRect(box, radius, fill);
}

std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> points;
    // Ten points 36 degrees apart, alternately on the outer and inner radius. The first is at -90
    // degrees, which is up because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const float angle = -PI * 0.5f + PI * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

void Star(Shape2D& out, glm::vec2 centre, float outer, float rim) {
    // The tips are pushed out further than the notches, since a sharp tip needs a longer push for
    // its rim to look as wide. The star is not convex, so it is drawn as a fan from its centre.
    out.Fan(centre, StarPoints(centre, outer + rim * 1.6f, outer * 0.46f + rim), INK);
    out.Fan(centre, StarPoints(centre, outer, outer * 0.46f), GOLD);
    out.Fan(centre, StarPoints(centre, outer * 0.5f, outer * 0.23f), GOLD.Lighter(0.45f));
}

// A sword from its pommel to its tip: steel blade with a lit edge, gold guard, leather grip.
void Sword(const SpriteFrame& f, glm::vec2 from, glm::vec2 to, Shape2D& out) {
    // Inside `p`, t runs along the sword from 0 at `from` to 1 at `to`, while s is a sideways
    // distance in frame units. A longer sword therefore does not get thicker. The two ends must
    // differ, as `across` divides by the length between them.
    const glm::vec2 a = f(from.x, from.y), along = f(to.x, to.y) - a;
    const glm::vec2 across = glm::vec2(-along.y, along.x) / glm::length(along);
    auto p = [&](float t, float s) { return a + along * t + across * f.L(s); };
    const float rim = f.L(0.035f);
    const float w = 0.07f;
    Inked(out, {p(0.32f, -w), p(0.86f, -w), p(1.0f, 0), p(0.86f, w), p(0.32f, w)}, rim, STEEL);
    // Covers just the half of the blade between its middle line and one edge, so the other half
    // looks shaded.
    out.Convex({p(0.32f, 0), p(0.97f, 0), p(0.86f, w), p(0.32f, w)}, STEEL.Lighter(0.6f));
    Inked(out, {p(0.10f, -0.045f), p(0.30f, -0.045f), p(0.30f, 0.045f), p(0.10f, 0.045f)}, rim,
          LEATHER);
    // Drawn after blade and grip because it hides their joint: the grip ends at 0.30, the blade
    // starts at 0.32 and the guard spans 0.27 to 0.35.
    Inked(out, {p(0.27f, -0.2f), p(0.35f, -0.2f), p(0.35f, 0.2f), p(0.27f, 0.2f)}, rim, GOLD);
    out.Circle(p(0.07f, 0), f.L(0.075f) + rim, INK);
    out.Circle(p(0.07f, 0), f.L(0.075f), GOLD);
}

void Battle(const SpriteFrame& f, Shape2D& out) {
    Sword(f, {0.84f, 0.86f}, {0.14f, 0.14f}, out);
    Sword(f, {0.16f, 0.86f}, {0.86f, 0.14f}, out);
}

// A card of the collection: a tier-coloured frame, a lighter face and a round portrait.
void Card(const SpriteFrame& f, RectF box, Color tier, Shape2D& out) {
    const float rim = f.L(0.035f);
    InkedBox(out, box, f.L(0.06f), rim, tier);
    RectF face = box.Inset(f.L(0.04f));
    // The face keeps the upper 72 percent of the inset height, which leaves room for the bar that
    // starts at 82 percent of the card.
    face.h *= 0.72f;
    out.RoundedRect(face, f.L(0.04f), tier.Lighter(0.45f));
    out.Circle({face.x + face.w * 0.5f, face.y + face.h * 0.55f}, face.w * 0.3f, tier.Shaded(0.7f));
    out.RoundedRect({box.x + box.w * 0.2f, box.y + box.h * 0.82f, box.w * 0.6f, box.h * 0.08f},
                    f.L(0.02f), tier.Lighter(0.7f));
}

void Cards(const SpriteFrame& f, Shape2D& out) {
    const Color tiers[] = {Color::Hex("#9AA3B5"), Color::Hex("#4D7DFF"), Color::Hex("#49B35A")};
    const float turns[] = {-0.32f, 0.32f, 0.0f};
    const glm::vec2 pivot = f(0.5f, 0.98f);
    // Each card is built upright in a shape of its own, so the turn moves that card alone. The
    // pivot lies below the cards and spreads them like a hand; the unturned card comes last and
    // ends up in front.
    for (int i = 0; i < 3; ++i) {
        Shape2D card;
        Card(f, f.Box(0.3f, 0.16f, 0.7f, 0.74f), tiers[i], card);
        card.Rotate(pivot, turns[i]);
        out.Append(card);
    }
}

// Three small cards whose lines meet in a star above them.
void Merge(const SpriteFrame& f, Shape2D& out) {
    const Color glow = GOLD.Lighter(0.3f);
    // The lines come first so that the cards and the star cover their ends.
    out.Line(f(0.2f, 0.66f), f(0.42f, 0.38f), f.L(0.06f), glow.WithAlpha(0.85f));
    out.Line(f(0.8f, 0.66f), f(0.58f, 0.38f), f.L(0.06f), glow.WithAlpha(0.85f));
    const Color grey = Color::Hex("#9AA3B5");
    Card(f, f.Box(0.06f, 0.62f, 0.32f, 0.96f), grey, out);
    Card(f, f.Box(0.68f, 0.62f, 0.94f, 0.96f), grey, out);
    Card(f, f.Box(0.37f, 0.6f, 0.63f, 0.94f), grey, out);
    Star(out, f(0.5f, 0.3f), f.L(0.27f), f.L(0.03f));
}

// The monster pack: a foil body with a torn top strip and a gold star.
void Shop(const SpriteFrame& f, Shape2D& out) {
    const Color foil = Color::Hex("#7B4BE0");
    const float rim = f.L(0.035f);
    const RectF body = f.Box(0.2f, 0.2f, 0.8f, 0.94f);
    InkedBox(out, body, f.L(0.05f), rim, foil);
    out.RoundedRectGradient(body.Inset(f.L(0.03f)), f.L(0.04f), foil.Lighter(0.25f),
                            foil.Shaded(0.7f));
    const RectF top = f.Box(0.17f, 0.06f, 0.83f, 0.22f);
    InkedBox(out, top, f.L(0.03f), rim, foil.Lighter(0.35f));
    // Six teeth, each 0.1 wide, run from 0.2 to 0.8 and so span exactly the width of the body
    // below the strip.
    for (int i = 0; i < 6; ++i) {
        const float x = 0.2f + 0.1f * static_cast<float>(i);
        out.Triangle(f(x, 0.22f), f(x + 0.1f, 0.22f), f(x + 0.05f, 0.27f), foil.Lighter(0.35f));
    }
    Star(out, f(0.5f, 0.58f), f.L(0.2f), f.L(0.025f));
    Shape2D sheen;
    sheen.Quad(f(0.56f, 0.24f), f(0.66f, 0.24f), f(0.44f, 0.92f), f(0.34f, 0.92f),
               Color{1, 1, 1, 0.14f});
    out.Append(sheen);
}

// A thick arrow pointing up with a lit inner chevron.
void Upgrades(const SpriteFrame& f, Shape2D& out) {
    const Color green = Color::Hex("#4CD964");
    const float rim = f.L(0.04f);
    const std::vector<glm::vec2> head = {f(0.1f, 0.5f), f(0.5f, 0.08f), f(0.9f, 0.5f)};
    const std::vector<glm::vec2> shaft = {f(0.33f, 0.46f), f(0.67f, 0.46f), f(0.67f, 0.92f),
                                          f(0.33f, 0.92f)};
    // Both rims are laid down before either fill; drawn part by part, the rim of the head would
    // leave a dark bar across the shaft.
    out.Convex(Grown(head, rim * 1.4f), INK);
    out.Convex(Grown(shaft, rim), INK);
    out.Convex(shaft, green.Shaded(0.8f));
    out.Convex(head, green);
    out.Convex({f(0.26f, 0.45f), f(0.5f, 0.2f), f(0.5f, 0.3f), f(0.35f, 0.45f)},
               green.Lighter(0.55f));
    out.Rect(f.Box(0.37f, 0.5f, 0.46f, 0.88f), green.Lighter(0.3f));
}

// A treasure chest with gold bands and a lock plate.
void Chest(const SpriteFrame& f, Shape2D& out) {
    const Color wood = Color::Hex("#A0612E");
    const float rim = f.L(0.035f);
    InkedBox(out, f.Box(0.1f, 0.46f, 0.9f, 0.9f), f.L(0.04f), rim, wood);
    InkedBox(out, f.Box(0.1f, 0.2f, 0.9f, 0.48f), f.L(0.12f), rim, wood.Lighter(0.15f));
    // The dark seam spans 0.42 to 0.5 and so covers the place where lid and body meet.
    out.Rect(f.Box(0.12f, 0.42f, 0.88f, 0.5f), wood.Shaded(0.6f));
    // The bands cover 0.24 to 0.32 and 0.68 to 0.76, mirrored about the middle at 0.5.
    for (float x : {0.24f, 0.68f}) {
        out.Rect(f.Box(x, 0.22f, x + 0.08f, 0.88f), GOLD.Shaded(0.85f));
    }
    InkedBox(out, f.Box(0.41f, 0.4f, 0.59f, 0.62f), f.L(0.03f), rim * 0.7f, GOLD);
    out.Circle(f(0.5f, 0.5f), f.L(0.03f), INK);
    // Coins spilling over the rim of the lid.
    for (glm::vec2 c : {glm::vec2(0.32f, 0.16f), glm::vec2(0.5f, 0.12f), glm::vec2(0.68f, 0.16f)}) {
        out.Circle(f(c.x, c.y), f.L(0.09f), INK);
        out.Circle(f(c.x, c.y), f.L(0.07f), GOLD);
        out.Circle(f(c.x - 0.015f, c.y - 0.015f), f.L(0.03f), GOLD.Lighter(0.5f));
    }
}

// A marching boot with speed lines behind it.
void Boot(const SpriteFrame& f, Shape2D& out) {
    const float rim = f.L(0.035f);
    InkedBox(out, f.Box(0.34f, 0.1f, 0.66f, 0.74f), f.L(0.04f), rim, LEATHER);
    InkedBox(out, f.Box(0.32f, 0.56f, 0.92f, 0.86f), f.L(0.12f), rim, LEATHER);
    // Paints out the foot's rounded corner and its rim where they fall inside the leg, so the two
    // boxes read as one boot.
    out.Rect(f.Box(0.35f, 0.56f, 0.65f, 0.7f), LEATHER);
    out.RoundedRect(f.Box(0.32f, 0.1f, 0.68f, 0.22f), f.L(0.03f), LEATHER.Lighter(0.35f));
    out.RoundedRect(f.Box(0.3f, 0.82f, 0.94f, 0.92f), f.L(0.04f), INK);
    out.Rect(f.Box(0.39f, 0.3f, 0.6f, 0.34f), LEATHER.Lighter(0.3f));
    out.Rect(f.Box(0.39f, 0.42f, 0.6f, 0.46f), LEATHER.Lighter(0.3f));
    const Color speed = Color{1, 1, 1, 0.8f};
    out.Line(f(0.04f, 0.4f), f(0.24f, 0.4f), f.L(0.05f), speed);
    out.Line(f(0.08f, 0.56f), f(0.26f, 0.56f), f.L(0.05f), speed);
    out.Line(f(0.04f, 0.72f), f(0.24f, 0.72f), f.L(0.05f), speed);
}

// A cog of eight teeth round a hole: the settings.
void Gear(const SpriteFrame& f, Shape2D& out) {
    const glm::vec2 c = f(0.5f, 0.5f);
    std::vector<glm::vec2> outline;
    constexpr int TEETH = 8;
    // Four points a tooth make steps of 11.25 degrees. The half step back puts points 0 and 1 at
    // -5.625 and 5.625, which centres the first tooth on angle zero.
    for (int i = 0; i < TEETH * 4; ++i) {
        // Each tooth: two points out on the tip, two down in the gap.
        const float angle = 2.0f * PI * (static_cast<float>(i) - 0.5f) / (TEETH * 4.0f);
        const float r = (i % 4 < 2) ? 0.44f : 0.33f;
        outline.push_back(c + f.L(r) * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    std::vector<glm::vec2> rim;
    // Scaling from the centre keeps the toothed outline: the rim is about 0.053 wide at the tips
    // and 0.040 in the gaps.
    for (glm::vec2 p : outline) rim.push_back(c + (p - c) * 1.12f);
    out.Fan(c, rim, INK);
    out.Fan(c, outline, STEEL);
    out.Circle(c, f.L(0.2f), INK);
    out.Circle(c, f.L(0.14f), STEEL.Shaded(0.55f));
}

// Two upright bars.
void Pause(const SpriteFrame& f, Shape2D& out) {
    const float rim = f.L(0.04f);
    InkedBox(out, f.Box(0.24f, 0.18f, 0.42f, 0.82f), f.L(0.04f), rim, STEEL);
    InkedBox(out, f.Box(0.58f, 0.18f, 0.76f, 0.82f), f.L(0.04f), rim, STEEL);
}

}  // namespace

bool MenuIcons::Known(const std::string& key) {
    // This list and the chain in Build must agree: a key added only here would be drawn as the
    // boot, which is the chain's last branch.
    for (const char* k : {"tab_battle", "tab_cards", "tab_merge", "tab_shop", "tab_upgrades",
                          "chest", "boot", "gear", "pause"}) {
        if (key == k) return true;
    }
    return false;
}

bool MenuIcons::Build(const std::string& key, RectF rect, Color tint, Shape2D& out) {
    if (!Known(key)) return false;
    // The largest square that fits, centred: a 200 by 100 rectangle gives a side of 100, starting
    // 50 in from the left.
    const float side = std::min(rect.w, rect.h);
    const SpriteFrame f(
        RectF{rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f, side, side});
    // Collected apart from `out`, so the tint reaches this icon only and not the shapes already
    // there.
    Shape2D icon;
    if (key == "tab_battle") {
        Battle(f, icon);
    } else if (key == "tab_cards") {
        Cards(f, icon);
    } else if (key == "tab_merge") {
        Merge(f, icon);
    } else if (key == "tab_shop") {
        Shop(f, icon);
    } else if (key == "tab_upgrades") {
        Upgrades(f, icon);
    } else if (key == "chest") {
        Chest(f, icon);
    } else if (key == "gear") {
        Gear(f, icon);
    } else if (key == "pause") {
        Pause(f, icon);

    } else {
        Boot(f, icon);
    }
    out.AppendTinted(icon, tint);
    return true;
}

}  // namespace render
