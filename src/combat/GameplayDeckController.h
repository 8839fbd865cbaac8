// The battle's energy and its card row: fills the four cards from the deck (cheapest
// first), regenerates energy over game time up to a maximum, shows it, and tells every card
// after each change so each can grey itself out. Its first frame, which falls when the
// battle interface appears, also grants the starting coins and the regeneration upgrade.
#pragma once

#include <vector>

#include "collection/MonsterInfo.h"
#include "collection/MonsterType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace game {

class GameplayCard;
class PlayerDeck;

class GameplayDeckController : public platform::Component {
  public:
    static constexpr float kEnergyPulse = 0.1f;
    static constexpr float kEnergyPulseDuration = 0.1f;

    // Raised with the new energy after every change. Static, so it outlives a reload: the
    // controller empties it on its first frame.
    static platform::EventView<int> OnEnergyValueChanged() {
        return platform::EventView<int>(onEnergyValueChanged_);
    }

    // Energy units regenerated per second; the upgrade and a skill raise it.
    float energyRegenSpeedMultiplier = 0.0f;
    // The type of every card's monster, in row order; the skill offer reads it.
    std::vector<MonsterType> inDeckMonsterTypes;
    // The monster of every card, in row order; the skill offer reads their abilities.
    std::vector<MonsterInfoPtr> inDeckMonsterInfos;

    // Designer wiring.
    std::vector<platform::Ref<GameplayCard>> gameplayCards;  // row order, four
    platform::Ref<PlayerDeck> playerDeck;
    // Progress towards the next energy unit, 0 to 1.
    platform::Ref<platform::Slider> energySlider;
    int startingEnergy = 0;
    // Regeneration stops at or above this.
    int maxEnergy = 0;
    platform::Ref<platform::Text> energyText;
    platform::Ref<platform::SceneObject> energyIcon;

    void OnStart() override;
    void OnUpdate() override;

    // Adds `amount` (negative to spend); pulses the icon when it is a gain and `tweenC`.
    void ChangeEnergyValue(int amount, bool tweenC);
    void SetStartingCards();

    int currentEnergy() const { return currentEnergy_; }
    float energyTime() const { return energyTime_; }
    // False once the battle is lost: no more energy regenerates.
    bool regenerating() const { return active_; }

  private:
    void StopRegeneration() { active_ = false; }
    void RefreshEnergyText();

    static inline platform::Event<int> onEnergyValueChanged_;

    int currentEnergy_ = 0;
    float energyTime_ = 0.0f;
    bool active_ = true;
};

}  // namespace game
