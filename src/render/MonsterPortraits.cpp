/*
 * Draws monster heads and ability badges from flat shapes, looked up by key in one table. Build
 * finds the entry, lets its painter fill a temporary shape list, then appends that list to the
 * caller's with the tint applied. The painters place everything by fractions of the picture, with
 * y growing downwards, and SpriteFrame turns those fractions into points, lengths and boxes.
 * Shapes added later lie over earlier ones, so the order of the calls inside a painter is part of
 * the drawing. The painters keep no state between calls.
 */
#include "render/MonsterPortraits.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "render/ColorGrade.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

using Painting = void (*)(const SpriteFrame&, Shape2D&);

Color C(const char* hex) { return Color::Hex(hex); }

Color Mix(Color a, Color b, float t) { return ColorGrade::Mix(a, b, t); }

// Gives Ellipse the same colour twice, which makes the fill flat; painters that want shading call
// Ellipse directly with two colours.
void Oval(const SpriteFrame& f, Shape2D& out, float x, float y, float rx, float ry, Color color) {
    out.Ellipse(f(x, y), {f.L(rx), f.L(ry)}, color, color);
}

// The pupils are shifted right by 0.02 on both sides instead of being mirrored, so the two eyes
// look the same way. With a spread of 0.15 the whites sit at x 0.35 and 0.65 and the pupils at
// 0.37 and 0.67. A pupil has half the radius of its white, so a very small r would let the fixed
// shift push it over the edge.
void Eyes(const SpriteFrame& f, Shape2D& out, float y, float spread, float r, Color white,
          Color pupil) {
    for (float side : {-1.0f, 1.0f}) {
        Oval(f, out, 0.5f + side * spread, y, r, r, white);
        Oval(f, out, 0.5f + side * spread + 0.02f, y + 0.01f, r * 0.5f, r * 0.5f, pupil);
    }
}

void Skeleton(const SpriteFrame& f, Shape2D& out) {
    Color bone = C("#EDE6D3"), shade = C("#CFC5AA"), dark = C("#2A2530");
    // The jaw goes first because the skull, which reaches down to y 0.42 + 0.32 = 0.74, has to
    // cover its upper part. The mouth and teeth come last, since they cross that border.
    out.RoundedRect(f.Box(0.31f, 0.54f, 0.69f, 0.86f), f.L(0.07f), shade);
    Oval(f, out, 0.5f, 0.42f, 0.35f, 0.32f, bone);
    Oval(f, out, 0.37f, 0.45f, 0.09f, 0.085f, dark);
    Oval(f, out, 0.63f, 0.45f, 0.09f, 0.085f, dark);
    Oval(f, out, 0.37f, 0.46f, 0.028f, 0.028f, C("#FF5A4A"));
    Oval(f, out, 0.63f, 0.46f, 0.028f, 0.028f, C("#FF5A4A"));
    out.Triangle(f(0.5f, 0.54f), f(0.54f, 0.63f), f(0.46f, 0.63f), dark);
    out.Line(f(0.35f, 0.73f), f(0.65f, 0.73f), f.L(0.02f), dark);
    for (float x : {0.40f, 0.47f, 0.53f, 0.60f}) {
        out.Line(f(x, 0.67f), f(x, 0.82f), f.L(0.018f), dark);
    }
}

void Fishman(const SpriteFrame& f, Shape2D& out) {
    Color skin = C("#3FA7A0"), fin = C("#2D7F7A"), belly = C("#A8DECF");
    // The fins are laid down before the body: their inner corners lie within the body's oval,
    // which hides them and leaves no gap at the joint.
    out.Triangle(f(0.5f, 0.06f), f(0.36f, 0.26f), f(0.66f, 0.28f), fin);
    out.Triangle(f(0.17f, 0.40f), f(0.04f, 0.58f), f(0.20f, 0.62f), fin);
    out.Triangle(f(0.83f, 0.40f), f(0.96f, 0.58f), f(0.80f, 0.62f), fin);
    Oval(f, out, 0.5f, 0.52f, 0.36f, 0.35f, skin);
    Oval(f, out, 0.5f, 0.66f, 0.25f, 0.16f, belly);
    Eyes(f, out, 0.44f, 0.15f, 0.095f, C("#FFFFFF"), C("#1B1B24"));
    Oval(f, out, 0.5f, 0.68f, 0.14f, 0.035f, C("#1F4F4C"));
}

void Naga(const SpriteFrame& f, Shape2D& out) {
    Oval(f, out, 0.5f, 0.52f, 0.45f, 0.38f, C("#3E7D2A"));
    Oval(f, out, 0.5f, 0.47f, 0.30f, 0.36f, C("#5DAA3F"));
    Oval(f, out, 0.5f, 0.62f, 0.20f, 0.16f, C("#9ACD5A"));
    for (float side : {-1.0f, 1.0f}) {
        Oval(f, out, 0.5f + side * 0.12f, 0.42f, 0.07f, 0.05f, C("#FFD83A"));
        // A pupil only 0.016 wide but 0.045 high, almost as high as the eye itself, makes the slit
        // of a snake's eye.
        Oval(f, out, 0.5f + side * 0.12f, 0.42f, 0.016f, 0.045f, C("#111111"));
        Oval(f, out, 0.5f + side * 0.05f, 0.6f, 0.015f, 0.012f, C("#2B4A1E"));
    }
    Color tongue = C("#E0334A");
    out.Line(f(0.5f, 0.74f), f(0.5f, 0.87f), f.L(0.025f), tongue);
    // Both halves of the fork start at 0.86, just above the stem's end at 0.87, so the three lines
    // overlap instead of leaving a notch.
    out.Line(f(0.5f, 0.86f), f(0.45f, 0.93f), f.L(0.022f), tongue);
    out.Line(f(0.5f, 0.86f), f(0.55f, 0.93f), f.L(0.022f), tongue);
}

void MonsterPlant(const SpriteFrame& f, Shape2D& out) {
    Color leaf = C("#3F8F3A");
    out.Rect(f.Box(0.45f, 0.76f, 0.55f, 0.97f), leaf);
    out.Convex({f(0.50f, 0.86f), f(0.22f, 0.72f), f(0.06f, 0.80f), f(0.24f, 0.94f)}, leaf);
    out.Convex({f(0.50f, 0.86f), f(0.76f, 0.94f), f(0.94f, 0.80f), f(0.78f, 0.72f)}, leaf);
    out.Ellipse(f(0.5f, 0.44f), {f.L(0.35f), f.L(0.34f)}, C("#86D45E"), C("#4E9F36"));
    Oval(f, out, 0.5f, 0.54f, 0.25f, 0.14f, C("#7A1630"));
    Color tooth = C("#FFFFFF");
    for (int i = 0; i < 4; ++i) {
        // Centres of four tooth pairs, 0.085 apart: 0.3725 for the first and 0.6275 for the last,
        // so the row is symmetric about 0.5. A tooth is 0.07 wide, which leaves 0.015 between
        // neighbours, and the tips at 0.52 and 0.57 keep the mouth open by 0.05.
        float x = 0.33f + 0.085f * static_cast<float>(i) + 0.0425f;
        out.Triangle(f(x - 0.035f, 0.43f), f(x + 0.035f, 0.43f), f(x, 0.52f), tooth);
        out.Triangle(f(x - 0.035f, 0.65f), f(x + 0.035f, 0.65f), f(x, 0.57f), tooth);
    }
    Oval(f, out, 0.36f, 0.24f, 0.04f, 0.03f, C("#C4F09E"));
    Oval(f, out, 0.60f, 0.20f, 0.03f, 0.025f, C("#C4F09E"));
}

void EvilMage(const SpriteFrame& f, Shape2D& out) {
    out.Convex({f(0.5f, 0.04f), f(0.86f, 0.76f), f(0.74f, 0.95f), f(0.26f, 0.95f), f(0.14f, 0.76f)},
               C("#6A3FA0"));
    // Repeats the right half of the robe, cut at the centre line, in a darker purple to give it a
    // shaded side. It must follow the full robe, or it would be covered.
    out.Convex({f(0.5f, 0.04f), f(0.86f, 0.76f), f(0.74f, 0.95f), f(0.5f, 0.95f)}, C("#56318A"));
    Oval(f, out, 0.5f, 0.6f, 0.2f, 0.22f, C("#1C1426"));
    for (float side : {-1.0f, 1.0f}) {
        // The glow's second colour is the same yellow at zero alpha, so it fades out without
        // changing hue. It goes over the dark face and under the solid eye.
        out.Ellipse(f(0.5f + side * 0.075f, 0.57f), {f.L(0.08f), f.L(0.06f)},
                    Color{1.0f, 0.88f, 0.29f, 0.45f}, Color{1.0f, 0.88f, 0.29f, 0.0f});
        Oval(f, out, 0.5f + side * 0.075f, 0.57f, 0.04f, 0.026f, C("#FFE14A"));
    }
    out.Convex({f(0.5f, 0.25f), f(0.54f, 0.30f), f(0.5f, 0.35f), f(0.46f, 0.30f)}, C("#FFC23A"));
}

void DemonKing(const SpriteFrame& f, Shape2D& out) {
    Color horn = C("#E8DCC0");
    // The horns precede the face so that it hides their roots; the crown follows the face because
    // its band, from 0.16 to 0.28, crosses the top of the head at 0.20.
    out.Triangle(f(0.22f, 0.40f), f(0.04f, 0.06f), f(0.36f, 0.30f), horn);
    out.Triangle(f(0.78f, 0.40f), f(0.96f, 0.06f), f(0.64f, 0.30f), horn);
    out.Ellipse(f(0.5f, 0.54f), {f.L(0.32f), f.L(0.34f)}, C("#E04A3A"), C("#A82720"));
    Color gold = C("#FFC23A");
    out.Rect(f.Box(0.30f, 0.16f, 0.70f, 0.28f), gold);
    for (float x : {0.33f, 0.5f, 0.67f}) {
        // The spikes start at 0.17, slightly inside the band that begins at 0.16, so no seam shows
        // between them.
        out.Triangle(f(x - 0.06f, 0.17f), f(x + 0.06f, 0.17f), f(x, 0.04f), gold);
    }
    Oval(f, out, 0.5f, 0.22f, 0.03f, 0.03f, C("#3A7BFF"));
    Color eye = C("#FFE14A");
    out.Triangle(f(0.30f, 0.46f), f(0.45f, 0.50f), f(0.33f, 0.54f), eye);
    out.Triangle(f(0.70f, 0.46f), f(0.55f, 0.50f), f(0.67f, 0.54f), eye);
    out.Line(f(0.36f, 0.70f), f(0.64f, 0.70f), f.L(0.03f), C("#3A0E0C"));
    out.Triangle(f(0.39f, 0.70f), f(0.45f, 0.70f), f(0.42f, 0.78f), C("#FFFFFF"));
    out.Triangle(f(0.55f, 0.70f), f(0.61f, 0.70f), f(0.58f, 0.78f), C("#FFFFFF"));
}

void General(const SpriteFrame& f, Shape2D& out) {
    Color red = C("#D8342E");
    // The plume and its holder are drawn before the helmet, whose top edge at 0.18 then cuts them
    // off.
    Oval(f, out, 0.5f, 0.13f, 0.13f, 0.1f, red);
    out.Rect(f.Box(0.46f, 0.12f, 0.54f, 0.22f), red);
    out.RoundedRectGradient(f.Box(0.22f, 0.18f, 0.78f, 0.88f), f.L(0.2f), C("#D3DBE4"),
                            C("#8E99A6"));
    out.Rect(f.Box(0.28f, 0.44f, 0.72f, 0.54f), C("#2A2F38"));
    out.Rect(f.Box(0.47f, 0.44f, 0.53f, 0.74f), C("#7D8794"));
    out.Line(f(0.30f, 0.64f), f(0.40f, 0.80f), f.L(0.02f), C("#6B7582"));
    out.Line(f(0.70f, 0.64f), f(0.60f, 0.80f), f.L(0.02f), C("#6B7582"));
}

void BlackKnight(const SpriteFrame& f, Shape2D& out) {
    Color dark = C("#2E313B");
    out.Triangle(f(0.26f, 0.26f), f(0.12f, 0.04f), f(0.36f, 0.18f), dark);
    out.Triangle(f(0.74f, 0.26f), f(0.88f, 0.04f), f(0.64f, 0.18f), dark);
    out.RoundedRectGradient(f.Box(0.20f, 0.14f, 0.80f, 0.90f), f.L(0.22f), C("#4A4E5C"),
                            C("#23252D"));
    // The glow spans y 0.40 to 0.54 and the visor slit 0.44 to 0.50, so 0.04 of red light remains
    // visible above and below once the slit is drawn over it.
    out.Ellipse(f(0.5f, 0.47f), {f.L(0.26f), f.L(0.07f)}, Color{1.0f, 0.23f, 0.23f, 0.5f},
                Color{1.0f, 0.23f, 0.23f, 0.0f});
    out.Rect(f.Box(0.28f, 0.44f, 0.72f, 0.50f), C("#FF3B3B"));
    out.Rect(f.Box(0.47f, 0.50f, 0.53f, 0.76f), C("#15161B"));
    for (float x : {0.3f, 0.7f}) Oval(f, out, x, 0.72f, 0.025f, 0.025f, C("#8A8FA0"));
}

// Ability badges: a disc in the monster's colour with a symbol of what the ability does.
void Badge(const SpriteFrame& f, Shape2D& out, Color color) {
    // The dark disc shows as a rim around the lighter one. Because the inner disc is smaller and
    // sits 0.04 higher, the rim is about 0.01 wide at the top and 0.09 at the bottom, which makes
    // the badge look raised.
    out.Circle(f(0.5f, 0.5f), f.L(0.48f), color.Shaded(0.55f));
    out.Ellipse(f(0.5f, 0.46f), glm::vec2(f.L(0.43f)), Mix(color, C("#FFFFFF"), 0.2f), color);
}

void Chevrons(const SpriteFrame& f, Shape2D& out, Color color) {
    for (float x : {0.30f, 0.50f}) {
        // An arrowhead bent at y 0.5 is not convex, so it is split there into two slanted pieces
        // that share the edge from x + 0.14 to x + 0.26. The 0.20 step between the arrows leaves a
        // gap of 0.08 at any height.
        out.Convex({f(x, 0.28f), f(x + 0.12f, 0.28f), f(x + 0.26f, 0.5f), f(x + 0.14f, 0.5f)},
                   color);
        out.Convex({f(x + 0.14f, 0.5f), f(x + 0.26f, 0.5f), f(x + 0.12f, 0.72f), f(x, 0.72f)},
                   color);
    }
}

void Shield(const SpriteFrame& f, Shape2D& out, Color face, Color mark) {
    out.Convex({f(0.26f, 0.24f), f(0.74f, 0.24f), f(0.74f, 0.50f), f(0.5f, 0.80f), f(0.26f, 0.50f)},
               face);
    // A sweep of PI turns the rings into half circles: one above two, like overlapping scales.
    out.Ring(f(0.5f, 0.42f), f.L(0.06f), f.L(0.1f), mark, 0.0f, PI);
    out.Ring(f(0.4f, 0.56f), f.L(0.05f), f.L(0.085f), mark, 0.0f, PI);
    out.Ring(f(0.6f, 0.56f), f.L(0.05f), f.L(0.085f), mark, 0.0f, PI);
}

void Droplet(const SpriteFrame& f, Shape2D& out, float x, float y, float r, Color color) {
    out.Circle(f(x, y), f.L(r), color);
    // The base corners of the tip lie about 0.99r from the centre (0.93 and 0.35 combined), just
    // within the circle, so tip and circle join without a gap. The point is 2r above the centre:
    // with y 0.6 and r 0.18 it reaches 0.24.
    out.Triangle(f(x, y - 2.0f * r), f(x - r * 0.93f, y - r * 0.35f),
                 f(x + r * 0.93f, y - r * 0.35f), color);
}

void Flame(const SpriteFrame& f, Shape2D& out) {
    Droplet(f, out, 0.5f, 0.6f, 0.18f, C("#FF7A1A"));
    Droplet(f, out, 0.5f, 0.65f, 0.1f, C("#FFE14A"));
}

void Sword(const SpriteFrame& f, Shape2D& out, Color blade) {
    out.Convex({f(0.5f, 0.16f), f(0.56f, 0.24f), f(0.56f, 0.62f), f(0.44f, 0.62f), f(0.44f, 0.24f)},
               blade);
    out.Rect(f.Box(0.32f, 0.62f, 0.68f, 0.68f), C("#FFC23A"));
    out.Rect(f.Box(0.465f, 0.68f, 0.535f, 0.80f), C("#6B3F1F"));
    // The pommel reaches up to 0.78 and so overlaps the end of the grip at 0.80.
    out.Circle(f(0.5f, 0.82f), f.L(0.04f), C("#FFC23A"));
}

// The ability painters start with Badge, because its disc fills nearly the whole picture and would
// hide a symbol drawn before it.
void AbilitySkeleton(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#8A7F6A"));
    Chevrons(f, out, C("#FFF6DC"));
}
void AbilityFishman(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#2D7F7A"));
    Shield(f, out, C("#A8DECF"), C("#2D7F7A"));
}
void AbilityNaga(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#3E5D2A"));
    Droplet(f, out, 0.5f, 0.58f, 0.19f, C("#9BE04A"));
    Oval(f, out, 0.44f, 0.6f, 0.05f, 0.06f, C("#D9F7B0"));
}
void AbilityMonsterPlant(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#4A3A6A"));
    Oval(f, out, 0.40f, 0.60f, 0.14f, 0.14f, C("#9BE04A"));
    Oval(f, out, 0.62f, 0.44f, 0.1f, 0.1f, C("#B9F06A"));
    Oval(f, out, 0.62f, 0.68f, 0.07f, 0.07f, C("#7CC43A"));
}
void AbilityEvilMage(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#4A2A70"));
    Flame(f, out);
}
void AbilityDemonKing(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#7A1F1A"));
    Sword(f, out, C("#FF8A7A"));
}
void AbilityGeneral(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#3A4A6A"));
    Sword(f, out, C("#E4EAF2"));
}
void AbilityBlackKnight(const SpriteFrame& f, Shape2D& out) {
    Badge(f, out, C("#2E313B"));
    Shield(f, out, C("#6A6F80"), C("#FF3B3B"));
}

// The key is a view that owns no text, so it has to point at something that outlives the table, as
// string literals do.
struct Entry {
    std::string_view key;
    Painting paint;
};

// Known and Build both search this list, so they agree on which keys exist. The size must follow
// the number of rows: a surplus row fails to compile, but a count that is too high silently adds
// entries with an empty key and a null painter, which Build would call for an empty key.
constexpr std::array<Entry, 16> ENTRIES = {{
    {"icon_skeleton", Skeleton},
    {"icon_fishman", Fishman},
    {"icon_naga", Naga},
    {"icon_monsterplant", MonsterPlant},
    {"icon_evilmage", EvilMage},
    {"icon_demonking", DemonKing},
    {"icon_general", General},
    {"icon_blackknight", BlackKnight},
    {"ability_skeleton", AbilitySkeleton},
    {"ability_fishman", AbilityFishman},
    {"ability_naga", AbilityNaga},
    {"ability_monsterplant", AbilityMonsterPlant},
    {"ability_evilmage", AbilityEvilMage},
    {"ability_demonking", AbilityDemonKing},
    {"ability_general", AbilityGeneral},
    {"ability_blackknight", AbilityBlackKnight},
}};

}  // namespace

bool MonsterPortraits::Known(const std::string& key) {
    for (const Entry& e : ENTRIES) {
        if (e.key == key) return true;
    }
    return false;
}

bool MonsterPortraits::Build(const std::string& key, const SpriteFrame& frame, Color tint,
                             Shape2D& out) {
    for (const Entry& e : ENTRIES) {
        if (e.key != key) continue;
        // The picture is built apart from the caller's list so that the tint multiplies only these
        // shapes and not what the list already holds.
        Shape2D picture;
        e.paint(frame, picture);
        out.AppendTinted(picture, tint);
        return true;
    }
    return false;
}

}  // namespace render
