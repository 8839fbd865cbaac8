// What the file readers note while they read, for the checks that span files: which monster
// fields were read cleanly, the enemy keys there are, and the references into other files that
// wait until every file has been read.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "collection/MonsterType.h"
#include "combat/EffectAbility.h"

namespace game {

struct CrossFileNotes {
    // What of a monster record was read cleanly; the checks only trust those fields.
    struct MonsterStatus {
        bool id = false;
        bool name = false;
        bool tier = false;
        bool type = false;
        bool energyCost = false;
    };

    // A key naming a record of another file, and where it was written.
    struct Reference {
        std::string path;
        std::string key;
    };

    // A skill's monster type, which some monster of the catalogue must have.
    struct SkillType {
        std::string path;
        MonsterType type = MonsterType::GENERAL;
    };

    bool monstersRead = false;                 // the monsters list itself was read
    std::vector<MonsterStatus> monsterStatus;  // one per monster, in file order
    bool enemiesRead = false;                  // the enemies list itself was read
    std::set<std::string> enemyKeys;
    std::vector<Reference> waveEnemyKeys;    // levels.json, enemy groups of the waves
    std::vector<Reference> starterMonsters;  // tuning.json, monster ids as text
    bool maxEnergyRead = false;              // tuning.json, energy.maxEnergy
    std::vector<SkillType> skillTypes;       // skills.json, every type but GENERAL
    // A skill's needsAbility, which some monster of the catalogue must bring.
    struct SkillAbility {
        std::string path;
        EffectAbility ability = EffectAbility::BURNING;
    };
    std::vector<SkillAbility> skillAbilities;  // skills.json
};

}  // namespace game
