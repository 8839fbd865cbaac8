#include "collection/MonsterPack.h"

#include <memory>

#include "collection/BuyMonsterButton.h"
#include "collection/Inventory.h"
#include "collection/MonsterSlot.h"
#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "ui/RewardPanel.h"
#include "ui/UIManager.h"

namespace game {

namespace {

const Monster* PickAmong(const std::vector<const Monster*>& catalogue, TierType tier,
                         platform::Random& random) {
    const Monster* chosen = nullptr;
    float smallest = 0.0f;
    for (const Monster* monster : catalogue) {
        if (!monster || monster->monsterTier != tier) continue;
        const float value = random.value();
        if (!chosen || value < smallest) {
            chosen = monster;
            smallest = value;
        }
    }
    return chosen;
}

}  // namespace

TierType MonsterPack::TierForDraw(int r, int levelIndex) {
    if (levelIndex <= 0) {
        if (r >= 25) return TierType::COMMON;
        return r < 3 ? TierType::RARE : TierType::UNCOMMON;
    }
    if (r >= 50) return TierType::COMMON;
    return r < 15 ? TierType::RARE : TierType::UNCOMMON;
}

TierType MonsterPack::GetRandomTier() {
    const int r = scene().random().Range(0, 100);
    return TierForDraw(r, scene().prefs().GetInt(SavedKeys::LevelIndex, 0));
}

const Monster* MonsterPack::PickMonster(const std::vector<const Monster*>& catalogue, TierType tier,
                                        platform::Random& random) {
    const int rolled = static_cast<int>(tier);
    for (int t = rolled; t >= static_cast<int>(TierType::COMMON); --t) {
        if (const Monster* m = PickAmong(catalogue, static_cast<TierType>(t), random)) return m;
    }
    for (int t = rolled + 1; t <= static_cast<int>(kHighestPackTier); ++t) {
        if (const Monster* m = PickAmong(catalogue, static_cast<TierType>(t), random)) return m;
    }
    return nullptr;
}

BuyMonsterButton* MonsterPack::Seller() const {
    for (BuyMonsterButton* button : scene().FindComponents<BuyMonsterButton>(true)) {
        if (button->orderOpen()) return button;
    }
    return nullptr;
}

void MonsterPack::Abandon(BuyMonsterButton* seller) {
    if (seller) seller->CancelOrder();
    if (rewardPanel) rewardPanel->gameObject().SetActive(false);
}

void MonsterPack::BuyRandomMonster() {
    const TierType tier = GetRandomTier();
    const Monster* chosen =
        inventory ? PickMonster(inventory->allInGameMonsters, tier, scene().random()) : nullptr;
    BuyMonsterButton* seller = Seller();
    if (!chosen || !seller) {
        Abandon(seller);
        return;
    }
    // Price, grant and save are one step of one frame: a kill before its write leaves neither
    // on disk, a kill after it leaves both.
    if (!seller->TakePayment()) {
        Abandon(nullptr);
        return;
    }
    inventory->AddItem(chosen, 0, false);
    if (newMonsterSlot) {
        auto shown = std::make_shared<MonsterInfo>();
        shown->monster = chosen;
        newMonsterSlot->ItemInit(shown);
    }
    // The frame's one write carries the price, the count and the collection together.
    inventory->SaveInventory();

    if (UIManager* ui = UIManager::Instance())
        ui->MonsterPackOpen(chosen->monsterName, ToString(chosen->monsterTier));
}

void MonsterPack::OnStart() {
    inventory = scene().FindComponent<Inventory>();
    BuyRandomMonster();
}

}  // namespace game
