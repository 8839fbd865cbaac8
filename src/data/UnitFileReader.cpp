/*
 * Reads a unit's animation timings one by one, then checks the attack's hit time against the
 * length of its clip.
 */
#include "data/UnitFileReader.h"

namespace game {

void UnitFileReader::ReadAnimation(FieldReader reader, AnimationTimings& out) {
    reader.Float("idleClipLength", out.idleClipLength, Range::POSITIVE);
    reader.Float("walkClipLength", out.walkClipLength, Range::POSITIVE);
    const bool clipRead = reader.Float("attackClipLength", out.attackClipLength, Range::POSITIVE);
    const bool hitRead = reader.Float("attackHitTime", out.attackHitTime, Range::POSITIVE);
    reader.Float("deathClipLength", out.deathClipLength, Range::POSITIVE);
    // Compared only when both fields were read, so a failed read never takes part. Equality
    // passes: a hit at 0.5 s in a clip of 0.5 s is accepted.
    if (clipRead && hitRead && out.attackHitTime > out.attackClipLength) {
        reader.Error("attackHitTime", FieldReader::Number(out.attackHitTime) +
                                          " s is after the end of the attack clip (" +
                                          FieldReader::Number(out.attackClipLength) + " s)");
    }
}

}  // namespace game
