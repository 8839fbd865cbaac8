// A tween of one value (a float, a vector, a colour or a rotation) read and written through
// a getter and a setter. The start value is read when the delay is over, so relative tweens
// and tweens queued behind others start from wherever the value has got to by then.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Tween.h"

namespace platform {

template <class T>
class PropertyTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Decides the end value from the start value (a look-at turns towards a point).
    using EndRule = std::function<T(const T& start)>;

    PropertyTween(float duration, Getter getter, Setter setter, T end)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // A fixed start value instead of the getter's.
    void SetFrom(const T& from) {
        from_ = from;
        fixedFrom_ = true;
    }
    void SetEndRule(EndRule rule) { endRule_ = std::move(rule); }

  protected:
    void Begin() override {
        if (!Alive() || (!fixedFrom_ && !getter_)) {
            killed = true;
            return;
        }
        if (!fixedFrom_) from_ = getter_();
        if (endRule_) {
            to_ = endRule_(from_);
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            to_ = end_;  // a rotation has no meaningful "start plus end"
        } else {
            to_ = relative ? from_ + end_ : end_;
        }
    }

    void Render(std::int64_t loop, double local, bool) override {
        if (!Alive()) {
            killed = true;
            return;
        }
        if (setter_) setter_(Blend(from_, to_, Progress(loop, local)));
    }

  private:
    static T Blend(const T& a, const T& b, float e) {
        if constexpr (std::is_same_v<T, glm::quat>) {
            return glm::normalize(glm::slerp(a, b, e));
        } else {
            return a + (b - a) * e;
        }
    }

    Getter getter_;
    Setter setter_;
    EndRule endRule_;
    T end_;
    T from_{};
    T to_{};
    bool fixedFrom_ = false;
};

}  // namespace platform
