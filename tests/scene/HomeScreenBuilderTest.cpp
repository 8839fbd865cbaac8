/*
 * Launches a home screen through the HomeScreen helper and inspects the finished scene by object
 * name, by canvas rectangle and by tapping. A test builds a HomeScreen of its own, so none depends
 * on what another left behind. Options and tuning texts are changed between construction and
 * Launch, because the screen is built from them at that point. After Launch the tests act through
 * taps or the inventory and read the resulting objects.
 */
#include "scene/HomeScreenBuilder.h"

#include <gtest/gtest.h>

#include "collection/ItemSelectionPanel.h"
#include "economy/HomeScreen.h"

using namespace game;
using game::testing::HomeScreen;

namespace {

TEST(HomeScreenBuilderTest, NamesTheControlsTheProtocolTaps) {
    HomeScreen home;
    home.Launch(100);
    // Empty slots count too: the next test taps DeckCard 1 and finds nothing in it.
    EXPECT_EQ(home.CountNamed("DeckCard"), 4);
    EXPECT_EQ(home.CountNamed("InventoryCard"), 1);  // the second starter; the first is in the deck
    for (const char* key : {"energy", "startGold", "income", "movement"})
        EXPECT_NE(home.Named(std::string("Upgrade_") + key), nullptr) << key;

    // The deck's card sits in slot 0 under a name of its own.
    platform::SceneObject* slot = home.Named("DeckCard", 0);
    // Stops the test here if the slot is empty, since the next line takes child 0 without a check.
    // The separate name keeps the deck's card out of the InventoryCard count above.
    ASSERT_EQ(slot->transform().childCount(), 1);
    EXPECT_EQ(slot->transform().GetChild(0)->gameObject().name, "DeckSlotCard");
}

TEST(HomeScreenBuilderTest, ListAndDeckCardsOpenTheDetailPanelOfTheirMonster) {
    HomeScreen home;
    home.withDetailPanel = true;
    home.Launch(100);
    platform::SceneObject* panel = &home.detail.panel->gameObject();
    EXPECT_FALSE(panel->activeSelf());
    std::vector<int> shown;
    // Deck slot 0 holds monster 3, slot 1 is empty and the list's first card is monster 7.
    for (auto [name, index] : {std::pair{"DeckCard", 0}, {"DeckCard", 1}, {"InventoryCard", 0}}) {
        home.Tap(name, index);
        if (panel->activeSelf()) {
            shown.push_back(home.detail.panel->selectedMonsterInfo->monster->monsterID);
            // Closes the panel so that the next tap is judged by itself. Left open, it would make
            // the empty slot record monster 3 again and give {3, 3, 7}.
            panel->SetActive(false);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 7}));  // the empty slot opens nothing

    // The panel's controls carry the protocol's names and draw above the home screen.
    for (const char* name : {"LevelUpButton", "CloseDetailButton"})
        EXPECT_EQ(home.Named(name), nullptr) << name;
    // Looking a control up by name finds it while the panel is open; just above, with the panel
    // closed, the same names gave null.
    home.Tap("InventoryCard", 0);
    for (const char* name : {"LevelUpButton", "EquipButton", "CloseDetailButton"})
        EXPECT_NE(home.Named(name), nullptr) << name;
    // The tapped monster comes from the list and not the deck, so it can be equipped but not
    // unequipped.
    EXPECT_EQ(home.Named("UnequipButton"), nullptr);
    // Sibling indices can be compared just under one parent, so the common parent is checked
    // before the order.
    EXPECT_EQ(&home.Named("HomePanel")->transform().parent()->gameObject(),
              &panel->transform().parent()->gameObject());
    EXPECT_GT(panel->transform().GetSiblingIndex(),
              home.Named("HomePanel")->transform().GetSiblingIndex());
}

TEST(HomeScreenBuilderTest, TheListLaysItsCardsOutInsideTheCollectionArea) {
    HomeScreen home;
    home.Launch();
    // Repeated ids are deliberate: a second copy of a monster gets a card of its own instead of
    // merging with the first. With the starter already listed, 1 + 4 gives the 5 cards expected
    // below.
    for (int id : {3, 7, 3, 7})
        home.screen.inventory->AddItem(home.data.FindMonsterById(id), 0, false);
    home.scene->Step();
    const platform::RectF area = platform::UiRect::CanvasRectOf(*home.screen.collectionPanel);
    EXPECT_EQ(home.CountNamed("InventoryCard"), 5);
    for (int i = 0; i < 5; ++i) {
        const platform::RectF card =
            platform::UiRect::CanvasRectOf(*home.Named("InventoryCard", i));
        // Two opposite corners are enough, because an upright rectangle with both inside the area
        // lies in it entirely.
        EXPECT_TRUE(area.Contains({card.x, card.y}) &&
                    area.Contains({card.x + card.w, card.y + card.h}))
            << i;
    }
}

TEST(HomeScreenBuilderTest, EveryUpgradeButtonShowsItsDescriptionInSmallerTextUnderItsName) {
    HomeScreen home;
    // A reference, so the descriptions are written into the tuning that Launch reads, and the
    // later loop compares the screen with the same entries.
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
        // Canvas y grows downwards, so y is the top edge and y + h the bottom one. A title at y 10
        // with height 30 needs its description at 40 or lower, and that must end before the level
        // text begins.
        EXPECT_GE(text.y, title.y + title.h);
        EXPECT_LE(text.y + text.h, level.y);
    }
}

}  // namespace
