/*
 * Turns one open order into an owned monster when the component starts. BuyRandomMonster finds the
 * button holding the order, rolls a tier, picks a record, and only then has the order served.
 * Adding to the collection, filling the card, saving and announcing follow in that sequence, and
 * every early return comes before the collection changes.
 */
#include "collection/MonsterPack.h"

#include <memory>

#include "collection/BuyMonsterButton.h"
#include "collection/Inventory.h"
#include "collection/MonsterSlot.h"
#include "collection/PackOdds.h"
#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "ui/UIManager.h"

namespace game {

namespace {

const Monster* PickAmong(const std::vector<const Monster*>& catalogue, TierType tier,
                         platform::Random& random) {
    const Monster* chosen = nullptr;
    float smallest = 0.0f;
    for (const Monster* monster : catalogue) {
        // Skipped records draw nothing, so the random engine advances once per record of the tier.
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
    return PackOdds::TierForDraw(r, levelIndex);
}

TierType MonsterPack::GetRandomTier() {
    const int r = scene().random().Range(0, 100);
    // With no stored level the default 0 selects the first level's odds.
    return TierForDraw(r, scene().prefs().GetInt(SavedKeys::LevelIndex, 0));
}

const Monster* MonsterPack::PickMonster(const std::vector<const Monster*>& catalogue, TierType tier,
                                        platform::Random& random) {
    const int rolled = static_cast<int>(tier);
    for (int t = rolled; t >= static_cast<int>(TierType::COMMON); --t) {
        if (const Monster* m = PickAmong(catalogue, static_cast<TierType>(t), random)) return m;
    }
    // Reached only when the rolled tier and all below it are empty: a COMMON roll then tries
    // UNCOMMON, then RARE.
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

void MonsterPack::BuyRandomMonster() {
    BuyMonsterButton* seller = Seller();
    if (!seller) return;
    const TierType tier = GetRandomTier();
    const Monster* chosen =
        inventory ? PickMonster(inventory->allInGameMonsters, tier, scene().random()) : nullptr;
    // The order of the two tests matters: with no record chosen, ServeOrder is not called and the
    // order is left unserved.
    if (!chosen || !seller->ServeOrder()) return;
    inventory->AddItem(chosen, 0, false);
    if (newMonsterSlot) {
        // The card gets its own MonsterInfo at level 0, separate from the collection's instance.
        auto shown = std::make_shared<MonsterInfo>();
        shown->monster = chosen;
        newMonsterSlot->ItemInit(shown);
    }
    // This frame's one write carries the price and the count of the press together with the
    // collection.
    inventory->SaveInventory();

    if (UIManager* ui = UIManager::Instance())
        ui->MonsterPackOpen(chosen->monsterName, ToString(chosen->monsterTier));
}

void MonsterPack::OnStart() {
    // Must precede the purchase, which picks from this inventory's catalogue and grants nothing
    // without it.
    inventory = scene().FindComponent<Inventory>();
    BuyRandomMonster();
}

}  // namespace game
