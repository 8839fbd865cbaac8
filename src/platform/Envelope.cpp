#include "platform/Envelope.h"

#include <algorithm>

namespace platform {

float Envelope::HeldLevel(float t) const {
    if (t < attack) return t / attack;
    const float intoDecay = t - attack;
    if (decay <= 0.0f || intoDecay >= decay) return sustain;
    // A curved fall sounds natural for plucks and hits; a straight one sounds like a fade.
    const float left = 1.0f - intoDecay / decay;
    return sustain + (1.0f - sustain) * left * left;
}

float Envelope::At(float t, float held) const {
    // The end is tested as a whole, so rounding in `t - held` can never leave a last sliver.
    if (t < 0.0f || t >= Length(held)) return 0.0f;
    if (t < held) return HeldLevel(t);
    const float intoRelease = t - held;
    if (intoRelease >= release) return 0.0f;
    const float left = 1.0f - intoRelease / release;
    return HeldLevel(held) * left * left;
}

}  // namespace platform
