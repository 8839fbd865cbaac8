#include "scene/HomeScreenBuilder.h"

#include <gtest/gtest.h>

#include "economy/HomeScreen.h"

using namespace game;
using game::testing::HomeScreen;

namespace {

TEST(HomeScreenBuilderTest, NamesTheControlsTheProtocolTaps) {
    HomeScreen home;
    home.Launch(100);
    EXPECT_EQ(home.CountNamed("DeckCard"), 4);
    EXPECT_EQ(home.CountNamed("InventoryCard"), 1);  // the second starter; the first is in the deck
    for (const char* key : {"energy", "startGold", "income", "movement"})
        EXPECT_NE(home.Named(std::string("Upgrade_") + key), nullptr) << key;

    // The deck's card sits in slot 0 under a name of its own.
    platform::SceneObject* slot = home.Named("DeckCard", 0);
    ASSERT_EQ(slot->transform().childCount(), 1);
    EXPECT_EQ(slot->transform().GetChild(0)->gameObject().name, "DeckSlotCard");

    // Both cards pass their taps on, the slot's through its card.
    std::vector<int> tapped;
    MonsterSlot::selectItemHandler = [&](MonsterSlot& card) {
        tapped.push_back(card.monsterInfo->monster->monsterID);
    };
    home.Tap("DeckCard", 0);
    home.Tap("DeckCard", 1);
    home.Tap("InventoryCard", 0);
    MonsterSlot::selectItemHandler = nullptr;
    EXPECT_EQ(tapped, (std::vector<int>{3, 7}));
}

TEST(HomeScreenBuilderTest, TheListLaysItsCardsOutInsideTheCollectionArea) {
    HomeScreen home;
    home.Launch();
    for (int id : {3, 7, 3, 7})
        home.screen.inventory->AddItem(home.data.FindMonsterById(id), 0, false);
    home.scene->Step();
    const platform::RectF area = platform::UiRect::CanvasRectOf(*home.screen.collectionPanel);
    EXPECT_EQ(home.CountNamed("InventoryCard"), 5);
    for (int i = 0; i < 5; ++i) {
        const platform::RectF card =
            platform::UiRect::CanvasRectOf(*home.Named("InventoryCard", i));
        EXPECT_TRUE(area.Contains({card.x, card.y}) &&
                    area.Contains({card.x + card.w, card.y + card.h}))
            << i;
    }
}

TEST(HomeScreenBuilderTest, EveryUpgradeButtonShowsItsDescriptionInSmallerTextUnderItsName) {
    HomeScreen home;
    auto& buttons = home.data.tuning.upgrades.upgradeButtons;
    for (Tuning::UpgradeButton& button : buttons) {
        button.description = "Makes " + button.displayName + " better.";
    }
    home.Launch();
    for (const Tuning::UpgradeButton& button : buttons) {
        SCOPED_TRACE(button.valueString);
        const std::string name = "Upgrade_" + button.valueString;
        EXPECT_EQ(home.TextOf(name + "Description"), button.description);
        EXPECT_LT(home.Named(name + "Description")->GetComponent<platform::Text>()->fontSize,
                  home.Named(name + "Name")->GetComponent<platform::Text>()->fontSize);

        const platform::RectF whole = platform::UiRect::CanvasRectOf(*home.Named(name));
        const platform::RectF title = platform::UiRect::CanvasRectOf(*home.Named(name + "Name"));
        const platform::RectF text =
            platform::UiRect::CanvasRectOf(*home.Named(name + "Description"));
        const platform::RectF level = platform::UiRect::CanvasRectOf(*home.Named(name + "Level"));
        EXPECT_TRUE(whole.Contains({text.x, text.y}) &&
                    whole.Contains({text.x + text.w, text.y + text.h}));
        EXPECT_GE(text.y, title.y + title.h);
        EXPECT_LE(text.y + text.h, level.y);
    }
}

}  // namespace
