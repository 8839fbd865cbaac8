/*
 * Drives the home screen's shell through a battle scene fixture, covering the battle button,
 * retreat pay, level changes, battle results and the reward hooks. Tests that depend on stored
 * progress write the preferences before the load that reads them, then move the state with taps or
 * direct calls on the shell. Queued clicks and reloads need a scene step to take effect. Several
 * events are reached through static functions and are not tied to one scene, so subscriptions to
 * them have to be cleared.
 */
#include <gtest/gtest.h>

#include "scene/BattleUiFixture.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

// Counts bare events and records pack openings as "name/tier", so a test can see how often and in
// what order they came. Being a component, it lives on an object of the scene.
struct Listener : platform::Component {
    void Hit() { ++hits; }
    void Pack(std::string name, std::string tier) { packs.push_back(name + "/" + tier); }
    int hits = 0;
    std::vector<std::string> packs;
};

using UIManagerTest = BattleUiFixture;

TEST_F(UIManagerTest, BattleButtonWorksOnlyWhileTheDeckHoldsAMonster) {
    // The last argument keeps the imp out of the deck, so the scene starts with an owned monster
    // and an empty deck.
    MonsterInfoPtr imp = Own("Imp", 3, MonsterType::SKELETON, 100, 10, false);
    Load();
    StepSeconds(0.2f);
    auto* grey = battleButton->gameObject().GetComponent<UIGreyscale>();
    ASSERT_NE(grey, nullptr);
    EXPECT_FALSE(battleButton->interactable);
    EXPECT_EQ(grey->GetButtonMaterials().front()->GetFloat(UIGreyscale::kEffectAmount), 1.0f);
    EXPECT_TRUE(Shell().equipMonsterText->activeSelf());
    EXPECT_FALSE(Tap(*battleButton));
    EXPECT_FALSE(built.battleInterface->activeSelf());

    // No step follows the change of deck: the button, its material and the hint must react within
    // the call itself.
    deck->Equip(imp);
    EXPECT_TRUE(battleButton->interactable);
    EXPECT_EQ(grey->GetButtonMaterials().front()->GetFloat(UIGreyscale::kEffectAmount), 0.0f);
    EXPECT_FALSE(Shell().equipMonsterText->activeSelf());

    deck->UnEquip(imp);
    EXPECT_FALSE(battleButton->interactable);
    EXPECT_TRUE(Shell().equipMonsterText->activeSelf());
}

// Whether the deck holds a monster when the scene loads. The fixture's deck fills while the
// scene is built, before the shell listens to it.
class BattleButtonAtLoad : public BattleUiFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleButtonAtLoad, IsShutUntilTheDeckIsKnownAndThenSaysSoWithoutAWait) {
    const bool withMonster = GetParam();
    if (withMonster) Own("Imp", 3, MonsterType::SKELETON);
    // The scene is loaded directly and not stepped, so that the tap below lands in the first
    // frame. The button must start shut even when the deck already holds a monster.
    scene.Load();
    EXPECT_FALSE(battleButton->interactable);
    auto* starts = scene.CreateObject("Starts")->AddComponent<Listener>();
    GameManager::OnGameStart().Subscribe(starts, &Listener::Hit);
    // A tap delivered in the very first frame, before anything has looked at the deck.
    EXPECT_FALSE(Tap(*battleButton));
    EXPECT_EQ(starts->hits, 0);
    EXPECT_FALSE(built.battleInterface->activeSelf());

    // By the end of that frame the button shows what the deck holds.
    EXPECT_EQ(battleButton->interactable, withMonster);
    EXPECT_EQ(Shell().equipMonsterText->activeSelf(), !withMonster);
    const auto* grey = battleButton->gameObject().GetComponent<UIGreyscale>();
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->GetButtonMaterials().front()->GetFloat(UIGreyscale::kEffectAmount),
              withMonster ? 0.0f : 1.0f);
    EXPECT_EQ(Tap(*battleButton), withMonster);
    EXPECT_EQ(starts->hits, withMonster ? 1 : 0);
    EXPECT_EQ(built.battleInterface->activeSelf(), withMonster);
}

INSTANTIATE_TEST_SUITE_P(Deck, BattleButtonAtLoad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithAMonster" : "Empty";
                         });

TEST_F(UIManagerTest, BattleButtonStartsOneBattleAndSwapsTheHomeScreenForTheBattle) {
    Own("Imp", 3, MonsterType::SKELETON);
    Load();
    auto* starts = scene.CreateObject("Starts")->AddComponent<Listener>();
    GameManager::OnGameStart().Subscribe(starts, &Listener::Hit);
    StartBattle();
    EXPECT_EQ(starts->hits, 1);
    EXPECT_FALSE(home->activeSelf());
    EXPECT_FALSE(built.bottomMenu->activeSelf());
    EXPECT_EQ(flow->gamePlayDeckController.Get(), &Row());
}

TEST_F(UIManagerTest, AReloadBeforeTheFirstButtonCheckLeavesTheOldShellsRoutineUnrun) {
    Load();
    // Kept only to compare addresses and never followed, because the reload replaces the scene's
    // objects.
    platform::Button* oldButton = battleButton;
    Shell().RestartLevel();
    scene.Step();
    ASSERT_NE(battleButton, oldButton);
    StepSeconds(0.2f);
    EXPECT_FALSE(battleButton->interactable);  // the new shell's own check ran: empty deck
}

TEST_F(UIManagerTest, DeckArrowIsArmedOnlyByAStoredOne) {
    struct Case {
        int stored;  // -1: no key
        int after;
        bool arrow;
    };
    // Only a stored 1 shows the arrow, and it becomes 2 in the same start, so a later load finds 2
    // and shows none. With no key stored none may be created, which is why HasKey is checked apart
    // from the value.
    for (Case c : {Case{1, 2, true}, Case{0, 0, false}, Case{2, 2, false}, Case{-1, -1, false}}) {
        platform::Scene fresh;
        // Build fills the fixture's own members again, so Shell() below means the shell of this
        // fresh scene.
        fresh.SetRecipe([this](platform::Scene& s) { Build(s); });
        if (c.stored >= 0) fresh.prefs().SetInt(SavedKeys::TutDeck, c.stored);
        fresh.Load();
        fresh.Step();
        EXPECT_EQ(fresh.prefs().HasKey(SavedKeys::TutDeck), c.after >= 0) << c.stored;
        if (c.after >= 0) {
            EXPECT_EQ(fresh.prefs().GetInt(SavedKeys::TutDeck), c.after);
        }
        EXPECT_EQ(Shell().tutDeckArrow->activeSelf(), c.arrow) << c.stored;
    }
}

struct RetreatCase {
    const char* tag;
    float change;  // coins won (kills) or lost (the castle's hits) since the start
    float gems;    // what the retreat pays
};

// GoogleTest finds this by argument-dependent lookup and prints the tag in its messages; without
// it the parameter would show as raw bytes.
void PrintTo(const RetreatCase& c, std::ostream* out) { *out << c.tag; }

class RetreatPay : public BattleUiFixture, public ::testing::WithParamInterface<RetreatCase> {};

TEST_P(RetreatPay, IsHalfTheGainAboveTheStartThenTimeResumesAndTheSameLevelRestarts) {
    Own("Imp", 3, MonsterType::SKELETON);
    // Set before the load that reads them. The values are not zero, so the checks after the
    // retreat can tell kept progress from reset progress.
    Prefs().SetInt(SavedKeys::LevelIndex, 3);
    Prefs().SetInt(SavedKeys::StartGold, 2);
    Prefs().SetFloat("gems", 10.0f);
    Load();
    StartBattle();
    // The starting gold upgrade is part of the start, not of the gain.
    const float start = Coins();
    ASSERT_FLOAT_EQ(start, 150.0f + 2 * 50.0f);
    // The start is 150 + 2 * 50 = 250. A gain of 75 makes 325 and pays 37.5; a loss of 40 makes
    // 210 and pays 0, not -20.
    economy->money.SetCurrency(start + GetParam().change);
    EXPECT_FLOAT_EQ(Shell().RetreatGems(), GetParam().gems);
    // Stands for a paused game: the retreat must work at time scale 0 and set it back to 1, or the
    // restarted level would stand still.
    platform::Time::timeScale = 0.0f;

    ASSERT_TRUE(Tap(*RetreatButton()));
    EXPECT_FLOAT_EQ(Gems(), 10.0f + GetParam().gems);
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
    EXPECT_EQ(scene.loadCount(), 2);
    EXPECT_EQ(Prefs().GetInt(SavedKeys::LevelIndex), 3);
    EXPECT_EQ(Prefs().GetInt(SavedKeys::StartGold), 2);
    scene.Step();
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_FALSE(built.battleInterface->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Coins, RetreatPay,
                         ::testing::Values(RetreatCase{"AtOnce", 0.0f, 0.0f},
                                           RetreatCase{"AfterKills", 75.0f, 37.5f},
                                           RetreatCase{"BelowTheStart", -40.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(UIManagerTest, NextLevelAdvancesTheIndexResetsTheUpgradesAndEmptiesTheMenuEvents) {
    Own("Imp", 3, MonsterType::SKELETON);
    Prefs().SetInt(SavedKeys::LevelIndex, 1);
    Load();
    for (const char* key : SavedKeys::UpgradeLevels) Prefs().SetInt(key, 4);
    auto* listener = scene.CreateObject("Listener")->AddComponent<Listener>();
    UIManager::MenuBottomButtonClickAction().Subscribe(listener, &Listener::Hit);
    UIManager::MonsterPackOpened().Subscribe(listener, &Listener::Pack);

    Shell().NextLevel();
    // Counted before the step, since a newly built scene may add subscriptions of its own. One
    // left behind from the old scene would refer to an object that is gone.
    EXPECT_EQ(UIManager::MenuBottomButtonClickAction().Count(), 0u);
    EXPECT_EQ(UIManager::MonsterPackOpened().Count(), 0u);
    EXPECT_EQ(GameManager::OnGameFail().Count(), 0u);
    for (const char* key : SavedKeys::UpgradeLevels) EXPECT_EQ(Prefs().GetInt(key), 0) << key;
    scene.Step();
    EXPECT_EQ(Prefs().GetInt(SavedKeys::LevelIndex), 2);
    EXPECT_EQ(levels->levelIndex(), 2);
}

TEST_F(UIManagerTest, TheFirstResultOfABattleStandsAndPaysOnce) {
    Own("Imp", 3, MonsterType::SKELETON);
    Load();
    StartBattle();
    economy->money.SetCurrency(60.0f);
    flow->GameSuccess();
    StepSeconds(1.1f);
    ASSERT_EQ(Shell().battleResult(), UIManager::BattleResult::VICTORY);
    EXPECT_TRUE(built.victoryPanel->activeSelf());
    const float afterVictory = Gems();

    // A late fail, and a retreat tapped through the panel, add nothing.
    flow->GameFail();
    EXPECT_FALSE(built.losePanel->activeSelf());
    EXPECT_EQ(Shell().battleResult(), UIManager::BattleResult::VICTORY);
    // Called directly, not by a tap, so the shell itself must refuse once a result stands.
    Shell().Retreat();
    EXPECT_FLOAT_EQ(Gems(), afterVictory);
}

TEST_F(UIManagerTest, TwoRetreatTapsInOneFramePayOnce) {
    Own("Imp", 3, MonsterType::SKELETON);
    Load();
    StartBattle();
    // A gain of 40 pays 20. Both clicks are queued before one step, so they arrive in the same
    // frame; paying twice would give 40.
    economy->money.SetCurrency(Coins() + 40.0f);
    const float before = Gems();
    auto& ui = scene.System<platform::UiSystem>();
    ui.QueueClick(*RetreatButton());
    ui.QueueClick(*RetreatButton());
    scene.Step();
    EXPECT_FLOAT_EQ(Gems() - before, 20.0f);
    EXPECT_EQ(scene.loadCount(), 2);
}

TEST_F(UIManagerTest, PackOpeningIsAnnouncedWithTheTierName) {
    Load();
    auto* listener = scene.CreateObject("Listener")->AddComponent<Listener>();
    UIManager::MonsterPackOpened().Subscribe(listener, &Listener::Pack);
    Shell().MonsterPackOpen("Naga", ToString(TierType::RARE));
    EXPECT_EQ(listener->packs, std::vector<std::string>{"Naga/RARE"});
    // The event outlives this test's scene, so the listener is taken off before it goes.
    UIManager::MonsterPackOpened().Unsubscribe(listener, &Listener::Pack);
}

TEST_F(UIManagerTest, TheRewardPanelIsShownBeforeItHearsWhatToReveal) {
    Load();
    platform::SceneObject* panel = UiBuilder::Rect(canvas, "RewardPanel", Anchors::Fill());
    panel->SetActive(false);
    std::vector<std::string> heard;
    platform::Ref<platform::SceneObject> panelRef = panel;
    // Records whether the panel is active at the moment of the event, which makes the order
    // visible: an event fired before the panel is shown would read "no".
    Shell().OnNewMonsterCard().Subscribe([&] {
        heard.push_back(std::string("pack, shown ") + (panelRef->activeSelf() ? "yes" : "no"));
    });
    Shell().OnNewMergedCard().Subscribe([&](MonsterInfoPtr merged) {
        heard.push_back("merge " + (merged ? merged->monster->monsterName : "none") + ", shown " +
                        (panelRef->activeSelf() ? "yes" : "no"));
    });

    // Unwired, neither hook shows or announces anything.
    Shell().NewMonsterPanel();
    EXPECT_TRUE(heard.empty());

    Shell().rewardPanel = panel;
    Shell().NewMonsterPanel();
    // Hidden again so that the second "yes" can only come from the merge hook.
    panel->SetActive(false);
    MonsterInfoPtr imp = Own("Imp", 3, MonsterType::SKELETON);
    Shell().NewMergedCardPanel(imp);
    EXPECT_EQ(heard, (std::vector<std::string>{"pack, shown yes", "merge Imp, shown yes"}));
}

}  // namespace
