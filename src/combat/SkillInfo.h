// One skill of the catalogue, a shared designer record: what the offer shows (header,
// description, icon, price in coins) and what choosing it does, either a raise of a monster
// type's card stat or the one-shot effect its executeObject template carries.
#pragma once

#include <optional>
#include <string>

#include "collection/MonsterType.h"
#include "collection/Stat.h"
#include "combat/EffectAbility.h"
#include "combat/IExecuter.h"
#include "combat/SkillType.h"
#include "platform/Template.h"

namespace game {

class SkillInfo : public IExecuter {
  public:
    SkillType skillType = SkillType::MONSTERSTAT;
    // GENERAL: offered with any deck.
    MonsterType monsterType = MonsterType::GENERAL;
    std::string header;
    std::string description;
    // MONSTERSTAT: the stat raised and the raise in percent (20 means +20 %).
    StatType statType = StatType::HEALTH;
    float statAmount = 0.0f;
    std::string skillSprite;  // sprite key of the icon
    // INGAME: builds an object whose root carries the IExecuter to run.
    platform::Template executeObject;
    // Coins; 0 or less shows "Free".
    int cost = 0;
    // The effect the skill raises, when it raises one: offered only while a card of the battle
    // brings it, as a raise of an effect nobody deals is worth nothing.
    std::optional<EffectAbility> needsAbility;

    void Execute() override;
    // The price as the slot shows it: the cost with no decimals, or "Free".
    std::string CostText() const;
};

}  // namespace game
