// The home screen as the scene recipe builds it, over a small data set: two owned starters,
// four upgrades with known prices, and the services they talk to; on request also the menu
// shell and the detail panel that card taps open. For the upgrade, detail panel and builder
// tests, which tap the controls by their names.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "collection/CollectionScene.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "data/GameData.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/UiSystem.h"
#include "scene/DetailPanelBuilder.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/UiBuilder.h"
#include "ui/UIGreyscale.h"
#include "ui/UIManager.h"

namespace game::testing {

class HomeScreen {
  public:
    static constexpr const char* kGems = "gems";

    HomeScreen() {
        data.monsters = {MakeMonster(3, "Skeleton", TierType::COMMON, {10, 20, 30}),
                         MakeMonster(7, "Naga", TierType::COMMON, {50, 60})};
        data.tuning.starterMonsters = {3, 7};
        data.tuning.currencies.gem.currencyName = kGems;
        data.tuning.currencies.money.currencyName = "coins";
        auto& upgrades = data.tuning.upgrades;
        upgrades.energyUpgradePerIncreaseValue = 0.1f;
        upgrades.startingCoinUpgradePerIncreaseValue = 50;
        upgrades.startingCoinUpgradeStartingValue = 150;
        upgrades.incomeUpgradePerIncreaseValue = 1;
        upgrades.upgradeButtons = {{"energy", 100, 50, "Energy", "", ""},
                                   {"startGold", 80, 40, "Gold", "", ""},
                                   {"income", 120, 60, "Income", "", ""},
                                   {"movement", 30, 10, "Movement", "", ""}};
        ResetServices();
    }
    ~HomeScreen() {
        scene.reset();
        ResetServices();
    }

    void Launch(float gems = 0.0f) {
        prefs.SetFloat(kGems, gems);
        scene = std::make_unique<platform::Scene>(&prefs);
        scene->SetRecipe([this](platform::Scene& s) {
            s.System<platform::UiSystem>();
            s.System<platform::TweenManager>();
            s.CreateObject("GameManager")->AddComponent<GameManager>();
            auto* economy = s.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
            economy->gem.currencyName = kGems;
            economy->money.currencyName = "coins";
            s.CreateObject("LevelManager")->AddComponent<LevelManager>();
            platform::SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<platform::Canvas>();
            platform::SceneObject* home = UiBuilder::Rect(canvas, "HomePanel", Anchors::Fill());
            screen = HomeScreenBuilder::BuildCollection(s, data, home, home);
            if (withDetailPanel) {
                auto* shell = s.CreateObject("UIManager")->AddComponent<UIManager>();
                shell->uiState = UIState::INVENTORYPANEL;
                shell->playerDeck = screen.playerDeck;
                detail = DetailPanelBuilder::Build(s, data, canvas, screen.playerDeck);
            }
            if (extra) extra(s, canvas);
        });
        scene->Load();
        scene->Step();
    }

    // The i-th active object of that name, in hierarchy order.
    platform::SceneObject* Named(const std::string& name, int index = 0) {
        platform::SceneObject* found = nullptr;
        scene->ForEachInHierarchy([&](platform::SceneObject& o) {
            if (!found && o.name == name && o.activeInHierarchy() && index-- == 0) found = &o;
        });
        return found;
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        scene->ForEachInHierarchy(
            [&](platform::SceneObject& o) { n += o.name == name && o.activeInHierarchy(); });
        return n;
    }
    void Tap(const std::string& name, int index = 0) {
        Named(name, index)->GetComponent<platform::Button>()->Click();
    }
    std::string TextOf(const std::string& name) {
        return Named(name)->GetComponent<platform::Text>()->text;
    }
    // Whether the control's greyed look is on.
    bool Greyed(const std::string& name) {
        auto* grey = Named(name)->GetComponent<UIGreyscale>();
        return grey->GetButtonMaterials().front()->GetFloat(UIGreyscale::kEffectAmount) == 1.0f;
    }
    bool Shown(const std::string& name) {
        bool shown = false;
        scene->ForEachInHierarchy(
            [&](platform::SceneObject& o) { shown = shown || (o.name == name && o.activeSelf()); });
        return shown;
    }
    CurrencyInfo& gems() { return EconomyManager::Instance()->gem; }
    UIManager& shell() { return *scene->FindComponent<UIManager>(); }
    // Clicks in the input step of the next frame, which then runs; true if it clicked.
    bool Click(const std::string& name, int index = 0) {
        platform::SceneObject* o = Named(name, index);
        if (!o) return false;
        bool clicked = false;
        scene->System<platform::UiSystem>().QueueClick(*o->GetComponent<platform::Button>(),
                                                       [&](bool c) { clicked = c; });
        scene->Step();
        return clicked;
    }

    bool withDetailPanel = false;
    // More of the scene, built last over the same canvas.
    std::function<void(platform::Scene&, platform::SceneObject* canvas)> extra;
    GameData data;
    platform::PreferenceStore prefs;
    std::unique_ptr<platform::Scene> scene;
    CollectionScreen screen;
    DetailPanelBuilder::Result detail;
};

}  // namespace game::testing
