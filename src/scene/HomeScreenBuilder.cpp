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
#include "platform/ScrollView.h"
#include "platform/UiRect.h"
#include "scene/UiBuilder.h"
#include "ui/UIGreyscale.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::Scene;
using platform::SceneObject;

constexpr glm::vec4 kSlotFrame{0.06f, 0.07f, 0.13f, 0.9f};
// The "+" of an empty deck slot: quiet, but solid, so it reads on the dark frame.
constexpr glm::vec4 kEmptySlotMark{0.55f, 0.60f, 0.76f, 1.0f};
constexpr glm::vec4 kDescription{0.22f, 0.10f, 0.02f, 1.0f};
constexpr int kDeckSlotCount = 4;
// Where a monster card's name band and level band begin, as shares of its height.
constexpr float kNameBand = 0.66f;
constexpr float kLevelBand = 0.82f;

// Anchors as fractions of the parent, inset by whole canvas units.
Anchors Span(glm::vec2 min, glm::vec2 max, float inset = 0.0f) {
    // The inset moves the min corner in and the max corner back, and does not scale with the
    // parent. On a cell 160 high, Span({0, 0.78f}, {1, 1}, 4) runs from 124.8 + 4 = 128.8 down to
    // 160 - 4 = 156.
    return {min, max, {inset, inset}, {-inset, -inset}};
}

// Adds a titled background strip at a fixed height on the panel and returns it as the parent for
// the content. Positions inside it count from its own top edge, so moving a section moves its
// content along.
SceneObject* Section(SceneObject* panel, const std::string& name, const std::string& title,
                     float top, float height) {
    SceneObject* section =
        &UiBuilder::Decor(panel, name, Anchors::TopStrip(top, height), "panel", Palette::kPanel)
             ->gameObject();
    // An empty title leaves the section without a heading, for panels that draw their own above
    // it.
    if (!title.empty()) {
        UiBuilder::Label(section, name + "Title", Anchors::At(0.5f, 0.0f, {0, 30}, {600, 48}),
                         title, 38, Palette::kMuted, HorizontalAlign::CENTER, true);
    }
    return section;
}

// Appends one DeckSlot per position to deck->deckSlots, left to right, so the list order matches
// the order on screen. It does not clear the list, so a second call on the same deck would add the
// slots again.
void BuildDeck(SceneObject* section, PlayerDeck* deck) {
    constexpr glm::vec2 kSlot{240.0f, 320.0f};
    // Slot width plus a gap of 14.
    constexpr float kPitch = 254.0f;
    constexpr float kSlotsTop = 128.0f;
    UiBuilder::Label(section, "DeckSubtitle", Anchors::At(0.5f, 0.0f, {0, 74}, {960, 40}),
                     "Up to four monsters march into battle", 30, Palette::kMuted);
    for (int i = 0; i < kDeckSlotCount; ++i) {
        // Centres the row on the section: with four slots, i - 1.5 gives x = -381, -127, 127 and
        // 381.
        const float x = (static_cast<float>(i) - (kDeckSlotCount - 1) * 0.5f) * kPitch;
        const Anchors at = Anchors::At(0.5f, 0.0f, {x, kSlotsTop + kSlot.y * 0.5f}, kSlot);
        // What an empty slot shows: a quiet "+" under the card that fills it, solid enough to
        // read as an invitation.
        platform::Image* socket = UiBuilder::Decor(section, "DeckSocket", at, "rounded",
                                                   glm::vec4(0.30f, 0.34f, 0.48f, 0.5f));
        // Inset by 5 on each side, so the lighter socket behind it stays visible as a thin rim.
        UiBuilder::Decor(&socket->gameObject(), "DeckSocketInside", Anchors::Fill(5), "rounded",
                         kSlotFrame);
        UiBuilder::Label(&socket->gameObject(), "DeckSocketPlus", Anchors::Fill(), "+", 110,
                         kEmptySlotMark, HorizontalAlign::CENTER, true);
        // Named for the protocol: DeckCard index i is always deck slot i.
        platform::Image* frame =
            UiBuilder::Image(section, "DeckCard", at, "rounded", glm::vec4(0.0f));
        // The frame starts fully transparent and shares the socket's rectangle, so the "+" shows
        // through it. It is the object that carries the button, which is why an empty slot can be
        // tapped too.
        SceneObject* o = &frame->gameObject();
        auto* slot = o->AddComponent<DeckSlot>();
        o->AddComponent<platform::Button>()->onClick.Subscribe(slot, &DeckSlot::SelectCard);
        deck->deckSlots.emplace_back(slot);
    }
    UiBuilder::Label(section, "DeckHint",
                     Anchors::At(0.5f, 0.0f, {0, kSlotsTop + kSlot.y + 72}, {960, 40}),
                     "Tap a monster to see it, level it up or swap it", 30, Palette::kMuted);
}

// The collection list: a grid of cards as large as the deck's, four to a row, in a window
// that scrolls once the rows outgrow it. The cards go on the grid ("InventoryList").
SceneObject* BuildList(SceneObject* section) {
    SceneObject* window = UiBuilder::Rect(section, "InventoryScroll", Span({0, 0}, {1, 1}));
    auto* frame = window->GetComponent<platform::UiRect>();
    frame->offsetMin = {40.0f, 64.0f};
    frame->offsetMax = {-40.0f, -12.0f};
    // Presses that start between the cards scroll too.
    auto* catcher = window->AddComponent<platform::Image>();
    catcher->color = glm::vec4(0.0f);
    auto* scroll = window->AddComponent<platform::ScrollView>();

    SceneObject* area = UiBuilder::Rect(window, "InventoryList", {{0, 0}, {1, 0}, {0, 0}, {0, 0}});
    area->GetComponent<platform::UiRect>()->pivot = {0.5f, 0.0f};
    auto* list = area->AddComponent<platform::LayoutList>();
    list->kind = platform::LayoutList::Kind::GRID;
    list->cellSize = {236.0f, 304.0f};
    list->spacing = {18.0f, 20.0f};
    list->columnCount = 4;
    list->padding.top = 6.0f;
    list->padding.bottom = 6.0f;
    list->childAlignH = HorizontalAlign::CENTER;
    list->fitContent = true;
    scroll->content = area;
    return area;
}

// The upgrades as large cards, two by two: the name, what it does, its picture, and the
// level and the price side by side along the bottom.
void BuildUpgrades(SceneObject* section, const GameData& data, UpgradeManager* manager) {
    const auto& buttons = data.tuning.upgrades.upgradeButtons;
    constexpr glm::vec2 kSize{470.0f, 560.0f};
    constexpr glm::vec2 kPitch{494.0f, 590.0f};
    constexpr int kColumns = 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Tuning::UpgradeButton& tuning = buttons[i];
        // Columns become -0.5 and 0.5, so the pair sits centred at x = -247 and 247, with 24 units
        // between the cards.
        const float column = static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f;
        // Integer division on purpose: entries 0 and 1 share row 0, entries 2 and 3 row 1. Entry 3
        // ends up centred at (247, 60 + 280 + 590 = 930), its lower edge at 1210 of the section's
        // 1290.
        const float row = static_cast<float>(i / kColumns);
        const glm::vec2 centre{column * kPitch.x, 60 + kSize.y * 0.5f + row * kPitch.y};
        // Prefix for the button and its parts. Two tuning entries with the same valueString would
        // produce objects of the same name.
        const std::string name = "Upgrade_" + tuning.valueString;
        // The button has no caption of its own; the labels below are placed by hand, because a
        // card holds several texts.
        platform::Button* buy =
            UiBuilder::Button(section, name, Anchors::At(0.5f, 0.0f, centre, kSize), "", 0,
                              Palette::kAccent, "rounded");
        SceneObject* o = &buy->gameObject();
        UiBuilder::Label(o, name + "Name", {{0, 0}, {1, 0}, {10, 14}, {-10, 84}},
                         tuning.displayName, 44, Palette::kText, HorizontalAlign::CENTER, true);
        UiBuilder::Label(o, name + "Description", {{0, 0}, {1, 0}, {24, 86}, {-24, 196}},
                         tuning.description, 32, kDescription, HorizontalAlign::CENTER);
        // A medallion behind the picture.
        platform::Image* medallion =
            UiBuilder::Decor(o, name + "Medallion", Anchors::At(0.5f, 0.0f, {0, 322}, {210, 210}),
                             "circle", glm::vec4(0.22f, 0.10f, 0.02f, 0.28f));
        if (!tuning.icon.empty()) {
            UiBuilder::Decor(&medallion->gameObject(), name + "Icon", Anchors::Fill(26),
                             tuning.icon);
        }
        // Anchored to the bottom edge, from 100 to 12 units above it. The level, gem and price are
        // all centred at -56, the middle of that band.
        UiBuilder::Decor(o, name + "Footer", {{0, 1}, {1, 1}, {12, -100}, {-12, -12}}, "rounded",
                         glm::vec4(0.22f, 0.10f, 0.02f, 0.30f));
        platform::Text* level =
            UiBuilder::Label(o, name + "Level", Anchors::At(0.0f, 1.0f, {110, -56}, {170, 70}),
                             "Lv.1", 46, Palette::kText, HorizontalAlign::CENTER, true);
        UiBuilder::Decor(o, name + "GemIcon", Anchors::At(1.0f, 1.0f, {-170, -56}, {58, 58}), "gem",
                         Palette::kGem);
        // Left-aligned so that the number starts right beside the gem, however many digits it has.
        platform::Text* cost =
            UiBuilder::Label(o, name + "Cost", Anchors::At(1.0f, 1.0f, {-76, -56}, {120, 70}), "0",
                             46, Palette::kText, HorizontalAlign::LEFT, true);
        o->AddComponent<UIGreyscale>();

        // The level and price texts above are only starting values; this component receives both
        // labels and the costs, along with the key that tells which upgrade it stands for.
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
    // Top to bottom: the picture, the name, the level on the glow band. The name and the level
    // keep to their own bands so neither runs over the other or the picture.
    card->slotBackgroundLightImage =
        UiBuilder::Decor(root, "Light", Span({0, 0}, {1, 0.5f}, 6), "rounded");
    card->slotBackgroundGlowImage =
        UiBuilder::Decor(root, "Glow", Span({0, kLevelBand}, {1, 1}, 4), "rounded");
    card->itemIconImage =
        UiBuilder::Decor(root, "Icon", Span({0.14f, 0.07f}, {0.86f, kNameBand}), "");
    card->itemIconImage->preserveAspect = true;
    card->slotBackgroundCornerImage =
        UiBuilder::Decor(root, "Corner", Anchors::At(0.0f, 0.0f, {24, 24}, {30, 30}), "star");
    card->slotRangedIcon =
        UiBuilder::Decor(root, "Ranged", Anchors::At(0.0f, 0.0f, {24, 62}, {30, 30}), "arrow");
    // Which monsters show the badge is a choice of the card's designer, not of the card.
    card->slotRangedIcon->gameObject().SetActive(false);
    // The level is the card's first label: a script that reads a card's text reads its level.
    card->levelText = UiBuilder::Label(root, "Level", Span({0, kLevelBand}, {1, 1}, 4), "Lvl 1", 30,
                                       Palette::kText, HorizontalAlign::CENTER, true);
    card->nameText =
        UiBuilder::Label(root, "Name", {{0, kNameBand}, {1, kLevelBand}, {8, 0}, {-8, 0}}, "", 28,
                         Palette::kText, HorizontalAlign::CENTER, true);
    card->nameText->wrap = false;
    card->exclamationImage =
        UiBuilder::Mark(root, "Exclamation", Anchors::At(1.0f, 0.0f, {-18, 18}, {36, 36}));
    return card;
}

// The lambda captures the address of data.tierColors, not a copy. The GameData has to stay alive
// and in place as long as the template or a card made from it is in use.
platform::Template HomeScreenBuilder::CardTemplate(const GameData& data) {
    const TierColors* colors = &data.tierColors;
    return platform::Template{"InventoryCard", [colors](Scene& s) {
                                  return &BuildCard(s, colors, "InventoryCard", true)->gameObject();
                              }};
}

CollectionScreen HomeScreenBuilder::BuildCollection(Scene& scene, const GameData& data,
                                                    SceneObject* collectionPanel,
                                                    SceneObject* upgradesPanel) {
    CollectionScreen screen;

    // The collection and the deck outlive any panel switching: they live on objects of their
    // own, and only their views sit on the panels.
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

    SceneObject* deckPanel = Section(collectionPanel, "DeckPanel", "DECK", kDeckTop, kDeckHeight);
    BuildDeck(deckPanel, deck);

    SceneObject* collection = Section(collectionPanel, "CollectionPanel", "COLLECTION",
                                      kCollectionTop, kCollectionHeight);
    inventory->itemSortingArea = BuildList(collection);
    upgrades->exclamationMonster = UiBuilder::Mark(collection, "MonsterExclamation",
                                                   Anchors::At(0.5f, 0.0f, {150, 30}, {40, 40}));

    UiBuilder::Label(upgradesPanel, "UpgradesTitle", Anchors::At(0.5f, 0.0f, {0, 250}, {900, 120}),
                     "UPGRADES", 96, Palette::kText, HorizontalAlign::CENTER, true);
    UiBuilder::Label(upgradesPanel, "UpgradesSubtitle",
                     Anchors::At(0.5f, 0.0f, {0, 340}, {960, 70}),
                     "Bought upgrades last until the next level", 40, Palette::kText);
    SceneObject* upgradesSection =
        Section(upgradesPanel, "UpgradePanel", "", kUpgradesTop, kUpgradesHeight);
    auto* panel = upgradesSection->AddComponent<UpgradePanel>();
    upgrades->exclamationUpgradePanel = UiBuilder::Mark(
        upgradesSection, "UpgradeExclamation", Anchors::At(1.0f, 0.0f, {-40, 40}, {40, 40}));
    BuildUpgrades(upgradesSection, data, upgrades);

    screen.inventory = inventory;
    screen.playerDeck = deck;
    screen.upgradeManager = upgrades;
    screen.upgradePanel = panel;
    screen.deckPanel = deckPanel;
    screen.collectionPanel = collection;
    screen.upgradesPanel = upgradesSection;
    screen.monsterMark = upgrades->exclamationMonster.Get();
    screen.upgradeMark = upgrades->exclamationUpgradePanel.Get();
    return screen;
}

}  // namespace game
