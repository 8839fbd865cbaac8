/*
 * Computes the whole pose afresh each frame from the animator's normalized time, so no progress is
 * kept between frames. While the merge state plays, OnUpdate moves the board's cards within their
 * slots and drives the flash and rays. Once that state ends or the board is gone, Rest puts
 * everything back a single time, with posed_ remembering that this is still due.
 */
#include "collection/MergeAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "collection/MergeArea.h"
#include "collection/MergeSlot.h"
#include "collection/MonsterSlot.h"
#include "platform/Animator.h"
#include "platform/Ease.h"
#include "platform/Transform.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;

glm::quat TurnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// Shown while it has any alpha, grown and turned about its centre.
void Pose(platform::SceneObject& object, float alpha, float scale, float degrees) {
    object.SetActive(alpha > 0.0f);
    object.transform().localScale = glm::vec3(scale, scale, 1.0f);
    object.transform().localRotation = TurnZ(degrees);
}

}  // namespace

void MergeAnimation::OnUpdate() {
    const platform::Animator* animator = gameObject().GetComponent<platform::Animator>();
    MergeArea* board = mergeArea.Get();
    if (!board || !animator || !animator->isActiveAndEnabled() ||
        !animator->IsInState(mergeState)) {
        // Rest runs once per merge, so outside the animation the cards' positions are left to
        // other code.
        if (posed_) Rest();
        return;
    }
    posed_ = true;
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    // Starts slowly and speeds up: at t = 0.275, half of kGatherEnd, the eased value is 0.25.
    const float gather = platform::EaseValue(platform::Ease::IN_QUAD, t / kGatherEnd);

    // Begins at 1 because slot 0 is the centre, and stops at the shorter of the two lists.
    for (std::size_t i = 1; i < board->copySlots.size() && i < board->mergeSlots.size(); ++i) {
        MonsterSlot* card = board->copySlots[i].Get();
        const MergeSlot* slot = board->mergeSlots[i].Get();
        if (!card || !slot) continue;
        glm::vec3& at = card->transform().localPosition;
        // Each card is a child of its slot, so the slot's negated x brings it to the centre. For a
        // slot at 300 and gather 0.25, x is -75 and y about -78.
        at.x = -slot->transform().localPosition.x * gather;
        // The sine is zero at both ends, so the card leaves and lands level; negative y is
        // upwards.
        at.y = -kArcHeight * std::sin(kPi * gather);
    }
    if (MonsterSlot* centre = board->copySlots.empty() ? nullptr : board->copySlots[0].Get()) {
        // It trembles from just before the flanks land until the flash hides it.
        const float shake = t > kGatherEnd * 0.8f ? std::sin(t * 95.0f) * kShakeDegrees : 0.0f;
        centre->transform().localRotation = TurnZ(shake);
    }

    // Runs from 0 at t = 0.45 to 1 at t = 0.8, so t = 0.625 gives 0.5.
    const float rise = std::clamp((t - kFlashStart) / (kFlashPeak - kFlashStart), 0.0f, 1.0f);
    // Past the peak it falls evenly to zero at the clip's end; t = 0.9 gives 0.5.
    const float fade = t <= kFlashPeak ? rise : 1.0f - (t - kFlashPeak) / (1.0f - kFlashPeak);
    // OUT_BACK overshoots 1 before settling. It follows the rise, not the fade, so the flash keeps
    // its full size while it disappears.
    const float swell = platform::EaseValue(platform::Ease::OUT_BACK, rise);
    const float alpha = std::clamp(fade, 0.0f, 1.0f);
    if (flash) {
        flash->color.w = alpha * 0.9f;
        Pose(flash->gameObject(), alpha, 0.25f + 0.95f * swell, 0.0f);
    }
    if (rays) {
        rays->alpha = alpha;
        Pose(rays->gameObject(), alpha, 0.35f + 0.75f * swell, t * 160.0f);
    }
}

void MergeAnimation::Rest() {
    posed_ = false;
    if (MergeArea* board = mergeArea.Get()) {
        // A finished merge may already have discarded the cards, so empty entries are expected
        // here.
        for (const platform::Ref<MonsterSlot>& card : board->copySlots) {
            if (!card) continue;
            card->transform().localPosition = glm::vec3(0.0f);
            // The quaternion takes w first, so this is no rotation.
            card->transform().localRotation = glm::quat(1, 0, 0, 0);
        }
    }
    if (flash) Pose(flash->gameObject(), 0.0f, 1.0f, 0.0f);
    if (rays) Pose(rays->gameObject(), 0.0f, 1.0f, 0.0f);
}

}  // namespace game
