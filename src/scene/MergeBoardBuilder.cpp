#include "scene/MergeBoardBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "collection/Inventory.h"
#include "collection/MergeAnimation.h"
#include "collection/MergeArea.h"
#include "collection/MergeCandidateMark.h"
#include "collection/MergePreview.h"
#include "collection/MergeSlot.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/UiBuilder.h"
#include "ui/HideWhileShown.h"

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
// The row under the slots: the hint while the board is empty; then what the board makes, on
// the left, beside the merge button (or what is still missing) on the right.
constexpr float kRowY = 546.0f;
constexpr float kRowButtonX = 268.0f;
constexpr glm::vec2 kRowButton{420.0f, 112.0f};
constexpr glm::vec2 kPreviewCard{100.0f, 124.0f};
constexpr float kPreviewCardX = -440.0f;
constexpr float kPreviewTextX = -196.0f;  // centre of the name and tier lines
constexpr float kPreviewTextWidth = 348.0f;
// Over the list's cards: the count badge, the veil of a card that cannot join, and the gap.
constexpr glm::vec4 kBadge{0.05f, 0.06f, 0.12f, 0.92f};
constexpr glm::vec4 kEnough{0.50f, 0.95f, 0.50f, 1.0f};
constexpr glm::vec4 kVeil{0.05f, 0.05f, 0.10f, 0.72f};
constexpr glm::vec4 kGapRim{0.24f, 0.27f, 0.38f, 1.0f};
constexpr glm::vec4 kGapInside{0.07f, 0.08f, 0.14f, 1.0f};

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

// What the board makes, shown from the first monster placed: the next tier's card in its
// colours, its name, tier and level, and what the board still needs where the merge button
// comes once it is full.
MergePreview* Preview(SceneObject* body, const GameData& data) {
    SceneObject* row =
        UiBuilder::Rect(body, "MergePreview", {{0, 0}, {1, 0}, {0, kRowY - 66}, {0, kRowY + 66}});
    auto* preview = row->AddComponent<MergePreview>();
    preview->tierColors = &data.tierColors;
    SceneObject* result = UiBuilder::Rect(row, "MergePreviewResult", Anchors::Fill());
    preview->body = result;
    preview->cardCorner =
        UiBuilder::Decor(result, "MergePreviewCard",
                         Anchors::At(0.5f, 0.5f, {kPreviewCardX, 0}, kPreviewCard), "rounded");
    preview->cardBackground = UiBuilder::Decor(Obj(preview->cardCorner.Get()),
                                               "MergePreviewCardFill", Anchors::Fill(4), "rounded");
    preview->iconImage =
        UiBuilder::Decor(Obj(preview->cardCorner.Get()), "MergePreviewIcon", Anchors::Fill(12), "");
    preview->iconImage->preserveAspect = true;
    // Three lines beside the card, each in a band of its own.
    auto line = [&](const char* name, float y, float height, const std::string& text, float size,
                    glm::vec4 color) {
        platform::Text* label = UiBuilder::Label(
            result, name, Anchors::At(0.5f, 0.5f, {kPreviewTextX, y}, {kPreviewTextWidth, height}),
            text, size, color, HorizontalAlign::LEFT, true);
        label->wrap = false;
        return label;
    };
    line("MergePreviewCaption", -40, 30, "THREE MAKE", 24, Palette::kMuted);
    preview->nameText = line("MergePreviewName", 0, 44, "", 38, Palette::kText);
    preview->detailText = line("MergePreviewTier", 40, 34, "", 28, Palette::kMuted);
    preview->needText = UiBuilder::Label(row, "MergePreviewNeed",
                                         Anchors::At(0.5f, 0.5f, {kRowButtonX, 0}, kRowButton), "",
                                         38, Palette::kMuted, HorizontalAlign::CENTER, true);
    row->SetActive(false);
    return preview;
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
    board->mergePreview = Preview(body, data);
    platform::Button* merge = UiBuilder::Button(
        body, "MergeButton", Anchors::At(0.5f, 0.0f, {kRowButtonX, kRowY}, kRowButton), "MERGE!",
        60, Palette::kGood);
    merge->onClick.Subscribe(board, &MergeArea::MergeAnimationStart);
    Obj(merge)->SetActive(false);
    board->mergeMonstersButton = merge;
}

// How far below the top of the collection's section its list of cards begins: the sum of the
// top offsets from the list up to the section, each rectangle hanging from its parent's top.
float ListTop(const CollectionScreen& collection) {
    float top = 0.0f;
    const SceneObject* o =
        collection.inventory ? collection.inventory->itemSortingArea.Get() : nullptr;
    while (o && o != collection.collectionPanel) {
        if (const auto* rect = o->GetComponent<platform::UiRect>()) {
            if (rect->anchorMin.y == 0.0f) top += rect->offsetMin.y;
        }
        const platform::Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return top;
}

// Over the list's heading while the board is shown: what the list offers now. It ends where
// the list begins, so no row of candidates sits under it.
void CandidatesBand(SceneObject* panel, float height) {
    SceneObject* band = Obj(UiBuilder::Decor(panel, "MergeCandidatesBand",
                                             {{0, 0},
                                              {1, 0},
                                              {0, HomeScreenBuilder::kCollectionTop},
                                              {0, HomeScreenBuilder::kCollectionTop + height}},
                                             "panel", kBoard));
    UiBuilder::Label(band, "MergeCandidatesText", Anchors::Fill(4), "THREE OF A KIND, ONE TIER UP",
                     34, Palette::kCoin, HorizontalAlign::CENTER, true);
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

platform::Template MergeBoardBuilder::CandidateMarkTemplate() {
    return platform::Template{
        "MergeCandidateMark", [](Scene& s) {
            SceneObject* root = s.CreateObject("MergeCandidateMark");
            root->AddComponent<platform::UiRect>()->FillParent();
            auto* mark = root->AddComponent<MergeCandidateMark>();
            mark->enoughColor = kEnough;
            mark->shortColor = Palette::kText;
            // Over the corner star, clear of the level-up mark and of the name and level.
            SceneObject* badge = Obj(UiBuilder::Decor(root, "MergeCount",
                                                      Anchors::At(0.0f, 0.0f, {48, 26}, {84, 42}),
                                                      "rounded", kBadge));
            mark->countBadge = badge;
            mark->countText = UiBuilder::Label(badge, "MergeCountText", Anchors::Fill(2), "", 28,
                                               Palette::kText, HorizontalAlign::CENTER, true);
            mark->countText->wrap = false;
            // Both covers take the whole card, so nothing of it reads through: a veiled card is
            // not on offer, and a gap holds no card at all.
            mark->veil =
                Obj(UiBuilder::Decor(root, "MergeVeil", Anchors::Fill(-3), "rounded", kVeil));
            SceneObject* gap =
                Obj(UiBuilder::Decor(root, "MergeGap", Anchors::Fill(-3), "rounded", kGapRim));
            UiBuilder::Decor(gap, "MergeGapInside", Anchors::Fill(5), "rounded", kGapInside);
            mark->gap = gap;
            mark->veil->SetActive(false);
            gap->SetActive(false);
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
    board->candidateMarkPrefab = CandidateMarkTemplate();
    BuildBoard(panel, data, board, out.closeButton);
    const float heading = ListTop(collection);
    CandidatesBand(panel, heading);

    // On the heading, clear of the list's first row, its caption within the button's inset.
    const float openHeight = std::min(58.0f, heading - 8.0f);
    out.openButton =
        UiBuilder::Button(collection.collectionPanel, "OpenMergeButton",
                          Anchors::At(1.0f, 0.0f, {-116, heading * 0.5f}, {190, openHeight}),
                          "MERGE", std::min(34.0f, (openHeight - 16.0f) * 0.85f), Palette::kAccent);
    out.openButton->onClick.Subscribe([p = platform::Ref<SceneObject>(panel)] {
        if (p) p->SetActive(true);
    });
    // The band takes the heading's place while the board is up: the heading's title and the
    // button that opened the board go, rather than read half-hidden through it.
    auto* hide = panel->AddComponent<HideWhileShown>();
    std::vector<SceneObject*> headingParts{Obj(out.openButton)};
    if (platform::Transform* title =
            collection.collectionPanel->transform().Find("CollectionPanelTitle"))
        headingParts.push_back(&title->gameObject());
    for (SceneObject* o : headingParts) {
        auto* group = o->GetComponent<platform::CanvasGroup>();
        if (!group) group = o->AddComponent<platform::CanvasGroup>();
        hide->hidden.emplace_back(group);
    }
    out.board = board;
    out.panel = panel;
    return out;
}

}  // namespace game
