/*
 * Moves a player unit into and out of the target list as engine callbacks and the lost-battle
 * event arrive. Leaving the adder volume appends the unit to UnitManager's player list and sets
 * addedUnit_, which Die reads to take it out again. A unit ends in one of two ways: Die hands over
 * to the death state, while the energy wall switches the object off without calling Die. Both ways
 * disable the navigation agent.
 */
#include "battle/UnitBase.h"

#include "battle/MonsterUnitStateMachine.h"
#include "battle/UnitManager.h"
#include "collection/Monster.h"
#include "core/GameManager.h"
#include "platform/Collider.h"
#include "platform/NavAgent.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/ParticleManager.h"
#include "ui/SoundBank.h"

namespace game {

namespace {
constexpr const char* kMonsterAdderTag = "monsteradder";
constexpr const char* kEnergyWallTag = "energywall";
const glm::vec3 kPopUpOffset(0.0f, 1.0f, 0.0f);
}  // namespace

void UnitBase::OnCreate() {
    Combatant::OnCreate();
    if (monsterOverrideAnimator) {
        if (platform::Animator* animator = myAnimator.Get()) {
            animator->SetController(monsterOverrideAnimator);
        }
    }
}

void UnitBase::OnStart() {
    // The card has set the health by now.
    Combatant::OnStart();
    GameManager::OnGameFail().Subscribe(this, &UnitBase::FakeDeath);
}

float UnitBase::AttackRange() const { return monster ? monster->attackRange : 0.0f; }

// Null when the object's machine is missing or of another kind; Die then skips the state change
// and still does the rest.
MonsterUnitStateMachine* UnitBase::stateMachine() const {
    return dynamic_cast<MonsterUnitStateMachine*>(Machine());
}

void UnitBase::Die() {
    // Taken off first, so a unit that has already died is not killed a second time when the battle
    // is lost.
    GameManager::OnGameFail().Unsubscribe(this, &UnitBase::FakeDeath);
    if (addedUnit_) {
        if (UnitManager* units = UnitManager::Instance())
            units->RemoveUnitToList(false, transform());
    }
    if (MonsterUnitStateMachine* machine = stateMachine()) {
        machine->ChangeState(deathState.Get());
    }
    DisableAgent();
    SoundBank::Play(SoundBank::kDeath);
}

void UnitBase::FakeDeath() {
    // Die does not touch the health itself. At zero, UnitFeedback::TakeHit ignores later hits.
    health = 0.0f;
    Die();
    HideHealthBar();
}

// The target is the absolute scale 1, so the pop-in shows only if scaleParent starts smaller.
void UnitBase::PlayScaleIn() {
    platform::SceneObject* body = scaleParent.Get();
    if (!body) return;
    scene()
        .System<platform::TweenManager>()
        .Scale(body->transform(), glm::vec3(1.0f), kScaleInDuration)
        .SetEase(platform::Ease::OUT_BACK);
}

void UnitBase::DisableAgent() {
    if (auto* agent = gameObject().GetComponent<platform::NavAgent>()) agent->SetEnabled(false);
}

void UnitBase::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag(kMonsterAdderTag)) return;
    // Every exit registers; a unit that leaves such a volume twice is listed twice.
    if (UnitManager* units = UnitManager::Instance()) units->AddUnitToList(false, transform());
    addedUnit_ = true;
}

void UnitBase::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(kEnergyWallTag)) return;
    const glm::vec3 position = transform().position();
    if (GameManager* flow = GameManager::Instance()) flow->GainEnergy();
    if (DamageNumbersPopUp* numbers = DamageNumbersPopUp::Instance()) {
        numbers->SpawnEarnedEnergyAnim(position, kPopUpOffset, 1);
    }
    // No check of addedUnit_ is needed here: removing a unit that is not listed does nothing.
    if (UnitManager* units = UnitManager::Instance()) units->RemoveUnitToList(false, transform());
    DisableAgent();
    if (ParticleManager* particles = ParticleManager::Instance()) {
        particles->PlayParticle(ParticleType::MAGIC, position + kPopUpOffset);
    }
    // Consumed: no death, no death state; the unit simply leaves the field.
    health = 0.0f;
    gameObject().SetActive(false);
}

}  // namespace game
