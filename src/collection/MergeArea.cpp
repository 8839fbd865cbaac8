#include "collection/MergeArea.h"

#include <algorithm>

#include "collection/Inventory.h"
#include "collection/MergeCandidateMark.h"
#include "collection/MergePreview.h"
#include "collection/MergeSlot.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "ui/SoundBank.h"
#include "ui/UIManager.h"

namespace game {

namespace {

template <class C>
void Show(const platform::Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool SameKind(const Monster& a, const Monster& b) {
    return a.monsterName == b.monsterName && a.monsterTier == b.monsterTier;
}

bool NotLegendary(const MonsterInfo& m) { return m.monster->monsterTier != TierType::LEGENDARY; }

}  // namespace

void MergeArea::SetMonsterToMerge(const MonsterInfoPtr& monsterInfo) {
    if (onAnimationPlaying || !monsterInfo || !monsterInfo->monster) return;
    // Only what the list offers goes onto the board: a monster from anywhere else (a deck
    // card, a card of a list rebuilt meanwhile, one already placed) could join three that do
    // not merge, or be counted twice.
    if (std::find(candidates_.begin(), candidates_.end(), monsterInfo) == candidates_.end()) return;
    const int index = GetEmptySlotIndex();
    MergeSlot* slot = GetEmptyMergeSlot();
    if (!slot || index >= kSlotCount) return;
    MonsterSlot* card =
        MonsterSlot::Instantiate(scene(), mergeMonsterSlotPrefab, &slot->gameObject());
    if (!card) return;

    slot->isEmpty = false;
    copySlots[static_cast<std::size_t>(index)] = card;
    copyMonsterInfos[static_cast<std::size_t>(index)] = monsterInfo;
    card->ItemInit(monsterInfo);
    card->SetItemSlotPosToCenter(false);
    scene()
        .System<platform::TweenManager>()
        .ScaleBy(card->transform(), 0.2f, 0.15f)
        .SetLoops(2, platform::LoopType::YOYO);

    if (index == 0) {
        GetMergeSlotsToScene(false);
        Show(mergeDescText, false);
    }
    SpawnSelectedMonsterMergeItems(monsterInfo);
}

void MergeArea::RemoveItemFromMergeSlot(int mergeSlotIndex) {
    if (onAnimationPlaying || mergeSlotIndex < 0 || mergeSlotIndex >= kSlotCount) return;
    const auto i = static_cast<std::size_t>(mergeSlotIndex);
    if (!copySlots[i] && !copyMonsterInfos[i]) return;

    if (MonsterSlot* card = copySlots[i].Get()) MonsterSlot::Discard(card->gameObject());
    copySlots[i] = nullptr;
    copyMonsterInfos[i] = nullptr;
    if (mergeSlotIndex == 0) {
        // The side slots only hold what matches the centre; without it the board starts over.
        ResetMergeArea(false);
        return;
    }
    // The slot is free again, so the next placement lands here.
    if (i < mergeSlots.size() && mergeSlots[i]) mergeSlots[i]->EmptyIt();
    SpawnSelectedMonsterMergeItems(copyMonsterInfos[0]);
}

void MergeArea::MergeAnimationStart() {
    // The button hides as the merge starts; a second tap in the same frame, or one that
    // reaches it meanwhile, finds the merge under way.
    if (onAnimationPlaying || !AreAllSlotsFull(copyMonsterInfos)) return;
    onAnimationPlaying = true;
    Show(mergeMonstersButton, false);
    // A switch-off still pending from the last merge would cut this one short.
    animatorOff_.Kill();
    platform::Animator* animator = BoardAnimator();
    if (!animator || !animator->controller()) {
        // Without an animation there is no event to wait for.
        MergeItems();
        return;
    }
    animator->SetEnabled(true);
    animator->SetTrigger(kMergeTrigger);
}

void MergeArea::MergeItems() {
    if (!onAnimationPlaying || !AreAllSlotsFull(copyMonsterInfos)) return;
    const MonsterInfoPtr first = copyMonsterInfos[0];
    const Monster* result = first->monster ? MergeResult(*first->monster) : nullptr;

    onAnimationPlaying = false;
    animatorOff_ = scene().System<platform::TweenManager>().DelayedCall(
        kAnimatorOffDelay,
        [this] {
            if (platform::Animator* animator = BoardAnimator()) animator->SetEnabled(false);
        },
        this);

    if (!result || !inventory) {
        // Nothing to merge into: the three stay in the collection and on the board, and the
        // board takes taps again.
        MergeControl();
        return;
    }

    bool equipped = false;
    for (const MonsterInfoPtr& placed : copyMonsterInfos) equipped = equipped || placed->equipped;
    const int level = PlacedLevel();
    // The list is rebuilt once, by the board's reset below.
    inventory->AppendItem(result, level, equipped);
    inventory->RemoveMergedItemsFromList(copyMonsterInfos);
    // The three gone and the one added reach the disk together, in this frame's one write.
    inventory->SaveInventory();
    SoundBank::Play(SoundBank::kMerge);

    auto shown = std::make_shared<MonsterInfo>();
    shown->monster = result;
    shown->level = level;
    shown->equipped = equipped;
    if (UIManager* shell = UIManager::Instance()) shell->NewMergedCardPanel(shown);
    ResetMergeArea(false);
}

void MergeArea::ResetMergeArea(bool exit) {
    for (const platform::Ref<MonsterSlot>& card : copySlots) {
        if (card) MonsterSlot::Discard(card->gameObject());
    }
    for (const platform::Ref<MergeSlot>& slot : mergeSlots) {
        if (slot) slot->EmptyIt();
    }
    ClearList(copySlots);
    ClearList(copyMonsterInfos);
    Show(mergeMonstersButton, false);
    if (mergePreview) mergePreview->Hide();
    GetMergeSlotsToScene(true);
    if (exit) {
        // A closed board opens with its flanks already out of view.
        auto& tweens = scene().System<platform::TweenManager>();
        for (const platform::Ref<MergeSlot>& slot : mergeSlots) {
            if (slot) tweens.Complete(slot->transform());
        }
        candidates_.clear();
        ClearMarks();
    } else {
        SpawnMergeAreaItems();
    }
    Show(mergeDescText, true);
}

void MergeArea::SpawnMergeAreaItems() {
    ShowCandidates(Inventory::FilterAndSortItems(OffBoard(), NotLegendary, Inventory::TierKey));
}

void MergeArea::SpawnSelectedMonsterMergeItems(const MonsterInfoPtr& monsterInfo) {
    if (!monsterInfo || !monsterInfo->monster) return;
    const Monster& wanted = *monsterInfo->monster;
    ShowCandidates(Inventory::FilterAndSortItems(
        OffBoard(), [&wanted](const MonsterInfo& m) { return SameKind(*m.monster, wanted); },
        nullptr));
    UpdatePreview();
    MergeControl();
}

void MergeArea::MergeControl() {
    const bool full = AreAllSlotsFull(copySlots);
    Show(mergeMonstersButton, full);
    if (full) Show(mergeDescText, false);
}

int MergeArea::GetEmptySlotIndex() const {
    for (int i = 0; i < kSlotCount; ++i) {
        if (!copySlots[static_cast<std::size_t>(i)]) return i;
    }
    return kSlotCount;
}

MergeSlot* MergeArea::GetEmptyMergeSlot() const {
    for (const platform::Ref<MergeSlot>& slot : mergeSlots) {
        if (slot && slot->isEmpty) return slot.Get();
    }
    return nullptr;
}

void MergeArea::GetMergeSlotsToScene(bool outOfScreen) {
    auto& tweens = scene().System<platform::TweenManager>();
    const float x = outOfScreen ? kSideSlotOutX : kSideSlotInX;
    auto slide = [&](std::size_t i, float to) {
        if (i >= mergeSlots.size() || !mergeSlots[i]) return;
        platform::Transform& t = mergeSlots[i]->transform();
        // A slide the other way that has not finished gives way.
        tweens.Kill(t);
        tweens.LocalMoveX(t, to, kSlideSeconds);
    };
    slide(1, -x);
    slide(2, x);
}

const Monster* MergeArea::MergeResult(const Monster& monster) const {
    // LEGENDARY is never offered: its next tier would wrap around to COMMON.
    if (monster.monsterTier == TierType::LEGENDARY || !inventory) return nullptr;
    const TierType next = monster.GetNextEnumValue();
    for (const Monster* candidate : inventory->allInGameMonsters) {
        if (candidate && candidate->monsterName == monster.monsterName &&
            candidate->monsterTier == next)
            return candidate;
    }
    return nullptr;
}

void MergeArea::OnAnimationEvent(const std::string& eventName) {
    if (eventName == kMergeEvent) MergeItems();
}

void MergeArea::OnEnable() {
    SpawnMergeAreaItems();
    shell_ = UIManager::Instance();
    if (UIManager* shell = shell_.Get()) shell->uiState = UIState::MERGEPANEL;
}

void MergeArea::OnDisable() {
    // Torn down with the scene (a reload, the quit): the deck and the list go with it.
    if (gameObject().destroyPending()) return;
    if (UIManager* shell = shell_.Get()) shell->uiState = UIState::INVENTORYPANEL;
    // A merge not yet made is dropped: the monsters stay as they are.
    StopAnimation();
    ResetMergeArea(true);
    if (playerDeck) playerDeck->InitEquipments();
}

platform::Animator* MergeArea::BoardAnimator() const {
    return gameObject().GetComponent<platform::Animator>();
}

void MergeArea::StopAnimation() {
    animatorOff_.Kill();
    onAnimationPlaying = false;
    platform::Animator* animator = BoardAnimator();
    if (!animator) return;
    animator->ResetTrigger(kMergeTrigger);
    if (animator->controller()) animator->Play(animator->controller()->defaultState());
    animator->SetEnabled(false);
}

std::vector<MonsterInfoPtr> MergeArea::OffBoard() const {
    if (!inventory) return {};
    return Inventory::ItemsWithout(inventory->monsterInfos, copyMonsterInfos);
}

bool MergeArea::OnBoard(const MonsterInfoPtr& monsterInfo) const {
    return std::find(copyMonsterInfos.begin(), copyMonsterInfos.end(), monsterInfo) !=
           copyMonsterInfos.end();
}

int MergeArea::HeldOfKind(const MonsterInfo& monsterInfo) const {
    if (!inventory || !monsterInfo.monster) return 0;
    return static_cast<int>(
        std::count_if(inventory->monsterInfos.begin(), inventory->monsterInfos.end(),
                      [&](const MonsterInfoPtr& m) {
                          return m && m->monster && SameKind(*m->monster, *monsterInfo.monster);
                      }));
}

void MergeArea::ShowCandidates(std::vector<MonsterInfoPtr> list) {
    candidates_ = std::move(list);
    if (!inventory) return;
    // A list that reflowed after each pick would move the next card from under the finger:
    // the places are the board's whole choice, and only a change of the collection moves them.
    std::vector<MonsterInfoPtr> places =
        Inventory::FilterAndSortItems(inventory->monsterInfos, NotLegendary, Inventory::TierKey);
    if (places != places_ || !ListShowsPlaces()) {
        places_ = std::move(places);
        marks_.clear();
        inventory->SpawnItems(places_);
    }
    for (std::size_t i = 0; i < inventory->spawnedMonsterSlots.size(); ++i) {
        MonsterSlot* card = inventory->spawnedMonsterSlots[i].Get();
        if (!card || !card->monsterInfo) continue;
        const MonsterInfoPtr& info = card->monsterInfo;
        const bool offered =
            std::find(candidates_.begin(), candidates_.end(), info) != candidates_.end();
        const MergeCandidateMark::Look look = OnBoard(info) ? MergeCandidateMark::Look::GAP
                                              : offered     ? MergeCandidateMark::Look::OFFERED
                                                            : MergeCandidateMark::Look::DIMMED;
        if (MergeCandidateMark* mark = MarkOf(i)) mark->Show(look, HeldOfKind(*info), kSlotCount);
        // Only what the board can take now answers a tap, as a finger finds it. A card kept in
        // its place for the eye is no card of the list by name either, so the list's cards by
        // name stay the board's candidates in order, however the places fill.
        if (auto* button = card->gameObject().GetComponent<platform::Button>())
            button->interactable = offered;
        card->gameObject().name = offered ? inventory->itemSlotPrefab.name : placeName;
    }
}

bool MergeArea::ListShowsPlaces() const {
    const auto& cards = inventory->spawnedMonsterSlots;
    if (cards.size() != places_.size()) return false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const MonsterSlot* card = cards[i].Get();
        if (!card || card->gameObject().destroyPending() || card->monsterInfo != places_[i])
            return false;
    }
    return true;
}

MergeCandidateMark* MergeArea::MarkOf(std::size_t place) {
    MonsterSlot* card = inventory->spawnedMonsterSlots[place].Get();
    if (marks_.size() < inventory->spawnedMonsterSlots.size())
        marks_.resize(inventory->spawnedMonsterSlots.size());
    platform::Ref<MergeCandidateMark>& mark = marks_[place];
    if (mark && mark->transform().parent() == &card->transform()) return mark.Get();
    mark = nullptr;
    if (!candidateMarkPrefab) return nullptr;
    platform::SceneObject* object = scene().CreateInstance(
        candidateMarkPrefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &card->gameObject());
    if (!object) return nullptr;
    object->transform().localPosition = glm::vec3(0.0f);
    mark = object->GetComponent<MergeCandidateMark>();
    return mark.Get();
}

void MergeArea::ClearMarks() {
    for (const platform::Ref<MergeCandidateMark>& mark : marks_) {
        if (!mark || mark->gameObject().destroyPending()) continue;
        mark->gameObject().SetActive(false);
        scene().Destroy(&mark->gameObject());
    }
    marks_.clear();
    if (inventory) {
        for (const platform::Ref<MonsterSlot>& card : inventory->spawnedMonsterSlots) {
            if (!card) continue;
            if (auto* button = card->gameObject().GetComponent<platform::Button>())
                button->interactable = true;
            card->gameObject().name = inventory->itemSlotPrefab.name;
        }
    }
    places_.clear();
}

int MergeArea::PlacedLevel() const {
    // The level as the cards read it: a stored level beyond a record's table reads as its end.
    int level = 0;
    for (const MonsterInfoPtr& m : copyMonsterInfos) {
        if (m && m->monster) level = std::max(level, m->TableLevel());
    }
    return level;
}

void MergeArea::UpdatePreview() {
    if (!mergePreview) return;
    const MonsterInfoPtr& first = copyMonsterInfos[0];
    if (!first || !first->monster) {
        mergePreview->Hide();
        return;
    }
    const int placed =
        static_cast<int>(std::count_if(copyMonsterInfos.begin(), copyMonsterInfos.end(),
                                       [](const MonsterInfoPtr& m) { return m && m->monster; }));
    const Monster* result = MergeResult(*first->monster);
    int level = PlacedLevel();
    if (result) level = std::min(level, result->GetMaxLevel());
    mergePreview->Show(result, level, kSlotCount - placed);
}

}  // namespace game
