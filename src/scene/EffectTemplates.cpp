/*
 * Supplies the visuals of a fight: templates for particle bursts, the lightning strike and the
 * burning and poison marks, styles for floating numbers, and the hidden pop-ups for earned coins
 * and energy. A template here is a name and a function, so its objects are created only when it is
 * instantiated, from sizes captured by value earlier. BuildEffects fills the particle manager from
 * the tuning data and sets up the number pop-ups. Earned pop-ups need a canvas and are left out
 * without one. Both status visuals combine the same mesh, loop, stream and badge helpers.
 */
#include "scene/EffectTemplates.h"

#include "combat/LightningStrike.h"
#include "platform/CanvasGroup.h"
#include "platform/ParticleSystem.h"
#include "platform/SkinnedMesh.h"
#include "platform/TweenAnimation.h"
#include "scene/BattleTemplates.h"
#include "scene/UiBuilder.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/EarnedCoinAnim.h"
#include "ui/ParticleLook.h"
#include "ui/ParticleManager.h"
#include "ui/ShowWhileAlive.h"

namespace game {

using platform::SceneObject;

namespace {

// Badges at the height of a fighter's health bar, flanking it: a dark disc that reads over
// sky, grass and sand alike, with the effect's icon on it; fire on the left, poison on the
// right. The damage numbers rise above them and the bar stays clear between them.
constexpr float kBadgeSize = 64.0f;
constexpr float kBadgeOffset = 95.0f;  // from the bar's centre, canvas units
// Just wide enough for a badge on either side: 2 * 95 + 64 = 254. Each badge covers 63 to 127
// units from the centre, so fire and poison can show together without touching.
constexpr glm::vec2 kBadgeStrip{2.0f * kBadgeOffset + kBadgeSize, kBadgeSize};
constexpr glm::vec4 kBadgeBack{0.08f, 0.06f, 0.1f, 0.8f};

// Position and scale are local to the parent. The mesh is returned so that callers can put tweens
// on its object.
platform::SkinnedMesh* AddMesh(SceneObject* parent, const std::string& name,
                               const std::string& meshKey, glm::vec4 color, glm::vec3 at,
                               glm::vec3 scale) {
    SceneObject* o = parent->scene().CreateObject(name, parent);
    o->transform().localPosition = at;
    o->transform().localScale = scale;
    auto* mesh = o->AddComponent<platform::SkinnedMesh>();
    mesh->meshKey = meshKey;
    mesh->color = color;
    return mesh;
}

// Swings the object between its present state and endValue without end, so its position or scale
// must be set beforehand. Yoyo plays every second pass backwards, which avoids a jump at the turn;
// a duration of 0.16 gives a full cycle of 0.32 seconds.
platform::TweenAnimation* AddLoop(SceneObject* o, platform::TweenAnimation::Kind kind,
                                  glm::vec3 endValue, float duration) {
    auto* loop = o->AddComponent<platform::TweenAnimation>();
    loop->kind = kind;
    loop->endValue = endValue;
    loop->duration = duration;
    loop->ease = platform::Ease::IN_OUT_QUAD;
    loop->loops = -1;
    loop->loopType = platform::LoopType::YOYO;
    loop->playOnStart = true;
    return loop;
}

// A stream of particles for as long as the visual lives.
platform::ParticleSystem* AddStream(SceneObject* parent, const std::string& name, glm::vec3 at,
                                    glm::vec4 color, int perSecond, float lifetime, float speed,
                                    float size, float gravity) {
    SceneObject* o = parent->scene().CreateObject(name, parent);
    o->transform().localPosition = at;
    auto* p = o->AddComponent<platform::ParticleSystem>();
    p->looping = true;
    p->playOnAwake = true;
    p->burst = false;
    // With a cycle of one second, a count per cycle and a count per second are the same number.
    p->duration = 1.0f;
    p->emissionCount = perSecond;
    p->startLifetime = lifetime;
    p->startSpeed = speed;
    p->startSize = size;
    p->startColor = color;
    p->coneAngle = 30.0f;
    // Negative values let the particles drift upward; both status effects pass one so that embers
    // and bubbles keep rising.
    p->gravityModifier = gravity;
    return p;
}

// Mixes two units: atHeight is a distance in the parent's space, while x is in canvas units along
// the strip. The anchor carries the height and the strip under it carries the sideways offset.
void AddBadge(SceneObject* parent, const std::string& icon, float x, float atHeight) {
    SceneObject* anchor = parent->scene().CreateObject("Badge", parent);
    anchor->transform().localPosition = glm::vec3(0.0f, atHeight, 0.0f);
    anchor->AddComponent<ShowWhileAlive>();
    SceneObject* strip =
        UiBuilder::Rect(anchor, "BadgeStrip", Anchors::At(0.5f, 0.5f, {0, 0}, kBadgeStrip));
    platform::Image* back =
        UiBuilder::Decor(strip, "BadgeBack", Anchors::At(0.5f, 0.5f, {x, 0}, glm::vec2(kBadgeSize)),
                         "circle", kBadgeBack);
    // A child of the disc, inset by 8 on each side, which leaves 48 of the 64 units for the icon.
    UiBuilder::Decor(&back->gameObject(), "BadgeIcon", Anchors::Fill(8.0f), icon);
}

}  // namespace

platform::Template EffectTemplates::ParticleEffect(const std::string& key) {
    // Looked up once, when the template is made, and captured as a pointer, so the look must stay
    // valid for as long as the template is used. An unknown key gives null, which the function
    // below allows for.
    const ParticleLook* look = ParticleLook::Find(key);
    return platform::Template{key, [key, look](platform::Scene& s) {
                                  SceneObject* o = s.CreateObject(key);
                                  auto* p = o->AddComponent<platform::ParticleSystem>();
                                  // The data check turns unknown keys away; a hand-made pool
                                  // of one plays the plain default burst.
                                  if (look) look->ApplyTo(*p);
                                  // Pooled bursts play once, when their pool is asked to.
                                  p->looping = false;
                                  // These settings follow ApplyTo so that they override whatever
                                  // the look chose. A look that starts by itself would otherwise
                                  // play as soon as the pool creates it.
                                  p->playOnAwake = false;
                                  p->burst = true;
                                  return o;
                              }};
}

platform::Template EffectTemplates::LightningStrikeTemplate(float explosionRange,
                                                            int explosionLayer) {
    return platform::Template{
        "LightningStrike", [explosionRange, explosionLayer](platform::Scene& s) {
            SceneObject* root = s.CreateObject("LightningStrike");
            // The component gets the same range that sizes the ring below, so the drawn blast and
            // the range it works with stay in step.
            root->AddComponent<LightningStrike>(explosionRange, explosionLayer);

            // The bolt flashes for a fifth of a second, then narrows away.
            const glm::vec3 boltScale{1.4f, 10.0f, 1.4f};
            platform::SkinnedMesh* bolt = AddMesh(root, "Bolt", "lightning",
                                                  {0.72f, 0.84f, 1.0f, 1.0f}, {0, 0, 0}, boltScale);
            auto* narrow = bolt->gameObject().AddComponent<platform::TweenAnimation>();
            // Keeps the height and takes only the width to zero, so the bolt thins to a line
            // instead of shrinking toward its origin. It is gone after 0.2 + 0.15 = 0.35 seconds.
            narrow->endValue = glm::vec3(0.0f, boltScale.y, 0.0f);
            narrow->delay = 0.2f;
            narrow->duration = 0.15f;
            narrow->playOnStart = true;

            // The ring spreads to the blast's edge and fades.
            const float across = explosionRange * 2.0f;
            // The range is a radius, so the full width is twice that. A range of 3 gives a ring
            // that starts at 6 * 0.35 = 2.1 and spreads to 6.
            platform::SkinnedMesh* ring =
                AddMesh(root, "Ring", "shock_ring", {0.75f, 0.88f, 1.0f, 0.95f}, {0, 0, 0},
                        {across * 0.35f, 1.0f, across * 0.35f});
            auto* spread = ring->gameObject().AddComponent<platform::TweenAnimation>();
            spread->endValue = glm::vec3(across, 1.0f, across);
            spread->duration = 0.25f;
            spread->playOnStart = true;
            // A second tween on the same object: one changes scale and the other opacity, so they
            // do not disturb each other. The fade waits until the spread has ended at 0.25 seconds
            // and runs from 0.3 to 0.9, so the strike must exist that long for it to finish.
            auto* fade = ring->gameObject().AddComponent<platform::TweenAnimation>();
            fade->kind = platform::TweenAnimation::Kind::FADE;
            fade->endValue = glm::vec3(0.0f);
            fade->delay = 0.3f;
            fade->duration = 0.6f;
            fade->ease = platform::Ease::LINEAR;
            fade->playOnStart = true;

            SceneObject* sparks = s.CreateObject("Sparks", root);
            sparks->transform().localPosition = glm::vec3(0.0f, 0.4f, 0.0f);
            auto* burst = sparks->AddComponent<platform::ParticleSystem>();
            burst->playOnAwake = true;
            burst->emissionCount = 26;
            burst->startSpeed = 5.0f;
            burst->startLifetime = 0.55f;
            burst->duration = 0.55f;
            burst->startSize = 0.24f;
            burst->coneAngle = 75.0f;
            // Positive here, so the sparks fall back down, unlike the rising streams of the status
            // effects.
            burst->gravityModifier = 1.2f;
            burst->startColor = {1.0f, 0.95f, 0.55f, 1.0f};
            // A fixed seed gives every strike the same scatter of sparks.
            burst->seed = 41;
            return root;
        }};
}

platform::Template EffectTemplates::BurningVisual(float radius, float height, float mountedAt) {
    return platform::Template{
        "BurningEffect", [radius, height, mountedAt](platform::Scene& s) {
            SceneObject* root = s.CreateObject("BurningEffect");
            // Around the body from the ground up, a little wider than it.
            const float across = radius * 2.0f + 0.45f;
            const glm::vec3 scale{across, height, across};
            // The root hangs at mountedAt above the ground, so heights measured from the ground
            // have mountedAt subtracted. Mounted at 1.0, the flames sit at -0.98, which is 0.02
            // above the ground.
            platform::SkinnedMesh* flames =
                AddMesh(root, "Flames", "flames", {1.0f, 0.42f, 0.08f, 0.82f},
                        {0.0f, 0.02f - mountedAt, 0.0f}, scale);
            // The target is a multiple of the base scale, so fighters of any size flicker in
            // proportion, growing more in height than in width.
            AddLoop(&flames->gameObject(), platform::TweenAnimation::Kind::SCALE,
                    scale * glm::vec3(1.1f, 1.25f, 1.1f), 0.16f);
            // Embers leave from 60% of the body's height. At 18 per second and 0.7 seconds of
            // life, about 12 are in the air at once.
            AddStream(root, "Embers", {0.0f, height * 0.6f - mountedAt, 0.0f},
                      {1.0f, 0.55f, 0.12f, 1.0f}, 18, 0.7f, 1.8f, 0.3f, -0.15f);
            // Adds the health bar's gap to the body height, which puts the badge level with the
            // bar wherever the effect is mounted.
            AddBadge(root, "skill_fire", -kBadgeOffset,
                     height + BattleTemplates::kHealthBarGap - mountedAt);
            return root;
        }};
}

platform::Template EffectTemplates::PoisonVisual(float radius, float height, float mountedAt) {
    return platform::Template{
        "PoisonEffect", [radius, height, mountedAt](platform::Scene& s) {
            SceneObject* root = s.CreateObject("PoisonEffect");
            // Slightly narrower than the flames: a radius of 0.5 gives 1.35 here and 1.45 there,
            // so the two shells do not coincide when both effects are active.
            const float across = radius * 2.0f + 0.35f;
            const glm::vec3 at{0.0f, 0.1f - mountedAt, 0.0f};
            platform::SkinnedMesh* cloud =
                AddMesh(root, "Bubbles", "poison_cloud", {0.45f, 0.95f, 0.2f, 0.72f}, at,
                        {across, height * 0.9f, across});
            // The end value of a local move is a position, not an offset, so the start is added
            // in. Without it the cloud would drift toward the mount point instead of bobbing by
            // 0.2.
            AddLoop(&cloud->gameObject(), platform::TweenAnimation::Kind::LOCAL_MOVE,
                    at + glm::vec3(0.0f, 0.2f, 0.0f), 0.7f);
            AddStream(root, "Rising", {0.0f, height * 0.45f - mountedAt, 0.0f},
                      {0.5f, 1.0f, 0.3f, 0.95f}, 8, 1.1f, 1.0f, 0.32f, -0.05f);
            // The opposite sign to the fire badge puts this one on the other side of the bar.
            AddBadge(root, "skill_poison", kBadgeOffset,
                     height + BattleTemplates::kHealthBarGap - mountedAt);
            return root;
        }};
}

platform::FloatingNumbers::Style EffectTemplates::DamageNumberStyle() {
    platform::FloatingNumbers::Style style;
    style.name = "enemyDamageNumber";
    style.color = {1.0f, 0.92f, 0.85f, 1.0f};
    style.size = 54.0f;
    return style;
}

platform::FloatingNumbers::Style EffectTemplates::HealNumberStyle() {
    platform::FloatingNumbers::Style style;
    style.name = "healNumber";
    style.color = Palette::kGood;
    style.size = 50.0f;
    return style;
}

// Larger than the other two styles, with its own lifetime and rise. The prefix already supplies
// the sign, so a negative amount would show two.
platform::FloatingNumbers::Style EffectTemplates::CoinLossNumberStyle() {
    platform::FloatingNumbers::Style style;
    style.name = "coinLossNumber";
    style.color = Palette::kCoin;
    style.size = 68.0f;
    style.lifetime = 1.2f;
    style.riseHeight = 2.5f;
    style.prefix = "\u2212";  // a true minus, as wide as the digits
    return style;
}

// Two nested objects split the work: the root holds the canvas position and the fade, and the
// child holds the scale. The pop can therefore run without moving or resizing the root.
EarnedCoinAnim* EffectTemplates::BuildEarnedAnim(SceneObject* parent, const std::string& name,
                                                 const std::string& iconSprite, glm::vec4 color) {
    // The root sits with its centre on a canvas point; DamageNumbersPopUp moves it there.
    SceneObject* root = UiBuilder::Rect(parent, name, Anchors::At(0.0f, 0.0f, {0, 0}, {220, 80}));
    // Gives the fade one opacity for the whole pop-up, so icon and amount vanish together.
    root->AddComponent<platform::CanvasGroup>();
    auto* fade = root->AddComponent<platform::TweenAnimation>();
    fade->kind = platform::TweenAnimation::Kind::FADE;
    fade->endValue = glm::vec3(0.0f);
    fade->delay = 0.6f;
    fade->duration = 0.4f;
    fade->ease = platform::Ease::LINEAR;

    SceneObject* rise = UiBuilder::Rect(root, "Rise", Anchors::Fill());
    // The starting size for the pop, which grows it to 1 in a quarter of a second and briefly
    // overshoots because of the easing.
    rise->transform().localScale = glm::vec3(0.6f);
    auto* pop = rise->AddComponent<platform::TweenAnimation>();
    pop->kind = platform::TweenAnimation::Kind::SCALE;
    pop->endValue = glm::vec3(1.0f);
    pop->duration = 0.25f;
    pop->ease = platform::Ease::OUT_BACK;

    UiBuilder::Decor(rise, "Icon", Anchors::At(0.0f, 0.5f, {40, 0}, {64, 64}), iconSprite, color);
    platform::Text* amount =
        UiBuilder::Label(rise, "Amount", Anchors::At(0.0f, 0.5f, {140, 0}, {140, 80}), "0", 52,
                         color, platform::HorizontalAlign::LEFT, true);

    auto* anim = root->AddComponent<EarnedCoinAnim>();
    anim->coinText = amount;
    anim->parent = rise;
    // Neither tween is set to play on start, unlike those in the templates, because a pop-up is
    // built long before it is needed. They are handed over here so that the component can run
    // them.
    anim->anims = {pop, fade};
    // Hidden last, once everything is wired; the pop-up has to be activated before it can be seen.
    root->SetActive(false);
    return anim;
}

EffectTemplates::Effects EffectTemplates::BuildEffects(platform::Scene& scene, const GameData& data,
                                                       SceneObject* canvas) {
    Effects effects;
    const Tuning::Pools& pools = data.tuning.pools;

    effects.particleManager =
        scene.CreateObject("ParticleManager")->AddComponent<ParticleManager>();
    for (const Tuning::ParticlePool& record : pools.particlePools) {
        ParticlePool pool;
        pool.particleType = record.particleType;
        // The tuning record names its effect by key, and this turns the key into a template the
        // pool can instantiate. The other fields are copied over unchanged.
        pool.particleGameobject = ParticleEffect(record.particleGameobject);
        pool.lifeTime = record.lifeTime;
        pool.particlePoolSize = record.particlePoolSize;
        effects.particleManager->particlePools.push_back(std::move(pool));
    }

    auto* numbers = scene.CreateObject("DamageNumbersPopUp")->AddComponent<DamageNumbersPopUp>();
    effects.damageNumbers = numbers;
    numbers->enemyDamageNumber = DamageNumberStyle();
    numbers->healNumber = HealNumberStyle();
    // Without a canvas the particle pools and number styles are still ready, but both lists of
    // earned pop-ups stay empty.
    if (!canvas) return effects;

    // Fills the canvas, so a pop-up anchored at this layer's corner can be placed with plain
    // canvas coordinates.
    SceneObject* layer = UiBuilder::Rect(canvas, "EarnedPopUps", Anchors::Fill());
    // The tuning count fixes how many pop-ups are made in advance; zero makes none. The index
    // keeps the object names distinct.
    for (int i = 0; i < pools.earnedCoinAnimCount; ++i) {
        numbers->earnedCoinAnims.emplace_back(
            BuildEarnedAnim(layer, "EarnedCoinAnim" + std::to_string(i), "coin", Palette::kCoin));
    }
    for (int i = 0; i < pools.earnedEnergyAnimCount; ++i) {
        numbers->earnedEnergyAnims.emplace_back(BuildEarnedAnim(
            layer, "EarnedEnergyAnim" + std::to_string(i), "energy", Palette::kGem));
    }
    return effects;
}

}  // namespace game
