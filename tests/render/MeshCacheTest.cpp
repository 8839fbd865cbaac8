// Kept mesh triangles must never show a stale body: after every kind of change a frame drawn
// by a drawer that keeps meshes from frame to frame equals, byte for byte, one drawn afresh.
#include "render/MeshCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Scene.h"
#include "platform/SkinnedMesh.h"
#include "render/Painter.h"
#include "render/WorldDrawer.h"

namespace render {
namespace {

using platform::SceneObject;

class MeshCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = scene.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<platform::Camera>()->fieldOfView = 55.0f;
        camera->transform().localPosition = {0.0f, 12.0f, -14.0f};
        // Comes after the position is set, as the direction to the target depends on where the
        // camera stands.
        camera->transform().LookAt({0.0f, 0.0f, 4.0f});
        ground = Mesh("Ground", "ground", {0, 0, 10}, {16, 1, 40}, "#5C9E52");
        unit = Mesh("Unit", "unit_melee", {0, 0, 0}, glm::vec3(2.0f), "#D04040");
        Mesh("Enemy", "enemy_ranged", {2, 0, 3}, glm::vec3(2.0f), "#40A040");
        pile = Mesh("Coins", "coinpile", {-3, 0, 2}, glm::vec3(2.0f), "#E0C040");
        // Gives the list its one entry, index 0, which a later step raises to 90.
        pile->GetComponent<platform::SkinnedMesh>()->blendShapeWeights = {40.0f};
        swirl = Mesh("Swirl", "portal_swirl", {0, 3, 20}, glm::vec3(4.0f), "#A050E0");
    }

    SceneObject* Mesh(const char* name, const char* key, glm::vec3 at, glm::vec3 scale,
                      const char* color, SceneObject* parent = nullptr) {
        SceneObject* o = scene.CreateObject(name, parent);
        // Place and scale are relative to the parent when there is one, so a child's own values
        // stay the same while its parent moves.
        o->transform().localPosition = at;
        o->transform().localScale = scale;
        auto* mesh = o->AddComponent<platform::SkinnedMesh>();
        mesh->meshKey = key;
        const Color c = Color::Hex(color);
        mesh->color = {c.r, c.g, c.b, c.a};
        return o;
    }
    platform::SkinnedMesh* Body(SceneObject* o) { return o->GetComponent<platform::SkinnedMesh>(); }

    // The kept drawer's frame on a painter of this size, and a fresh drawer's.
    void ExpectSameAsFresh(const std::string& what, Painter& painter) {
        // Taken from the painter on each call, so a painter of another size also changes the shape
        // of the view.
        const RectF viewport{0, 0, static_cast<float>(painter.width()),
                             static_cast<float>(painter.height())};
        kept.Draw(painter, scene, viewport);
        // The frame has to be read out before the fresh drawer paints over the same target; read
        // later, it would be compared with itself.
        const std::vector<std::uint8_t> drawn = painter.ReadFrame();
        // Made anew in each call, so it cannot hold a mesh from an earlier step.
        WorldDrawer fresh;
        fresh.Draw(painter, scene, viewport);
        EXPECT_TRUE(drawn == painter.ReadFrame()) << what;
    }
    std::unique_ptr<Painter> Offscreen(int w, int h) {
        std::string error;
        auto painter = Painter::CreateOffscreen(w, h, &error);
        // Not an ASSERT, because that returns without a value and cannot stand in a function that
        // returns something. Callers check the pointer themselves before they use it.
        EXPECT_TRUE(painter) << error;
        return painter;
    }

    platform::Scene scene;
    // GoogleTest makes a new fixture for each test, so this starts out empty and then lives
    // through all the steps of that test.
    WorldDrawer kept;
    SceneObject* camera = nullptr;
    SceneObject* ground = nullptr;
    SceneObject* unit = nullptr;
    SceneObject* pile = nullptr;
    SceneObject* swirl = nullptr;
};

TEST_F(MeshCacheTest, KeptMeshesDrawWhatAFreshDrawingDraws) {
    auto painter = Offscreen(540, 960);
    ASSERT_TRUE(painter);
    // Kept outside the table because one step makes the rider and a later one destroys it. It is
    // null until the first of these has run.
    SceneObject* rider = nullptr;
    // The changes add up, and each is followed by a comparison. Most touch one input alone, so
    // that a kept mesh which fails to watch that input is found out by its own step.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first frame", [] {}},
        {"nothing changed", [] {}},
        {"a body moves", [&] { unit->transform().localPosition.x += 0.7f; }},
        {"a body turns",
         [&] { unit->transform().localRotation = glm::angleAxis(0.6f, glm::vec3(0, 1, 0)); }},
        {"a body grows", [&] { unit->transform().localScale = glm::vec3(2.5f); }},
        {"the swirl turns",
         [&] { swirl->transform().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1)); }},
        {"a child rides a moving parent",
         [&] {
             // Sets up the next step, which moves only the parent. Nothing on the rider itself
             // changes there, so a check of its local transform alone would leave it drawn at the
             // old place.
             rider = Mesh("Rider", "eye", {0, 2.2f, 0}, glm::vec3(1.0f), "#FFFFFF", unit);
         }},
        {"the parent moves", [&] { unit->transform().localPosition.z += 1.5f; }},
        {"the mesh colour",
         [&] {
             Body(unit)->color = {0.2f, 0.4f, 0.9f, 1.0f};
         }},
        {"the material colour",
         [&] {
             // A separate input from the mesh's own colour, which the step before changed: both
             // have to be watched.
             Body(unit)->material()->color = {1.0f, 0.6f, 0.6f, 1.0f};
         }},
        {"a hit flash",
         [&] {
             auto flash = Body(unit)->material();
             flash->EnableKeyword("_EMISSION");
             flash->SetColor("_EmissionColor", {1, 1, 1, 1});
         }},
        {"the flash fades",
         [&] {
             // The keyword is still on from the flash and only the colour differs, so noticing
             // that a keyword was switched is not enough.
             Body(unit)->material()->SetColor("_EmissionColor", {0.3f, 0.3f, 0.3f, 1});
         }},
        {"the death look",
         [&] { Body(unit)->SetSharedMaterial(std::make_shared<platform::Material>("death")); }},
        {"a body sinks", [&] { unit->transform().localPosition.y = -0.8f; }},
        {"the ground rises under the others", [&] { ground->transform().localPosition.y = 0.4f; }},
        {"a blend shape", [&] { Body(pile)->SetBlendShapeWeight(0, 90.0f); }},
        {"the mesh key", [&] { Body(pile)->meshKey = "rock"; }},
        {"a body switched off", [&] { Body(unit)->SetEnabled(false); }},
        {"and on again", [&] { Body(unit)->SetEnabled(true); }},
        {"a body gone and another made",
         [&] {
             // The rider is taken out and the scene stepped before the new body is made, which
             // might then get the freed address. What was kept for the rider must not be drawn for
             // it, and `rider` is not to be used again.
             scene.Destroy(rider);
             scene.Step();
             Mesh("Late", "enemy_melee", {-1, 0, 6}, glm::vec3(2.0f), "#8040C0");
         }},
        {"the camera moves", [&] { camera->transform().localPosition.x += 1.0f; }},
        {"the camera turns",
         [&] {
             // The camera already stands at x = 1, so it goes on looking straight ahead and only
             // its tilt changes, from 12 down over 18 ahead to 12 down over 22 ahead.
             camera->transform().LookAt({1.0f, 0.0f, 8.0f});
         }},
        {"the field of view",
         [&] { camera->GetComponent<platform::Camera>()->fieldOfView = 48.0f; }},
    };
    // The comparison in each round also leaves the kept drawer up to date, so the next change is
    // always set against the state just before it.
    for (const auto& step : steps) {
        step.change();
        ExpectSameAsFresh(step.what, *painter);
    }
    // A resized window: the same drawer on a target of another shape.
    auto wide = Offscreen(720, 700);
    ASSERT_TRUE(wide);
    // No object has changed, only the target: its width to height goes from 0.56 to about 1.03, so
    // triangles kept for the narrow view no longer fit.
    ExpectSameAsFresh("a resized target", *wide);
    // The reverse case: what the drawer kept last was made for the wide target and must not turn
    // up on the narrow one.
    ExpectSameAsFresh("back to the first size", *painter);
}

}  // namespace
}  // namespace render
