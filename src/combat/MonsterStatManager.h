// The battle-wide strengths of the effects that skills raise (burning, poison and lightning
// damage) and the card bonuses of stat skills: a raise lands on the first battle card of the
// skill's monster type, so every unit that card deploys afterwards is stronger.
#pragma once

#include <vector>

#include "collection/MonsterType.h"
#include "collection/Stat.h"
#include "core/Singleton.h"
#include "platform/Ref.h"

namespace game {

class GameplayCard;

class MonsterStatManager : public Singleton<MonsterStatManager> {
  public:
    // The battle's cards, the same as the card row's, searched by monster type.
    std::vector<platform::Ref<GameplayCard>> gameplayCards;
    float burningDamage = 0.0f;    // per tick of burning
    float poisonDamage = 0.0f;     // per tick of poison
    float lightningDamage = 0.0f;  // of one lightning strike

    // Raises the stat of the first card holding a monster of that type by `percentage`
    // (20 means +20 %); nothing when no card holds one. Raises compound.
    void AddStatToMonsters(MonsterType monsterType, StatType statType, float percentage);
};

}  // namespace game
