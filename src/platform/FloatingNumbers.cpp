/*
 * Spawn appends each number at the back, so the list stays in spawn order and its front holds the
 * oldest; OnAnimation ages them all and erases the finished ones. Position and opacity are never
 * stored but worked out from age on demand.
 */
#include "platform/FloatingNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Format.h"
#include "platform/Time.h"

namespace platform {

float FloatingNumbers::Number::Progress() const {
    // A zero, negative or NaN lifetime counts as finished, which also avoids the division.
    if (!(style.lifetime > 0.0f)) return 1.0f;
    return std::clamp(age / style.lifetime, 0.0f, 1.0f);
}

glm::vec3 FloatingNumbers::Number::PositionAt(float atAge) const {
    const float t = style.lifetime > 0.0f ? std::clamp(atAge / style.lifetime, 0.0f, 1.0f) : 1.0f;
    // Ease-out: halfway through its life a number has climbed 0.75 of riseHeight.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    return origin + glm::vec3(0.0f, style.riseHeight * eased, 0.0f);
}

float FloatingNumbers::Number::Alpha() const {
    const float t = Progress();
    return t <= 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
}

std::string FloatingNumbers::FormatNumber(float number, int decimals) {
    if (decimals <= 0 || !std::isfinite(number)) return FormatF0(number);
    // The longest float, 39 digits with sign, point and 6 decimals, takes 47 characters, so it
    // fits.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::min(decimals, 6), static_cast<double>(number));
    return text;
}

void FloatingNumbers::Spawn(const Style& style, glm::vec3 worldPosition, float number) {
    if (!shown || maxNumbers == 0) return;
    if (numbers_.size() >= maxNumbers) {
        // Leaves room for one more even after maxNumbers was lowered: 256 live with a limit of 100
        // erases 157.
        numbers_.erase(numbers_.begin(), numbers_.begin() + static_cast<std::ptrdiff_t>(
                                                                numbers_.size() - maxNumbers + 1));
    }
    Number n;
    n.origin = worldPosition;
    n.text = style.prefix + FormatNumber(number, style.decimals);
    n.style = style;
    n.serial = nextSerial_++;
    numbers_.push_back(std::move(n));
}

void FloatingNumbers::OnAnimation() {
    const float dt = Time::deltaTime();
    for (Number& n : numbers_) n.age += dt;
    // Ages summed frame by frame fall a hair short of the life they should reach.
    constexpr float kEpsilon = 1e-5f;
    std::erase_if(numbers_, [](const Number& n) { return n.age + kEpsilon >= n.style.lifetime; });
}

}  // namespace platform
