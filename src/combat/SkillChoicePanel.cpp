#include "combat/SkillChoicePanel.h"

#include <algorithm>
#include <utility>

#include "collection/Monster.h"
#include "collection/MonsterType.h"
#include "combat/GameplayDeckController.h"
#include "combat/SkillChoiceSlot.h"
#include "combat/SkillInfo.h"
#include "economy/EconomyManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "ui/SoundBank.h"

namespace game {

void SkillChoicePanel::OnEnable() {
    closing_ = false;
    SetCatchesTaps(true);
    // Nothing to offer: the panel does not open and the battle runs on.
    if (GetMonsterSkillInfo() == 0) {
        gameObject().SetActive(false);
        return;
    }
    if (headerUnderTitle) headerUnderTitle->SetActive(false);
    platform::Time::timeScale = 0.0f;
    SoundBank::Play(SoundBank::kSkillOffer);
}

void SkillChoicePanel::OnDisable() {
    if (headerUnderTitle) headerUnderTitle->SetActive(true);
    closing_ = false;
    offer_.clear();
}

int SkillChoicePanel::GetMonsterSkillInfo() {
    std::vector<MonsterType> types;
    std::vector<MonsterInfoPtr> cards;
    if (GameplayDeckController* deck = gameplayDeckController.Get()) {
        // Appended at every opening; only membership matters.
        deck->inDeckMonsterTypes.push_back(MonsterType::GENERAL);
        types = deck->inDeckMonsterTypes;
        cards = deck->inDeckMonsterInfos;
    } else {
        types.push_back(MonsterType::GENERAL);
    }
    EconomyManager* economy = EconomyManager::Instance();
    const float coins = economy ? economy->money.Currency() : 0.0f;

    // Strictly below the coins held: paying can never bring the castle down to 0.
    std::vector<std::pair<float, std::shared_ptr<SkillInfo>>> candidates;
    platform::Random& random = scene().random();
    for (const std::shared_ptr<SkillInfo>& skill : allSkillInfos) {
        if (!skill || std::find(types.begin(), types.end(), skill->monsterType) == types.end())
            continue;
        if (!(coins > static_cast<float>(skill->cost))) continue;
        if (skill->needsAbility &&
            std::none_of(cards.begin(), cards.end(), [&](const MonsterInfoPtr& card) {
                return card && card->monster &&
                       MonsterHasAbility(*card->monster, *skill->needsAbility);
            }))
            continue;
        candidates.emplace_back(random.value(), skill);
    }
    // A random key each and the lowest keys first: three different entries, uniformly.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    offer_.clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SkillChoiceSlot* slot = slots[i].Get();
        if (!slot) continue;
        // Fewer candidates than slots: the rest stay hidden, nothing is read past the end.
        const bool shown = i < candidates.size();
        if (shown) {
            slot->SkillChoiceSlotInit(candidates[i].second);
            offer_.push_back(candidates[i].second);
        }
        slot->gameObject().SetActive(shown);
    }
    return static_cast<int>(offer_.size());
}

void SkillChoicePanel::CloseSkillSlotsAfterSelect(int slotIndex) {
    if (closing_) return;
    closing_ = true;
    // The battle runs again from the choice on: its cards are in reach while the panel goes.
    SetCatchesTaps(false);
    StartRoutine(HideAfterClose());
    auto& tweens = scene().System<platform::TweenManager>();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (static_cast<int>(i) == slotIndex) continue;
        SkillChoiceSlot* slot = slots[i].Get();
        platform::CanvasGroup* group = slot ? slot->canvasGroup.Get() : nullptr;
        if (!group) continue;
        // A slot still fading in would otherwise keep rising against the fade-out.
        tweens.Kill(group);
        platform::Ref<platform::CanvasGroup> ref(group);
        tweens.FloatTo(
            group, [ref] { return ref ? ref->alpha : 0.0f; },
            [ref](float alpha) {
                if (ref) ref->alpha = alpha;
            },
            0.0f, kFadeOutSeconds);
    }
}

std::vector<std::shared_ptr<SkillInfo>> SkillChoicePanel::Offer() const {
    if (!IsOffering()) return {};
    return offer_;
}

void SkillChoicePanel::SetCatchesTaps(bool catches) {
    if (auto* group = gameObject().GetComponent<platform::CanvasGroup>())
        group->blocksRaycasts = catches;
}

platform::Routine SkillChoicePanel::HideAfterClose() {
    // Game time: the choice has resumed the battle.
    co_await platform::WaitForSeconds{kCloseDelay};
    gameObject().SetActive(false);
}

}  // namespace game
