#include "scene/HomeScreenBuilder.h"

#include <string>

#include "collection/DeckSlot.h"
#include "collection/Inventory.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradePanel.h"
#include "platform/LayoutList.h"
#include "platform/UiRect.h"
#include "scene/UiBuilder.h"
#include "ui/UIGreyscale.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::Scene;
using platform::SceneObject;

constexpr glm::vec4 kSlotFrame{0.06f, 0.07f, 0.13f, 0.9f};
constexpr glm::vec4 kMark{0.92f, 0.18f, 0.18f, 1.0f};
constexpr glm::vec4 kDescription{0.22f, 0.10f, 0.02f, 1.0f};
constexpr int kDeckSlotCount = 4;

// Anchors as fractions of the parent, inset by whole canvas units.
Anchors Span(glm::vec2 min, glm::vec2 max, float inset = 0.0f) {
    return {min, max, {inset, inset}, {-inset, -inset}};
}

platform::Image* Decor(SceneObject* parent, const std::string& name, const Anchors& a,
                       const std::string& sprite, glm::vec4 color = glm::vec4(1.0f)) {
    platform::Image* image = UiBuilder::Image(parent, name, a, sprite, color);
    image->raycastTarget = false;
    return image;
}

// A red "!" badge, hidden until something is affordable.
SceneObject* Mark(SceneObject* parent, const std::string& name, const Anchors& a) {
    platform::Image* badge = Decor(parent, name, a, "circle", kMark);
    UiBuilder::Label(&badge->gameObject(), name + "Text", Anchors::Fill(), "!", 30, Palette::kText,
                     HorizontalAlign::CENTER, true);
    badge->gameObject().SetActive(false);
    return &badge->gameObject();
}

SceneObject* Section(SceneObject* homePanel, const std::string& name, const std::string& title,
                     float top, float height) {
    SceneObject* section =
        &UiBuilder::Image(homePanel, name, Anchors::TopStrip(top, height), "panel", Palette::kPanel)
             ->gameObject();
    section->GetComponent<platform::Image>()->raycastTarget = false;
    UiBuilder::Label(section, name + "Title", Anchors::At(0.5f, 0.0f, {0, 26}, {600, 44}), title,
                     34, Palette::kMuted, HorizontalAlign::CENTER, true);
    return section;
}

void BuildDeck(SceneObject* section, PlayerDeck* deck) {
    constexpr glm::vec2 kSlot{190.0f, 226.0f};
    constexpr float kPitch = 220.0f;
    for (int i = 0; i < kDeckSlotCount; ++i) {
        const float x = (static_cast<float>(i) - (kDeckSlotCount - 1) * 0.5f) * kPitch;
        // Named for the protocol: DeckCard index i is always deck slot i.
        platform::Image* frame = UiBuilder::Image(
            section, "DeckCard", Anchors::At(0.5f, 0.0f, {x, 52 + kSlot.y * 0.5f}, kSlot),
            "rounded", kSlotFrame);
        SceneObject* o = &frame->gameObject();
        auto* slot = o->AddComponent<DeckSlot>();
        o->AddComponent<platform::Button>()->onClick.Subscribe(slot, &DeckSlot::SelectCard);
        deck->deckSlots.emplace_back(slot);
    }
}

SceneObject* BuildList(SceneObject* section) {
    SceneObject* area = UiBuilder::Rect(section, "InventoryList", Span({0, 0}, {1, 1}));
    auto* rect = area->GetComponent<platform::UiRect>();
    rect->offsetMin = {40.0f, 52.0f};
    rect->offsetMax = {-40.0f, -10.0f};
    auto* list = area->AddComponent<platform::LayoutList>();
    list->kind = platform::LayoutList::Kind::GRID;
    list->cellSize = {128.0f, 160.0f};
    list->spacing = {12.0f, 14.0f};
    list->columnCount = 7;
    list->childAlignH = HorizontalAlign::CENTER;
    return area;
}

void BuildUpgrades(SceneObject* section, const GameData& data, UpgradeManager* manager) {
    const auto& buttons = data.tuning.upgrades.upgradeButtons;
    constexpr glm::vec2 kSize{236.0f, 214.0f};
    constexpr float kPitch = 256.0f;
    const float count = static_cast<float>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Tuning::UpgradeButton& tuning = buttons[i];
        const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * kPitch;
        const std::string name = "Upgrade_" + tuning.valueString;
        platform::Button* buy = UiBuilder::Button(
            section, name, Anchors::At(0.5f, 0.0f, {x, 56 + kSize.y * 0.5f}, kSize), "", 0,
            Palette::kAccent, "rounded");
        SceneObject* o = &buy->gameObject();
        // The name, up to three lines of what the upgrade does, then the level and the price
        // side by side along the bottom.
        UiBuilder::Label(o, name + "Name", {{0, 0}, {1, 0}, {6, 4}, {-6, 58}}, tuning.displayName,
                         26, Palette::kText, HorizontalAlign::CENTER, true);
        UiBuilder::Label(o, name + "Description", {{0, 0}, {1, 0}, {8, 58}, {-8, 140}},
                         tuning.description, 23, kDescription, HorizontalAlign::CENTER);
        platform::Text* level =
            UiBuilder::Label(o, name + "Level", Anchors::At(0.0f, 1.0f, {58, -36}, {104, 50}),
                             "Lv.1", 32, Palette::kText, HorizontalAlign::CENTER, true);
        Decor(o, name + "GemIcon", Anchors::At(1.0f, 1.0f, {-100, -36}, {36, 36}), "gem",
              Palette::kGem);
        platform::Text* cost =
            UiBuilder::Label(o, name + "Cost", Anchors::At(1.0f, 1.0f, {-42, -36}, {76, 50}), "0",
                             32, Palette::kText, HorizontalAlign::LEFT, true);
        o->AddComponent<UIGreyscale>();

        auto* button = o->AddComponent<UpgradeButton>();
        button->valueString = tuning.valueString;
        button->upgradeStartingCost = tuning.upgradeStartingCost;
        button->upgradeIncreaseCost = tuning.upgradeIncreaseCost;
        button->levelText = level;
        button->gemCostText = cost;
        button->buyButton = buy;
        manager->upgradeButtons.emplace_back(button);
    }
}

}  // namespace

MonsterSlot* HomeScreenBuilder::BuildCard(Scene& scene, const TierColors* colors,
                                          const std::string& name, bool forTaps) {
    SceneObject* root = scene.CreateObject(name);
    // Sized by whoever holds it: a cell of the list, a deck slot or a place on a board.
    root->AddComponent<platform::UiRect>()->FillParent();

    auto* background = root->AddComponent<platform::Image>();
    background->sprite = "rounded";
    // A card that takes no taps lets them through to the control beneath it.
    background->raycastTarget = forTaps;
    auto* card = root->AddComponent<MonsterSlot>();
    if (forTaps) {
        root->AddComponent<platform::Button>()->onClick.Subscribe(card, &MonsterSlot::SelectItem);
    }
    card->tierColors = colors;
    card->exclamationOpen = forTaps;
    card->slotBackgroundImage = background;
    card->slotBackgroundLightImage = Decor(root, "Light", Span({0, 0}, {1, 0.5f}, 6), "rounded");
    card->slotBackgroundGlowImage = Decor(root, "Glow", Span({0, 0.78f}, {1, 1}, 4), "rounded");
    card->itemIconImage = Decor(root, "Icon", Span({0.12f, 0.1f}, {0.88f, 0.78f}), "");
    card->itemIconImage->preserveAspect = true;
    card->slotBackgroundCornerImage =
        Decor(root, "Corner", Anchors::At(0.0f, 0.0f, {18, 18}, {30, 30}), "star");
    card->slotRangedIcon =
        Decor(root, "Ranged", Anchors::At(0.0f, 0.78f, {20, -18}, {30, 30}), "arrow");
    // Which monsters show the badge is a choice of the card's designer, not of the card.
    card->slotRangedIcon->gameObject().SetActive(false);
    card->levelText = UiBuilder::Label(root, "Level", Span({0, 0.78f}, {1, 1}), "Lvl 1", 26,
                                       Palette::kText, HorizontalAlign::CENTER, true);
    card->exclamationImage =
        Mark(root, "Exclamation", Anchors::At(1.0f, 0.0f, {-18, 18}, {36, 36}));
    return card;
}

platform::Template HomeScreenBuilder::CardTemplate(const GameData& data) {
    const TierColors* colors = &data.tierColors;
    return platform::Template{"InventoryCard", [colors](Scene& s) {
                                  return &BuildCard(s, colors, "InventoryCard", true)->gameObject();
                              }};
}

CollectionScreen HomeScreenBuilder::BuildCollection(Scene& scene, const GameData& data,
                                                    SceneObject* homePanel) {
    CollectionScreen screen;

    // The collection and the deck outlive any panel switching: they live on objects of their
    // own, and only their views sit on the home panel.
    auto* inventory = scene.CreateObject("Inventory")->AddComponent<Inventory>();
    auto* deck = scene.CreateObject("PlayerDeck")->AddComponent<PlayerDeck>();
    inventory->playerDeck = deck;
    deck->inventory = inventory;
    inventory->itemSlotPrefab = CardTemplate(data);
    for (const Monster& monster : data.monsters) inventory->allInGameMonsters.push_back(&monster);
    inventory->firstToAddMonster =
        inventory->FindMonsterById(data.tuning.starterMonsters.firstToAddMonster);
    inventory->secondToAddMonster =
        inventory->FindMonsterById(data.tuning.starterMonsters.secondToAddMonster);

    auto* upgrades = scene.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    const Tuning::Upgrades& tuning = data.tuning.upgrades;
    upgrades->energyUpgradePerIncreaseValue = tuning.energyUpgradePerIncreaseValue;
    upgrades->startingCoinUpgradePerIncreaseValue = tuning.startingCoinUpgradePerIncreaseValue;
    upgrades->startingCoinUpgradeStartingValue = tuning.startingCoinUpgradeStartingValue;
    upgrades->incomeUpgradePerIncreaseValue = tuning.incomeUpgradePerIncreaseValue;
    upgrades->movementUpgradePerIncreaseValue = tuning.movementUpgradePerIncreaseValue;
    upgrades->inventory = inventory;

    SceneObject* deckPanel = Section(homePanel, "DeckPanel", "DECK", kDeckTop, kDeckHeight);
    BuildDeck(deckPanel, deck);

    SceneObject* collection =
        Section(homePanel, "CollectionPanel", "COLLECTION", kCollectionTop, kCollectionHeight);
    inventory->itemSortingArea = BuildList(collection);
    upgrades->exclamationMonster =
        Mark(collection, "MonsterExclamation", Anchors::At(0.5f, 0.0f, {150, 26}, {40, 40}));

    SceneObject* upgradesPanel =
        Section(homePanel, "UpgradePanel", "UPGRADES", kUpgradesTop, kUpgradesHeight);
    auto* panel = upgradesPanel->AddComponent<UpgradePanel>();
    upgrades->exclamationUpgradePanel =
        Mark(upgradesPanel, "UpgradeExclamation", Anchors::At(0.5f, 0.0f, {130, 26}, {40, 40}));
    BuildUpgrades(upgradesPanel, data, upgrades);

    screen.inventory = inventory;
    screen.playerDeck = deck;
    screen.upgradeManager = upgrades;
    screen.upgradePanel = panel;
    screen.deckPanel = deckPanel;
    screen.collectionPanel = collection;
    screen.upgradesPanel = upgradesPanel;
    return screen;
}

}  // namespace game
