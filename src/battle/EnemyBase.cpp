/*
 * Registers an enemy with the unit manager at its start and settles its death. Die takes the enemy
 * off the list, pays the reward, shows the effects, changes the state, disables the agent and
 * raises the event, in that order. A missing service skips only its own step.
 */
#include "battle/EnemyBase.h"

#include "battle/EnemyStateMachineController.h"
#include "battle/UnitManager.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeManager.h"
#include "platform/NavAgent.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/ParticleManager.h"

namespace game {

namespace {
const glm::vec3 kCoinPopUpOffset(0.0f, 1.0f, 0.0f);
}

void EnemyBase::OnStart() {
    Combatant::OnStart();
    if (UnitManager* units = UnitManager::Instance()) units->AddUnitToList(true, transform());
}

// nullptr when the machine is absent or of another kind; Die then leaves the state unchanged.
EnemyStateMachineController* EnemyBase::stateMachine() const {
    return dynamic_cast<EnemyStateMachineController*>(Machine());
}

float EnemyBase::Reward() const {
    EconomyManager* economy = EconomyManager::Instance();
    const float multiplier = economy ? economy->enemyDeathIncomeMultiplier : 1.0f;
    // The upgrade level is added as a plain number, and the per-level value even at level 0.
    const int incomeLevel = scene().prefs().GetInt(SavedKeys::Income, 0);
    UpgradeManager* upgrades = UpgradeManager::Instance();
    const float perLevel = upgrades ? upgrades->incomeUpgradePerIncreaseValue : 0.0f;
    // Only the coin value is multiplied: 10 coins at multiplier 1.5, level 3 and 2 per level pay
    // 15 + 3 + 2 = 20.
    return coinValue * multiplier + static_cast<float>(incomeLevel) + perLevel;
}

void EnemyBase::Die() {
    const glm::vec3 position = transform().position();
    if (UnitManager* units = UnitManager::Instance()) units->RemoveUnitToList(true, transform());
    const float reward = Reward();
    if (EconomyManager* economy = EconomyManager::Instance()) economy->money.AddCurrency(reward);
    if (DamageNumbersPopUp* numbers = DamageNumbersPopUp::Instance()) {
        // The cast drops the fraction: a reward of 7.8 goes to AddCurrency whole but shows as 7.
        numbers->SpawnEarnedCoinAnim(position, kCoinPopUpOffset, static_cast<int>(reward));
    }
    if (ParticleManager* particles = ParticleManager::Instance()) {
        particles->PlayParticle(ParticleType::COIN, position);
    }
    if (EnemyStateMachineController* machine = stateMachine()) {
        machine->ChangeState(deathState.Get());
    }
    if (auto* agent = gameObject().GetComponent<platform::NavAgent>()) agent->SetEnabled(false);
    onEnemyKilled_.Raise();
}

}  // namespace game
