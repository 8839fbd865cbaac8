/*
 * Assembles the monster detail panel as a tree of UI objects and hands the pieces that change to
 * one ItemSelectionPanel component. Build makes the dimmed root and the body, then calls Portrait,
 * Stats, Ability and Actions, which add children to the body and store their images, texts and
 * buttons in the panel's fields. The texts left empty here get their content from outside this
 * code. Clicks go straight to the panel's own methods, and a separate ItemSelection object holds
 * the panel so that it can be opened while hidden. Later siblings draw over earlier ones, so the
 * order of the calls is also the stacking order.
 */
#include "scene/DetailPanelBuilder.h"

#include <string>

#include "collection/ItemSelection.h"
#include "collection/ItemSelectionPanel.h"
#include "collection/PlayerDeck.h"
#include "scene/UiBuilder.h"
#include "ui/UIGreyscale.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::SceneObject;

constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.8f};
// Translucent black rather than a fixed grey: it darkens whatever tier colour lies beneath, so one
// constant suits every tier.
constexpr glm::vec4 kInset{0.0f, 0.0f, 0.0f, 0.32f};
constexpr glm::vec4 kPlate{0.30f, 0.32f, 0.38f, 1.0f};
constexpr glm::vec4 kHealth{0.95f, 0.32f, 0.36f, 1.0f};
constexpr glm::vec4 kDamage{1.0f, 0.72f, 0.25f, 1.0f};
constexpr glm::vec4 kEnergy{0.35f, 0.80f, 1.0f, 1.0f};
constexpr glm::vec4 kGain{0.45f, 0.95f, 0.45f, 1.0f};
// The sections place themselves by distances measured down from the body's top edge. The lowest
// row, the actions, is centred at 1350 and 150 high, so it ends at 1425 of these 1450 units; a
// shorter body needs those centres moved as well.
constexpr glm::vec2 kBody{960.0f, 1450.0f};

// A dark tile with an icon, a small caption and the value beside it; with `gain`, the value
// shares its row with what the next level adds, on the right.
platform::Text* StatTile(SceneObject* parent, const std::string& name, const std::string& caption,
                         glm::vec2 centre, const std::string& sprite, glm::vec4 iconColor,
                         platform::Image** icon = nullptr, platform::Text** gain = nullptr) {
    SceneObject* tile = Obj(UiBuilder::Decor(
        parent, name + "Tile", Anchors::At(0.5f, 0.0f, centre, {420, 116}), "rounded", kInset));
    // The icon spans 24 to 100 units from the tile's left edge, which is why the caption and the
    // value both start at 118.
    platform::Image* picture = UiBuilder::Decor(
        tile, name + "Icon", Anchors::At(0.0f, 0.5f, {62, 0}, {76, 76}), sprite, iconColor);
    if (icon) *icon = picture;
    UiBuilder::Label(tile, name + "Caption", {{0, 0}, {1, 0.45f}, {118, 8}, {-16, 0}}, caption, 26,
                     Palette::kMuted, HorizontalAlign::LEFT, true);
    // With a gain the row splits at 62% of the tile's width: of 420 units the value gets 118 to
    // about 260, and the gain about 264 to 404. Without one the value runs on to 404.
    if (gain) {
        *gain = UiBuilder::Label(tile, name + "Gain", {{0.62f, 0.4f}, {1, 1}, {4, 0}, {-16, -8}},
                                 "", 40, kGain, HorizontalAlign::RIGHT, true);
        return UiBuilder::Label(tile, name, {{0, 0.4f}, {0.62f, 1}, {118, 0}, {0, -8}}, "", 50,
                                Palette::kText, HorizontalAlign::LEFT, true);
    }
    return UiBuilder::Label(tile, name, {{0, 0.4f}, {1, 1}, {118, 0}, {-16, -8}}, "", 50,
                            Palette::kText, HorizontalAlign::LEFT, true);
}

// The portrait in a card frame of the tier's colours, with the level along its foot.
void Portrait(SceneObject* body, ItemSelectionPanel* panel) {
    // The frame covers 180 to 620 down the body, which leaves the tier plate its place from 632.
    platform::Image* frame = UiBuilder::Decor(
        body, "DetailPortrait", Anchors::At(0.5f, 0.0f, {0, 400}, {400, 440}), "rounded");
    SceneObject* f = Obj(frame);
    panel->panelMonsterSlotBackground = frame;
    panel->panelMonsterSlotLight =
        UiBuilder::Decor(f, "DetailPortraitLight", Anchors::Fill(10), "rounded");
    // Pulls the bottom anchor up from the full height, so the light covers only the upper part:
    // 0.55 * 440 - 10 = 232 units down the frame.
    panel->panelMonsterSlotLight->gameObject().GetComponent<platform::UiRect>()->anchorMax = {
        1, 0.55f};
    panel->panelMonsterSlotGlow = UiBuilder::Decor(
        f, "DetailPortraitGlow", {{0, 0.82f}, {1, 1}, {8, 0}, {-8, -8}}, "rounded");
    panel->showingItemImage =
        UiBuilder::Decor(f, "DetailPicture", {{0.1f, 0.06f}, {0.9f, 0.8f}, {0, 0}, {0, 0}}, "");
    // The picture's box is about 320 by 326 units, and art of another shape keeps its proportions
    // inside it instead of being stretched.
    panel->showingItemImage->preserveAspect = true;
    panel->panelMonsterSlotCorner = UiBuilder::Decor(
        f, "DetailPortraitCorner", Anchors::At(0.0f, 0.0f, {42, 42}, {52, 52}), "star");
    // Uses the same band as the glow, from 82% of the height down, and is added after it so the
    // level stays readable on top. The picture ends at 80%, clear of both.
    panel->showingItemLevelText =
        UiBuilder::Label(f, "DetailLevel", {{0, 0.82f}, {1, 1}, {0, 0}, {0, -6}}, "", 46,
                         Palette::kText, HorizontalAlign::CENTER, true);
}

void Stats(SceneObject* body, ItemSelectionPanel* panel) {
    // Centres of a two by two grid. Tiles 420 wide at -222 and 222 leave a gap of 24 and span 864
    // in all; tiles 116 high at 920 and 1050 leave 14 between the rows.
    constexpr float kLeft = -222.0f, kRight = 222.0f, kTop = 920.0f, kBottom = 1050.0f;
    // StatTile writes plain pointers through its out parameters, so the gain labels land in locals
    // first and are then stored on the panel.
    platform::Text* healthGain = nullptr;
    platform::Text* damageGain = nullptr;
    panel->healthText = StatTile(body, "DetailHealth", "HEALTH", {kLeft, kTop}, "heart", kHealth,
                                 nullptr, &healthGain);
    panel->damageText = StatTile(body, "DetailDamage", "DAMAGE", {kRight, kTop}, "sword", kDamage,
                                 nullptr, &damageGain);
    panel->healthGainText = healthGain;
    panel->damageGainText = damageGain;
    // Despite its name this field receives the value label, just as healthText does, not the tile
    // around it.
    panel->energyCostArea =
        StatTile(body, "DetailEnergyCost", "ENERGY", {kLeft, kBottom}, "energy", kEnergy);
    platform::Image* melee = nullptr;
    panel->attackTypeText = StatTile(body, "DetailAttackType", "ATTACK", {kRight, kBottom}, "sword",
                                     Palette::kText, &melee);
    panel->meleeIcon = melee;
    // Ranged monsters show a bow where melee ones show the blade.
    SceneObject* tile = &melee->transform().parent()->gameObject();
    // StatTile returns the text, so the tile is reached through the blade's parent. The bow is
    // centred on the same point as the blade, and the panel gets both images so that they can be
    // switched separately.
    panel->rangeIcon =
        UiBuilder::Decor(tile, "DetailRangedIcon", Anchors::At(0.0f, 0.5f, {62, 0}, {84, 84}),
                         "bow", Palette::kText);
}

void Ability(SceneObject* body, ItemSelectionPanel* panel) {
    // As wide as the two stat columns together, 864 units, so its edges line up with theirs.
    SceneObject* box =
        Obj(UiBuilder::Decor(body, "DetailAbilityBox",
                             Anchors::At(0.5f, 0.0f, {0, 1190}, {864, 120}), "rounded", kInset));
    panel->abilityImage =
        UiBuilder::Decor(box, "DetailAbilityIcon", Anchors::At(0.0f, 0.5f, {66, 0}, {92, 92}), "");
    panel->abilityText =
        UiBuilder::Label(box, "DetailAbility", {{0, 0}, {1, 1}, {128, 8}, {-20, -8}}, "", 32,
                         Palette::kText, HorizontalAlign::LEFT);
}

// The level-up button on the left, the deck action (or why there is none) on the right.
void Actions(SceneObject* body, ItemSelectionPanel* panel) {
    constexpr glm::vec2 kSize{420.0f, 150.0f};
    constexpr float kY = 1350.0f;
    // Built without a caption of its own because the button carries two lines. The caption child
    // ends at 0.45 * 150 = 67.5 units, and the price pill spans 68 to 130, so they do not overlap.
    platform::Button* levelUp = UiBuilder::Button(
        body, "LevelUpButton", Anchors::At(0.5f, 0.0f, {-222, kY}, kSize), "", 0, Palette::kGood);
    SceneObject* l = Obj(levelUp);
    UiBuilder::Label(l, "LevelUpCaption", {{0, 0}, {1, 0.45f}, {0, 8}, {0, 0}}, "LEVEL UP", 38,
                     Palette::kText, HorizontalAlign::CENTER, true);
    // The price sits on a dark pill so its red or green reads on the button's colour.
    SceneObject* pill =
        Obj(UiBuilder::Decor(l, "LevelUpPrice", Anchors::At(0.5f, 0.7f, {0, -6}, {350, 62}),
                             "rounded", glm::vec4(0.05f, 0.07f, 0.12f, 0.78f)));
    UiBuilder::Decor(pill, "LevelUpGem", Anchors::At(0.0f, 0.5f, {38, 0}, {48, 48}), "gem",
                     Palette::kGem);
    panel->upgradeCoinText =
        UiBuilder::Label(pill, "DetailUpgradeText", {{0, 0}, {1, 1}, {66, 0}, {-10, 0}}, "", 38,
                         Palette::kText, HorizontalAlign::CENTER, true);
    // The price must stay on one line: the pill is only 62 units high.
    panel->upgradeCoinText->wrap = false;
    l->AddComponent<UIGreyscale>();
    // Nothing to level up until a monster is shown.
    levelUp->interactable = false;
    panel->levelUpButton = levelUp;

    // Equip, unequip and the deck-full plate share this one rectangle, so they are alternatives
    // and make sense only one at a time. The panel keeps a reference to each.
    const Anchors action = Anchors::At(0.5f, 0.0f, {222, kY}, kSize);
    panel->buttonEquip =
        UiBuilder::Button(body, "EquipButton", action, "EQUIP", 56, Palette::kAccent);
    panel->buttonEquip->onClick.Subscribe(panel, &ItemSelectionPanel::EquipItem);
    panel->buttonUnequip =
        UiBuilder::Button(body, "UnequipButton", action, "UNEQUIP", 56, Palette::kBad);
    panel->buttonUnequip->onClick.Subscribe(panel, &ItemSelectionPanel::UnEquipItem);
    platform::Image* full = UiBuilder::Decor(body, "DeckFullButton", action, "rounded", kPlate);
    panel->deckFullButton = Obj(full);
    panel->deckFullButtonText =
        UiBuilder::Label(Obj(full), "DeckFullText", Anchors::Fill(10), "", 44, Palette::kMuted,
                         HorizontalAlign::CENTER, true);
    levelUp->onClick.Subscribe(panel, &ItemSelectionPanel::ItemLevelUp);
}

}  // namespace

// The parts must be added after the component, since they write into its fields, and the
// background before them, since it would otherwise cover them.
DetailPanelBuilder::Result DetailPanelBuilder::Build(platform::Scene& scene, const GameData& data,
                                                     SceneObject* canvas, PlayerDeck* playerDeck) {
    // The backdrop takes every tap that misses the body, so nothing under it reacts.
    SceneObject* root = Obj(UiBuilder::Image(canvas, "DetailPanel", Anchors::Fill(), "", kDim));
    // Hidden before anything is attached, so the caller receives a closed panel.
    root->SetActive(false);
    auto* panel = root->AddComponent<ItemSelectionPanel>();
    // Points into the caller's data instead of copying it, so the GameData has to outlive the
    // panel.
    panel->tierColors = &data.tierColors;
    panel->playerDeck = playerDeck;

    SceneObject* body =
        UiBuilder::Rect(root, "DetailBody", Anchors::At(0.5f, 0.5f, {0, 10}, kBody));
    panel->selectionPanel = body;
    // A negative inset grows the glow 16 units past the body on each side. The background added
    // next covers its middle and leaves a rim.
    panel->panelBackgroundGlow =
        UiBuilder::Decor(body, "DetailGlow", Anchors::Fill(-16), "rounded");
    panel->panelBackground =
        UiBuilder::Image(body, "DetailBackground", Anchors::Fill(), "panel", glm::vec4(1.0f));
    // The lower half sits on a darker ground so the figures read on every tier's colour.
    UiBuilder::Decor(body, "DetailInfoGround", {{0, 0}, {1, 1}, {24, 760}, {-24, -24}}, "rounded",
                     kInset);

    panel->showingItemNameText =
        UiBuilder::Label(body, "DetailName", Anchors::At(0.5f, 0.0f, {0, 100}, {760, 110}), "", 80,
                         Palette::kText, HorizontalAlign::CENTER, true);
    // The backdrop gets no click handler here, so this is the one control Build connects to
    // ClosePanel.
    UiBuilder::Button(body, "CloseDetailButton", Anchors::At(1.0f, 0.0f, {-70, 70}, {100, 100}),
                      "X", 56, Palette::kBad, "circle")
        ->onClick.Subscribe(panel, &ItemSelectionPanel::ClosePanel);

    Portrait(body, panel);
    UiBuilder::Decor(body, "DetailTierPlate", Anchors::At(0.5f, 0.0f, {0, 668}, {340, 72}),
                     "rounded", kInset);
    // A sibling of the plate with the same anchors, not its child, so moving one means moving the
    // other.
    panel->tierText =
        UiBuilder::Label(body, "DetailTier", Anchors::At(0.5f, 0.0f, {0, 668}, {340, 72}), "", 48,
                         Palette::kText, HorizontalAlign::CENTER, true);
    panel->itemDescriptionText =
        UiBuilder::Label(body, "DetailDescription", Anchors::At(0.5f, 0.0f, {0, 800}, {840, 90}),
                         "", 32, Palette::kMuted, HorizontalAlign::CENTER);
    Stats(body, panel);
    Ability(body, panel);
    Actions(body, panel);

    // The service sits on an object of its own, outside the panel's hidden root, so it does not go
    // inactive with the panel.
    scene.CreateObject("ItemSelection")->AddComponent<ItemSelection>()->itemSelectionPanel = panel;
    return {panel};
}

}  // namespace game
