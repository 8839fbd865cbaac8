// The monster shop as the scene recipe builds it, over a small catalogue: the collection and
// deck, the menu shell, the shop panel with its pack button and the reward panel. The store
// lives in a temporary folder, so what a purchase makes durable can be read back from disk.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/BuyMonsterButton.h"
#include "collection/CollectionScene.h"
#include "collection/Inventory.h"
#include "collection/MonsterPack.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "data/GameData.h"
#include "economy/EconomyManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/UiSystem.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/ShopBuilder.h"
#include "scene/UiBuilder.h"
#include "ui/PackOpening.h"
#include "ui/RewardPanel.h"
#include "ui/UIManager.h"

namespace game::testing {

class ShopScene {
  public:
    static constexpr const char* kGems = "gems";

    ShopScene() {
        folder = std::filesystem::temp_directory_path() /
                 ("lanekeep-shop-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(folder);
        data.monsters = {
            MakeMonster(3, "Skeleton", TierType::COMMON), MakeMonster(7, "Naga", TierType::COMMON),
            MakeMonster(8, "Naga", TierType::UNCOMMON), MakeMonster(9, "Imp", TierType::RARE),
            MakeMonster(11, "Wolf", TierType::EPIC)};
        data.tuning.starterMonsters = {3, 7};
        data.tuning.currencies.gem.currencyName = kGems;
        data.tuning.currencies.money.currencyName = "coins";
        data.tuning.packs = {50, 25};
        data.tuning.reward.newMonsterText = "NEW MONSTER!";
        TierSettings rare;
        rare.tierType = TierType::RARE;
        rare.monsterSelectionPanelMonsterSlotCornerColor = {0.2f, 0.4f, 1.0f, 1.0f};
        data.tierColors.tierSettingsList = {rare};
        prefs = std::make_unique<platform::PreferenceStore>(folder);
        ResetServices();
    }
    ~ShopScene() {
        scene.reset();
        std::filesystem::remove_all(folder);
        ResetServices();
    }

    // Builds the scene with these gems in the store and runs its first frame.
    void Launch(std::optional<float> gems = std::nullopt) {
        if (gems) prefs->SetFloat(kGems, *gems);
        scene = std::make_unique<platform::Scene>(prefs.get(), seed);
        scene->SetRecipe([this](platform::Scene& s) { Build(s); });
        scene->Load();
        scene->Step();
    }
    // Quits (the quit hooks save) and starts again from what the disk holds.
    void Relaunch() {
        scene->Quit();
        scene.reset();
        ResetServices();
        prefs = std::make_unique<platform::PreferenceStore>(folder);
        Launch();
    }

    // Clicks in the input step of the next frame, which then runs.
    void Tap(platform::Button& button) {
        scene->System<platform::UiSystem>().QueueClick(button);
        scene->Step();
    }
    void TapBuy() { Tap(*seller->myButton); }
    // The pack of the opening under way; nullptr when there is none.
    platform::SceneObject* Pack() { return reward->cardPackPrefabNew.Get(); }
    void StepSeconds(float seconds) {
        scene->Step(static_cast<int>(seconds / platform::Time::kStep + 0.5f));
    }
    // Buys a pack and waits until its monster is revealed and its opening has played.
    void BuyAndOpen() {
        TapBuy();
        StepSeconds(std::max(PackOpening::kOpenTime, RewardPanel::kRevealDelay) + 0.1f);
    }
    void Close() { Tap(*reward->closeButton->GetComponent<platform::Button>()); }

    // A label's text while it is shown, else "<hidden>".
    static std::string Shown(const platform::Ref<platform::Text>& label) {
        return label && label->gameObject().activeInHierarchy() ? label->text : "<hidden>";
    }
    bool CloseShown() { return reward->closeButton->activeInHierarchy(); }
    bool PanelOpen() { return reward->gameObject().activeSelf(); }

    Inventory& inventory() { return *scene->FindComponent<Inventory>(); }
    CurrencyInfo& gems() { return EconomyManager::Instance()->gem; }
    // What the disk holds, read by a fresh store.
    platform::PreferenceStore Disk() { return platform::PreferenceStore(folder); }
    int SavedMonsterCount() {
        int malformed = 0;
        auto record = Inventory::MonsterSerialization::FromJson(
            Disk().GetString(SavedKeys::Inventory), malformed);
        return record ? static_cast<int>(record->monsterList.size()) : -1;
    }

    std::filesystem::path folder;
    GameData data;
    std::uint64_t seed = 1;
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::unique_ptr<platform::Scene> scene;
    // Rebuilt at every load.
    BuyMonsterButton* seller = nullptr;
    RewardPanel* reward = nullptr;
    UIManager* ui = nullptr;
    platform::SceneObject* canvas = nullptr;

  private:
    void Build(platform::Scene& s) {
        s.System<platform::UiSystem>();
        s.System<platform::TweenManager>();
        s.CreateObject("GameManager")->AddComponent<GameManager>();
        auto* economy = s.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
        economy->gem.currencyName = kGems;
        economy->money.currencyName = "coins";
        canvas = s.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject* home = UiBuilder::Rect(canvas, "HomePanel", Anchors::Fill());
        CollectionScreen screen = HomeScreenBuilder::BuildCollection(s, data, home, home);
        ui = s.CreateObject("UIManager")->AddComponent<UIManager>();
        ui->playerDeck = screen.playerDeck;
        ShopBuilder::BuildShop(s, data, canvas, seller);
        reward = ShopBuilder::BuildRewardPanel(s, data, canvas);
        ui->rewardPanel = &reward->gameObject();
    }

    static inline int counter_ = 0;
};

}  // namespace game::testing
