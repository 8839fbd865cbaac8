// Builds the battlefield from the designer data: the recipes (templates) of the player units,
// the enemies and their projectiles, and the lane itself — the navigation mesh, the castle
// with its coin pile and damage proxies, and the two trigger volumes. The scene recipe calls
// BuildField once per scene load and hands the templates to the cards and the spawner.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "ui/MaterialChanger.h"

namespace platform {
class AnimatorController;
class AnimatorOverrideController;
class Material;
}  // namespace platform

namespace game {

class CastleFeedback;
class CastleManager;
class FakeCastleUnit;
class GoldBase;
class UnitManager;

class BattleTemplates {
  public:
    static constexpr const char* kMonsterAdderTag = "monsteradder";
    static constexpr const char* kEnergyWallTag = "energywall";
    static constexpr const char* kFakeUnitTag = "fakeunit";
    // How far above a fighter's head its health bar floats, in metres.
    static constexpr float kHealthBarGap = 0.4f;

    // What BuildField made, for the recipe to wire further.
    struct Field {
        UnitManager* unitManager = nullptr;
        CastleManager* castle = nullptr;
        GoldBase* goldBase = nullptr;
        CastleFeedback* castleFeedback = nullptr;
        std::vector<FakeCastleUnit*> proxies;
        platform::SceneObject* monsterAdder = nullptr;
        platform::SceneObject* energyWall = nullptr;
    };

    // The lane's navigation mesh, the unit registry with the castle proxies as its fakeUnits,
    // the castle and its coin pile (hidden until the battle starts), the proxies tagged
    // "fakeunit", and the "monsteradder" and "energywall" volumes, placed from the tuning's
    // field layout.
    static Field BuildField(platform::Scene& scene, const GameData& data);
    // The lane's walkable ground for the scene's navigation, unless it has it already (the
    // lane never changes, so a reload keeps it): the data's shared mesh, and a crowd that
    // takes the widest body of any record at its true size.
    static void PlaceLane(platform::Scene& scene, const GameData& data);
    // The data's lane mesh, built at the first ask (null when the lane does not build).
    static std::shared_ptr<const platform::NavMesh> LaneMesh(const GameData& data);

    // A player unit of one monster record, built as the unit template its monsterPrefab names
    // (UnitPrefab); empty when it names none. Its attack state runs the record's shared
    // abilities. Its health and attack power are left for the battle card to set.
    static platform::Template UnitTemplate(const Monster& monster);
    // One unit template per monster record whose monsterPrefab names one, by monsterID.
    static std::map<int, platform::Template> UnitTemplates(const GameData& data);

    // An enemy of one enemy record, carrying `Enemy` with the record's values, and a
    // `FireEffect` and a `PoisonEffect` with their visuals, since any enemy can be shot.
    static platform::Template EnemyTemplate(const EnemyRecord& enemy);
    // One enemy template per enemy record, by key.
    static std::map<std::string, platform::Template> EnemyTemplates(const GameData& data);

    // A shot: a small trigger sphere and a Projectile of that speed and those flags.
    static platform::Template ProjectileTemplate(const std::string& name, float speed, bool toxic,
                                                 bool fire);

    // The shared animation controller of every unit: states and triggers "idle", "walk",
    // "attack" (back to idle when it ends) and "death" (holds its last frame).
    static std::shared_ptr<const platform::AnimatorController> UnitController();
    // One kind's clips on the shared controller; the attack clip carries the hit-frame event
    // at the record's hit time.
    static std::shared_ptr<const platform::AnimatorOverrideController> Animations(
        const AnimationTimings& timings);
    // The record holding the death material every unit's body turns to.
    static std::shared_ptr<const MaterialChanger> DeathMaterial();
};

}  // namespace game
