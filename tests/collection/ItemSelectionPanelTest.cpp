/*
 * Drives the monster detail panel of a launched home screen by queued clicks and direct calls,
 * then checks its texts, buttons, gems, deck and saved data. The fixture fills the monster and
 * tier records first; a test then launches, taps a card and reads the panel that the tap opened.
 * Panel, inventory, deck and gem count belong to one shared scene, so a change made through one of
 * them shows up in the others. Clicks queued on the UI system take effect when the scene steps,
 * which lets a test put two taps into a single frame.
 */
#include "collection/ItemSelectionPanel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestFiles.h"
#include "collection/ItemSelection.h"
#include "economy/HomeScreen.h"
#include "ui/TutorialManager.h"

using namespace game;
using game::testing::HomeScreen;
using game::testing::MakeMonster;

namespace {

// SetUp prepares records but does not launch, so a test can still choose the starting gems or
// replace the preference store before the screen is built.
class ItemSelectionPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Levels count from 0 and the price at a level is the entry with that index: 10 at level
        // 0, 20 at level 1. Level 2, the last index, already counts as the maximum, so the 30 is
        // not asked for.
        Monster skeleton = MakeMonster(3, "Skeleton", TierType::COMMON, {10, 20, 30});
        // The fractions exercise the rounding on the panel: 10.5 shows as 11, 100.4 as 100 and
        // 110.5 as 111. Damage stands before health so that a lookup by position instead of by
        // type would swap the two texts.
        skeleton.monsterStats = {{StatType::DAMAGE, {10.5f, 11, 12}},
                                 {StatType::HEALTH, {100.4f, 110.5f, 120}}};
        skeleton.monsterDescription = "Rattles.";
        skeleton.monsterAbilityDescription = "Bone rush.";
        skeleton.monsterAbilitySprite = "ability_skeleton";
        skeleton.energyCost = 2;
        // Two prices make level 1 the top level. The fractional 12.5 separates the exact price
        // comparison from the rounded gem text.
        Monster naga = MakeMonster(7, "Naga", TierType::COMMON, {12.5f, 20});
        naga.ranged = true;
        // Ids 7 and 8 share a name across two tiers, which makes them one line for the deck.
        // Skeleton, Naga, Ogre and Wolf are four different names, enough to fill the deck and
        // leave Imp as the fifth.
        home.data.monsters = {skeleton,
                              naga,
                              MakeMonster(8, "Naga", TierType::RARE),
                              MakeMonster(9, "Imp", TierType::UNCOMMON),
                              MakeMonster(10, "Ogre", TierType::COMMON),
                              MakeMonster(11, "Wolf", TierType::EPIC),
                              MakeMonster(12, "Troll", TierType::COMMON)};
        // COMMON alone gets a colour set, so showing a RARE monster exercises the case where no
        // set is found.
        TierSettings common;
        common.tierType = TierType::COMMON;
        common.monsterSelectionPanelBackgroundColor = {0.1f, 0.1f, 0.1f, 1};
        common.monsterSelectionPanelBackgroundGlowColor = {0.2f, 0.2f, 0.2f, 1};
        common.monsterSelectionPanelMonsterSlotBackgroundColor = {0.3f, 0.3f, 0.3f, 1};
        common.monsterSelectionPanelMonsterSlotCornerColor = {0.4f, 0.4f, 0.4f, 1};
        common.monsterSelectionPanelMonsterSlotLightColor = {0.5f, 0.5f, 0.5f, 1};
        common.monsterSelectionPanelMonsterSlotGlowColor = {0.6f, 0.6f, 0.6f, 1};
        home.data.tierColors.tierSettingsList = {common};
        home.withDetailPanel = true;
    }

    void Launch(float gems = 0.0f) { home.Launch(gems); }
    ItemSelectionPanel& Panel() { return *home.detail.panel; }
    bool Open() { return Panel().gameObject().activeSelf(); }
    // Index 0 is the Skeleton that starts in the deck, index 1 the Naga that starts outside it.
    // This refers to the live vector, so copy the pointer to keep a monster across changes to the
    // collection.
    const std::vector<MonsterInfoPtr>& Owned() { return home.screen.inventory->monsterInfos; }
    MonsterInfoPtr Add(int id, int level = 0) {
        return home.screen.inventory->AddItem(home.data.FindMonsterById(id), level, false);
    }
    // The card that shows this monster in the list or the deck.
    MonsterSlot* CardOf(const MonsterInfoPtr& info) {
        // Matches the monster by pointer, so two owned copies of one record are told apart. Hidden
        // cards are skipped, also those hidden through a parent; the result is null when no
        // visible card shows the monster.
        for (MonsterSlot* card : home.scene->FindComponents<MonsterSlot>()) {
            if (card->monsterInfo == info && card->gameObject().activeInHierarchy()) return card;
        }
        return nullptr;
    }
    // Taps the monster's card as a player does: a click in the next frame.
    void TapCard(const MonsterInfoPtr& info) {
        MonsterSlot* card = CardOf(info);
        // A failed ASSERT leaves this helper only. The calling test runs on, so its later
        // expectations can fail as well.
        ASSERT_NE(card, nullptr);
        home.scene->System<platform::UiSystem>().QueueClick(
            *card->gameObject().GetComponent<platform::Button>());
        home.scene->Step();
    }
    bool Shown(const platform::Ref<platform::Button>& b) { return b->gameObject().activeSelf(); }
    // Reports the first visible choice in the order unequip, equip, deck-full notice, and an empty
    // string when none is visible. The notice is returned as its text, because one object serves
    // both the full deck and the already equipped line.
    std::string Action() {
        if (Shown(Panel().buttonUnequip)) return "unequip";
        if (Shown(Panel().buttonEquip)) return "equip";
        if (Panel().deckFullButton->activeSelf()) return Panel().deckFullButtonText->text;
        return "";
    }
    bool Greyed() {
        auto* grey = Panel().levelUpButton->gameObject().GetComponent<UIGreyscale>();
        return grey->GetButtonMaterials().front()->GetFloat(UIGreyscale::kEffectAmount) == 1.0f;
    }

    HomeScreen home;
};

TEST_F(ItemSelectionPanelTest, ShowsTheMonsterAsItsRecordAndLevelSay) {
    Launch();
    TapCard(Owned()[0]);  // the first starter, in the deck
    ASSERT_TRUE(Open());
    ItemSelectionPanel& p = Panel();
    EXPECT_EQ(p.showingItemNameText->text, "Skeleton");
    EXPECT_EQ(p.showingItemLevelText->text, "Lvl 1");
    EXPECT_EQ(p.itemDescriptionText->text, "Rattles.");
    EXPECT_EQ(p.showingItemImage->sprite, "icon_Skeleton");
    EXPECT_EQ(p.tierText->text, "COMMON");
    EXPECT_EQ(p.tierText->color, glm::vec4(1, 1, 1, 1));
    // Rounded to whole numbers; the damage entry comes first in this record.
    EXPECT_EQ(p.healthText->text, "100");
    // 10.5 has to become 11; rounding halves to the even number would give 10.
    EXPECT_EQ(p.damageText->text, "11");
    EXPECT_EQ(p.abilityText->text, "Bone rush.");
    EXPECT_EQ(p.abilityImage->sprite, "ability_skeleton");
    EXPECT_EQ(p.energyCostArea->text, "2");
    EXPECT_EQ(p.attackTypeText->text, "Melee");
    EXPECT_TRUE(p.meleeIcon->gameObject().activeSelf());
    EXPECT_FALSE(p.rangeIcon->gameObject().activeSelf());
    EXPECT_EQ(p.selectedMonsterSlot.Get(), CardOf(Owned()[0]));
    // The tier's colour set.
    EXPECT_EQ(p.panelBackground->color, glm::vec4(0.1f, 0.1f, 0.1f, 1));
    EXPECT_EQ(p.panelBackgroundGlow->color, glm::vec4(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(p.panelMonsterSlotBackground->color, glm::vec4(0.3f, 0.3f, 0.3f, 1));
    EXPECT_EQ(p.panelMonsterSlotCorner->color, glm::vec4(0.4f, 0.4f, 0.4f, 1));
    EXPECT_EQ(p.panelMonsterSlotLight->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(p.panelMonsterSlotGlow->color, glm::vec4(0.6f, 0.6f, 0.6f, 1));

    // Next: a ranged monster of another tier, with no colour set of its own.
    MonsterInfoPtr rare = Add(8, 1);
    // The panel is still open from the first tap, so this also checks that another card replaces
    // the shown monster without a close in between.
    TapCard(rare);
    EXPECT_EQ(p.showingItemLevelText->text, "Lvl 2");
    EXPECT_EQ(p.tierText->text, "RARE");
    EXPECT_EQ(p.tierText->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(p.tierIndex, 2);
    EXPECT_EQ(p.healthText->text, "110");
    EXPECT_EQ(p.panelBackground->color, glm::vec4(0.1f, 0.1f, 0.1f, 1));  // left as it was
    // SetUp made record 7 ranged, not record 8, so the RARE Naga is melee although it shares the
    // name: the attack type belongs to the record.
    EXPECT_EQ(p.attackTypeText->text, "Melee");
    TapCard(Owned()[1]);
    EXPECT_EQ(p.attackTypeText->text, "Ranged");
    EXPECT_TRUE(p.rangeIcon->gameObject().activeSelf());
    EXPECT_FALSE(p.meleeIcon->gameObject().activeSelf());
}

TEST_F(ItemSelectionPanelTest, TheLevelUpAreaComparesTheGemsWithThePrice) {
    struct Case {
        int id;
        int level;
        float gems;
        const char* text;
        bool affordable;
    };
    // Text and button follow different rules. With 12.5 gems against a price of 12.5 the text
    // rounds up to 13, and the button is enabled because the exact amounts are equal; 12.4 shows
    // as 12 and falls short.
    const Case cases[] = {
        {3, 0, 9, "<color=red>9</color>/10", false},
        {3, 0, 10, "<color=green>10</color>/10", true},
        {3, 1, 19.6f, "<color=red>20</color>/20", false},  // the gems are rounded, not compared so
        {7, 0, 12.4f, "<color=red>12</color>/12.5", false},
        {7, 0, 12.5f, "<color=green>13</color>/12.5", true},
        {3, 2, 1000, "<color=white>MAX LEVEL</color>", false},
        {7, 1, 1000, "<color=white>MAX LEVEL</color>", false},
    };
    Launch();
    for (const Case& c : cases) {
        // The argument is the new total, not a difference: the second case expects 10 gems after
        // the first left 9, not 19.
        home.gems().ChangeCurrency(c.gems);
        // A fresh monster per case gives the wanted level and a card of its own, whatever the
        // earlier cases did.
        MonsterInfoPtr info = Add(c.id, c.level);
        TapCard(info);
        EXPECT_EQ(Panel().upgradeCoinText->text, c.text) << c.id << "/" << c.level;
        EXPECT_EQ(Panel().levelUpButton->interactable, c.affordable) << c.text;
        EXPECT_EQ(Greyed(), !c.affordable) << c.text;
    }
}

TEST_F(ItemSelectionPanelTest, TheActionAreaOffersWhatTheDeckAllows) {
    Launch();
    MonsterInfoPtr rareNaga = Add(8);
    MonsterInfoPtr imp = Add(9);
    TapCard(Owned()[0]);
    EXPECT_EQ(Action(), "unequip");
    TapCard(imp);
    EXPECT_EQ(Action(), "equip");

    // Another tier of the deck's line counts as the same monster.
    home.screen.playerDeck->Equip(Owned()[1]);  // the COMMON Naga
    home.scene->Step();
    TapCard(rareNaga);
    EXPECT_EQ(Action(), ItemSelectionPanel::kAlreadyEquipped);
    EXPECT_FALSE(Shown(Panel().buttonEquip));

    // Four names fill the deck: a fifth has no room, the line already in it says so.
    for (int id : {10, 11}) home.screen.playerDeck->Equip(Add(id));
    home.scene->Step();
    TapCard(imp);
    EXPECT_EQ(Action(), ItemSelectionPanel::kDeckFull);
    // Both reasons apply now, a full deck and a line already in it. The line's message takes
    // precedence.
    TapCard(rareNaga);
    EXPECT_EQ(Action(), ItemSelectionPanel::kAlreadyEquipped);
}

TEST_F(ItemSelectionPanelTest, ALevelUpPaysRaisesBothViewsAndReachesTheDiskAtOnce) {
    const std::filesystem::path folder = testing_support::FreshDir("detail");
    // Has to come before Launch, so that the screen loads from and saves to this empty folder.
    home.prefs = platform::PreferenceStore(folder);
    Launch(25);
    MonsterInfoPtr skeleton = Owned()[0];
    TapCard(skeleton);
    ASSERT_TRUE(home.Click("LevelUpButton"));
    EXPECT_FLOAT_EQ(home.gems().Currency(), 15.0f);
    EXPECT_EQ(skeleton->level, 1);
    EXPECT_EQ(Panel().showingItemLevelText->text, "Lvl 2");
    EXPECT_EQ(Panel().healthText->text, "111");  // 110.5 rounds up
    // 25 gems less the price of 10 leave 15, and the area already compares them with the next
    // price, 20.
    EXPECT_EQ(Panel().upgradeCoinText->text, "<color=red>15</color>/20");
    EXPECT_FALSE(Panel().levelUpButton->interactable);
    EXPECT_EQ(CardOf(skeleton)->levelText->text, "Lvl 2");

    // Both the gems and the collection were written before anything else happened.
    platform::PreferenceStore disk(folder);
    // A second store opened on the same folder reads what was written to disk, not the values the
    // running screen holds in memory.
    EXPECT_FLOAT_EQ(disk.GetFloat(HomeScreen::kGems), 15.0f);
    EXPECT_EQ(disk.GetString("Inventory"),
              R"({"monsterList":[{"uniqueId":3,"level":1,"equipped":true},)"
              R"({"uniqueId":7,"level":0,"equipped":false}]})");
    // The scene goes first, so nothing in it can still use the folder when it is deleted.
    home.scene.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(ItemSelectionPanelTest, TheCollectionMarkFollowsTheRaisedLevel) {
    Launch(22);  // 10 pays the Skeleton's next level; then 12 reaches neither 20 nor 12.5
    home.scene->Step(40);
    // Both starters in the deck: no monster waits for a free slot, so only a level-up
    // brings the mark up.
    home.screen.playerDeck->Equip(Owned()[1]);
    // 22 gems cover both next levels, 10 for the Skeleton and 12.5 for the Naga, so the mark is up
    // before the purchase.
    EXPECT_TRUE(home.Shown("MonsterExclamation"));
    TapCard(Owned()[0]);
    home.Click("LevelUpButton");
    EXPECT_FLOAT_EQ(home.gems().Currency(), 12.0f);
    EXPECT_FALSE(home.Shown("MonsterExclamation"));
    EXPECT_FALSE(CardOf(Owned()[0])->exclamationImage->activeSelf());
}

TEST_F(ItemSelectionPanelTest, ASecondLevelUpTapInTheSameFrameOrDuringThePulseBuysNothing) {
    Launch(1000);
    MonsterInfoPtr skeleton = Owned()[0];
    TapCard(skeleton);
    auto& ui = home.scene->System<platform::UiSystem>();
    platform::Button& levelUp = *Panel().levelUpButton;
    // Both clicks wait for the same Step. The first pays 10 of 1000 gems; the second must be
    // refused although 990 would easily cover the next price of 20.
    ui.QueueClick(levelUp);
    ui.QueueClick(levelUp);
    home.scene->Step();
    EXPECT_EQ(skeleton->level, 1);
    EXPECT_FLOAT_EQ(home.gems().Currency(), 990.0f);

    home.Click("LevelUpButton");  // the pulse still plays
    EXPECT_EQ(skeleton->level, 1);
    // Thirty frames let the pulse finish. The frame must be back at scale 1 before the next
    // purchase, 990 - 20 = 970.
    home.scene->Step(30);
    platform::Transform& frame = Panel().panelMonsterSlotBackground->transform();
    EXPECT_FLOAT_EQ(frame.localScale.x, 1.0f);
    home.Click("LevelUpButton");
    EXPECT_EQ(skeleton->level, 2);
    EXPECT_FLOAT_EQ(home.gems().Currency(), 970.0f);
    EXPECT_EQ(Panel().upgradeCoinText->text, "<color=white>MAX LEVEL</color>");

    // Closing during a pulse leaves the picture at its size.
    home.Click("CloseDetailButton");
    EXPECT_FLOAT_EQ(frame.localScale.x, 1.0f);
}

TEST_F(ItemSelectionPanelTest, EquipAndUnequipCloseThePanelSoNeitherRunsTwice) {
    Launch();
    MonsterInfoPtr naga = Owned()[1];
    TapCard(naga);
    auto& ui = home.scene->System<platform::UiSystem>();
    // The first click equips and closes the panel, so the second one in the same frame finds it
    // closed. The deck then holds two monsters, the Skeleton and the Naga.
    ui.QueueClick(*Panel().buttonEquip);
    ui.QueueClick(*Panel().buttonEquip);
    home.scene->Step();
    EXPECT_FALSE(Open());
    EXPECT_EQ(home.screen.playerDeck->equippedMonsterInfos.size(), 2u);
    // Called again on the closed panel, the action changes nothing.
    Panel().EquipItem();
    EXPECT_EQ(home.screen.playerDeck->equippedMonsterInfos.size(), 2u);

    TapCard(naga);  // now a deck card
    ASSERT_TRUE(Open());
    EXPECT_EQ(Action(), "unequip");
    ui.QueueClick(*Panel().buttonUnequip);
    ui.QueueClick(*Panel().buttonUnequip);
    home.scene->Step();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(naga->equipped);
    EXPECT_EQ(home.screen.playerDeck->equippedMonsterInfos.size(), 1u);
}

TEST_F(ItemSelectionPanelTest, InTutorialModeALevelUpOrAnEquipTellsTheTutorial) {
    Launch(15);
    auto* tutorial = home.scene->CreateObject("Tutorial")->AddComponent<TutorialManager>();
    Panel().tutorialManager = tutorial;
    TapCard(Owned()[0]);
    home.Click("LevelUpButton");
    EXPECT_FALSE(tutorial->itemLeveledUp);  // not in tutorial mode

    Panel().tutorial = true;
    // Waits out the pulse of the first level-up, so that the next click is refused for its price
    // and not because of the animation: 15 - 10 leaves 5 gems against 20.
    home.scene->Step(30);
    home.Click("LevelUpButton");  // 20 gems: out of reach, nothing bought
    EXPECT_FALSE(tutorial->itemLeveledUp);
    home.Click("CloseDetailButton");
    TapCard(Owned()[1]);
    // Equipping sets the same flag as a level-up, so the tutorial moves on by either action.
    home.Click("EquipButton");
    EXPECT_TRUE(tutorial->itemLeveledUp);

    // Cleared by hand so that the check below proves the level-up sets the flag by itself.
    tutorial->itemLeveledUp = false;
    home.gems().SetCurrency(100);
    TapCard(Owned()[0]);
    home.Click("LevelUpButton");
    EXPECT_EQ(Owned()[0]->level, 2);
    EXPECT_TRUE(tutorial->itemLeveledUp);
}

TEST_F(ItemSelectionPanelTest, TheBodySlidesInAndEveryShowStartsWithTheChoicesHidden) {
    Launch();
    platform::Transform& body = Panel().selectionPanel->transform();
    TapCard(Owned()[1]);
    // One frame after the tap the body is still far above its resting place at 0, which it reaches
    // within ten more frames.
    EXPECT_GT(body.localPosition.y, 1000.0f);  // on its way in
    home.scene->Step(10);
    EXPECT_FLOAT_EQ(body.localPosition.y, 0.0f);

    home.Click("CloseDetailButton");
    EXPECT_FALSE(Open());
    EXPECT_FLOAT_EQ(body.localPosition.y, ItemSelectionPanel::kHiddenY);
    for (auto* o : {&Panel().buttonUnequip->gameObject(), &Panel().buttonEquip->gameObject(),
                    Panel().deckFullButton.Get(), &Panel().rangeIcon->gameObject(),
                    &Panel().meleeIcon->gameObject()})
        EXPECT_FALSE(o->activeSelf()) << o->name;
}

TEST_F(ItemSelectionPanelTest, OnlyListAndDeckCardsOpenThePanelAndOnlyInTheirMode) {
    Launch();
    // A copy of a monster on some other card (a pack's, the reward panel's) ignores taps.
    MonsterSlot* copy = MonsterSlot::Instantiate(*home.scene, home.screen.inventory->itemSlotPrefab,
                                                 home.screen.deckPanel);
    copy->gameObject().name = "PackCard";
    copy->ItemInit(Owned()[1]);
    // Calls the card's handler directly. The monster is one whose list card does open the panel,
    // so the refusal comes from the card and not from the monster.
    copy->SelectItem();
    EXPECT_FALSE(Open());

    // While the merge board is shown, neither list nor deck cards open the panel.
    home.shell().uiState = UIState::MERGEPANEL;
    // The Naga's card is in the list and the Skeleton's in the deck, so both kinds are tried in
    // this mode.
    TapCard(Owned()[1]);
    TapCard(Owned()[0]);
    EXPECT_FALSE(Open());
    home.shell().uiState = UIState::CLOSED;
    TapCard(Owned()[1]);
    EXPECT_FALSE(Open());

    home.shell().uiState = UIState::INVENTORYPANEL;
    home.Click("DeckCard", 1);  // an empty slot
    EXPECT_FALSE(Open());
    home.Click("DeckCard", 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Panel().selectedMonsterInfo, Owned()[0]);
    // The first list card is the Naga, because the list leaves out the equipped Skeleton. The
    // panel switches to it while still open.
    home.Click("InventoryCard", 0);
    EXPECT_EQ(Panel().selectedMonsterInfo, Owned()[1]);
}

}  // namespace
