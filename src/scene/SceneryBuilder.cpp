#include "scene/SceneryBuilder.h"

#include <cmath>
#include <cstdint>

#include "platform/SkinnedMesh.h"
#include "platform/TweenAnimation.h"

namespace game {

namespace {

using platform::SceneObject;

const glm::vec4 kMeadow{0.33f, 0.55f, 0.27f, 1.0f};
const glm::vec4 kDirt{0.72f, 0.58f, 0.40f, 1.0f};
const glm::vec4 kLeaves{0.24f, 0.52f, 0.25f, 1.0f};
const glm::vec4 kPine{0.16f, 0.42f, 0.28f, 1.0f};
const glm::vec4 kBush{0.30f, 0.58f, 0.26f, 1.0f};
const glm::vec4 kRock{0.56f, 0.56f, 0.58f, 1.0f};
const glm::vec4 kFence{0.55f, 0.40f, 0.25f, 1.0f};
const glm::vec4 kHill{0.30f, 0.50f, 0.30f, 1.0f};
const glm::vec4 kPortalStone{0.36f, 0.33f, 0.40f, 1.0f};
const glm::vec4 kPortalGlow{0.62f, 0.25f, 0.90f, 0.92f};
const glm::vec4 kPlayerBanner{0.25f, 0.5f, 0.9f, 1.0f};
const glm::vec4 kEnemyBanner{0.78f, 0.22f, 0.2f, 1.0f};

// A steady value in [0, 1) for a pair of whole numbers, so the same field grows every time
// without touching the game's dice.
float Scatter(int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x27D4EB2Du ^
                      (static_cast<std::uint32_t>(b) + 0x165667B1u) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

}  // namespace

SceneObject* SceneryBuilder::Prop(platform::Scene& scene, SceneObject* parent,
                                  const std::string& meshKey, glm::vec3 at, glm::vec3 scale,
                                  glm::vec4 color, float yawDegrees) {
    SceneObject* o = scene.CreateObject(meshKey, parent);
    o->transform().localPosition = at;
    o->transform().localScale = scale;
    if (yawDegrees != 0.0f) {
        o->transform().localRotation =
            glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    auto* mesh = o->AddComponent<platform::SkinnedMesh>();
    mesh->meshKey = meshKey;
    mesh->color = color;
    return o;
}

void SceneryBuilder::Build(platform::Scene& scene, const Tuning::Field& field) {
    const float half = field.lane.width * 0.5f;
    const float start = field.lane.startZ;
    const float end = field.lane.endZ;
    const float length = end - start;
    SceneObject* root = scene.CreateObject("Scenery");

    // The meadow around the lane but not under it: the software renderer pays for every
    // pixel it fills, and the lane's own grass covers that part.
    const float farEnd = end + 110.0f;
    const float nearEnd = start - 24.0f;
    const float across = 100.0f;
    for (float side : {-1.0f, 1.0f}) {
        Prop(scene, root, "meadow",
             {side * (half + across) * 0.5f, 0.0f, (nearEnd + farEnd) * 0.5f},
             {across - half, 1.0f, farEnd - nearEnd}, kMeadow);
    }
    Prop(scene, root, "meadow", {0.0f, 0.0f, (end + farEnd) * 0.5f},
         {2.0f * half, 1.0f, farEnd - end}, kMeadow);
    Prop(scene, root, "meadow", {0.0f, 0.0f, (nearEnd + start) * 0.5f},
         {2.0f * half, 1.0f, start - nearEnd}, kMeadow);
    Prop(scene, root, "path", {0.0f, 0.0f, start + length * 0.5f}, {7.0f, 1.0f, length}, kDirt);

    // Along both sides of the lane: a fence run here and there near its edge, banners in the
    // castle's colours near the castle and the enemies' near the portal, bushes and rocks by
    // the verge, trees further out.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const int seed = side < 0 ? 0 : 1000;
        for (int i = 0; i < 7; ++i) {
            const float z = start + 2.0f + 6.0f * static_cast<float>(i);
            if (Scatter(seed + i, 1) < 0.35f) continue;
            Prop(scene, root, "fence", {s * (half + 0.6f), 0.0f, z}, {4.0f, 0.9f, 1.0f}, kFence,
                 90.0f);
        }
        for (int i = 0; i < 4; ++i) {
            const float z = start + 4.0f + 10.0f * static_cast<float>(i);
            Prop(scene, root, "banner", {s * (half + 1.3f), 0.0f, z}, {2.4f, 3.2f, 2.4f},
                 i < 2 ? kPlayerBanner : kEnemyBanner, side < 0 ? 180.0f : 0.0f);
        }
        for (int i = 0; i < 9; ++i) {
            const float z =
                start - 2.0f + 5.5f * static_cast<float>(i) + 2.0f * Scatter(seed + i, 2);
            const float x = s * (half + 2.0f + 2.5f * Scatter(seed + i, 3));
            const bool rock = Scatter(seed + i, 4) < 0.4f;
            const float size = 0.8f + 0.8f * Scatter(seed + i, 5);
            if (rock) {
                Prop(scene, root, "rock", {x, 0.0f, z}, {size * 1.3f, size, size * 1.1f}, kRock,
                     360.0f * Scatter(seed + i, 6));
            } else {
                Prop(scene, root, "bush", {x, 0.0f, z}, glm::vec3(size * 1.6f), kBush,
                     360.0f * Scatter(seed + i, 6));
            }
        }
        for (int i = 0; i < 14; ++i) {
            const float z =
                start - 4.0f + 5.0f * static_cast<float>(i) + 3.0f * Scatter(seed + i, 7);
            const float x = s * (half + 5.0f + 9.0f * Scatter(seed + i, 8));
            const float size = 1.1f + 0.7f * Scatter(seed + i, 9);
            Prop(scene, root, "tree", {x, 0.0f, z},
                 glm::vec3(size * 1.4f, size * 1.6f, size * 1.4f),
                 Scatter(seed + i, 10) < 0.5f ? kLeaves : kPine);
        }
    }

    // Far beyond the portal: a row of hills that the haze swallows.
    for (int i = 0; i < 9; ++i) {
        const float x = -64.0f + 16.0f * static_cast<float>(i) + 6.0f * Scatter(i, 11);
        const float z = end + 22.0f + 14.0f * Scatter(i, 12);
        const float w = 18.0f + 14.0f * Scatter(i, 13);
        Prop(scene, root, "hill", {x, 0.0f, z}, {w, 5.0f + 6.0f * Scatter(i, 14), w * 0.7f}, kHill);
    }
    for (int i = 0; i < 16; ++i) {
        const float x = -40.0f + 80.0f * Scatter(i, 15);
        const float z = end + 4.0f + 14.0f * Scatter(i, 16);
        if (std::abs(x) < 7.0f) continue;  // the portal stands in the open
        const float size = 1.2f + 0.8f * Scatter(i, 17);
        Prop(scene, root, "tree", {x, 0.0f, z}, glm::vec3(size * 1.4f, size * 1.7f, size * 1.4f),
             kPine);
    }

    // The portal the enemies come through, at the far end of the path behind their spawn.
    const float portalZ = field.enemySpawn.maxZ + 1.0f;
    SceneObject* portal =
        Prop(scene, root, "portal", {0.0f, 0.0f, portalZ}, {9.0f, 6.0f, 2.0f}, kPortalStone);
    SceneObject* swirl = Prop(scene, portal, "portal_swirl", {0.0f, 0.45f, -0.05f},
                              {0.64f, 0.7f, 1.0f}, kPortalGlow);
    auto* spin = swirl->AddComponent<platform::TweenAnimation>();
    spin->kind = platform::TweenAnimation::Kind::LOCAL_ROTATE;
    spin->endValue = {0.0f, 0.0f, 120.0f};  // the swirl repeats every third of a turn
    spin->duration = 2.0f;
    spin->ease = platform::Ease::LINEAR;
    spin->loops = -1;
    spin->loopType = platform::LoopType::RESTART;
    spin->playOnStart = true;
}

}  // namespace game
