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
constexpr float kSlotsY = 300.0f;  // slot centres, from the top of the board
constexpr glm::vec4 kSlotFrame{0.05f, 0.06f, 0.12f, 0.92f};
constexpr glm::vec4 kSlotRim{0.45f, 0.50f, 0.68f, 0.55f};
constexpr glm::vec4 kBoard{0.13f, 0.10f, 0.24f, 1.0f};
constexpr glm::vec4 kCover{0.07f, 0.08f, 0.15f, 1.0f};
constexpr glm::vec4 kFlash{1.0f, 0.97f, 0.82f, 1.0f};
constexpr glm::vec4 kRays{1.0f, 0.96f, 0.72f, 0.9f};
// The board covers the chapter title and the deck, the cover everything below the list.
constexpr float kBoardTop = 160.0f, kBoardBottom = 772.0f;
constexpr float kCoverTop = 1206.0f, kCoverBottom = 1736.0f;

SceneObject* Obj(platform::Component* c) { return &c->gameObject(); }

// Pictures that only decorate let taps through to what lies under them.
platform::Image* Decor(SceneObject* parent, const std::string& name, const Anchors& a,
                       const std::string& sprite, glm::vec4 color = glm::vec4(1.0f)) {
    platform::Image* image = UiBuilder::Image(parent, name, a, sprite, color);
    image->raycastTarget = false;
    return image;
}

// One place of the board: a dark frame with a "+", the remove control over all of it, and
// the placed card on top, which lets taps through to the control.
MergeSlot* Slot(SceneObject* holder, float x, MergeArea* board, int index) {
    SceneObject* slot = Obj(Decor(holder, "MergeSlot", Anchors::At(0.5f, 0.5f, {0, 0}, kSlotSize),
                                  "rounded", kSlotRim));
    slot->transform().localPosition.x = x;
    Decor(slot, "MergeSlotInside", Anchors::Fill(5), "rounded", kSlotFrame);
    UiBuilder::Label(slot, "MergeSlotPlus", Anchors::Fill(), "+", 110, kSlotRim,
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

void BuildBoard(SceneObject* panel, MergeArea* board) {
    SceneObject* body = Obj(UiBuilder::Image(panel, "MergeBoard",
                                             {{0, 0}, {1, 0}, {20, kBoardTop}, {-20, kBoardBottom}},
                                             "panel", kBoard));
    // A soft band of light behind the slots.
    Decor(body, "MergeBoardGlow", {{0, 0}, {1, 0}, {14, kSlotsY - 150}, {-14, kSlotsY + 150}},
          "rounded", glm::vec4(0.55f, 0.35f, 0.95f, 0.18f));
    UiBuilder::Label(body, "MergeTitle", Anchors::At(0.5f, 0.0f, {0, 62}, {700, 90}), "MERGE", 72,
                     Palette::kCoin, HorizontalAlign::CENTER, true);
    UiBuilder::Button(body, "CloseMergeButton", Anchors::At(1.0f, 0.0f, {-66, 62}, {96, 96}), "X",
                      52, Palette::kBad, "circle")
        ->onClick.Subscribe([p = platform::Ref<SceneObject>(panel)] {
            if (p) p->SetActive(false);
        });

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
        platform::Image* ray =
            Decor(rays, "MergeRay", Anchors::At(0.5f, 0.5f, {0, 0}, {46, 520}), "rounded", kRays);
        ray->transform().localRotation = glm::angleAxis(
            glm::radians(180.0f * static_cast<float>(i) / kRayCount), glm::vec3(0.0f, 0.0f, 1.0f));
    }
    animation->rays = rays->AddComponent<platform::CanvasGroup>();
    animation->flash =
        Decor(holder, "MergeFlash", Anchors::At(0.5f, 0.5f, {0, 0}, {300, 300}), "circle", kFlash);
    rays->SetActive(false);
    animation->flash->gameObject().SetActive(false);

    platform::Text* hint =
        UiBuilder::Label(body, "MergeHint", Anchors::At(0.5f, 0.0f, {0, 520}, {960, 100}),
                         "Tap a monster below, then two more of its kind and tier", 36,
                         Palette::kMuted, HorizontalAlign::CENTER, true);
    board->mergeDescText = Obj(hint);
    platform::Button* merge =
        UiBuilder::Button(body, "MergeButton", Anchors::At(0.5f, 0.0f, {0, 528}, {460, 124}),
                          "MERGE!", 64, Palette::kGood);
    merge->onClick.Subscribe(board, &MergeArea::MergeAnimationStart);
    Obj(merge)->SetActive(false);
    board->mergeMonstersButton = merge;
}

// What merging does, with the tiers in their card colours; it also keeps the battle and the
// upgrades out of reach while the board is shown.
void BuildCover(SceneObject* panel, const GameData& data) {
    SceneObject* cover = Obj(UiBuilder::Image(
        panel, "MergeCover", {{0, 0}, {1, 0}, {0, kCoverTop}, {0, kCoverBottom}}, "panel", kCover));
    UiBuilder::Label(cover, "MergeRuleTitle", Anchors::At(0.5f, 0.0f, {0, 64}, {960, 70}),
                     "THREE OF A KIND, ONE TIER UP", 44, Palette::kText, HorizontalAlign::CENTER,
                     true);
    constexpr glm::vec2 kChip{180.0f, 84.0f};
    constexpr float kPitch = 208.0f;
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
        SceneObject* chip =
            Obj(Decor(cover, name, Anchors::At(0.5f, 0.0f, {x, 190}, kChip), "rounded", rim));
        Decor(chip, name + "Fill", Anchors::Fill(4), "rounded", fill);
        UiBuilder::Label(chip, name + "Text", Anchors::Fill(4), ToString(tier), 21, Palette::kText,
                         HorizontalAlign::CENTER, true);
        if (i + 1 < allTierTypes.size()) {
            platform::Image* arrow = Decor(
                cover, name + "Arrow", Anchors::At(0.5f, 0.0f, {x + kPitch * 0.5f, 190}, {30, 30}),
                "arrow", Palette::kCoin);
            // The arrow is drawn pointing down; the ladder reads left to right.
            arrow->transform().localRotation =
                glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        }
    }
    UiBuilder::Label(cover, "MergeRuleLevel", Anchors::At(0.5f, 0.0f, {0, 320}, {960, 60}),
                     "The new monster keeps the highest level of the three", 34, Palette::kMuted,
                     HorizontalAlign::CENTER);
    UiBuilder::Label(cover, "MergeRuleDeck", Anchors::At(0.5f, 0.0f, {0, 385}, {960, 60}),
                     "and takes its place in the deck if one of them was there", 34,
                     Palette::kMuted, HorizontalAlign::CENTER);
}

}  // namespace

platform::Template MergeBoardBuilder::CardTemplate(const GameData& data) {
    const TierColors* colors = &data.tierColors;
    return platform::Template{
        "MergeSlotCard", [colors](Scene& s) {
            MonsterSlot* card = HomeScreenBuilder::BuildCard(s, colors, "MergeSlotCard", false);
            SceneObject* root = &card->gameObject();
            // The sign that a tap takes the monster back off the board.
            SceneObject* badge =
                Obj(Decor(root, "MergeCardRemove", Anchors::At(1.0f, 0.0f, {-20, 20}, {44, 44}),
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

MergeArea* MergeBoardBuilder::Build(Scene& scene, const GameData& data,
                                    const CollectionScreen& collection, SceneObject* homePanel) {
    // Nothing of its own catches taps: the collection list between board and cover stays in
    // reach.
    SceneObject* panel = UiBuilder::Rect(homePanel, "MergePanel", Anchors::Fill());
    panel->SetActive(false);
    auto* animator = panel->AddComponent<platform::Animator>();
    animator->SetController(BoardController());
    // Switched on by each merge, off again shortly after.
    animator->SetEnabled(false);
    auto* board = panel->AddComponent<MergeArea>();
    board->inventory = collection.inventory;
    board->playerDeck = collection.playerDeck;
    board->mergeMonsterSlotPrefab = CardTemplate(data);
    BuildBoard(panel, board);
    BuildCover(panel, data);

    UiBuilder::Button(collection.collectionPanel, "OpenMergeButton",
                      Anchors::At(1.0f, 0.0f, {-116, 30}, {190, 56}), "MERGE", 34, Palette::kAccent)
        ->onClick.Subscribe([p = platform::Ref<SceneObject>(panel)] {
            if (p) p->SetActive(true);
        });
    return board;
}

}  // namespace game
