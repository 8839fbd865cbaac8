// The easing curves a tween can follow. Each maps the linear progress of one play (0 to 1) to
// the fraction of the way from the start value to the end value.
#pragma once

namespace platform {

enum class Ease { LINEAR, IN_QUAD, OUT_QUAD, IN_OUT_QUAD, OUT_CUBIC, OUT_BACK };

// Progress outside [0, 1] is clamped; OUT_BACK overshoots past 1 before it settles.
float EaseValue(Ease ease, float t);

}  // namespace platform
