/*
 * Lays out the panel that offers skills during a battle and links its parts both ways: the panel
 * lists its slots, and each slot knows the panel and its own index, so a tap runs from the button
 * to the slot, which can reach the panel. The slots are built with empty texts, to be filled in
 * for an offer. Build returns plain pointers to objects that live in the scene.
 */
#include "scene/SkillPanelBuilder.h"

#include <string>

#include "combat/GameplayDeckController.h"
#include "combat/SkillChoicePanel.h"
#include "combat/SkillChoiceSlot.h"
#include "platform/CanvasGroup.h"
#include "scene/UiBuilder.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::SceneObject;

constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.82f};
constexpr glm::vec4 kSlotFace{0.13f, 0.16f, 0.27f, 0.97f};
constexpr glm::vec4 kIconBack{0.05f, 0.06f, 0.12f, 0.9f};
constexpr glm::vec4 kFree{0.45f, 0.92f, 0.45f, 1.0f};
constexpr glm::vec2 kSlotSize{960.0f, 330.0f};
constexpr float kFirstSlotY = 640.0f;  // slot centres, from the top
// 370 from centre to centre with slots 330 high leaves gaps of 40. Three slots sit at 640, 1010
// and 1380, so the last one ends at 1545.
constexpr float kSlotSpacing = 370.0f;
// The slots appear one after the other.
constexpr float kAlphaDelayStep = 0.12f;

SkillChoiceSlot* BuildSlot(SceneObject* panelObject, SkillChoicePanel* panel, int index) {
    const float y = kFirstSlotY + kSlotSpacing * static_cast<float>(index);
    platform::Image* face = UiBuilder::Image(
        panelObject, "SkillSlot", Anchors::At(0.5f, 0.0f, {0, y}, kSlotSize), "panel", kSlotFace);
    SceneObject* slotObject = Obj(face);
    auto* button = slotObject->AddComponent<platform::Button>();
    auto* group = slotObject->AddComponent<platform::CanvasGroup>();
    // Invisible at first, so that the slot can fade in after its delay: 0 seconds for the first
    // slot, 0.12 for the second, 0.24 for the third.
    group->alpha = 0.0f;
    auto* slot = slotObject->AddComponent<SkillChoiceSlot>();
    slot->canvasGroup = group;
    slot->slotIndex = index;
    slot->skillChoicePanel = panel;
    slot->alphaDelay = kAlphaDelayStep * static_cast<float>(index);

    // The disc is 250 wide and centred at 165, so it covers 40 to 290 and leaves 20 before the
    // texts, which start at 310.
    SceneObject* iconBack =
        Obj(UiBuilder::Decor(slotObject, "SkillIconBack",
                             Anchors::At(0.0f, 0.5f, {165, 0}, {250, 250}), "circle", kIconBack));
    slot->skillImage =
        UiBuilder::Decor(iconBack, "SkillIcon", Anchors::Fill(22.0f), "rounded", glm::vec4(1.0f));
    // The title keeps to one line whatever the window's font makes of it: wrapped, its second
    // line would land on the description.
    slot->header =
        UiBuilder::Label(slotObject, "SkillHeader", {{0, 0}, {1, 0}, {310, 30}, {-30, 110}}, "", 54,
                         Palette::kText, HorizontalAlign::LEFT, true);
    slot->header->wrap = false;
    // Rows 118 to 238 lie between the header, which ends at 110, and the price, whose box starts
    // at 240 in the 330-high slot.
    slot->description =
        UiBuilder::Label(slotObject, "SkillDescription", {{0, 0}, {1, 0}, {310, 118}, {-30, 238}},
                         "", 40, Palette::kMuted, HorizontalAlign::LEFT);
    // A third line runs down towards the price, not up into the header.
    slot->description->verticalAlign = platform::VerticalAlign::TOP;
    slot->costIcon = Obj(UiBuilder::Decor(slotObject, "SkillCostIcon",
                                          Anchors::At(1.0f, 1.0f, {-190, -55}, {64, 64}), "coin",
                                          glm::vec4(1.0f)));
    slot->cost =
        UiBuilder::Label(slotObject, "SkillCost", Anchors::At(1.0f, 1.0f, {-95, -55}, {140, 70}),
                         "", 56, Palette::kCoin, HorizontalAlign::LEFT, true);
    // The slot gets both colours, since the same label shows either a price or "Free".
    slot->priceColor = Palette::kCoin;
    slot->freeColor = kFree;
    button->onClick.Subscribe(slot, &SkillChoiceSlot::ClickSkill);
    return slot;
}

}  // namespace

SkillPanelBuilder::Result SkillPanelBuilder::Build(const GameData& data, SceneObject* parent,
                                                   GameplayDeckController* deckController) {
    Result out;
    SceneObject* panelObject = Obj(UiBuilder::Dimming(parent, "SkillChoicePanel", kDim));
    // Hidden first, so building it does not already run an offer.
    panelObject->SetActive(false);
    // The panel lets taps through this group once a skill is chosen.
    panelObject->AddComponent<platform::CanvasGroup>();
    auto* panel = panelObject->AddComponent<SkillChoicePanel>();
    panel->allSkillInfos = data.skills;
    panel->gameplayDeckController = deckController;
    UiBuilder::Label(panelObject, "SkillPanelTitle", Anchors::At(0.5f, 0.0f, {0, 350}, {960, 120}),
                     "CHOOSE A SKILL", 92, Palette::kAccent, HorizontalAlign::CENTER, true);
    UiBuilder::Label(panelObject, "SkillPanelHint", Anchors::At(0.5f, 0.0f, {0, 440}, {960, 60}),
                     "The battle waits for your choice", 42, Palette::kMuted);
    // One index sets a slot's row, its fade delay, its slotIndex and its place in both lists, so
    // the slot with slotIndex 1 is also the second one in the panel's list. Building or adding the
    // slots in another order would break that match.
    for (int i = 0; i < kSlotCount; ++i) {
        out.slots[i] = BuildSlot(panelObject, panel, i);
        panel->slots.emplace_back(out.slots[i]);
    }
    out.panelObject = panelObject;
    out.panel = panel;
    return out;
}

}  // namespace game
