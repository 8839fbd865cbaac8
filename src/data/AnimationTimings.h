// Clip lengths of a unit's animations and the moment its attack lands. The attack state's
// damage is tied to the hit frame, so these timings are part of a unit's balance.
#pragma once

namespace game {

struct AnimationTimings {
    float idleClipLength = 1.0f;    // seconds of one idle loop
    float walkClipLength = 1.0f;    // seconds of one walk cycle
    float attackClipLength = 1.0f;  // seconds of the attack clip
    float attackHitTime = 0.5f;     // seconds from the attack clip's start to its hit frame
    float deathClipLength = 1.0f;   // seconds of the death clip
};

}  // namespace game
