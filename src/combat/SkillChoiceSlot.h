// One slot of the skill offer: shows one skill (icon, header, description, price or "Free"),
// fades in on real time while the battle stands still, and takes the player's choice, which
// resumes the battle, runs the skill, pulses the slot and pays its price.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace game {

class SkillChoicePanel;
class SkillInfo;

class SkillChoiceSlot : public platform::Component {
  public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kPulse = 0.2f;
    static constexpr float kPulseSeconds = 0.35f;

    // The slot's opacity; 0 while hidden.
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // The slot's index in the panel's slots.
    int slotIndex = 0;

    // Designer wiring.
    platform::Ref<platform::Text> header;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::Text> cost;
    // The coin beside a price; hidden for a free skill.
    platform::Ref<platform::SceneObject> costIcon;
    platform::Ref<SkillChoicePanel> skillChoicePanel;
    platform::Ref<platform::Image> skillImage;
    // Seconds before the slot fades in, so the slots appear one after the other.
    float alphaDelay = 0.0f;
    // The price label's colour, and its colour when it reads "Free".
    glm::vec4 priceColor{1.0f};
    glm::vec4 freeColor{1.0f};

    void OnEnable() override;
    void OnDisable() override;

    void SkillChoiceSlotInit(std::shared_ptr<SkillInfo> skillInfo);
    // The slot's button.
    void ClickSkill();

    // The skill offered here; the slot keeps it until the next offer overwrites it.
    const std::shared_ptr<SkillInfo>& slotSkillInfo() const { return slotSkillInfo_; }

  private:
    std::shared_ptr<SkillInfo> slotSkillInfo_;
};

}  // namespace game
