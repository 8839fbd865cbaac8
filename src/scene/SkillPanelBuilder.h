// Builds the in-battle skill offer: a dimmed backdrop over the battle with a title and three
// stacked slots (icon, header, description, price or "Free"), each a button named
// "SkillSlot". The panel starts hidden; the wave spawner shows it at its kill thresholds.
#pragma once

#include <array>

#include "combat/SkillChoicePanel.h"
#include "data/GameData.h"
#include "platform/Scene.h"

namespace game {

class GameplayDeckController;
class SkillChoiceSlot;

class SkillPanelBuilder {
  public:
    static constexpr int kSlotCount = SkillChoicePanel::kSlotCount;

    struct Result {
        platform::SceneObject* panelObject = nullptr;  // "SkillChoicePanel", hidden
        SkillChoicePanel* panel = nullptr;
        std::array<SkillChoiceSlot*, kSlotCount> slots{};
    };

    // The panel goes last under `parent`, above the card row and the energy bar.
    static Result Build(const GameData& data, platform::SceneObject* parent,
                        GameplayDeckController* deckController);
};

}  // namespace game
