#include "ui/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "collection/ItemSelectionPanel.h"
#include "core/SavedKeys.h"
#include "economy/HomeScreen.h"
#include "platform/Time.h"
#include "scene/TutorialBuilder.h"
#include "ui/ControlHighlight.h"

using namespace game;
using game::testing::HomeScreen;

namespace {

// The home screen of two starters (the Skeleton in the deck, its next level 10 gems; the Naga
// in the list, its next level 50) with the detail panel, a battle button and the tutorial.
struct TutorialHome {
    TutorialHome() {
        platform::Time::ResetForTests();
        home.withDetailPanel = true;
        home.extra = [this](platform::Scene& s, platform::SceneObject* canvas) {
            TutorialBuilder::Inputs in;
            in.canvas = canvas;
            in.battleButton = UiBuilder::Button(canvas, "BattleButton",
                                                Anchors::At(0.5f, 1, {0, -330}, {560, 190}),
                                                "BATTLE", 84, Palette::kAccent);
            // What the deck arrow points at: a tab of the bottom menu.
            platform::Button* tab = UiBuilder::Button(canvas, "MenuButton_Collection",
                                                      Anchors::At(0.3f, 1, {0, -90}, {216, 180}),
                                                      "CARDS", 40, Palette::kPanel);
            tab->onClick.Subscribe([this] { ++tabPresses; });
            in.deckTarget = &tab->gameObject();
            in.playerDeck = home.screen.playerDeck;
            in.inventory = home.screen.inventory;
            in.detailPanel = home.detail.panel;
            in.uiManager = s.FindComponent<UIManager>();
            built = TutorialBuilder::Build(s, in);
        };
    }
    ~TutorialHome() { platform::Time::ResetForTests(); }

    TutorialManager& Tutorial() { return *built.manager; }
    platform::PreferenceStore& Prefs() { return home.prefs; }
    bool Shown(const platform::Ref<platform::SceneObject>& o) { return o->activeSelf(); }
    // The control the shown layer's pictures are about.
    platform::SceneObject* Target(const platform::Ref<platform::SceneObject>& o) {
        return o->GetComponent<ControlHighlight>()->target();
    }
    MonsterInfoPtr Owned(int i) { return home.screen.inventory->monsterInfos[i]; }
    ItemSelectionPanel& Panel() { return *home.detail.panel; }
    bool PanelOpen() { return Panel().gameObject().activeSelf(); }

    HomeScreen home;
    TutorialBuilder::Result built;
    int tabPresses = 0;
};

TEST(TutorialManagerTest, TheFirstLaunchShowsTheOverlayAndItsHandOnceAndTheirButtonDismissesThem) {
    TutorialHome t;
    t.home.Launch();
    EXPECT_EQ(t.Prefs().GetInt(SavedKeys::FirstTutorialBattle), 1);
    EXPECT_TRUE(t.Shown(t.Tutorial().tutorialBattle));
    EXPECT_TRUE(t.Shown(t.Tutorial().tutorialBattleHand));
    EXPECT_EQ(t.Target(t.Tutorial().tutorialBattleHand), t.home.Named("BattleButton"));

    ASSERT_TRUE(t.home.Click("TutorialOverlayButton"));
    EXPECT_FALSE(t.Shown(t.Tutorial().tutorialBattle));
    EXPECT_FALSE(t.Shown(t.Tutorial().tutorialBattleHand));

    t.home.Launch();  // every later scene load
    EXPECT_FALSE(t.Shown(t.Tutorial().tutorialBattle));
    EXPECT_FALSE(t.Shown(t.Tutorial().tutorialBattleHand));
}

TEST(TutorialManagerTest, StartingTheFirstBattleServesTheOverlay) {
    TutorialHome t;
    t.home.Launch();
    ASSERT_TRUE(t.Shown(t.Tutorial().tutorialBattle));
    GameManager::Instance()->GameStart();
    EXPECT_FALSE(t.Shown(t.Tutorial().tutorialBattle));
    EXPECT_FALSE(t.Shown(t.Tutorial().tutorialBattleHand));
}

TEST(TutorialManagerTest, OnlyAnArmedDeckTutorialStartsAndThenItIsDoneForGood) {
    struct Case {
        int stored;  // -1: no key
        int after;
        int step;
    };
    for (Case c : {Case{-1, -1, 0}, Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 1}}) {
        TutorialHome t;
        t.home.Launch();
        // Written after the first frame, which would turn a 1 into a 2.
        if (c.stored >= 0) t.Prefs().SetInt(SavedKeys::TutDeck, c.stored);
        t.Tutorial().StartCardTutorial();
        EXPECT_EQ(t.Prefs().HasKey(SavedKeys::TutDeck), c.after >= 0) << c.stored;
        EXPECT_EQ(t.Prefs().GetInt(SavedKeys::TutDeck), std::max(c.after, 0)) << c.stored;
        EXPECT_EQ(t.Tutorial().cardTutorialStep(), c.step) << c.stored;
        EXPECT_EQ(t.Shown(t.Tutorial().cardTutMask), c.step == 1) << c.stored;
        // A second start, even in the same frame, finds the tutorial done.
        t.Tutorial().StartCardTutorial();
        EXPECT_EQ(t.Tutorial().cardTutorialStep(), c.step) << c.stored;
    }
}

TEST(TutorialManagerTest, TheCardTutorialTopsTheGemsUpToFiftyAndNoFurther) {
    struct Case {
        float gems, after;
        bool written;
    };
    for (Case c : {Case{30, 50, true}, Case{50, 50, true}, Case{80, 80, false}}) {
        TutorialHome t;
        t.Prefs().SetInt(SavedKeys::TutDeck, 2);
        t.home.Launch(c.gems);
        int heard = 0;
        t.home.gems().OnChangeCurrency.Subscribe([&] { ++heard; });
        t.Tutorial().StartCardTutorial();
        EXPECT_FLOAT_EQ(t.home.gems().Currency(), c.after) << c.gems;
        EXPECT_EQ(heard > 0, c.written) << c.gems;
    }
}

TEST(TutorialManagerTest, TheHandsGoFromCardToLevelUpToEquipAsThePlayerTapsAlsoWhilePaused) {
    TutorialHome t;
    t.Prefs().SetInt(SavedKeys::TutDeck, 1);
    t.home.Launch(30);  // the shell arms it: 1 becomes 2 and the arrow shows
    ASSERT_TRUE(t.built.deckArrow->activeSelf());
    // The tutorial's waits do not wait for the game's clock.
    platform::Time::timeScale = 0.0f;

    ASSERT_TRUE(t.home.Click("TutorialDeckButton"));
    TutorialManager& m = t.Tutorial();
    EXPECT_EQ(m.cardTutorialStep(), 1);
    EXPECT_EQ(t.tabPresses, 1);  // the control under it opened its tab as well
    EXPECT_FALSE(t.built.deckArrow->activeSelf());
    EXPECT_TRUE(t.Shown(m.cardTutMask));
    EXPECT_TRUE(t.Shown(m.cardTutHand));
    EXPECT_FLOAT_EQ(t.home.gems().Currency(), 50.0f);
    // The deck has room and the Naga waits in the list: the hand shows the Naga.
    EXPECT_EQ(t.Target(m.cardTutHand), t.home.Named("InventoryCard", 0));
    t.home.scene->Step(30);
    EXPECT_EQ(m.cardTutorialStep(), 1);  // nothing but the panel moves it on

    ASSERT_TRUE(t.home.Click("InventoryCard", 0));
    EXPECT_EQ(m.cardTutorialStep(), 2);
    EXPECT_FALSE(t.Shown(m.cardTutMask));
    EXPECT_FALSE(t.Shown(m.cardTutHand));
    EXPECT_TRUE(t.Shown(m.levelUpSelectHand));
    EXPECT_EQ(t.Target(m.levelUpSelectHand), t.home.Named("LevelUpButton"));
    EXPECT_TRUE(t.Panel().tutorial);
    EXPECT_EQ(t.Panel().tutorialManager.Get(), &m);

    ASSERT_TRUE(t.home.Click("LevelUpButton"));
    EXPECT_EQ(t.Owned(1)->level, 1);
    EXPECT_EQ(m.cardTutorialStep(), 3);
    EXPECT_FALSE(t.Shown(m.levelUpSelectHand));
    EXPECT_TRUE(t.Shown(m.equipHand));
    // The Naga is outside the deck: the hand shows how it joins.
    EXPECT_EQ(t.Target(m.equipHand), t.home.Named("EquipButton"));

    ASSERT_TRUE(t.home.Click("EquipButton"));  // equipping closes the panel
    EXPECT_TRUE(t.Owned(1)->equipped);
    EXPECT_EQ(m.cardTutorialStep(), 0);
    EXPECT_FALSE(t.Shown(m.equipHand));
    EXPECT_EQ(t.Prefs().GetInt(SavedKeys::TutDeck), 0);

    // From now on the control is the tab it lies over, and nothing more.
    ASSERT_TRUE(t.home.Click("TutorialDeckButton"));
    EXPECT_EQ(t.tabPresses, 2);
    EXPECT_EQ(m.cardTutorialStep(), 0);
}

TEST(TutorialManagerTest, ClosingTheFirstPanelWaitsAndAnEquipInALaterOneAdvances) {
    TutorialHome t;
    t.Prefs().SetInt(SavedKeys::TutDeck, 2);
    t.home.Launch(0);
    TutorialManager& m = t.Tutorial();
    m.StartCardTutorial();
    MonsterInfoPtr naga = t.Owned(1);  // any monster card will do
    ASSERT_TRUE(t.home.Click("InventoryCard"));
    ASSERT_TRUE(t.PanelOpen());
    EXPECT_EQ(m.cardTutorialStep(), 2);

    ASSERT_TRUE(t.home.Click("CloseDetailButton"));
    t.home.scene->Step(10);
    EXPECT_EQ(m.cardTutorialStep(), 2);
    EXPECT_FALSE(m.itemLeveledUp);
    // Its hand goes with the panel.
    EXPECT_FALSE(m.levelUpSelectHand->activeInHierarchy());

    ASSERT_TRUE(t.home.Click("InventoryCard"));
    ASSERT_TRUE(t.PanelOpen());
    EXPECT_EQ(m.cardTutorialStep(), 2);
    // Equipping closes the panel, so the last step has nothing left to wait for.
    ASSERT_TRUE(t.home.Click("EquipButton"));
    EXPECT_TRUE(naga->equipped);
    EXPECT_TRUE(m.itemLeveledUp);
    EXPECT_EQ(m.cardTutorialStep(), 0);
    EXPECT_FALSE(t.Shown(m.equipHand));
}

TEST(TutorialManagerTest, AfterALevelUpOfAMonsterOutsideTheDeckTheHandPointsAtEquip) {
    TutorialHome t;
    t.Prefs().SetInt(SavedKeys::TutDeck, 2);
    t.home.Launch(60);
    TutorialManager& m = t.Tutorial();
    m.StartCardTutorial();
    ASSERT_TRUE(t.home.Click("InventoryCard"));  // the Naga, level-up 50
    ASSERT_TRUE(t.home.Click("LevelUpButton"));
    EXPECT_EQ(t.Owned(1)->level, 1);
    EXPECT_EQ(m.cardTutorialStep(), 3);
    EXPECT_EQ(t.Target(m.equipHand), t.home.Named("EquipButton"));
    ASSERT_TRUE(t.home.Click("EquipButton"));
    EXPECT_EQ(m.cardTutorialStep(), 0);
}

}  // namespace
