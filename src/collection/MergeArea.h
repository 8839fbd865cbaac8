// The merge board: three slots fed by the collection list's candidates, which take three
// owned monsters of one name and tier, and the merge at the end of the board's animation that
// turns them into one monster of the next tier.
#pragma once

#include <string>
#include <vector>

#include "collection/MonsterInfo.h"
#include "platform/AnimationEventReceiver.h"
#include "platform/Button.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/TweenHandle.h"

namespace platform {
class Animator;
}

namespace game {

class Inventory;
class MergeCandidateMark;
class MergePreview;
class MergeSlot;
class MonsterSlot;
class PlayerDeck;
class UIManager;

class MergeArea : public platform::AnimationEventReceiver {
  public:
    static constexpr int kSlotCount = 3;
    // The board's animator: this trigger plays the merge, whose clip carries this event.
    static constexpr const char* kMergeTrigger = "merge";
    static constexpr const char* kMergeEvent = "MergeItems";
    // The side slots' local x, in view and out of the screen, and the slide between them.
    static constexpr float kSideSlotInX = 300.0f;
    static constexpr float kSideSlotOutX = 700.0f;
    static constexpr float kSlideSeconds = 0.3f;
    // The animator stays on this long after a merge, for the clip's tail.
    static constexpr float kAnimatorOffDelay = 0.2f;

    std::vector<platform::Ref<MergeSlot>> mergeSlots;  // 0 the centre, 1 and 2 its flanks
    platform::Ref<platform::Button> mergeMonstersButton;
    platform::Template mergeMonsterSlotPrefab;
    platform::Ref<platform::SceneObject> mergeDescText;
    std::vector<platform::Ref<MonsterSlot>> copySlots =
        std::vector<platform::Ref<MonsterSlot>>(kSlotCount);
    std::vector<MonsterInfoPtr> copyMonsterInfos = std::vector<MonsterInfoPtr>(kSlotCount);
    platform::Ref<Inventory> inventory;
    platform::Ref<PlayerDeck> playerDeck;
    bool onAnimationPlaying = false;
    // Laid over each card of the list while the board is shown (carries a MergeCandidateMark).
    platform::Template candidateMarkPrefab;
    // The object name of a list card the board cannot take now (veiled, or the gap of one on
    // the board); a card the board takes keeps the list's own card name.
    std::string placeName = "MergePlace";
    platform::Ref<MergePreview> mergePreview;

    // Places a monster of the candidate list on the first free slot.
    void SetMonsterToMerge(const MonsterInfoPtr& monsterInfo);
    // Takes the monster off that slot and frees it; slot 0 clears the whole board.
    void RemoveItemFromMergeSlot(int mergeSlotIndex);
    void MergeAnimationStart();
    // The merge rule: the next tier of the same name, the highest level, equipped if any was.
    void MergeItems();
    void ResetMergeArea(bool exit);
    // Every monster that is not on the board and not LEGENDARY, by tier.
    void SpawnMergeAreaItems();
    // The monsters that can join `monsterInfo`: its name and tier, not on the board.
    void SpawnSelectedMonsterMergeItems(const MonsterInfoPtr& monsterInfo);
    // The merge button shows exactly while all three slots hold a monster.
    void MergeControl();
    // The first slot index without a card; kSlotCount when all have one.
    int GetEmptySlotIndex() const;
    MergeSlot* GetEmptyMergeSlot() const;
    void GetMergeSlotsToScene(bool outOfScreen);

    template <class List>
    static bool AreAllSlotsFull(const List& list) {
        for (const auto& entry : list) {
            if (!entry) return false;
        }
        return true;
    }
    template <class List>
    static void ClearList(List& list) {
        for (auto& entry : list) entry = {};
    }

    // The definition three monsters of `monster`'s line and tier merge into; nullptr when
    // there is none (a LEGENDARY record, or a line without its next tier).
    const Monster* MergeResult(const Monster& monster) const;
    // What the collection list offers while the board is shown, in list order.
    const std::vector<MonsterInfoPtr>& candidates() const { return candidates_; }
    // The list's places while the board is shown, in list order: every monster that is not
    // LEGENDARY, by tier, those on the board included (their places stay, empty), so a card
    // keeps its place while the board fills. Empty while the board is closed.
    const std::vector<MonsterInfoPtr>& places() const { return places_; }
    // How many monsters of `monsterInfo`'s name and tier the collection holds.
    int HeldOfKind(const MonsterInfo& monsterInfo) const;

    void OnAnimationEvent(const std::string& eventName) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    platform::Animator* BoardAnimator() const;
    // Puts the board's animator back to rest and off; a merge under way is dropped.
    void StopAnimation();
    // The collection minus the monsters on the board.
    std::vector<MonsterInfoPtr> OffBoard() const;
    bool OnBoard(const MonsterInfoPtr& monsterInfo) const;
    // Offers `list` on the list's places: the list is rebuilt only when the places changed,
    // and each card is marked as offered, veiled or left as the gap of a placed monster.
    void ShowCandidates(std::vector<MonsterInfoPtr> list);
    bool ListShowsPlaces() const;
    MergeCandidateMark* MarkOf(std::size_t place);
    // The list's cards without the board's marks, taking taps again.
    void ClearMarks();
    // The highest level among the monsters on the board, as their cards show it: what the
    // merged monster keeps.
    int PlacedLevel() const;
    void UpdatePreview();

    std::vector<MonsterInfoPtr> candidates_;
    std::vector<MonsterInfoPtr> places_;
    std::vector<platform::Ref<MergeCandidateMark>> marks_;  // by place
    platform::TweenHandle animatorOff_;
    // The shell whose mode the board set; a closing board never makes one.
    platform::Ref<UIManager> shell_;
};

}  // namespace game
