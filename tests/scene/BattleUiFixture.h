// The battle interface and menu shell as the scene builds them, on a scene with the flow,
// currency, upgrade and level services, a home panel with its battle button, and a deck of
// hand-made monsters. Cards deploy a bare unit template, so the card alone is under test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "collection/DeckSlot.h"
#include "collection/Monster.h"
#include "collection/MonsterInfo.h"
#include "collection/PlayerDeck.h"
#include "combat/GameplayCard.h"
#include "combat/GameplayDeckController.h"
#include "combat/LosePanel.h"
#include "combat/VictoryPanel.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "core/SavedKeys.h"
#include "data/GameData.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeManager.h"
#include "platform/Canvas.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/UiSystem.h"
#include "scene/BattleUiBuilder.h"
#include "scene/UiBuilder.h"
#include "ui/UIGreyscale.h"
#include "ui/UIManager.h"

namespace game::testing {

// A test first sets up its deck with Own and, if it needs them, menuNames and selectedMenu. It
// then calls Load, which runs Build, and after that drives the interface with StartBattle, Tap and
// StepSeconds. Every load runs Build again and replaces the pointers below, so a pointer copied
// out before a reload must not be used after it.
class BattleUiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock is static and outlives the scene, so it is reset before and after each test to
        // keep one test's time out of the next.
        platform::Time::ResetForTests();
        // This limits a test to 16 monsters: a 17th would move the storage and leave every earlier
        // info with a dangling pointer.
        monsters.reserve(16);  // the infos point into it
        data.tierColors.tierSettingsList = {Tier(TierType::COMMON, 0.1f),
                                            Tier(TierType::RARE, 0.2f)};
        data.tuning.energy = {4, 10, 0.5f};
        data.tuning.results.victoryPanel = {50, 3.0f};
        data.tuning.results.losePanel = {20};
        data.tuning.field.deployment = {-5.5f, -2.45f, 2.45f};
        data.tuning.audio.cardPurchaseSound = "card_purchase";
        unitTemplate = platform::Template{"ProbeUnit", [](platform::Scene& s) {
                                              platform::SceneObject* o = s.CreateObject("Unit");
                                              o->AddComponent<UnitBase>();
                                              return o;
                                          }};
        // The recipe is only stored here and runs when the scene loads, which leaves the test free
        // to change the deck, menu and tuning before then.
        scene.SetRecipe([this](platform::Scene& s) { Build(s); });
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    // Each colour uses its own channels and the shade marks the tier, so a mix-up shows at once:
    // the corner colour is {0, 0.1, 0, 1} for COMMON and {0, 0.2, 0, 1} for RARE.
    static TierSettings Tier(TierType tier, float shade) {
        TierSettings t;
        t.tierType = tier;
        t.monsterSelectionPanelMonsterSlotBackgroundColor = {shade, 0, 0, 1};
        t.monsterSelectionPanelMonsterSlotCornerColor = {0, shade, 0, 1};
        t.monsterSelectionPanelMonsterSlotLightColor = {0, 0, shade, 1};
        t.monsterSelectionPanelMonsterSlotGlowColor = {shade, shade, 0, 1};
        return t;
    }

    // An owned level-0 monster of a new record; `equip` puts it into the deck at each load.
    MonsterInfoPtr Own(const std::string& name, int cost, MonsterType type, float health = 100.0f,
                       float damage = 10.0f, bool equip = true, TierType tier = TierType::COMMON) {
        Monster m;
        m.monsterName = name;
        // Taken before the push, so ids run 1, 2, 3 in the order of the calls.
        m.monsterID = static_cast<int>(monsters.size()) + 1;
        m.energyCost = cost;
        m.monsterType = type;
        m.monsterTier = tier;
        m.monsterIcon = "icon_" + name;
        m.monsterPrefab = "MeleeMonsterUnit";
        // Each stat gets two values, the second twice the first: health 100 gives {100, 200}.
        m.monsterStats = {Stat{StatType::HEALTH, {health, health * 2}},
                          Stat{StatType::DAMAGE, {damage, damage * 2}}};
        monsters.push_back(m);
        auto info = std::make_shared<MonsterInfo>();
        // Points at the element inside the vector and not at the local m, which is gone when the
        // function returns.
        info->monster = &monsters.back();
        // The order of the Own calls becomes the order in which the deck is filled. Build makes
        // four slots. A monster with equip off is still returned, but the test has to place it
        // itself.
        if (equip) deckOrder.push_back(info);
        return info;
    }

    // Runs at every load. Services come first, then the canvas and the deck, and the battle
    // interface last, because its inputs are pointers to the objects made before it.
    void Build(platform::Scene& s) {
        s.System<platform::UiSystem>();
        s.System<platform::TweenManager>();
        flow = s.CreateObject("GameManager")->AddComponent<GameManager>();
        economy = s.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
        economy->money.currencyName = "coins";
        economy->gem.currencyName = "gems";
        upgrades = s.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
        upgrades->startingCoinUpgradeStartingValue = 150.0f;
        upgrades->startingCoinUpgradePerIncreaseValue = 50.0f;
        upgrades->energyUpgradePerIncreaseValue = 0.1f;
        levels = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
        std::vector<platform::Template> scripted;
        for (int i = 0; i < 6; ++i) {
            const std::string name = std::string("L").append(std::to_string(i));
            // The name is captured by value: the template is called long after this pass of the
            // loop, when the local string no longer exists.
            scripted.push_back({name, [name](platform::Scene& sc) {
                                    platform::SceneObject* o = sc.CreateObject("Level");
                                    o->AddComponent<Level>()->levelName = name;
                                    return o;
                                }});
        }
        // The same six levels, L0 to L5, serve as both lists.
        levels->SetCatalogue(scripted, scripted);

        platform::SceneObject* waveHolder = s.CreateObject("Waves");
        // Switched off before the component is added, so the wave manager is never on an active
        // object.
        waveHolder->SetActive(false);  // only its kill count is read
        waves = waveHolder->AddComponent<WaveManager>();

        canvas = s.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        home = UiBuilder::Rect(canvas, "HomePanel", Anchors::Fill());
        battleButton =
            UiBuilder::Button(home, "BattleButton", Anchors::At(0.5f, 1, {0, -330}, {560, 190}),
                              "BATTLE", 84, Palette::kAccent);
        deck = s.CreateObject("PlayerDeck")->AddComponent<PlayerDeck>();
        for (int i = 0; i < 4; ++i) {
            // The slots must be in place before the Equip calls below.
            deck->deckSlots.emplace_back(
                s.CreateObject("DeckSlot", &deck->gameObject())->AddComponent<DeckSlot>());
        }
        // The deck object is new at each load and starts without monsters, so the equipped ones
        // are put back every time.
        for (const MonsterInfoPtr& info : deckOrder) deck->Equip(info);

        BattleUiBuilder::Inputs in;
        in.canvas = canvas;
        in.homePanel = home;
        in.battleButton = battleButton;
        in.playerDeck = deck;
        in.waveManager = waves;
        // Every monster gets the same probe template, whatever its record says.
        in.unitTemplates = [this](const Monster&) { return &unitTemplate; };
        for (const std::string& name : menuNames) {
            platform::SceneObject* panel =
                name == "Battle" ? home : UiBuilder::Rect(canvas, name + "Panel", Anchors::Fill());
            in.menu.push_back({name, name, {panel}, "", nullptr});
        }
        in.selectedMenu = selectedMenu;
        // Fixed at the first entry, so a test that uses the deck menu has to put it first in
        // menuNames.
        in.deckMenu = 0;
        built = BattleUiBuilder::Build(s, data, in);
    }

    // Loads the scene and runs its first frames (the coins are zeroed in the first one).
    void Load(int frames = 1) {
        scene.Load();
        scene.Step(frames);
    }
    // Taps the battle button; the card row fills in that same frame.
    void StartBattle() {
        Tap(*battleButton);
        // ASSERT leaves only this helper. The calling test carries on after a failure, with the
        // failure recorded.
        ASSERT_TRUE(built.battleInterface->activeInHierarchy());
    }
    // Clicks in the input step of the next frame, which then runs; true if it clicked.
    bool Tap(platform::Button& button) {
        bool clicked = false;
        // The callback writes to a local variable, so the click has to be handled by the Step
        // below, before this function returns.
        scene.System<platform::UiSystem>().QueueClick(button, [&](bool c) { clicked = c; });
        scene.Step();
        return clicked;
    }
    bool TapCard(int i) { return Tap(*Card(i).buyButton); }
    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame. A quotient of 24.9999 would otherwise be cut to
        // 24 and lose a frame.
        scene.Step(static_cast<int>(seconds / platform::Time::kStep + 0.5f));
    }

    platform::Button* RetreatButton() {
        // Needs a loaded scene, as built is empty before. Gives null if there is no such child or
        // it carries no button, so callers should check.
        platform::Transform* t = built.battleInterface->transform().Find("RetreatButton");
        return t ? t->gameObject().GetComponent<platform::Button>() : nullptr;
    }
    GameplayCard& Card(int i) { return *built.cards[i]; }
    GameplayDeckController& Row() { return *built.deckController; }
    UIManager& Shell() { return *built.uiManager; }
    int Units() { return static_cast<int>(scene.FindComponents<UnitBase>().size()); }
    float Coins() { return economy->money.Currency(); }
    float Gems() { return economy->gem.Currency(); }
    platform::PreferenceStore& Prefs() { return scene.prefs(); }
    // Whether a card draws in its own colours (true) or greyed (false).
    static bool LooksNormal(GameplayCard& card) {
        const auto& materials = card.greyScale->GetButtonMaterials();
        // EXPECT records the failure but does not stop, so the return below tests for empty again
        // before it calls front. An empty list counts as not normal.
        EXPECT_FALSE(materials.empty());
        return !materials.empty() &&
               materials.front()->GetFloat(UIGreyscale::kEffectAmount) == 0.0f;
    }

    platform::Scene scene;
    GameData data;
    std::vector<Monster> monsters;
    std::vector<MonsterInfoPtr> deckOrder;
    platform::Template unitTemplate;
    // Bottom-menu buttons; "Battle" stands for the home panel, the others get a panel each.
    std::vector<std::string> menuNames;
    // Read in Build, so a change takes effect only at the next load.
    int selectedMenu = 0;

    // Rebuilt at every load.
    GameManager* flow = nullptr;
    EconomyManager* economy = nullptr;
    UpgradeManager* upgrades = nullptr;
    LevelManager* levels = nullptr;
    WaveManager* waves = nullptr;
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* home = nullptr;
    platform::Button* battleButton = nullptr;
    PlayerDeck* deck = nullptr;
    BattleUiBuilder::Result built;
};

}  // namespace game::testing
