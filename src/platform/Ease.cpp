/*
 * Clamps the progress, then evaluates one polynomial per curve, each running from 0 to 1.
 */
#include "platform/Ease.h"

#include <algorithm>

namespace platform {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::LINEAR:
            return t;
        case Ease::IN_QUAD:
            return t * t;
        case Ease::OUT_QUAD:
            return t * (2.0f - t);
        case Ease::IN_OUT_QUAD: {
            if (t < 0.5f) return 2.0f * t * t;
            // The first half mirrored: t = 0.75 gives u = 0.5 and 0.875, which is 1 minus the
            // 0.125 at t = 0.25.
            float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::OUT_CUBIC: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::OUT_BACK: {
            // The usual overshoot constant: about 10 % past the end at its peak.
            constexpr float kOvershoot = 1.70158f;
            float u = t - 1.0f;
            // Here u runs from -1 to 0, so the square outweighs the negative cube near the end: t
            // = 0.5 gives about 1.09.
            return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

}  // namespace platform
