#include "render/SceneryKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "render/MeshKinds.h"
#include "render/Placement.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

const MeshStyle GLOW{false, false, 0};
const Color WOOD = Color::Hex("#7A5230");
const Color DARK_WOOD = Color::Hex("#4A301C");
const Color ROOF = Color::Hex("#B5443C");
const Color GOLD = Color::Hex("#FFC23A");
const Color WINDOW = Color::Hex("#2A2630");
const Color PLAYER_FLAG = Color::Hex("#3F7FE0");
const Color RUNE = Color::Hex("#D58CFF");

glm::vec3 Place(const glm::mat4& m, float x, float y, float z) {
    return glm::vec3(m * glm::vec4(x, y, z, 1.0f));
}

// A flat field of tiles facing +y over the unit square, about `tile` world units each, each
// tile a shade of its own so the grass reads as patches rather than a board.
void Patches(const glm::mat4& m, Color color, float tile, float spread, int layer,
             MeshBuilder& out) {
    const int columns = std::clamp(static_cast<int>(std::lround(AxisLength(m, 0) / tile)), 1, 40);
    const int rows = std::clamp(static_cast<int>(std::lround(AxisLength(m, 2) / tile)), 1, 60);
    const glm::vec3 origin = Place(m, -0.5f, 0.0f, -0.5f);
    const glm::vec3 alongZ(m * glm::vec4(0.0f, 0.0f, 1.0f / static_cast<float>(rows), 0.0f));
    const glm::vec3 alongX(m * glm::vec4(1.0f / static_cast<float>(columns), 0.0f, 0.0f, 0.0f));
    const MeshStyle style{true, true, layer};
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const float shade = 1.0f + spread * (SceneryKinds::Noise(c, r) - 0.5f);
            const glm::vec3 corner =
                origin + alongX * static_cast<float>(c) + alongZ * static_cast<float>(r);
            // u along z, v along x: cross(z, x) = +y, the face looks up.
            out.Quad(corner, alongZ, alongX, color.Shaded(shade), style);
        }
    }
}

}  // namespace

float SceneryKinds::Noise(int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9E3779B1u ^
                      (static_cast<std::uint32_t>(b) + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

void SceneryKinds::Meadow(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    Patches(m, c, 7.0f, 0.16f, MeshKinds::BACKDROP_LAYER, out);
}

void SceneryKinds::LaneGrass(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    // Finer and calmer than the meadow: the mown field the battle is fought on.
    Patches(m, c, 2.0f, 0.07f, MeshKinds::GROUND_LAYER, out);
}

// A dirt road along z over the unit square, its edges wandering a little, with a darker
// verge on each side and two worn ruts.
void SceneryKinds::Path(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    const int segments = std::clamp(static_cast<int>(std::lround(AxisLength(m, 2) / 1.5f)), 2, 80);
    const MeshStyle style{true, true, MeshKinds::LANE_LAYER};
    const Color verge = c.Shaded(0.78f);
    const Color rut = c.Shaded(0.9f);
    auto edge = [](int i, int side) { return 0.42f + 0.07f * Noise(i, side); };
    for (int i = 0; i < segments; ++i) {
        const float z0 = -0.5f + static_cast<float>(i) / static_cast<float>(segments);
        const float z1 = -0.5f + static_cast<float>(i + 1) / static_cast<float>(segments);
        const float l0 = -edge(i, 0), l1 = -edge(i + 1, 0);
        const float r0 = edge(i, 1), r1 = edge(i + 1, 1);
        auto strip = [&](float a0, float a1, float b0, float b1, Color color) {
            const glm::vec3 p00 = Place(m, a0, 0.0f, z0), p01 = Place(m, a1, 0.0f, z1);
            const glm::vec3 p10 = Place(m, b0, 0.0f, z0), p11 = Place(m, b1, 0.0f, z1);
            // Wound so the face looks up: from the left edge towards the right, along z.
            out.Add(p00, p01, p11, color, style);
            out.Add(p00, p11, p10, color, style);
        };
        strip(l0, l1, l0 + 0.08f, l1 + 0.08f, verge);
        strip(l0 + 0.08f, l1 + 0.08f, r0 - 0.08f, r1 - 0.08f, c);
        strip(r0 - 0.08f, r1 - 0.08f, r0, r1, verge);
        for (float x : {-0.16f, 0.16f}) strip(x - 0.035f, x - 0.035f, x + 0.035f, x + 0.035f, rut);
    }
}

void SceneryKinds::Hill(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    // Half of it lies under the ground, where the drawing cuts it off.
    out.Sphere(At(m, {0, 0, 0}, {1.0f, 2.0f, 1.0f}), 4, 10, c);
    out.Sphere(At(m, {0.18f, 0.55f, -0.1f}, {0.45f, 0.7f, 0.45f}), 3, 8, c.Lighter(0.06f));
}

// Posts and two rails along x, one unit long and one unit tall.
void SceneryKinds::Fence(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    for (int i = 0; i < 4; ++i) {
        const float x = -0.45f + 0.3f * static_cast<float>(i);
        out.Box(At(m, {x, 0.45f, 0}, {0.07f, 0.9f, 0.07f}), c.Shaded(0.85f));
        out.Prism(At(m, {x, 0.93f, 0}, {0.07f, 0.08f, 0.07f}), 4, c.Shaded(0.85f), 0.0f);
    }
    for (float y : {0.35f, 0.68f}) out.Box(At(m, {0, y, 0}, {1.0f, 0.07f, 0.04f}), c);
}

// A pole with a hanging cloth in the banner's colour and a golden knob; one unit tall.
void SceneryKinds::Banner(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    out.Prism(At(m, {0, 0.5f, 0}, {0.05f, 1.0f, 0.05f}), 6, WOOD);
    out.Sphere(At(m, {0, 1.02f, 0}, glm::vec3(0.07f)), 3, 6, GOLD);
    out.Box(At(m, {0.16f, 0.93f, 0}, {0.32f, 0.025f, 0.025f}), WOOD);
    out.Box(At(m, {0.16f, 0.7f, 0}, {0.28f, 0.42f, 0.015f}), c);
    out.Box(At(m, {0.16f, 0.86f, 0.0f}, {0.28f, 0.04f, 0.02f}), GOLD);
    // The swallow-tail: two points hanging from the cloth.
    const MeshStyle cloth{true, false, 0};
    for (float x : {0.02f, 0.16f}) {
        out.Add(Place(m, x, 0.49f, 0), Place(m, x + 0.14f, 0.49f, 0), Place(m, x + 0.07f, 0.4f, 0),
                c, cloth);
    }
}

void SceneryKinds::Bush(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    out.Sphere(At(m, {0, 0.3f, 0}, {0.7f, 0.6f, 0.7f}), 3, 7, c);
    out.Sphere(At(m, {-0.28f, 0.22f, 0.1f}, {0.45f, 0.42f, 0.45f}), 3, 6, c.Lighter(0.05f));
    out.Sphere(At(m, {0.27f, 0.2f, -0.08f}, {0.42f, 0.38f, 0.42f}), 3, 6, c.Shaded(0.9f));
}

// A wall with towers across the near end of the lane and a keep behind it. Meant for a
// scale of about (13, 4.5, 5): the front wall stays low, so the fight at its foot shows over
// it, and the keep that carries the coin pile stands at the back.
void SceneryKinds::Castle(const glm::mat4& m, Color stone, const Weights&, MeshBuilder& out) {
    const Color light = stone.Lighter(0.12f);
    const Color dark = stone.Shaded(0.85f);
    // The front wall with its battlements and the gate.
    out.Box(At(m, {0, 0.16f, 0.25f}, {0.86f, 0.32f, 0.1f}), light);
    for (int i = 0; i < 13; ++i) {
        const float x = -0.39f + 0.065f * static_cast<float>(i);
        out.Box(At(m, {x, 0.35f, 0.27f}, {0.032f, 0.06f, 0.07f}), light);
    }
    out.Box(At(m, {0, 0.11f, 0.305f}, {0.09f, 0.22f, 0.01f}), DARK_WOOD);
    out.Prism(AtTurned(m, {0, 0.22f, 0.305f}, {1, 0, 0}, 90.0f, {0.09f, 0.01f, 0.14f}), 10,
              DARK_WOOD);
    for (float x : {-0.085f, 0.085f}) {
        out.Prism(At(m, {x, 0.24f, 0.26f}, {0.06f, 0.48f, 0.16f}), 8, stone);
        out.Prism(At(m, {x, 0.56f, 0.26f}, {0.075f, 0.16f, 0.2f}), 8, ROOF, 0.0f);
    }
    // Side and back walls.
    for (float x : {-0.43f, 0.43f}) out.Box(At(m, {x, 0.15f, -0.05f}, {0.05f, 0.3f, 0.6f}), dark);
    out.Box(At(m, {0, 0.15f, -0.36f}, {0.86f, 0.3f, 0.06f}), dark);
    // The keep, with windows, battlements and the flag.
    out.Box(At(m, {0, 0.36f, -0.22f}, {0.34f, 0.72f, 0.3f}), stone);
    for (float x : {-0.09f, 0.0f, 0.09f}) {
        out.Box(At(m, {x, 0.5f, -0.065f}, {0.03f, 0.1f, 0.01f}), WINDOW);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = -0.15f + 0.06f * static_cast<float>(i);
        for (float z : {-0.08f, -0.36f})
            out.Box(At(m, {x, 0.75f, z}, {0.035f, 0.06f, 0.03f}), stone);
    }
    out.Box(At(m, {0.13f, 0.88f, -0.3f}, {0.006f, 0.3f, 0.012f}), WOOD);
    out.Box(At(m, {0.16f, 0.98f, -0.3f}, {0.06f, 0.08f, 0.006f}), PLAYER_FLAG);
    // Round towers on the four corners with their red cones.
    for (float x : {-0.45f, 0.45f}) {
        for (float z : {0.25f, -0.34f}) {
            out.Prism(At(m, {x, 0.4f, z}, {0.13f, 0.8f, 0.34f}), 10, stone);
            out.Prism(At(m, {x, 0.82f, z}, {0.15f, 0.05f, 0.39f}), 10, light);
            out.Prism(At(m, {x, 0.99f, z}, {0.15f, 0.3f, 0.39f}), 10, ROOF, 0.0f);
        }
    }
}

// Two stone pillars under an arch, facing -z, with glowing runes; one unit wide and tall.
// The swirl inside is an object of its own, so it can turn.
void SceneryKinds::Portal(const glm::mat4& m, Color stone, const Weights&, MeshBuilder& out) {
    out.Box(At(m, {0, 0.02f, 0}, {1.0f, 0.04f, 0.8f}), stone.Shaded(0.8f));
    for (float x : {-0.41f, 0.41f}) {
        out.Box(At(m, {x, 0.38f, 0}, {0.15f, 0.72f, 0.45f}), stone);
        for (float y : {0.2f, 0.4f, 0.6f}) {
            out.Box(At(m, {x, y, -0.23f}, {0.05f, 0.06f, 0.01f}), RUNE, GLOW);
        }
    }
    const int blocks = 7;
    for (int i = 0; i < blocks; ++i) {
        const float a = PI * static_cast<float>(i) / static_cast<float>(blocks - 1);
        const glm::vec3 at(0.41f * std::cos(a), 0.74f + 0.2f * std::sin(a), 0.0f);
        out.Box(AtTurned(m, at, {0, 0, 1}, glm::degrees(a) - 90.0f, {0.2f, 0.13f, 0.45f}),
                i == blocks / 2 ? stone.Lighter(0.1f) : stone);
    }
}

// A disc of radius 0.5 in the x-y plane, unlit: three arms of light spiralling into a dark
// heart. It repeats every third of a turn, so a turn of 120 degrees loops without a seam.
void SceneryKinds::PortalSwirl(const glm::mat4& m, Color c, const Weights&, MeshBuilder& out) {
    const int segments = 24, rings = 5;
    const Color bright = c.Lighter(0.45f);
    const Color deep = c.Shaded(0.45f);
    for (int r = 0; r < rings; ++r) {
        const float r0 = 0.5f * static_cast<float>(r) / rings;
        const float r1 = 0.5f * static_cast<float>(r + 1) / rings;
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * PI * static_cast<float>(i) / segments;
            const float a1 = 2.0f * PI * static_cast<float>(i + 1) / segments;
            const bool arm = (i + 2 * r) % 8 < 3;
            const Color color = r == 0 ? deep : arm ? bright : c;
            const glm::vec3 p00 = Place(m, r0 * std::cos(a0), r0 * std::sin(a0), 0);
            const glm::vec3 p01 = Place(m, r0 * std::cos(a1), r0 * std::sin(a1), 0);
            const glm::vec3 p10 = Place(m, r1 * std::cos(a0), r1 * std::sin(a0), 0);
            const glm::vec3 p11 = Place(m, r1 * std::cos(a1), r1 * std::sin(a1), 0);
            out.Add(p00, p10, p11, color, GLOW);
            if (r > 0) out.Add(p00, p11, p01, color, GLOW);
        }
    }
}

}  // namespace render
