#include "combat/MonsterStatManager.h"

#include "combat/GameplayCard.h"

namespace game {

void MonsterStatManager::AddStatToMonsters(MonsterType monsterType, StatType statType,
                                           float percentage) {
    for (const platform::Ref<GameplayCard>& ref : gameplayCards) {
        GameplayCard* card = ref.Get();
        // A locked card holds no monster, whatever type it was left with.
        if (!card || card->locked() || card->cardMonsterType != monsterType) continue;
        const float factor = percentage / 100.0f + 1.0f;
        if (statType == StatType::HEALTH) {
            card->cardMonsterHealth *= factor;
        } else if (statType == StatType::DAMAGE) {
            card->cardMonsterAttackDamage *= factor;
        }
        // Only the first card of the type is raised, even when two hold that type.
        return;
    }
}

}  // namespace game
