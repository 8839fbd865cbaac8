#include "scene/MergeBoardBuilder.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "collection/Inventory.h"
#include "collection/MergeAnimation.h"
#include "collection/MergeArea.h"
#include "collection/MergeSlot.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/UiBuilder.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::Scene;
using platform::SceneObject;

constexpr glm::vec2 kSlotSize{220.0f, 270.0f};
constexpr float kSlotsY = 330.0f;  // slot centres, from the top of the board
constexpr glm::vec4 kSlotFrame{0.05f, 0.06f, 0.12f, 0.92f};
constexpr glm::vec4 kSlotRim{0.45f, 0.50f, 0.68f, 0.55f};
// The "+" of an empty slot: quiet, but solid, so it reads on the dark frame.
constexpr glm::vec4 kSlotMark{0.55f, 0.60f, 0.76f, 1.0f};
constexpr glm::vec4 kBoard{0.13f, 0.10f, 0.24f, 1.0f};
constexpr glm::vec4 kFlash{1.0f, 0.97f, 0.82f, 1.0f};
constexpr glm::vec4 kRays{1.0f, 0.96f, 0.72f, 0.9f};
// The board covers the deck; the band covers the collection list's heading and its merge
// button, and leaves the list itself in reach.
constexpr float kBoardTop = 160.0f, kBoardBottom = 772.0f;
constexpr float kBandTop = 780.0f, kBandHeight = 60.0f;

// One place of the board: a dark frame with a "+", the remove control over all of it, and
// the placed card on top, which lets taps through to the control.
MergeSlot* Slot(SceneObject* holder, float x, MergeArea* board, int index) {
    SceneObject* slot = Obj(UiBuilder::Decor(
        holder, "MergeSlot", Anchors::At(0.5f, 0.5f, {0, 0}, kSlotSize), "rounded", kSlotRim));
    slot->transform().localPosition.x = x;
    UiBuilder::Decor(slot, "MergeSlotInside", Anchors::Fill(5), "rounded", kSlotFrame);
    UiBuilder::Label(slot, "MergeSlotPlus", Anchors::Fill(), "+", 110, kSlotMark,
                     HorizontalAlign::CENTER, true);
    // Named for the protocol: MergeRemove index i is always slot i.
    platform::Image* remove = UiBuilder::Image(slot, "MergeRemove", Anchors::Fill(), "",
                                               glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    platform::Ref<MergeArea> ref = board;
    remove->gameObject().AddComponent<platform::Button>()->onClick.Subscribe([ref, index] {
        if (ref) ref->RemoveItemFromMergeSlot(index);
    });
    return slot->AddComponent<MergeSlot>();
}

// The tiers in their card colours, left to right, each merging into the next.
void TierLadder(SceneObject* body, const GameData& data, float y) {
    constexpr glm::vec2 kChip{168.0f, 48.0f};
    constexpr float kPitch = 196.0f;
    const float count = static_cast<float>(allTierTypes.size());
    for (std::size_t i = 0; i < allTierTypes.size(); ++i) {
        const TierType tier = allTierTypes[i];
        const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * kPitch;
        glm::vec4 fill = Palette::kPanel, rim = Palette::kMuted;
        if (const TierSettings* look = data.tierColors.GetTierSettings(tier)) {
            fill = look->monsterSelectionPanelMonsterSlotBackgroundColor;
            rim = look->monsterSelectionPanelMonsterSlotCornerColor;
        }
        const std::string name = std::string("MergeTier") + ToString(tier);
        SceneObject* chip = Obj(
            UiBuilder::Decor(body, name, Anchors::At(0.5f, 0.0f, {x, y}, kChip), "rounded", rim));
        UiBuilder::Decor(chip, name + "Fill", Anchors::Fill(3), "rounded", fill);
        UiBuilder::Label(chip, name + "Text", Anchors::Fill(3), ToString(tier), 19, Palette::kText,
                         HorizontalAlign::CENTER, true);
        if (i + 1 < allTierTypes.size()) {
            platform::Image* arrow = UiBuilder::Decor(
                body, name + "Arrow", Anchors::At(0.5f, 0.0f, {x + kPitch * 0.5f, y}, {24, 24}),
                "arrow", Palette::kCoin);
            // The arrow is drawn pointing down; the ladder reads left to right.
            arrow->transform().localRotation =
                glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        }
    }
}

void BuildBoard(SceneObject* panel, const GameData& data, MergeArea* board,
                platform::Button*& closeButton) {
    SceneObject* body = Obj(UiBuilder::Image(panel, "MergeBoard",
                                             {{0, 0}, {1, 0}, {20, kBoardTop}, {-20, kBoardBottom}},
                                             "panel", kBoard));
    // A soft band of light behind the slots.
    UiBuilder::Decor(body, "MergeBoardGlow",
                     {{0, 0}, {1, 0}, {14, kSlotsY - 150}, {-14, kSlotsY + 150}}, "rounded",
                     glm::vec4(0.55f, 0.35f, 0.95f, 0.18f));
    UiBuilder::Label(body, "MergeTitle", Anchors::At(0.5f, 0.0f, {0, 54}, {700, 84}), "MERGE", 68,
                     Palette::kCoin, HorizontalAlign::CENTER, true);
    closeButton =
        UiBuilder::Button(body, "CloseMergeButton", Anchors::At(1.0f, 0.0f, {-62, 58}, {92, 92}),
                          "X", 50, Palette::kBad, "circle");
    closeButton->onClick.Subscribe([p = platform::Ref<SceneObject>(panel)] {
        if (p) p->SetActive(false);
    });
    TierLadder(body, data, 130.0f);

    SceneObject* holder =
        UiBuilder::Rect(body, "MergeSlots", Anchors::At(0.5f, 0.0f, {0, kSlotsY}, kSlotSize));
    // Slot 0 in the centre; its flanks wait out of view until a monster is placed.
    board->mergeSlots.emplace_back(Slot(holder, 0.0f, board, 0));
    board->mergeSlots.emplace_back(Slot(holder, -MergeArea::kSideSlotOutX, board, 1));
    board->mergeSlots.emplace_back(Slot(holder, MergeArea::kSideSlotOutX, board, 2));

    // Over the cards: the merge's rays and flash, hidden until it plays.
    auto* animation = Obj(board)->AddComponent<MergeAnimation>();
    animation->mergeArea = board;
    // Thin rays about one centre, turned as one by the animation.
    SceneObject* rays =
        UiBuilder::Rect(holder, "MergeRays", Anchors::At(0.5f, 0.5f, {0, 0}, {520, 520}));
    constexpr int kRayCount = 8;
    for (int i = 0; i < kRayCount; ++i) {
        platform::Image* ray = UiBuilder::Decor(
            rays, "MergeRay", Anchors::At(0.5f, 0.5f, {0, 0}, {46, 520}), "rounded", kRays);
        ray->transform().localRotation = glm::angleAxis(
            glm::radians(180.0f * static_cast<float>(i) / kRayCount), glm::vec3(0.0f, 0.0f, 1.0f));
    }
    animation->rays = rays->AddComponent<platform::CanvasGroup>();
    animation->flash = UiBuilder::Decor(
        holder, "MergeFlash", Anchors::At(0.5f, 0.5f, {0, 0}, {300, 300}), "circle", kFlash);
    rays->SetActive(false);
    animation->flash->gameObject().SetActive(false);

    SceneObject* hint =
        UiBuilder::Rect(body, "MergeHint", Anchors::At(0.5f, 0.0f, {0, 545}, {960, 100}));
    UiBuilder::Label(hint, "MergeHintPick", Anchors::At(0.5f, 0.0f, {0, 24}, {960, 46}),
                     "Pick three of one kind and tier from the list", 34, Palette::kText,
                     HorizontalAlign::CENTER, true);
    UiBuilder::Label(hint, "MergeHintKeep", Anchors::At(0.5f, 0.0f, {0, 72}, {960, 40}),
                     "The new one keeps the highest level and its place in the deck", 28,
                     Palette::kMuted);
    board->mergeDescText = hint;
    platform::Button* merge =
        UiBuilder::Button(body, "MergeButton", Anchors::At(0.5f, 0.0f, {0, 545}, {460, 112}),
                          "MERGE!", 60, Palette::kGood);
    merge->onClick.Subscribe(board, &MergeArea::MergeAnimationStart);
    Obj(merge)->SetActive(false);
    board->mergeMonstersButton = merge;
}

// Over the list's heading while the board is shown: what the list offers now.
void CandidatesBand(SceneObject* panel) {
    SceneObject* band = Obj(UiBuilder::Decor(
        panel, "MergeCandidatesBand", {{0, 0}, {1, 0}, {0, kBandTop}, {0, kBandTop + kBandHeight}},
        "panel", kBoard));
    UiBuilder::Label(band, "MergeCandidatesText", Anchors::Fill(6), "THREE OF A KIND, ONE TIER UP",
                     36, Palette::kCoin, HorizontalAlign::CENTER, true);
}

}  // namespace

platform::Template MergeBoardBuilder::CardTemplate(const GameData& data) {
    const TierColors* colors = &data.tierColors;
    return platform::Template{
        "MergeSlotCard", [colors](Scene& s) {
            MonsterSlot* card = HomeScreenBuilder::BuildCard(s, colors, "MergeSlotCard", false);
            SceneObject* root = &card->gameObject();
            // The sign that a tap takes the monster back off the board.
            SceneObject* badge = Obj(UiBuilder::Decor(root, "MergeCardRemove",
                                                      Anchors::At(1.0f, 0.0f, {-20, 20}, {44, 44}),
                                                      "circle", Palette::kBad));
            UiBuilder::Label(badge, "MergeCardRemoveText", Anchors::Fill(), "X", 26, Palette::kText,
                             HorizontalAlign::CENTER, true);
            return root;
        }};
}

std::shared_ptr<const platform::AnimatorController> MergeBoardBuilder::BoardController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddClip({kIdleState, 1.0f, true, {}});
    controller->AddClip(
        {kMergeState, kMergeClipSeconds, false, {{kMergeEventSeconds, MergeArea::kMergeEvent}}});
    controller->AddState(kIdleState, kIdleState);
    controller->AddState(kMergeState, kMergeState);
    controller->AddTrigger(MergeArea::kMergeTrigger, kMergeState);
    return controller;
}

MergeBoardBuilder::Result MergeBoardBuilder::Build(Scene& scene, const GameData& data,
                                                   const CollectionScreen& collection,
                                                   SceneObject* collectionPanel) {
    Result out;
    // Nothing of its own catches taps: the collection list under the band stays in reach.
    SceneObject* panel = UiBuilder::Rect(collectionPanel, "MergePanel", Anchors::Fill());
    panel->SetActive(false);
    auto* animator = panel->AddComponent<platform::Animator>();
    animator->SetController(BoardController());
    // Switched on by each merge, off again shortly after.
    animator->SetEnabled(false);
    auto* board = panel->AddComponent<MergeArea>();
    board->inventory = collection.inventory;
    board->playerDeck = collection.playerDeck;
    board->mergeMonsterSlotPrefab = CardTemplate(data);
    BuildBoard(panel, data, board, out.closeButton);
    CandidatesBand(panel);

    out.openButton = UiBuilder::Button(collection.collectionPanel, "OpenMergeButton",
                                       Anchors::At(1.0f, 0.0f, {-116, 32}, {190, 58}), "MERGE", 34,
                                       Palette::kAccent);
    out.openButton->onClick.Subscribe([p = platform::Ref<SceneObject>(panel)] {
        if (p) p->SetActive(true);
    });
    out.board = board;
    out.panel = panel;
    return out;
}

}  // namespace game
