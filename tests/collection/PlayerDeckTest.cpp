/*
 * Checks how the deck row fills and empties its four slots from the owned monsters, and what this
 * does to the equipped flags, the list of monsters not placed and the equip event. LaunchWith
 * comes first: it stores the collection, launches the scene and only then subscribes the listener,
 * so the count starts at zero although the deck has already been filled once. The tests then call
 * the deck and compare ids, slots, flags and count.
 */
#include "collection/PlayerDeck.h"

#include <gtest/gtest.h>

#include "collection/CollectionScene.h"
#include "collection/ItemSelection.h"
#include "collection/ItemSelectionPanel.h"
#include "core/SavedKeys.h"
#include "ui/UIManager.h"

using namespace game;
using game::testing::CollectionScene;

namespace {

struct EquipListener : platform::Component {
    void Heard() { ++count; }
    int count = 0;
};

class PlayerDeckTest : public ::testing::Test {
  protected:
    // Launches with the given (id, equipped) collection, all at level 0.
    void LaunchWith(const std::vector<std::pair<int, bool>>& owned) {
        Inventory::MonsterSerialization record;
        for (auto [id, equipped] : owned) record.monsterList.push_back({id, 0, equipped});
        // Both keys have to be in the store before Launch, because the collection is loaded while
        // the scene starts.
        home.store().SetInt(SavedKeys::FirstOpenGame, 1);
        home.store().SetString(SavedKeys::Inventory, record.ToJson());
        home.Launch();
        listener = home.scene->CreateObject("listener")->AddComponent<EquipListener>();
        PlayerDeck::OnItemEquip().Subscribe(listener, &EquipListener::Heard);
    }
    // The index is the position in the list given to LaunchWith, not a monster id or a slot, and
    // it is not range-checked.
    MonsterInfoPtr Owned(int index) {
        return home.inventory().monsterInfos[static_cast<std::size_t>(index)];
    }
    CollectionScene home;
    EquipListener* listener = nullptr;
};

TEST_F(PlayerDeckTest, FlaggedMonstersBeyondTheFourSlotsKeepTheirFlagAndStayListed) {
    LaunchWith({{11, true}, {8, true}, {3, true}, {9, true}, {7, true}, {10, false}});
    // Five flags compete for four slots, which fill in sorted order and not in the order owned: 11
    // is owned first, yet it is the one left over.
    EXPECT_EQ(home.DeckIds(), (std::vector<int>{3, 7, 9, 8}));
    EXPECT_TRUE(Owned(0)->equipped);
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{10, 11}));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(home.slot(i).isEmpty);
    EXPECT_EQ(home.slot(3).equippedMonsterId, 8);
}

TEST_F(PlayerDeckTest, InitEquipmentsRaisesTheEventOncePerPlacedMonster) {
    LaunchWith({{3, true}, {7, true}, {9, false}});
    // The launch placed these monsters before the listener subscribed, so the 2 comes from this
    // call alone. The row is rebuilt, so 3 and 7 do not appear twice.
    home.deck().InitEquipments();
    EXPECT_EQ(listener->count, 2);
    EXPECT_EQ(home.DeckIds(), (std::vector<int>{3, 7}));
    // With no flag set, nothing is placed and nobody hears of it.
    for (const MonsterInfoPtr& m : home.inventory().monsterInfos) m->equipped = false;
    home.deck().InitEquipments();
    EXPECT_EQ(listener->count, 2);
    EXPECT_TRUE(home.DeckIds().empty());
}

TEST_F(PlayerDeckTest, EquipTakesTheFirstFreeSlotAndShowsTheCardThere) {
    LaunchWith({{3, true}, {7, true}, {9, true}, {10, false}});
    home.deck().UnEquip(Owned(0));
    home.deck().UnEquip(Owned(2));
    // Both UnEquip calls raised the event too; clearing the count leaves Equip's own raise.
    listener->count = 0;
    home.deck().Equip(Owned(3));
    EXPECT_EQ(home.slot(0).equippedMonsterId, 10);
    EXPECT_TRUE(home.slot(2).isEmpty);
    EXPECT_TRUE(Owned(3)->equipped);
    // Slot 0 holds 10 and slot 1 holds 7, yet 7 comes first: a newcomer joins the end of the
    // deck's ids whichever slot it takes.
    EXPECT_EQ(home.DeckIds(), (std::vector<int>{7, 10}));
    EXPECT_EQ(listener->count, 1);

    MonsterSlot* card = home.slot(0).myCopyMonsterSlot.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->monsterInfo, Owned(3));
    EXPECT_EQ(card->gameObject().name, home.deck().cardObjectName);
    EXPECT_EQ(card->transform().parent(), &home.slot(0).transform());
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{3, 9}));
}

TEST_F(PlayerDeckTest, EquipWithEveryCardTakenOrTwiceChangesNothing) {
    LaunchWith({{3, true}, {7, true}, {9, true}, {10, true}, {8, false}});
    // Monster 8 finds no free slot and 3 is already placed, so neither call may raise the event.
    home.deck().Equip(Owned(4));
    home.deck().Equip(Owned(0));
    EXPECT_EQ(listener->count, 0);
    EXPECT_FALSE(Owned(4)->equipped);
    EXPECT_EQ(home.DeckIds(), (std::vector<int>{3, 7, 10, 9}));
}

TEST_F(PlayerDeckTest, UnEquipFreesTheSlotAndListsTheMonsterAtItsTier) {
    LaunchWith({{8, false}, {3, true}, {9, false}});
    home.deck().UnEquip(Owned(1));
    EXPECT_TRUE(home.slot(0).isEmpty);
    EXPECT_EQ(home.slot(0).equippedMonsterId, DeckSlot::kEmptiedId);
    EXPECT_FALSE(home.slot(0).myCopyMonsterSlot);
    EXPECT_FALSE(Owned(1)->equipped);
    EXPECT_TRUE(home.DeckIds().empty());
    // 3 was owned after 8 but is listed first, so its return is a sorted insertion and not an
    // append.
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{3, 9, 8}));
    EXPECT_EQ(listener->count, 1);
}

TEST_F(PlayerDeckTest, UnEquipMatchesTheDefinitionAndIgnoresOneOutsideTheDeck) {
    LaunchWith({{3, true}, {7, false}});
    home.deck().UnEquip(Owned(1));
    EXPECT_EQ(listener->count, 0);
    EXPECT_EQ(home.DeckIds(), std::vector<int>{3});
    // Another instance of the deck monster's definition takes the deck's one out.
    auto sameKind = std::make_shared<MonsterInfo>(*Owned(0));
    // The copy is a separate object, so comparing pointers would find no match. The flag that has
    // to drop is the one on the collection's own instance.
    home.deck().UnEquip(sameKind);
    EXPECT_TRUE(home.DeckIds().empty());
    EXPECT_FALSE(Owned(0)->equipped);
    EXPECT_EQ(listener->count, 1);
}

TEST_F(PlayerDeckTest, UnEquipAllItemsEmptiesTheRowButKeepsTheFlags) {
    LaunchWith({{3, true}, {7, true}});
    // Unlike UnEquip, this raises no event and leaves the flags set, so InitEquipments can still
    // place the same monsters again.
    home.deck().UnEquipAllItems();
    EXPECT_TRUE(home.DeckIds().empty());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(home.slot(i).isEmpty);
    EXPECT_TRUE(Owned(0)->equipped && Owned(1)->equipped);
    EXPECT_EQ(listener->count, 0);
}

TEST_F(PlayerDeckTest, ATapOnAFilledSlotIsATapOnItsCard) {
    LaunchWith({{3, true}});
    home.scene->CreateObject("UIManager")->AddComponent<UIManager>()->uiState =
        UIState::INVENTORYPANEL;
    platform::SceneObject* panelObject = home.scene->CreateObject("Detail");
    auto* panel = panelObject->AddComponent<ItemSelectionPanel>();
    panelObject->SetActive(false);
    home.scene->CreateObject("ItemSelection")->AddComponent<ItemSelection>()->itemSelectionPanel =
        panel;
    // The only monster sits in slot 0, so slot 1 has no card to pass the tap to.
    home.slot(1).SelectCard();
    EXPECT_FALSE(panelObject->activeSelf());
    home.slot(0).SelectCard();
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(panel->selectedMonsterInfo, Owned(0));
    EXPECT_EQ(panel->selectedMonsterSlot.Get(), home.slot(0).myCopyMonsterSlot.Get());
}

}  // namespace
