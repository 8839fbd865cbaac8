/*
 * Maps a mesh key to a function that models the shape out of boxes, prisms and spheres. Build
 * finds the key's row in TABLE and calls its builder, which adds triangles to the caller's
 * MeshBuilder; Find and Known read the same rows without building. The builders share one
 * signature so that they fit the table, even where they ignore the weights. Most place their parts
 * in a local space with the ground at y 0 and the front towards +z, and the model matrix carries
 * them into the world. No state is kept between calls.
 */
#include "render/MeshKinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/ColorGrade.h"
#include "render/Placement.h"
#include "render/SceneryKinds.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

// For parts that must keep their colour whatever the light does, such as glows, glass and flames.
const MeshStyle UNLIT{false, true, 0};
const MeshStyle FLAT_TWO_SIDED{false, false, 0};

const Color STEEL = Color::Hex("#C9D1DA");
const Color WOOD = Color::Hex("#7A5230");
const Color GOLD = Color::Hex("#FFC23A");
const Color BONE = Color::Hex("#E8DCC0");
const Color EYES = Color::Hex("#1A1A1A");
// Paler or darker than the body would be lost at a distance, so this red is drawn unlit through
// the glow flag of FaceEyes.
const Color ENEMY_EYES = Color::Hex("#FF3B2F");
// Team colours on shields, hats and hoods, so friend and foe read apart at a glance.
const Color PLAYER_ACCENT = Color::Hex("#3F7FE0");
const Color ENEMY_ACCENT = Color::Hex("#C83A30");

// The lane's grid of tiles facing +y over the unit square, about 1.6 world units across and 2
// along, with darker outer columns.
void Tiles(const glm::mat4& m, Color color, MeshBuilder& out) {
    // The counts come from the world size, so tiles keep about the same size on any lane: 8 wide
    // and 20 long gives 5 columns and 10 rows. At least three columns leave one between the two
    // dark outer ones, and the upper limits bound the number of triangles.
    int columns = std::clamp(static_cast<int>(std::lround(AxisLength(m, 0) / 1.6f)), 3, 24);
    int rows = std::clamp(static_cast<int>(std::lround(AxisLength(m, 2) / 2.0f)), 1, 48);
    glm::vec3 origin(m * glm::vec4(-0.5f, 0.0f, -0.5f, 1.0f));
    // A w of 0 leaves out the model's translation, making these pure steps of one tile; only
    // origin carries the position.
    glm::vec3 alongZ(m * glm::vec4(0.0f, 0.0f, 1.0f / rows, 0.0f));
    glm::vec3 alongX(m * glm::vec4(1.0f / columns, 0.0f, 0.0f, 0.0f));
    // The drawing order compares layers before depths, so the tiles are sorted by depth only
    // within their own layer.
    MeshStyle style{true, true, MeshKinds::LANE_LAYER};
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            Color tile = color;
            if (c == 0 || c == columns - 1) {
                tile = color.Shaded(0.84f);
            } else if ((c + r) % 2 == 1) {
                // Neighbours differ in the parity of c + r, which gives a faint chequered pattern
                // between the outer columns.
                tile = color.Shaded(0.965f);
            }
            // Each corner is worked out from the origin instead of being added up tile by tile, so
            // rounding does not build up along the lane.
            glm::vec3 corner =
                origin + alongX * static_cast<float>(c) + alongZ * static_cast<float>(r);
            // u along z, v along x: cross(z, x) = +y, the face looks up.
            out.Quad(corner, alongZ, alongX, tile, style);
        }
    }
}

void Lane(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    Tiles(m, c, out);
}

void CoinPile(const glm::mat4& m, Color gold, const std::vector<float>& weights, MeshBuilder& out) {
    // The first weight, 0 to 100, says how full the pile is; a missing one counts as 0 and values
    // outside are clamped. At 50 s is 0.5, so the pile is 0.675 wide and 0.6 high with 9 loose
    // coins; it runs from 4 coins when empty to 14 when full.
    float s = std::clamp((weights.empty() ? 0.0f : weights[0]) / 100.0f, 0.0f, 1.0f);
    float width = 0.35f + 0.65f * s;
    float height = 0.2f + 0.8f * s;
    // A prism is centred on its origin, so raising it by half its height puts its base on the
    // ground. The narrow top radius leaves a blunt tip for the last coin to lie on.
    out.Prism(At(m, {0, height * 0.5f, 0}, {width, height, width}), 10, gold, 0.15f);
    Color coin = gold.Lighter(0.15f);
    int count = 4 + static_cast<int>(10.0f * s);
    for (int i = 0; i < count; ++i) {
        // Golden-angle spacing scatters the loose coins evenly without any randomness.
        float angle = static_cast<float>(i) * 2.39996f;
        // The factor cycles through 0.75, 0.9 and 1.05 of the pile's half width, so the coins lie
        // on both sides of its edge rather than in a neat circle.
        float radius = width * 0.5f * (0.75f + 0.3f * static_cast<float>(i % 3) / 2.0f);
        glm::vec3 p(radius * std::cos(angle), 0.02f, radius * std::sin(angle));
        // The tilt axis changes with the angle, so the coins do not all lean the same way.
        out.Prism(
            AtTurned(m, p, {std::sin(angle), 0, std::cos(angle)}, 12.0f, {0.15f, 0.03f, 0.15f}), 10,
            coin);
    }
    out.Prism(AtTurned(m, {0.02f, height + 0.01f, 0}, {1, 0, 0}, 20.0f, {0.16f, 0.03f, 0.16f}), 10,
              coin);
}

// A pin: a thin stem up to 0.6 and a lighter head, centred at 0.62 so that it covers the stem's
// end.
void Proxy(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    out.Prism(At(m, {0, 0.3f, 0}, {0.14f, 0.6f, 0.14f}), 6, c);
    out.Sphere(At(m, {0, 0.62f, 0}, glm::vec3(0.18f)), 4, 6, c.Lighter(0.25f));
}

void Projectile(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    out.Sphere(At(m, {0, 0, 0}, glm::vec3(0.3f)), 4, 8, c.Lighter(0.35f), UNLIT);
    // The halo is a larger sphere around the same centre. Its alpha is a share of the colour's
    // own, so that a fading projectile takes its halo along: at alpha 0.5 the halo has 0.15.
    out.Sphere(At(m, {0, 0, 0}, glm::vec3(0.56f)), 4, 8, c.WithAlpha(0.3f * c.a), UNLIT);
}

void Eye(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    out.Sphere(At(m, {0, 0, 0}, glm::vec3(0.15f)), 4, 6, c);
    // The pupil reaches z 0.095 while the eyeball ends at 0.075, so it stands out in front instead
    // of being hidden inside. The eye looks along +z.
    out.Sphere(At(m, {0, 0, 0.06f}, glm::vec3(0.07f)), 3, 6, EYES);
}

void Wall(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    // An opaque colour would hide what is behind the wall, so it is replaced by a see-through one;
    // a colour that brings a lower alpha keeps it. The limit of 0.99 leaves room for rounding.
    Color glass = c.a >= 0.99f ? c.WithAlpha(0.28f) : c;
    out.Box(m, glass, UNLIT);
}

void Tree(const glm::mat4& m, Color leaves, const std::vector<float>&, MeshBuilder& out) {
    out.Prism(At(m, {0, 0.4f, 0}, {0.2f, 0.8f, 0.2f}), 6, WOOD);
    // Each cone starts below the tip of the one under it, so no gap shows: they span 0.6 to 1.6,
    // 1.15 to 2.05 and 1.7 to 2.5. The lowest also covers the top of the trunk, which ends at 0.8.
    out.Prism(At(m, {0, 1.1f, 0}, {1.4f, 1.0f, 1.4f}), 7, leaves, 0.0f);
    out.Prism(At(m, {0, 1.6f, 0}, {1.1f, 0.9f, 1.1f}), 7, leaves.Lighter(0.06f), 0.0f);
    out.Prism(At(m, {0, 2.1f, 0}, {0.8f, 0.8f, 0.8f}), 7, leaves.Lighter(0.12f), 0.0f);
}

void Rock(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    // The sphere spans y -0.08 to 0.52, so the rock sits a little in the ground instead of
    // touching it at a point. Few rings and segments keep it angular.
    out.Sphere(At(m, {0, 0.22f, 0}, {1.0f, 0.6f, 0.8f}), 3, 6, c);
}

void Cube(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    out.Box(m, c);
}

void Ball(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    out.Sphere(m, 5, 8, c);
}

void Cylinder(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    out.Prism(m, 10, c);
}

// A crown of flame tongues around a body, orange outside and yellow within, drawn unlit and
// a little see-through so the burning body still shows. Fills the unit box.
void Flames(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    const Color heart = ColorGrade::Mix(c, Color{1.0f, 0.86f, 0.25f, c.a}, 0.7f);
    const int tongues = 7;
    for (int i = 0; i < tongues; ++i) {
        float angle = 2.0f * PI * static_cast<float>(i) / tongues;
        // The remainder runs 0, 3, 2, 1 and repeats, giving heights of 0.55, 0.85, 0.75 and 0.65.
        // No two neighbours are equal, not even the last and the first, so the crown looks ragged
        // yet is the same on every build.
        float tall = 0.55f + 0.3f * static_cast<float>((i * 3) % 4) / 3.0f;
        glm::vec3 at(0.36f * std::cos(angle), tall * 0.5f, 0.36f * std::sin(angle));
        out.Prism(At(m, at, {0.34f, tall, 0.34f}), 5, c, 0.0f, UNLIT);
    }
    for (int i = 0; i < 3; ++i) {
        // The half step turns the three inner flames away from the first outer tongue, to 60, 180
        // and 300 degrees, and their smaller circle keeps them within the crown.
        float angle = 2.0f * PI * (static_cast<float>(i) + 0.5f) / 3.0f;
        glm::vec3 at(0.18f * std::cos(angle), 0.42f, 0.18f * std::sin(angle));
        out.Prism(At(m, at, {0.26f, 0.84f, 0.26f}), 5, heart, 0.0f, UNLIT);
    }
}

// Venom bubbles hanging around a body: see-through green spheres of several sizes with a light
// glint each. Fills the unit box.
void PoisonCloud(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    const int bubbles = 8;
    for (int i = 0; i < bubbles; ++i) {
        // The golden angle turns each bubble well away from the last while y climbs evenly from
        // 0.12 to 0.92, so they surround the body at all heights without lining up.
        float angle = static_cast<float>(i) * 2.39996f;
        float size = 0.16f + 0.1f * static_cast<float>(i % 3) / 2.0f;
        // Dividing by one less than the count puts the last bubble exactly at the top, and needs
        // at least two bubbles.
        float y = 0.12f + 0.8f * static_cast<float>(i) / (bubbles - 1);
        glm::vec3 at(0.42f * std::cos(angle), y, 0.42f * std::sin(angle));
        out.Sphere(At(m, at, glm::vec3(size)), 3, 6, c, UNLIT);
        // The glint is more opaque than its bubble so that it still shows, capped at 1: a bubble
        // alpha of 0.5 gives 0.7, and 0.8 gives 1.
        out.Sphere(At(m, at + glm::vec3(-0.03f, 0.04f, 0.05f), glm::vec3(size * 0.3f)), 2, 4,
                   c.Lighter(0.7f).WithAlpha(std::min(1.0f, c.a * 1.4f)), UNLIT);
    }
}

// A jagged bolt from the sky (y = 1) to the ground (y = 0) with two short forks and a pale
// glow around its core, sized in world units so that stretching it tall keeps it thin.
void Lightning(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    // Taken from the model's x axis alone, so its height has no say: an x scale of 2 gives a core
    // 0.4 thick, a glow of 1.2 and forks of 0.24.
    const float width = 0.2f * AxisLength(m, 0);
    // Lays a box between two local points. The ends are moved to world space first and the box is
    // built there, so w is a world thickness that the model's stretching no longer touches.
    auto segment = [&](glm::vec3 a, glm::vec3 b, float w, Color color) {
        glm::vec3 wa(m * glm::vec4(a, 1.0f)), wb(m * glm::vec4(b, 1.0f));
        glm::vec3 along = wb - wa;
        float length = glm::length(along);
        // Too short a piece has no usable direction, and dividing by its length could give values
        // that are not numbers.
        if (length < 1e-4f) return;
        glm::vec3 up = along / length;
        // Crossing with the y axis gives a vector across the bolt, but it shrinks to nothing for
        // an upright piece, so x stands in there.
        glm::vec3 side =
            std::abs(up.y) < 0.99f ? glm::normalize(glm::cross(up, {0, 1, 0})) : glm::vec3(1, 0, 0);
        glm::vec3 front = glm::cross(side, up);
        // The columns are the box's x, y and z axes and its centre. The unit box runs from -0.5 to
        // 0.5, so the full length of along reaches from one end to the other.
        glm::mat4 box(glm::vec4(side * w, 0), glm::vec4(along, 0), glm::vec4(front * w, 0),
                      glm::vec4((wa + wb) * 0.5f, 1));
        out.Box(box, color, UNLIT);
    };
    const std::array<glm::vec3, 7> path = {{{0.0f, 1.0f, 0.0f},
                                            {0.35f, 0.8f, 0.05f},
                                            {-0.2f, 0.62f, -0.05f},
                                            {0.3f, 0.44f, 0.05f},
                                            {-0.25f, 0.26f, 0.0f},
                                            {0.15f, 0.12f, 0.05f},
                                            {0.0f, 0.0f, 0.0f}}};
    // A warm glow keeps the white core apart from a pale sky.
    const Color glow =
        ColorGrade::Mix(c, Color{1.0f, 0.85f, 0.2f, c.a}, 0.6f).WithAlpha(0.5f * c.a);
    const Color core = c.Lighter(0.75f);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // Core and glow follow the same path, the glow three times as thick, so it shows as an
        // even rim on both sides.
        segment(path[i], path[i + 1], width * 3.0f, glow);
        segment(path[i], path[i + 1], width, core);
    }
    // The forks start at corners of the main path so that they join it, and are thinner than the
    // core and without a glow.
    segment(path[2], {-0.55f, 0.5f, 0.0f}, width * 0.6f, core);
    segment(path[4], {0.45f, 0.18f, 0.0f}, width * 0.6f, core);
}

// A flat ring on the ground, radius 0.5, with a faint disc inside: where a blast reaches.
void ShockRing(const glm::mat4& m, Color c, const std::vector<float>&, MeshBuilder& out) {
    const MeshStyle flat{false, false, MeshKinds::SHADOW_LAYER};
    const int sides = 32;
    // Raised by 0.02 so that the ring lies just above the ground rather than in it.
    const glm::vec3 centre(m * glm::vec4(0, 0.02f, 0, 1));
    const Color fill = c.WithAlpha(0.22f * c.a);
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * PI * static_cast<float>(i) / sides;
        float a1 = 2.0f * PI * static_cast<float>(i + 1) / sides;
        auto at = [&](float r, float a) {
            return glm::vec3(m * glm::vec4(r * std::cos(a), 0.02f, r * std::sin(a), 1));
        };
        // The disc stops at radius 0.4, where the ring begins, so the two see-through colours do
        // not add up. Both wind to face down, as x cross z is -y, and a style that drops back
        // faces would hide them from above.
        out.Add(centre, at(0.4f, a0), at(0.4f, a1), fill, flat);
        out.Quad(at(0.4f, a0), at(0.5f, a0) - at(0.4f, a0), at(0.4f, a1) - at(0.4f, a0), c, flat);
    }
}

void Legs(const glm::mat4& m, float spread, glm::vec3 size, Color c, MeshBuilder& out) {
    // Centred at half their height, the legs stand with their feet at y 0.
    for (float side : {-1.0f, 1.0f}) out.Box(At(m, {side * spread, size.y * 0.5f, 0}, size), c);
}

// The caller picks z so that the eyes break through the front of the head. In MeleeUnit the head's
// surface is at about z 0.127 there, and the eyes span 0.12 to 0.14. With glow they ignore the
// light and stay bright on a shaded face.
void FaceEyes(const glm::mat4& m, float y, float z, float spread, Color c, bool glow,
              MeshBuilder& out) {
    for (float side : {-1.0f, 1.0f}) {
        out.Box(At(m, {side * spread, y, z}, {0.045f, 0.05f, 0.02f}), c,
                glow ? UNLIT : MeshStyle{});
    }
}

void MeleeUnit(const glm::mat4& m, Color body, const std::vector<float>&, MeshBuilder& out) {
    Color dark = body.Shaded(0.6f);
    Legs(m, 0.08f, {0.11f, 0.26f, 0.13f}, dark, out);
    // The torso spans y 0.26 to 0.62, starting just where the legs end; a change to the leg height
    // has to move it too.
    out.Box(At(m, {0, 0.44f, 0}, {0.34f, 0.36f, 0.22f}), body);
    // The belt is 0.01 wider and deeper than the torso, so its faces stand out instead of
    // coinciding with the torso's.
    out.Box(At(m, {0, 0.28f, 0}, {0.35f, 0.05f, 0.23f}), dark);
    for (float side : {-1.0f, 1.0f})
        out.Box(At(m, {side * 0.21f, 0.46f, 0}, {0.08f, 0.26f, 0.1f}), body);
    out.Sphere(At(m, {0, 0.76f, 0}, glm::vec3(0.28f)), 5, 8, body.Lighter(0.18f));
    FaceEyes(m, 0.78f, 0.13f, 0.055f, EYES, false, out);
    // The sword is in the hand on +x and tilts about x; the shield on -x carries the accent
    // colour, with a gold boss that sticks out of its outer face.
    out.Box(AtTurned(m, {0.23f, 0.56f, 0.2f}, {1, 0, 0}, 35.0f, {0.035f, 0.42f, 0.035f}), STEEL);
    out.Box(At(m, {0.23f, 0.42f, 0.1f}, {0.14f, 0.03f, 0.05f}), GOLD);
    out.Box(At(m, {-0.26f, 0.46f, 0.06f}, {0.04f, 0.3f, 0.26f}), PLAYER_ACCENT);
    out.Box(At(m, {-0.285f, 0.46f, 0.06f}, {0.02f, 0.08f, 0.08f}), GOLD);
}

void RangedUnit(const glm::mat4& m, Color body, const std::vector<float>&, MeshBuilder& out) {
    // The robe narrows upwards from radius 0.19 to 0.114, since both radii are multiplied by the
    // 0.38 width. It reaches the ground, so this figure has no legs.
    out.Prism(At(m, {0, 0.3f, 0}, {0.38f, 0.6f, 0.38f}), 8, body, 0.3f);
    out.Sphere(At(m, {0, 0.72f, 0}, glm::vec3(0.26f)), 5, 8, body.Lighter(0.18f));
    FaceEyes(m, 0.73f, 0.12f, 0.05f, EYES, false, out);
    // The hat's cone starts at y 0.83, the middle of the brim, so the two join without a gap.
    out.Prism(At(m, {0, 0.83f, 0}, {0.44f, 0.03f, 0.44f}), 10, PLAYER_ACCENT.Shaded(0.8f));
    out.Prism(At(m, {0, 0.99f, 0}, {0.32f, 0.32f, 0.32f}), 8, PLAYER_ACCENT, 0.0f);
    out.Prism(At(m, {0.25f, 0.45f, 0.1f}, {0.04f, 0.9f, 0.04f}), 6, WOOD);
    // Unlit, so the orb at the staff's tip seems to shine by itself.
    out.Sphere(At(m, {0.25f, 0.94f, 0.1f}, glm::vec3(0.13f)), 4, 6, PLAYER_ACCENT.Lighter(0.5f),
               UNLIT);
}

void EnemyMelee(const glm::mat4& m, Color body, const std::vector<float>&, MeshBuilder& out) {
    Color dark = body.Shaded(0.6f);
    Legs(m, 0.1f, {0.13f, 0.26f, 0.15f}, dark, out);
    // The tilted torso and the head set forward to z 0.1 give a stoop that tells this figure from
    // the upright MeleeUnit.
    out.Box(AtTurned(m, {0, 0.45f, 0.02f}, {1, 0, 0}, 12.0f, {0.44f, 0.4f, 0.3f}), body);
    for (float side : {-1.0f, 1.0f}) {
        out.Box(At(m, {side * 0.27f, 0.44f, 0.04f}, {0.1f, 0.3f, 0.12f}), body);
        // The angle changes sign with the side, so the horns mirror each other.
        out.Prism(AtTurned(m, {side * 0.12f, 0.9f, 0.08f}, {0, 0, 1}, -side * 22.0f,
                           {0.07f, 0.15f, 0.07f}),
                  5, BONE, 0.0f);
    }
    out.Sphere(At(m, {0, 0.74f, 0.1f}, glm::vec3(0.3f)), 5, 8, body.Lighter(0.12f));
    FaceEyes(m, 0.76f, 0.245f, 0.06f, ENEMY_EYES, true, out);
    // A top radius of 0.8 against 0.5 at the bottom makes the club thicker towards its end: 0.072
    // against 0.045 after scaling.
    out.Prism(AtTurned(m, {0.29f, 0.52f, 0.2f}, {1, 0, 0}, 35.0f, {0.09f, 0.5f, 0.09f}), 6, WOOD,
              0.8f);
}

void EnemyRanged(const glm::mat4& m, Color body, const std::vector<float>&, MeshBuilder& out) {
    Color dark = body.Shaded(0.6f);
    Legs(m, 0.07f, {0.1f, 0.24f, 0.12f}, dark, out);
    out.Prism(At(m, {0, 0.43f, 0}, {0.32f, 0.42f, 0.32f}), 8, body, 0.4f);
    out.Sphere(At(m, {0, 0.74f, 0.02f}, glm::vec3(0.26f)), 5, 8, body.Lighter(0.12f));
    out.Prism(At(m, {0, 0.9f, -0.01f}, {0.3f, 0.22f, 0.3f}), 8, ENEMY_ACCENT, 0.0f);
    FaceEyes(m, 0.75f, 0.14f, 0.05f, ENEMY_EYES, true, out);
    // All parts of the bow are placed from this point, so moving it moves the bow as one. The
    // limbs sit 0.14 above and below with opposite tilts, and the string runs 0.08 behind the
    // grip.
    glm::vec3 hand(-0.22f, 0.5f, 0.14f);
    out.Box(At(m, hand, {0.04f, 0.12f, 0.04f}), WOOD);
    out.Box(
        AtTurned(m, hand + glm::vec3(0, 0.14f, -0.03f), {1, 0, 0}, -25.0f, {0.03f, 0.2f, 0.03f}),
        WOOD);
    out.Box(
        AtTurned(m, hand + glm::vec3(0, -0.14f, -0.03f), {1, 0, 0}, 25.0f, {0.03f, 0.2f, 0.03f}),
        WOOD);
    out.Box(At(m, hand + glm::vec3(0, 0, -0.08f), {0.01f, 0.44f, 0.01f}), Color::Hex("#F2F2F2"));
}

void Boss(const glm::mat4& m, Color body, const std::vector<float>&, MeshBuilder& out) {
    Color dark = body.Shaded(0.55f);
    Legs(m, 0.13f, {0.16f, 0.32f, 0.18f}, dark, out);
    out.Box(At(m, {0, 0.56f, 0}, {0.62f, 0.52f, 0.4f}), body);
    for (float side : {-1.0f, 1.0f}) {
        out.Sphere(At(m, {side * 0.36f, 0.78f, 0}, glm::vec3(0.24f)), 4, 6, dark);
        out.Box(At(m, {side * 0.38f, 0.5f, 0.05f}, {0.13f, 0.36f, 0.14f}), body);
    }
    out.Sphere(At(m, {0, 0.98f, 0.04f}, glm::vec3(0.34f)), 5, 8, body.Lighter(0.12f));
    FaceEyes(m, 1.0f, 0.2f, 0.07f, ENEMY_EYES, true, out);
    out.Prism(At(m, {0, 1.14f, 0.04f}, {0.3f, 0.06f, 0.3f}), 10, GOLD);
    // Five spikes stand on a circle of radius 0.13, inside the band's 0.15, and start at y 1.16,
    // just below its top at 1.17, so none floats. The 0.04 in z follows the head's offset.
    for (int i = 0; i < 5; ++i) {
        float angle = 2.0f * PI * static_cast<float>(i) / 5.0f;
        out.Prism(At(m, {0.13f * std::cos(angle), 1.22f, 0.04f + 0.13f * std::sin(angle)},
                     {0.06f, 0.12f, 0.06f}),
                  4, GOLD, 0.0f);
    }
    out.Prism(At(m, {0.44f, 0.64f, 0.18f}, {0.05f, 0.84f, 0.05f}), 6, WOOD);
    // The blade spans z 0.16 to 0.38 and so overlaps the haft at 0.18, which keeps the axe in one
    // piece.
    out.Box(At(m, {0.44f, 0.98f, 0.27f}, {0.04f, 0.24f, 0.22f}), STEEL);
}

using BuildFn = void (*)(const glm::mat4&, Color, const std::vector<float>&, MeshBuilder&);

// Characters are modelled at true proportions, about half as wide as tall, then stretched to
// fill the unit box: bodies are scaled by (2 radius, height, 2 radius), which brings them
// back to the proportions of their designer radius and height.
template <BuildFn Build>
void Character(const glm::mat4& m, Color c, const std::vector<float>& w, MeshBuilder& out) {
    // For a body of radius 0.25 and height 1, m scales by (0.5, 1, 0.5); doubling x and z makes
    // that (1, 1, 1), the proportions it was modelled in. The scale applies before m, so it
    // follows the body's own axes when the body is turned.
    Build(glm::scale(m, {2.0f, 1.0f, 2.0f}), c, w, out);
}

// Pairs what Find reports about a key with the function that models it. A null build marks a key
// that is known but has nothing to draw.
struct Entry {
    MeshKinds::Kind kind;
    BuildFn build;
};

// The size must match the rows: more do not compile, and fewer leave blank entries at the end. A
// new key needs its row here and nothing else, as all lookups go through this table.
const std::array<Entry, 34> TABLE = {{
    {{"ground", true, false, 0.0f, true}, SceneryKinds::LaneGrass},
    {{"lane", true, false, 0.0f, false}, Lane},
    {{"castle", true, false, 0.0f, false}, SceneryKinds::Castle},
    {{"coinpile", true, false, 0.0f, false}, CoinPile},
    {{"proxy", true, false, 0.12f, false}, Proxy},
    {{"unit_melee", true, true, 0.5f, false}, Character<MeleeUnit>},
    {{"unit_ranged", true, true, 0.48f, false}, Character<RangedUnit>},
    {{"enemy_melee", true, true, 0.54f, false}, Character<EnemyMelee>},
    {{"enemy_ranged", true, true, 0.48f, false}, Character<EnemyRanged>},
    {{"boss", true, true, 0.6f, false}, Character<Boss>},
    // Generic keys for bodies whose template does not say which kind they are.
    {{"monster", true, true, 0.5f, false}, Character<MeleeUnit>},
    {{"enemy", true, true, 0.54f, false}, Character<EnemyMelee>},
    {{"projectile", true, false, 0.0f, false}, Projectile},
    {{"eye", true, false, 0.0f, false}, Eye},
    {{"wall", true, false, 0.0f, false}, Wall},
    {{"volume", false, false, 0.0f, false}, nullptr},
    {{"tree", true, true, 0.5f, false}, Tree},
    {{"rock", true, true, 0.0f, false}, Rock},
    {{"box", true, false, 0.0f, false}, Cube},
    {{"sphere", true, false, 0.0f, false}, Ball},
    {{"cylinder", true, false, 0.0f, false}, Cylinder},
    // Effects on and around the fighters.
    {{"flames", true, true, 0.0f, false}, Flames},
    {{"poison_cloud", true, true, 0.0f, false}, PoisonCloud},
    {{"lightning", true, false, 0.0f, false}, Lightning},
    {{"shock_ring", true, false, 0.0f, false}, ShockRing},
    // The scenery around the lane, drawn only.
    {{"meadow", true, false, 0.0f, false}, SceneryKinds::Meadow},
    {{"path", true, false, 0.0f, false}, SceneryKinds::Path},
    {{"hill", true, true, 0.0f, false}, SceneryKinds::Hill},
    {{"fence", true, false, 0.0f, false}, SceneryKinds::Fence},
    {{"banner", true, false, 0.12f, false}, SceneryKinds::Banner},
    {{"bush", true, false, 0.45f, false}, SceneryKinds::Bush},
    {{"portal", true, false, 0.0f, false}, SceneryKinds::Portal},
    {{"portal_swirl", true, false, 0.0f, false}, SceneryKinds::PortalSwirl},
}};

// Compares the rows in order, so the first of two equal keys would win. The result points into
// TABLE and stays valid while the program runs; null means the key is unknown.
const Entry* FindEntry(std::string_view key) {
    for (const Entry& e : TABLE) {
        if (e.kind.key == key) return &e;
    }
    return nullptr;
}

}  // namespace

MeshKinds::Kind MeshKinds::Find(std::string_view key) {
    if (const Entry* e = FindEntry(key)) return e->kind;
    // An unknown key gets the default Kind, so a caller who must tell it from a real one asks
    // Known.
    return Kind{};
}

// True for "volume" as well, although Build adds nothing for it.
bool MeshKinds::Known(std::string_view key) { return FindEntry(key) != nullptr; }

void MeshKinds::Build(std::string_view key, const glm::mat4& model, Color color,
                      const std::vector<float>& blendShapeWeights, MeshBuilder& out) {
    const Entry* e = FindEntry(key);
    if (!e) {
        // An unknown key still shows up, as a plain box filling the model's unit cube, instead of
        // leaving an unseen object.
        Cube(model, color, blendShapeWeights, out);
        return;
    }
    // No builder means nothing is added, which differs from the box for an unknown key.
    if (e->build) e->build(model, color, blendShapeWeights, out);
}

}  // namespace render
