// The in-battle skill offer. Shown by the wave spawner at a kill threshold, it stands the
// battle still (time scale 0) and offers up to three different skills picked at random from
// those the player can afford whose monster type is in the deck or GENERAL; a choice resumes
// the battle, fades the other slots and hides the panel 0.85 s later; from the choice on, taps
// pass through it to the battle. While it is up, the battle header's line under its title hides.
#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace game {

class GameplayDeckController;
class SkillChoiceSlot;
class SkillInfo;

class SkillChoicePanel : public platform::Component {
  public:
    // The slots of one offer; the skill file must hold enough free GENERAL skills to fill them.
    static constexpr int kSlotCount = 3;
    static constexpr float kCloseDelay = 0.85f;
    static constexpr float kFadeOutSeconds = 0.2f;

    // The skill catalogue, in designer order.
    std::vector<std::shared_ptr<SkillInfo>> allSkillInfos;
    // The three slots, index 0 to 2.
    std::vector<platform::Ref<SkillChoiceSlot>> slots;
    // Source of the deck's monster types.
    platform::Ref<GameplayDeckController> gameplayDeckController;
    // The header's wave preview, which the title would lie on: read through the dimming, the
    // two lines run into each other.
    platform::Ref<platform::SceneObject> headerUnderTitle;

    void OnEnable() override;
    void OnDisable() override;

    // Chooses and shows an offer; answers how many skills it shows. Slots without a skill
    // are hidden.
    int GetMonsterSkillInfo();
    void CloseSkillSlotsAfterSelect(int slotIndex);

    // Open and waiting for a choice.
    bool IsOffering() const { return isActiveAndEnabled() && !closing_; }
    // The skills shown, in slot order, while the panel is offering; empty otherwise.
    std::vector<std::shared_ptr<SkillInfo>> Offer() const;

  private:
    platform::Routine HideAfterClose();
    void SetCatchesTaps(bool catches);

    std::vector<std::shared_ptr<SkillInfo>> offer_;
    bool closing_ = false;
};

}  // namespace game
