// The whole designer data set, loaded once at start and kept for the run: the monster
// catalogue, enemy kinds, levels, tier colours, tuning and skills. Keep one GameData in one place;
// the records inside never move after loading, so pointers and references into the vectors
// stay valid for the whole run, across scene reloads (and even across a move of the
// GameData itself, which keeps the vectors' storage).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "collection/Monster.h"
#include "collection/TierColors.h"
#include "combat/SkillInfo.h"
#include "data/EnemyRecord.h"
#include "data/LevelRecord.h"
#include "data/Tuning.h"
#include "platform/NavMeshCache.h"

namespace game {

class GameData {
  public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    GameData(GameData&&) = default;
    GameData& operator=(GameData&&) = default;

    std::vector<Monster> monsters;  // the catalogue, in file order
    // The on-attack ability records the monsters list, in file order. Shared and mutable:
    // their attack counters run on for the whole run, across battles and scene reloads.
    std::vector<std::shared_ptr<IAttackAbility>> attackAbilities;
    std::vector<EnemyRecord> enemies;       // in file order
    std::vector<LevelRecord> levels;        // the scripted levels, level index 0..5
    std::vector<LevelRecord> randomLevels;  // the pool for level index 6 and above
    // Played at every scene load instead of the catalogue while testEnabled is set.
    LevelRecord testLevel;
    bool testEnabled = false;
    TierColors tierColors;
    Tuning tuning;
    // The skill catalogue, in file order. Shared records: the offer runs them.
    std::vector<std::shared_ptr<SkillInfo>> skills;
    // The walkable meshes of this data's ground, built at the first scene load and shared by
    // every later load and every game made from this data (read-only; a changed field asks
    // for, and gets, a mesh of its own).
    std::unique_ptr<platform::NavMeshCache> navMeshes = std::make_unique<platform::NavMeshCache>();

    const Monster* FindMonsterById(int monsterID) const;
    // The first record of that line and tier, as merging looks it up.
    const Monster* FindMonster(std::string_view monsterName, TierType tier) const;
    // The record a merge of three `monster`s yields; nullptr for LEGENDARY, which never
    // merges, and when the line has no record of the next tier.
    const Monster* FindNextTier(const Monster& monster) const;
    const EnemyRecord* FindEnemy(std::string_view key) const;
};

}  // namespace game
