// The full-screen reveal after a pack purchase or a merge. For a pack it hosts the card pack,
// whose opening grants the monster and announces it; for a merge it shows the merged card at
// once. Either way a burst of particles plays and, 0.3 s later, the monster's name and tier,
// the new-monster caption, the close control and "Tap To Continue!" appear. Closing the panel
// destroys what the opening made and resets every text for the next one.
#pragma once

#include <string>
#include <vector>

#include "collection/MonsterInfo.h"
#include "collection/TierColors.h"
#include "platform/Component.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Text.h"

namespace game {

class MonsterSlot;
class UIManager;

class RewardPanel : public platform::Component {
  public:
    static constexpr const char* kOpenCaption = "Open Your Pack!";
    static constexpr const char* kContinueCaption = "Tap To Continue!";
    static constexpr float kRevealDelay = 0.3f;  // seconds of game time after the burst

    platform::Template cardPackPrefab;                       // carries a MonsterPack
    platform::Ref<platform::SceneObject> cardPackPrefabNew;  // the pack of this opening
    platform::Ref<MonsterSlot> newMonsterSlot;               // the card of this merge reveal
    std::vector<platform::Ref<platform::ParticleSystem>> particles;  // the burst
    platform::Ref<platform::Text> tapToContinueText;
    platform::Ref<platform::Text> monsterNameText;
    platform::Ref<platform::Text> monsterTierText;
    platform::Ref<platform::Text> newMonsterText;  // its wording is designer data
    // What it reads over a monster out of a pack and over a merged one; an empty wording
    // leaves the label as it is.
    std::string newMonsterCaption;
    std::string mergedMonsterCaption;
    platform::Ref<platform::SceneObject> closeButton;
    platform::Template monsterSlotRewardPrefab;           // the card of a merged monster
    platform::Ref<platform::SceneObject> rewardDeckSlot;  // where that card is placed
    // Colours the tier label like the tier's cards; unset, the label keeps its colour.
    const TierColors* tierColors = nullptr;

    // Creates this opening's pack, stretched over the panel.
    void NewMonsterCard();
    // Shows the merged monster's card and reveals it.
    void NewMergedCard(MonsterInfoPtr mergedMonsterInfo);
    // The burst now, the name, tier and captions kRevealDelay later.
    void OpenParticles(std::string monsterName, std::string monsterTier);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

  private:
    platform::Routine Reveal();
    void SetShown(const platform::Ref<platform::Text>& label, bool shown);
    void SetCaption(const std::string& wording);

    platform::Ref<UIManager> shell_;  // whose show requests this panel hears
    std::string revealName_;
    std::string revealTier_;
    platform::RoutineHandle reveal_;
};

}  // namespace game
