/*
 * Copies plain values out of the live scene objects, so that later decisions work on a snapshot
 * and hold no pointers into the scene. Read fills the snapshot through the smaller readers, while
 * ReadOutcome is a separate lookup for the level, wave and kills. A component that is not found
 * leaves its fields at their defaults, so an absent object gives a neutral reading, not an error.
 * CardsAsState works on the copied cards alone.
 */
#include "app/BattleLook.h"

#include <memory>

#include "battle/WaveManager.h"
#include "collection/Monster.h"
#include "collection/MonsterInfo.h"
#include "combat/GameplayCard.h"
#include "combat/GameplayDeckController.h"
#include "combat/SkillChoicePanel.h"
#include "combat/SkillInfo.h"
#include "core/LevelManager.h"
#include "economy/EconomyManager.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "ui/UIManager.h"

namespace game {

using nlohmann::json;

BattleLook BattleLook::Read(platform::Scene& scene) {
    BattleLook look;
    if (auto* economy = scene.FindComponent<EconomyManager>()) {
        look.coins = economy->money.Currency();
        look.gems = economy->gem.Currency();
    }
    look.result = ReadResult(scene);
    look.skillOffer = ReadSkillOffer(scene);
    const GameplayDeckController* row = FindCardRow(scene);
    // Coins, gems, result and offer are read before this return, so they are filled even without a
    // card row; started then stays false and cards empty.
    if (!row) return look;
    // The row can be found while it is hidden, so finding it does not yet mean that the battle
    // interface is shown.
    look.started = row->gameObject().activeInHierarchy();
    look.cards = ReadCards(*row);
    return look;
}

BattleLook::Outcome BattleLook::ReadOutcome(platform::Scene& scene) {
    Outcome outcome;
    if (auto* levels = scene.FindComponent<LevelManager>()) {
        outcome.levelIndex = levels->levelIndex();
        if (levels->currentLevel) outcome.levelName = levels->currentLevel->levelName;
    }
    if (auto* waves = scene.FindComponent<WaveManager>()) {
        outcome.waveText = waves->waveText ? waves->waveText->PlainText() : std::string();
        outcome.kills = waves->enemyDieCountForReward;
    }
    return outcome;
}

const char* BattleLook::ReadResult(platform::Scene& scene) {
    if (auto* shell = scene.FindComponent<UIManager>()) {
        switch (shell->battleResult()) {
            case UIManager::BattleResult::VICTORY:
                return "victory";
            case UIManager::BattleResult::DEFEAT:
                return "defeat";
            case UIManager::BattleResult::NONE:
                break;
        }
    }
    return "none";
}

json BattleLook::ReadSkillOffer(platform::Scene& scene) {
    // push_back turns the null into an array with the first skill, so a panel whose Offer() is
    // empty also yields null, not []. Entries keep the order of Offer().
    json offer;  // null while none waits for a choice
    const std::vector<SkillChoicePanel*> panels = scene.FindComponents<SkillChoicePanel>(true);
    if (panels.empty()) return offer;
    for (const std::shared_ptr<SkillInfo>& skill : panels.front()->Offer()) {
        offer.push_back({{"header", skill->header},
                         {"costText", skill->CostText()},
                         {"monsterType", ToString(skill->monsterType)}});
    }
    return offer;
}

const GameplayDeckController* BattleLook::FindCardRow(platform::Scene& scene) {
    const std::vector<GameplayDeckController*> rows =
        scene.FindComponents<GameplayDeckController>(true);
    return rows.empty() ? nullptr : rows.front();
}

std::vector<BattleLook::Card> BattleLook::ReadCards(const GameplayDeckController& row) {
    std::vector<Card> cards;
    // The row is filled on its first frame; before that the cards stand for nobody.
    if (!row.started()) return cards;
    for (const auto& ref : row.gameplayCards) {
        const GameplayCard* card = ref.Get();
        // A reference without a card is skipped, so an index into the result can be lower than the
        // one in gameplayCards. A card without a monster still takes its place.
        if (!card) continue;
        Card c;
        const Monster* monster = card->monsterInfo ? card->monsterInfo->monster : nullptr;
        c.hasMonster = monster != nullptr;
        if (monster) {
            c.monsterName = monster->monsterName;
            c.monsterType = ToString(card->cardMonsterType);
        }
        c.cost = card->energyCost();
        c.interactable = card->buyButton && card->buyButton->IsInteractable();
        c.locked = card->locked();
        cards.push_back(c);
    }
    return cards;
}

json BattleLook::CardsAsState() const {
    // Starts as an array, so no cards give [], not null.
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
