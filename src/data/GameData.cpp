/*
 * Looks up records by scanning the loaded vectors in order. The first match wins, so a later
 * duplicate is never returned, and null means no match.
 */
#include "data/GameData.h"

namespace game {

const Monster* GameData::FindMonsterById(int monsterID) const {
    for (const Monster& monster : monsters) {
        if (monster.monsterID == monsterID) return &monster;
    }
    return nullptr;
}

const Monster* GameData::FindMonster(std::string_view monsterName, TierType tier) const {
    for (const Monster& monster : monsters) {
        if (monster.monsterName == monsterName && monster.monsterTier == tier) return &monster;
    }
    return nullptr;
}

const Monster* GameData::FindNextTier(const Monster& monster) const {
    // Answered before GetNextEnumValue is called, so no tier after LEGENDARY is ever asked for.
    if (monster.monsterTier == TierType::LEGENDARY) return nullptr;
    return FindMonster(monster.monsterName, monster.GetNextEnumValue());
}

const EnemyRecord* GameData::FindEnemy(std::string_view key) const {
    for (const EnemyRecord& enemy : enemies) {
        if (enemy.key == key) return &enemy;
    }
    return nullptr;
}

}  // namespace game
