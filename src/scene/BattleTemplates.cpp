/*
 * Turns the game's data records into scene objects for a battle: player units, enemies, their
 * projectiles, and the battlefield they meet on. UnitTemplate and EnemyTemplate prepare what a
 * kind shares (material, clips, attack kind) once, then return a Template whose function builds
 * one object per call, adding components first and wiring their pointers to each other last.
 * BuildField sets up collision pairs and the lane, then the castle, its proxies and the trigger
 * volumes, and returns pointers to what it made. It belongs before the first spawn, because the
 * agents take their widest radius from the crowd that the lane is set up with.
 */
#include "scene/BattleTemplates.h"

#include <algorithm>

#include "battle/BattleLayers.h"
#include "battle/CastleAttackState.h"
#include "battle/CastleManager.h"
#include "battle/DeathState.h"
#include "battle/Enemy.h"
#include "battle/EnemyDeathState.h"
#include "battle/EnemyRunState.h"
#include "battle/EnemyStateMachineController.h"
#include "battle/FakeCastleUnit.h"
#include "battle/GoldBase.h"
#include "battle/IdleState.h"
#include "battle/MonsterDetect.h"
#include "battle/MonsterUnitStateMachine.h"
#include "battle/RunState.h"
#include "battle/UnitManager.h"
#include "battle/UnitPrefab.h"
#include "combat/AttackAnimationReceiver.h"
#include "combat/AttackState.h"
#include "combat/EnemyAttackState.h"
#include "combat/FireEffect.h"
#include "combat/MeleeAttackType.h"
#include "combat/PoisonEffect.h"
#include "combat/Projectile.h"
#include "combat/RangedAttackType.h"
#include "core/SavedKeys.h"
#include "economy/UpgradeManager.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/BoxCollider.h"
#include "platform/Material.h"
#include "platform/NavAgent.h"
#include "platform/Navigation.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "platform/SkinnedMesh.h"
#include "platform/Slider.h"
#include "platform/SphereCollider.h"
#include "scene/EffectTemplates.h"
#include "scene/UiBuilder.h"
#include "ui/CastleFeedback.h"
#include "ui/DamageFlash.h"
#include "ui/MaterialChanger.h"

namespace game {

namespace {

using platform::SceneObject;
using platform::Template;

constexpr float kProjectileRadius = 0.15f;
// Multiplied by a unit's speed in AgentFor, so the push scales with the pace: a speed of 3 gives a
// separation weight of 1.5.
constexpr float kSeparationShare = 0.5f;
constexpr float kFireHeightShare = 0.6f;  // of the body height
const glm::vec4 kHealColor{0.35f, 0.9f, 0.4f, 1.0f};
const glm::vec4 kHitColor{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kDeathColor{0.25f, 0.25f, 0.28f, 1.0f};
const glm::vec4 kCoinColor{1.0f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kCastleStone{0.6f, 0.6f, 0.65f, 1.0f};
// The drawn castle: a wall with its gatehouse across the near end of the lane, behind the
// proxies the enemies strike. Its size is the look's only; the proxies take the hits.
const glm::vec3 kCastleSize{12.0f, 4.5f, 5.0f};
// Replaces the flash colour of DamageFlash on the castle alone; units and enemies keep that
// component's own colour.
const glm::vec4 kCastleFlash{0.75f, 0.22f, 0.14f, 1.0f};
// The coin pile sits on the keep at the back of the castle; its life bar hangs on the front
// wall beside the gate, under the fight at the wall's foot rather than over it.
const glm::vec3 kCoinPileAt{0.0f, 3.3f, -1.1f};
const glm::vec3 kCastleLifeAt{-3.2f, 0.75f, 1.35f};

// The clip starts without events. Animations adds the hit event to its attack clip afterwards, so
// a clip used straight from here triggers no hit.
platform::AnimationClip Clip(const std::string& name, float length, bool loop) {
    platform::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    return clip;
}

// Every body of one kind shares one material until a hit flash gives a body its own copy.
std::shared_ptr<platform::Material> BodyMaterial(const std::string& name, glm::vec4 color) {
    // AddBody copies the name set below into the mesh's materialKey, so the name has to be in
    // place before the material is handed over.
    auto material = std::make_shared<platform::Material>("Character");
    material->name = name;
    material->color = color;
    // Emission starts at black, under the same key that DamageFlash names, so a body at rest has a
    // defined value with no glow.
    material->SetColor(DamageFlash::kEmissionColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return material;
}

// Makes a child object with a short burst of ten small particles. The caller may change the
// returned system before the scene runs, as BuildUnit does for the heal; hits on units, enemies
// and the coin pile use these values as they are.
platform::ParticleSystem* AddParticles(SceneObject* parent, const std::string& name, glm::vec3 at,
                                       glm::vec4 color) {
    SceneObject* o = parent->scene().CreateObject(name, parent);
    o->transform().localPosition = at;
    auto* particles = o->AddComponent<platform::ParticleSystem>();
    particles->startColor = color;
    particles->emissionCount = 10;
    particles->startLifetime = 0.5f;
    particles->duration = 0.5f;
    particles->startSpeed = 2.0f;
    particles->startSize = 0.15f;
    return particles;
}

// The slider gets no pictures and no rectangle, which is the case UiDrawer draws as a plain bar at
// the projected position of this object. The bar hangs from the root, whose scale is left alone,
// so the height is in the same units as the body: a body 2 high puts it at 2 plus the gap.
platform::Slider* AddHealthBar(SceneObject* parent, float height) {
    SceneObject* o = parent->scene().CreateObject("HealthBar", parent);
    o->transform().localPosition = glm::vec3(0.0f, height + BattleTemplates::kHealthBarGap, 0.0f);
    auto* bar = o->AddComponent<platform::Slider>();
    // Hidden until the first hit.
    o->SetActive(false);
    return bar;
}

// The scale carries the whole size of the body: a radius of 0.5 and a height of 2 give (1, 2, 1).
// Width and depth come out equal, so a body with a different depth needs its scale set again
// afterwards, as the castle does.
platform::SkinnedMesh* AddBody(SceneObject* parent, const std::string& meshKey,
                               const std::shared_ptr<platform::Material>& material, glm::vec4 color,
                               float radius, float height) {
    SceneObject* o = parent->scene().CreateObject("Body", parent);
    o->transform().localScale = glm::vec3(radius * 2.0f, height, radius * 2.0f);
    auto* body = o->AddComponent<platform::SkinnedMesh>();
    body->meshKey = meshKey;
    body->materialKey = material->name;
    body->color = color;
    body->SetSharedMaterial(material);
    return body;
}

// Shots start at the front of the body, on its local +z side and one radius out. For a radius of
// 0.5 and a height of 2 that is (0, 1.2, 0.5).
SceneObject* AddFirePosition(SceneObject* parent, float radius, float height) {
    SceneObject* o = parent->scene().CreateObject("FirePosition", parent);
    o->transform().localPosition = glm::vec3(0.0f, height * kFireHeightShare, radius);
    return o;
}

// The crowd refuses bodies wider than it was made for; such a body walks at the widest size.
// Neighbours push each other apart in a jam, but never harder than half the unit's own pace:
// the push knows no sides, and a stronger one held two opponents metres apart, each backing
// away from the other, so that neither ever came within reach.
platform::AgentParams AgentFor(platform::Scene& s, float radius, float height, float speed) {
    platform::AgentParams params;
    // Read from the live crowd, not from the data, so the result depends on PlaceLane having run.
    // Once it has set the crowd up from the same records, the limit is at least as wide as the
    // widest of them and the radius passes unchanged.
    const float widest = s.System<platform::Navigation>().crowd().Settings().maxAgentRadius;
    params.radius = std::min(radius, widest);
    params.height = height;
    params.maxSpeed = speed;
    params.separationWeight = kSeparationShare * speed;
    return params;
}

// The body sphere: on the root, so that its transform node is the unit's own, and tall
// enough to cover the body for shots fired at any height along it.
void AddBodyCollider(SceneObject* root, float radius, float height) {
    // Half the height wins for a tall body: radius 0.5 and height 2 give a sphere of radius 1
    // centred at 1, reaching from the feet to the head. A body wider than it is tall keeps its
    // radius, and its sphere then dips below the ground: radius 1 and height 1 span -0.5 to 1.5.
    const float r = std::max(radius, height * 0.5f);
    auto* sphere = root->AddComponent<platform::SphereCollider>(r, true);
    sphere->center = glm::vec3(0.0f, height * 0.5f, 0.0f);
}

// The "movement" upgrade: every level bought since the level began speeds up the units
// deployed from then on.
float MarchingFactor(platform::Scene& s) {
    // Without an upgrade manager, units walk at their plain speed. Otherwise each level adds the
    // same share: level 3 with an increase of 0.1 gives 1.3. A missing level counts as 0, and a
    // negative one is raised to 0, so the factor cannot slow a unit down through the saved value.
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades) return 1.0f;
    const float level = static_cast<float>(s.prefs().GetInt(SavedKeys::Movement, 0));
    return 1.0f + upgrades->movementUpgradePerIncreaseValue * std::max(0.0f, level);
}

// One const record, made on the first call and shared by the melee units and enemies. Anything
// that belongs to a single attacker has to live in its attack state, not here.
std::shared_ptr<const IAttackType> MeleeKind() {
    static const std::shared_ptr<const IAttackType> melee = std::make_shared<MeleeAttackType>();
    return melee;
}

// Components go on the root first, then the child objects, and the pointers between them are set
// last, when each target exists. The record, the material and the clips are shared with the other
// units of the kind, so changing one of them here would change them all.
SceneObject* BuildUnit(platform::Scene& s, const Monster& m, const UnitPrefab& prefab,
                       const std::shared_ptr<const IAttackType>& attackKind,
                       const std::shared_ptr<platform::Material>& material,
                       const std::shared_ptr<const platform::AnimatorOverrideController>& clips) {
    SceneObject* root = s.CreateObject("Unit: " + m.monsterName);
    root->tag = "Monster";
    root->layer = BattleLayers::Monster;
    // The prefab decides which UnitBase class lands on the root; the rest of this function works
    // through the base pointer and suits any of them.
    UnitBase* unit = prefab.addUnit(*root);
    root->AddComponent<MonsterUnitStateMachine>();
    auto* run = root->AddComponent<RunState>();
    auto* attack = root->AddComponent<AttackState>();
    auto* death = root->AddComponent<DeathState>();
    root->AddComponent<IdleState>();
    auto* detect = root->AddComponent<MonsterDetect>();
    detect->isEnemy = false;
    // The upgrade is read when the unit is built, so a level bought later leaves this agent's
    // speed as it is.
    auto* agent = root->AddComponent<platform::NavAgent>(
        AgentFor(s, m.radius, m.height, m.speed * MarchingFactor(s)));
    AddBodyCollider(root, m.radius, m.height);
    auto* animator = root->AddComponent<platform::Animator>();
    // The animator starts on the controller common to all kinds, whose attack clip has no hit
    // event. The kind's own clips, which do carry it, go to the unit below as
    // monsterOverrideAnimator.
    animator->SetController(BattleTemplates::UnitController());
    root->AddComponent<AttackAnimationReceiver>();
    auto* flash = root->AddComponent<DamageFlash>();

    // Only the body hangs under this object. The collider, fire position, health bar and particles
    // belong to the root, so the zero scale hides the look without shrinking them.
    SceneObject* scaleParent = s.CreateObject("ScaleParent", root);
    scaleParent->transform().localScale = glm::vec3(0.0f);  // popped in on the first frame
    platform::SkinnedMesh* body = AddBody(scaleParent, prefab.ranged ? "unit_ranged" : "unit_melee",
                                          material, m.color, m.radius, m.height);
    SceneObject* fire = AddFirePosition(root, m.radius, m.height);
    platform::Slider* bar = AddHealthBar(root, m.height);
    platform::ParticleSystem* heal =
        AddParticles(root, "HealParticle", glm::vec3(0.0f, m.height * 0.5f, 0.0f), kHealColor);
    // A heal rises in larger motes than a hit's sparks, so it reads apart from one.
    heal->emissionCount = 16;
    heal->startSize = 0.28f;
    heal->startSpeed = 1.6f;
    heal->startLifetime = 0.8f;
    heal->duration = 0.8f;
    // A negative value turns gravity upwards, so the motes keep rising instead of falling back.
    heal->gravityModifier = -0.2f;
    platform::ParticleSystem* hit =
        AddParticles(root, "HitParticle", glm::vec3(0.0f, m.height * 0.5f, 0.0f), kHitColor);

    // The unit keeps a pointer into the game data, not a copy, so the record must stay in place
    // for as long as the unit lives.
    unit->monster = &m;
    unit->runState = run;
    unit->attackState = attack;
    unit->deathState = death;
    unit->myAnimator = animator;
    unit->monsterOverrideAnimator = clips;
    unit->healthSlider = bar;
    unit->damageFlash = flash;
    unit->healParticle = heal;
    unit->scaleParent = scaleParent;

    run->monsterDetect = detect;
    run->unitBase = unit;
    run->navMeshAgent = agent;

    attack->unitBase = unit;
    attack->attackTypeObject = attackKind;
    attack->projectileFirePosition = fire;
    attack->fireRate = m.fireRate;
    attack->AttackAbilities = m.attackAbilities;

    death->meshRenderer = body;
    death->materialChanger = BattleTemplates::DeathMaterial();

    flash->characterRenderer = body;
    flash->particle = hit;
    return root;
}

// The castle's reactions to hits and its life bar: a coin, the bar and the coins held, hung
// beside the castle (drawn where the castle's side is on screen), hidden until a battle starts.
CastleFeedback* BuildCastleFeedback(SceneObject& castle, platform::SkinnedMesh& body,
                                    SceneObject& pile) {
    // Expects a CastleManager on the castle already, since it is looked up here with GetComponent,
    // and is therefore called after BuildField has added one.
    platform::Scene& s = castle.scene();
    auto* flash = castle.AddComponent<DamageFlash>();
    flash->characterRenderer = &body;
    flash->flashColor = kCastleFlash;
    flash->flashDuration = 0.15f;
    auto* feedback = castle.AddComponent<CastleFeedback>();
    feedback->castle = castle.GetComponent<CastleManager>();
    feedback->flash = flash;
    feedback->body = &body.gameObject();
    feedback->coinPile = &pile;
    feedback->coinNumber = EffectTemplates::CoinLossNumberStyle();

    // The anchor is a plain object with no rectangle and no canvas above it. That makes the panel
    // below it a world-anchored tree, which UiDrawer centres on its projected position; under a
    // canvas it would be laid out on the screen instead.
    SceneObject* anchor = s.CreateObject("CastleLifeAnchor", &castle);
    anchor->transform().localPosition = kCastleLifeAt;
    // The coins held may run to six digits; the plate keeps room for them beside the bar.
    SceneObject* panel =
        UiBuilder::Rect(anchor, "CastleLife", Anchors::At(0.5f, 0.5f, {0, 0}, {440, 84}));
    UiBuilder::Decor(panel, "CastleLifePlate", Anchors::Fill(), "rounded", Palette::kBar);
    UiBuilder::Decor(panel, "CastleLifeIcon", Anchors::At(0.0f, 0.5f, {40, 0}, {64, 64}), "coin",
                     Palette::kCoin);
    feedback->lifeBar =
        UiBuilder::Bar(panel, "CastleLifeBar", Anchors::At(0.0f, 0.5f, {163, 0}, {150, 30}),
                       glm::vec4(0.02f, 0.02f, 0.05f, 0.9f), Palette::kCoin);
    feedback->lifeText =
        UiBuilder::Label(panel, "CastleLifeText", Anchors::At(1.0f, 0.5f, {-91, 0}, {170, 70}), "0",
                         40, Palette::kText, platform::HorizontalAlign::CENTER, true);
    feedback->lifePanel = panel;
    panel->SetActive(false);
    return feedback;
}

}  // namespace

std::shared_ptr<const platform::AnimatorController> BattleTemplates::UnitController() {
    // Built once and shared by all units, and also the base that Animations overrides. The default
    // timings only fill the clips in until a kind's own lengths replace them.
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        const AnimationTimings timings;
        c->AddClip(Clip("idle", timings.idleClipLength, true));
        c->AddClip(Clip("walk", timings.walkClipLength, true));
        c->AddClip(Clip("attack", timings.attackClipLength, false));
        c->AddClip(Clip("death", timings.deathClipLength, false));
        c->AddState("idle", "idle");
        c->AddState("walk", "walk");
        // A finished attack falls back to idle by itself, whereas death stays on its last frame,
        // so a body does not stand up again when the clip ends.
        c->AddState("attack", "attack").exitState = "idle";
        c->AddState("death", "death").holdLastFrame = true;
        c->SetDefaultState("idle");
        // Triggers bear the names of the states they lead to, so code that fires one needs just
        // the state's name. A new state needs an entry in this list as well.
        for (const char* name : {"idle", "walk", "attack", "death"}) c->AddTrigger(name, name);
        return c;
    }();
    return controller;
}

// The clip names must match those in UnitController, since they select which clip is replaced.
// States and triggers stay those of the base.
std::shared_ptr<const platform::AnimatorOverrideController> BattleTemplates::Animations(
    const AnimationTimings& timings) {
    auto clips = std::make_shared<platform::AnimatorOverrideController>(UnitController());
    clips->SetClip("idle", Clip("idle", timings.idleClipLength, true));
    clips->SetClip("walk", Clip("walk", timings.walkClipLength, true));
    platform::AnimationClip attack = Clip("attack", timings.attackClipLength, false);
    // Damage is timed by this event, not by the end of the clip: with a length of 1.0 and a hit
    // time of 0.4, it fires at 0.4. Both builders put the AttackAnimationReceiver that names it on
    // the same object as the animator.
    attack.events.push_back({timings.attackHitTime, AttackAnimationReceiver::kHitEvent});
    clips->SetClip("attack", attack);
    clips->SetClip("death", Clip("death", timings.deathClipLength, false));
    return clips;
}

// Units and enemies of all kinds share this one record and its material, so a change to either
// shows on all the dead at once.
std::shared_ptr<const MaterialChanger> BattleTemplates::DeathMaterial() {
    static const std::shared_ptr<const MaterialChanger> changer = [] {
        auto record = std::make_shared<MaterialChanger>();
        auto death = BodyMaterial("Death", kDeathColor);
        death->shader = "Death";  // what the drawing greys a body by
        record->deathMaterial = death;
        return record;
    }();
    return changer;
}

// The function captures its settings by value, so the template does not depend on the record they
// came from.
Template BattleTemplates::ProjectileTemplate(const std::string& name, float speed, bool toxic,
                                             bool fire) {
    return Template{name, [name, speed, toxic, fire](platform::Scene& s) {
                        SceneObject* root = s.CreateObject(name);
                        root->layer = BattleLayers::Projectile;
                        root->AddComponent<platform::SphereCollider>(kProjectileRadius, true);
                        auto* projectile = root->AddComponent<Projectile>(speed);
                        projectile->toxic = toxic;
                        projectile->fire = fire;
                        auto* look = root->AddComponent<platform::SkinnedMesh>();
                        look->meshKey = "projectile";
                        // Fire wins the colour when both flags are set: such a shot looks orange,
                        // yet still carries its poison.
                        look->color = fire    ? glm::vec4(1.0f, 0.45f, 0.1f, 1.0f)
                                      : toxic ? glm::vec4(0.45f, 0.9f, 0.2f, 1.0f)
                                              : glm::vec4(0.9f, 0.9f, 0.95f, 1.0f);
                        return root;
                    }};
}

// The template holds a pointer to the record, so the game data must outlive both the template and
// the units it builds. Material and clips are made here, outside the function, so that spawning
// reuses them instead of making new ones for each unit.
Template BattleTemplates::UnitTemplate(const Monster& monster) {
    const Monster* m = &monster;
    const UnitPrefab* prefab = UnitPrefab::Find(m->monsterPrefab);
    // The data check turns such records away; one built by hand simply deploys nothing.
    if (!prefab) return Template{};
    std::shared_ptr<const IAttackType> attackKind = MeleeKind();
    if (prefab->ranged) {
        // One record per kind: every unit of the kind shoots the same projectile.
        attackKind = std::make_shared<RangedAttackType>(
            ProjectileTemplate("Projectile: " + m->monsterName, m->projectileSpeed,
                               m->projectileToxic, m->projectileFire));
    }
    auto material = BodyMaterial(m->monsterName, m->color);
    auto clips = Animations(m->animation);
    return Template{m->monsterName, [m, prefab, attackKind, material, clips](platform::Scene& s) {
                        return BuildUnit(s, *m, *prefab, attackKind, material, clips);
                    }};
}

std::map<int, Template> BattleTemplates::UnitTemplates(const GameData& data) {
    std::map<int, Template> out;
    for (const Monster& m : data.monsters) {
        // Records without a known prefab give an empty template and are left out, so a lookup by
        // ID can miss. If two records share an ID, emplace keeps the first.
        if (Template unit = UnitTemplate(m)) out.emplace(m.monsterID, std::move(unit));
    }
    return out;
}

// Differs from a player unit in a few ways: the body hangs directly on the root and shows at full
// size at once, the kind's clips go straight onto the animator, and the movement upgrade does not
// touch the speed. The record is held by pointer, so it must outlive the template.
Template BattleTemplates::EnemyTemplate(const EnemyRecord& enemy) {
    const EnemyRecord* e = &enemy;
    std::shared_ptr<const IAttackType> attackKind = MeleeKind();
    if (e->ranged) {
        // Shots that can hit player units carry neither poison nor fire.
        attackKind = std::make_shared<RangedAttackType>(
            ProjectileTemplate("Projectile: " + e->name, e->projectileSpeed, false, false));
    }
    auto material = BodyMaterial(e->name, e->color);
    auto clips = Animations(e->animation);
    // The two effect looks are sized to this kind's body and prepared once; the enemies built
    // below share them.
    Template burning =
        EffectTemplates::BurningVisual(e->radius, e->height, FireEffect::kVisualHeight);
    Template poisoned =
        EffectTemplates::PoisonVisual(e->radius, e->height, PoisonEffect::kVisualHeight);
    return Template{
        e->key, [e, attackKind, material, clips, burning, poisoned](platform::Scene& s) {
            SceneObject* root = s.CreateObject("Enemy: " + e->name);
            root->tag = "Enemy";
            root->layer = BattleLayers::Enemy;
            auto* unit = root->AddComponent<Enemy>();
            root->AddComponent<EnemyStateMachineController>();
            auto* run = root->AddComponent<EnemyRunState>();
            auto* attack = root->AddComponent<EnemyAttackState>();
            auto* death = root->AddComponent<EnemyDeathState>();
            root->AddComponent<IdleState>();
            root->AddComponent<CastleAttackState>();
            auto* detect = root->AddComponent<MonsterDetect>();
            detect->isEnemy = true;
            auto* agent =
                root->AddComponent<platform::NavAgent>(AgentFor(s, e->radius, e->height, e->speed));
            AddBodyCollider(root, e->radius, e->height);
            auto* animator = root->AddComponent<platform::Animator>();
            animator->SetController(clips);
            root->AddComponent<AttackAnimationReceiver>();
            auto* flash = root->AddComponent<DamageFlash>();

            platform::SkinnedMesh* body = AddBody(root, e->ranged ? "enemy_ranged" : "enemy_melee",
                                                  material, e->color, e->radius, e->height);
            SceneObject* fire = AddFirePosition(root, e->radius, e->height);
            platform::Slider* bar = AddHealthBar(root, e->height);
            platform::ParticleSystem* hit = AddParticles(
                root, "HitParticle", glm::vec3(0.0f, e->height * 0.5f, 0.0f), kHitColor);

            // These values are copied, so damage taken by one enemy leaves the record and its
            // fellows untouched.
            unit->health = e->health;
            unit->attackPower = e->attackPower;
            unit->attackRange = e->attackRange;
            unit->runState = run;
            unit->attackState = attack;
            unit->deathState = death;
            unit->healthSlider = bar;
            unit->damageFlash = flash;
            unit->coinValue = e->coinValue;

            run->monsterDetect = detect;
            run->enemyBase = unit;
            run->navMeshAgent = agent;

            attack->enemyBase = unit;
            attack->attackTypeObject = attackKind;
            attack->projectileFirePosition = fire;
            attack->fireRate = e->fireRate;

            death->meshRenderer = body;
            death->materialChanger = DeathMaterial();

            flash->characterRenderer = body;
            flash->particle = hit;

            // Every enemy can be reached by a fire or a toxic shot.
            root->AddComponent<FireEffect>()->fireEffectPrefab = burning;
            root->AddComponent<PoisonEffect>()->poisonParticlePrefab = poisoned;
            return root;
        }};
}

std::map<std::string, Template> BattleTemplates::EnemyTemplates(const GameData& data) {
    std::map<std::string, Template> out;
    for (const EnemyRecord& e : data.enemies) {
        // With a repeated key the first record stays and the later one is dropped.
        out.emplace(e.key, EnemyTemplate(e));
    }
    return out;
}

std::shared_ptr<const platform::NavMesh> BattleTemplates::LaneMesh(const GameData& data) {
    const Tuning::Lane& lane = data.tuning.field.lane;
    // The lane is centred on x = 0: a width of 10 runs from -5 to 5, and its length from startZ to
    // endZ.
    const platform::GroundRect ground{-lane.width * 0.5f, lane.startZ, lane.width * 0.5f, lane.endZ,
                                      0.0f};
    if (data.navMeshes) return data.navMeshes->Get({ground});
    // A data set moved away from has no cache left; its lane still walks.
    platform::NavMeshCache own;
    // The returned shared pointer keeps the mesh alive after this local cache is gone.
    return own.Get({ground});
}

void BattleTemplates::PlaceLane(platform::Scene& scene, const GameData& data) {
    auto& navigation = scene.System<platform::Navigation>();
    // A scene whose mesh is already built keeps it along with its crowd settings, so repeated
    // calls are harmless but do not pick up changed data.
    if (navigation.mesh().IsBuilt()) return;
    // The limit starts at the crowd's default and only grows. If the default were 0.6 and the
    // records held 0.5 and 0.9, it would end at 0.9; with no records it stays at 0.6.
    platform::NavCrowdSettings crowd;
    for (const Monster& m : data.monsters)
        crowd.maxAgentRadius = std::max(crowd.maxAgentRadius, m.radius);
    for (const EnemyRecord& e : data.enemies)
        crowd.maxAgentRadius = std::max(crowd.maxAgentRadius, e.radius);
    navigation.UseMesh(LaneMesh(data), crowd);
}

BattleTemplates::Field BattleTemplates::BuildField(platform::Scene& scene, const GameData& data) {
    const Tuning::Field& layout = data.tuning.field;
    Field field;

    // Triggers only where a rule reads them: bodies crowd each other all battle long, and
    // nothing happens when two of them touch.
    auto& physics = scene.System<platform::Physics>();
    // Clearing comes first, so exactly the pairs listed in the data are on afterwards, whatever
    // was set before. A layer pair missing from the data produces no triggers.
    physics.ClearLayerCollisions();
    for (const Tuning::LayerPair& pair : layout.triggerPairs) {
        physics.SetLayerCollision(pair.a, pair.b, true);
    }

    PlaceLane(scene, data);

    SceneObject* registry = scene.CreateObject("UnitManager");
    field.unitManager = registry->AddComponent<UnitManager>();

    SceneObject* castle = scene.CreateObject("Castle");
    castle->transform().localPosition = layout.castle.position;
    field.castle = castle->AddComponent<CastleManager>();
    // The radius passed here only serves to give AddBody a width; it would make the castle 12 deep
    // as well as 12 wide. The line after it sets the real size, with a depth of 5.
    platform::SkinnedMesh* castleBody =
        AddBody(castle, "castle", BodyMaterial("Castle", kCastleStone), kCastleStone,
                kCastleSize.x * 0.5f, kCastleSize.y);
    castleBody->gameObject().transform().localScale = kCastleSize;

    // Three levels: the root carries GoldBase and the hit particles, the base is handed to
    // GoldBase as baseParent, and the body holds the mesh. Only the body is switched off, so the
    // particles on the root are not hidden with it.
    SceneObject* pileRoot = scene.CreateObject("CoinPile", castle);
    pileRoot->transform().localPosition = kCoinPileAt;
    SceneObject* pileBase = scene.CreateObject("CoinPileBase", pileRoot);
    platform::SkinnedMesh* pile =
        AddBody(pileBase, "coinpile", BodyMaterial("Coins", kCoinColor), kCoinColor, 1.0f, 0.5f);
    pile->blendShapeWeights = {0.0f};     // the pile's one "bigger" shape
    pile->gameObject().SetActive(false);  // shown when the battle starts
    field.goldBase = pileRoot->AddComponent<GoldBase>();
    field.goldBase->skinnedMeshRenderer = pile;
    field.goldBase->baseParent = pileBase;
    // Index of the single weight set above; the two must agree, or GoldBase would reach for a
    // shape the mesh does not have.
    field.goldBase->blendShapeIndex = 0;
    field.goldBase->damageParticle =
        AddParticles(pileRoot, "CoinPileHit", glm::vec3(0.0f), kCoinColor);
    field.castleFeedback = BuildCastleFeedback(*castle, *castleBody, *pileRoot);

    // Proxies are objects of their own, not children of the castle, so their positions are in
    // world space and moving the castle does not move them. Each one points back to the one
    // CastleManager.
    for (std::size_t i = 0; i < layout.castle.proxies.size(); ++i) {
        SceneObject* proxy = scene.CreateObject("FakeUnit " + std::to_string(i));
        proxy->tag = kFakeUnitTag;
        proxy->layer = BattleLayers::Castle;
        proxy->transform().localPosition = layout.castle.proxies[i];
        auto* sphere =
            proxy->AddComponent<platform::SphereCollider>(layout.castle.proxyRadius, true);
        // Raised by its own radius so that the sphere rests on the proxy's position: a radius of
        // 1.5 spans 0 to 3 above it.
        sphere->center = glm::vec3(0.0f, layout.castle.proxyRadius, 0.0f);
        auto* fake = proxy->AddComponent<FakeCastleUnit>();
        fake->castleManager = field.castle;
        field.proxies.push_back(fake);
        // The unit manager needs this entry as well as the tag and the layer; a proxy added
        // elsewhere has to be listed here too.
        field.unitManager->fakeUnits.emplace_back(proxy);
    }

    // Both volumes share one layer, so the tag is what tells them apart when something enters.
    auto volume = [&scene](const std::string& name, const char* tag, const Tuning::Box& box) {
        SceneObject* o = scene.CreateObject(name);
        o->tag = tag;
        o->layer = BattleLayers::Volume;
        o->transform().localPosition = box.center;
        o->AddComponent<platform::BoxCollider>(box.size, true);
        return o;
    };
    field.monsterAdder = volume("MonsterAdder", kMonsterAdderTag, layout.monsterAdder);
    field.energyWall = volume("EnergyWall", kEnergyWallTag, layout.energyWall);
    return field;
}

}  // namespace game
