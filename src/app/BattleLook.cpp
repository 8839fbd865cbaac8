#include "app/BattleLook.h"

#include <memory>

#include "collection/Monster.h"
#include "collection/MonsterInfo.h"
#include "combat/GameplayCard.h"
#include "combat/GameplayDeckController.h"
#include "combat/SkillChoicePanel.h"
#include "combat/SkillInfo.h"
#include "economy/EconomyManager.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "ui/UIManager.h"

namespace game {

using nlohmann::json;

BattleLook BattleLook::Read(platform::Scene& scene) {
    BattleLook look;
    if (auto* economy = scene.FindComponent<EconomyManager>()) {
        look.coins = economy->money.Currency();
        look.gems = economy->gem.Currency();
    }
    if (auto* shell = scene.FindComponent<UIManager>()) {
        switch (shell->battleResult()) {
            case UIManager::BattleResult::VICTORY:
                look.result = "victory";
                break;
            case UIManager::BattleResult::DEFEAT:
                look.result = "defeat";
                break;
            case UIManager::BattleResult::NONE:
                break;
        }
    }
    const std::vector<SkillChoicePanel*> panels = scene.FindComponents<SkillChoicePanel>(true);
    if (!panels.empty()) {
        for (const std::shared_ptr<SkillInfo>& skill : panels.front()->Offer()) {
            look.skillOffer.push_back({{"header", skill->header},
                                       {"costText", skill->CostText()},
                                       {"monsterType", ToString(skill->monsterType)}});
        }
    }
    const std::vector<GameplayDeckController*> rows =
        scene.FindComponents<GameplayDeckController>(true);
    if (rows.empty()) return look;
    const GameplayDeckController& row = *rows.front();
    look.started = row.gameObject().activeInHierarchy();
    // The row is filled on its first frame; before that the cards stand for nobody.
    if (!row.started()) return look;
    for (const auto& ref : row.gameplayCards) {
        const GameplayCard* card = ref.Get();
        if (!card) continue;
        Card c;
        c.hasMonster = card->monsterInfo && card->monsterInfo->monster;
        if (c.hasMonster) c.monsterType = ToString(card->cardMonsterType);
        c.cost = card->energyCost();
        c.interactable = card->buyButton && card->buyButton->IsInteractable();
        c.locked = card->locked();
        look.cards.push_back(c);
    }
    return look;
}

json BattleLook::CardsAsState() const {
    json out = json::array();
    for (const Card& c : cards) {
        out.push_back({{"monsterType", c.hasMonster ? json(c.monsterType) : json(nullptr)},
                       {"cost", c.cost},
                       {"interactable", c.interactable},
                       {"locked", c.locked}});
    }
    return out;
}

}  // namespace game
