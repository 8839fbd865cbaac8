// A small home screen for the collection tests: the currency and game-flow services, the
// collection with a catalogue of six monsters and a card template, and a deck of four
// slots. The store lives in a temporary folder so saves and relaunches are real.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/UnitManager.h"
#include "collection/DeckSlot.h"
#include "collection/Inventory.h"
#include "collection/ItemSelection.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "combat/MonsterStatManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiRect.h"
#include "ui/CameraManager.h"
#include "ui/DamageNumbersPopUp.h"
#include "ui/ParticleManager.h"
#include "ui/UIManager.h"

namespace game::testing {

inline Monster MakeMonster(int id, const std::string& name, TierType tier,
                           std::vector<float> prices = {10, 20, 30}) {
    Monster m;
    m.monsterID = id;
    m.monsterName = name;
    m.monsterTier = tier;
    m.monsterIcon = "icon_" + name;
    m.upgradeCoinValue = std::move(prices);
    m.monsterStats = {{StatType::HEALTH, {100, 110, 120}}, {StatType::DAMAGE, {10, 11, 12}}};
    return m;
}

// Every service type the scenes here use; a quit sets their flags for good otherwise.
inline void ResetServices() {
    platform::Time::ResetForTests();
    EconomyManager::ResetQuittingForTests();
    GameManager::ResetQuittingForTests();
    LevelManager::ResetQuittingForTests();
    UpgradeManager::ResetQuittingForTests();
    UIManager::ResetQuittingForTests();
    ItemSelection::ResetQuittingForTests();
    MonsterStatManager::ResetQuittingForTests();
    // Every service: a game that quit earlier in the process leaves them all quitting, and a
    // quitting unit registry, say, would leave the next game's units without targets.
    UnitManager::ResetQuittingForTests();
    ParticleManager::ResetQuittingForTests();
    DamageNumbersPopUp::ResetQuittingForTests();
    CameraManager::ResetQuittingForTests();
}

class CollectionScene {
  public:
    static constexpr const char* kGems = "gems";

    CollectionScene() {
        folder =
            std::filesystem::temp_directory_path() /
            ("lanekeep-collection-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(folder);
        catalogue = {
            MakeMonster(3, "Skeleton", TierType::COMMON), MakeMonster(7, "Naga", TierType::COMMON),
            MakeMonster(8, "Naga", TierType::RARE),       MakeMonster(9, "Imp", TierType::UNCOMMON),
            MakeMonster(10, "Ogre", TierType::COMMON),    MakeMonster(11, "Wolf", TierType::EPIC)};
        TierSettings common;
        common.tierType = TierType::COMMON;
        common.monsterSelectionPanelMonsterSlotBackgroundColor = {0.1f, 0.2f, 0.3f, 1};
        common.monsterSelectionPanelMonsterSlotCornerColor = {0.4f, 0.5f, 0.6f, 1};
        common.monsterSelectionPanelMonsterSlotLightColor = {0.7f, 0.8f, 0.9f, 1};
        common.monsterSelectionPanelMonsterSlotGlowColor = {0.9f, 0.1f, 0.1f, 1};
        tierColors.tierSettingsList = {common};
        prefs = std::make_unique<platform::PreferenceStore>(folder);
        ResetServices();
    }
    ~CollectionScene() {
        scene.reset();
        std::filesystem::remove_all(folder);
        ResetServices();
    }

    const Monster* ById(int id) const {
        for (const Monster& m : catalogue) {
            if (m.monsterID == id) return &m;
        }
        return nullptr;
    }

    // The card every list and slot creates: a label, a mark and four tinted pictures.
    platform::Template CardTemplate() {
        const TierColors* colors = &tierColors;
        return platform::Template{
            "Card", [colors](platform::Scene& s) {
                platform::SceneObject* root = s.CreateObject("Card");
                root->AddComponent<platform::UiRect>();
                auto* card = root->AddComponent<MonsterSlot>();
                card->tierColors = colors;
                card->exclamationOpen = true;
                card->slotBackgroundImage = root->AddComponent<platform::Image>();
                auto part = [&](const char* name) {
                    return s.CreateObject(name, root)->AddComponent<platform::Image>();
                };
                card->itemIconImage = part("Icon");
                card->slotBackgroundCornerImage = part("Corner");
                card->slotBackgroundLightImage = part("Light");
                card->slotBackgroundGlowImage = part("Glow");
                card->slotRangedIcon = part("Ranged");
                card->levelText = s.CreateObject("Level", root)->AddComponent<platform::Text>();
                platform::SceneObject* mark = s.CreateObject("Exclamation", root);
                mark->SetActive(false);
                card->exclamationImage = mark;
                return root;
            }};
    }

    // Builds and runs the first frame, as a launch of the app does.
    void Launch() {
        scene = std::make_unique<platform::Scene>(prefs.get());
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

    platform::PreferenceStore& store() { return *prefs; }
    Inventory& inventory() { return *scene->FindComponent<Inventory>(); }
    PlayerDeck& deck() { return *scene->FindComponent<PlayerDeck>(); }
    CurrencyInfo& gems() { return EconomyManager::Instance()->gem; }
    DeckSlot& slot(int i) { return *deck().deckSlots[static_cast<std::size_t>(i)]; }

    // Ids of the cards the list shows, in their on-screen order.
    std::vector<int> ListedIds() {
        std::vector<int> ids;
        for (platform::Transform* child : listArea->transform().children()) {
            auto* card = child->gameObject().GetComponent<MonsterSlot>();
            if (card && child->gameObject().activeSelf() && card->monsterInfo)
                ids.push_back(card->monsterInfo->monster->monsterID);
        }
        return ids;
    }
    std::vector<int> DeckIds() {
        std::vector<int> ids;
        for (const MonsterInfoPtr& m : deck().equippedMonsterInfos)
            ids.push_back(m->monster->monsterID);
        return ids;
    }
    // What the disk holds under a key, read by a fresh store.
    std::string SavedString(const std::string& key) {
        platform::PreferenceStore disk(folder);
        return disk.GetString(key, "<absent>");
    }
    bool SavedFileExists() { return std::filesystem::exists(folder / "prefs.json"); }

    std::filesystem::path folder;
    std::vector<Monster> catalogue;
    TierColors tierColors;
    int firstStarter = 3;
    int secondStarter = 7;
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::unique_ptr<platform::Scene> scene;
    platform::SceneObject* listArea = nullptr;
    // More of the home screen, built after the collection and the deck at every load.
    std::function<void(platform::Scene&)> extraBuild;

  private:
    void Build(platform::Scene& s) {
        auto* economy = s.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
        economy->gem.currencyName = kGems;
        economy->money.currencyName = "coins";
        s.CreateObject("GameManager")->AddComponent<GameManager>();

        auto* inv = s.CreateObject("Inventory")->AddComponent<Inventory>();
        auto* pd = s.CreateObject("PlayerDeck")->AddComponent<PlayerDeck>();
        inv->playerDeck = pd;
        pd->inventory = inv;
        inv->itemSlotPrefab = CardTemplate();
        listArea = s.CreateObject("List");
        listArea->AddComponent<platform::UiRect>();
        inv->itemSortingArea = listArea;
        for (const Monster& m : catalogue) inv->allInGameMonsters.push_back(&m);
        inv->firstToAddMonster = ById(firstStarter);
        inv->secondToAddMonster = ById(secondStarter);
        platform::SceneObject* row = s.CreateObject("Deck");
        for (int i = 0; i < 4; ++i) {
            platform::SceneObject* o = s.CreateObject("DeckCard", row);
            o->AddComponent<platform::UiRect>();
            pd->deckSlots.emplace_back(o->AddComponent<DeckSlot>());
        }
        if (extraBuild) extraBuild(s);
    }

    static inline int counter_ = 0;
};

}  // namespace game::testing
