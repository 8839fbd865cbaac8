/*
 * Each creator wraps a getter and a setter in a tween and hands it to Adopt, which gives it an id,
 * registers it and appends it to roots_. OnTweens then moves the active ones by the frame's step.
 * Ending a tween only sets a flag; Sweep frees flagged tweens, and only while depth_ is 0, so
 * callbacks may create, complete or kill tweens in the middle of a pass. The registry is shared by
 * all managers, so a tween is unregistered before the destructor or Sweep lets it go.
 */
#include "platform/TweenManager.h"

#include <map>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/PropertyTween.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TweenSequence.h"

namespace platform {

namespace {

// Every live tween by id, across scenes, so that a handle never reaches a freed tween even
// when it outlives its manager.
std::map<std::uint64_t, Tween*>& Registry() {
    static std::map<std::uint64_t, Tween*> registry;
    return registry;
}

// Transform tweens hold the scene object's handle, never the transform's address.
Transform* TransformOf(HandleId object) {
    // The cast relies on the handle having been taken from a scene object, as TransformTween and
    // LookAt do. Null means the object is gone.
    auto* o = static_cast<SceneObject*>(Object::Resolve(object));
    return o ? &o->transform() : nullptr;
}

// The rightmost factor turns first. With (90, 90, 0) the x turn takes the up axis to +z and the y
// turn takes it on to +x; in the opposite order it would end at +z.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

template <class T>
std::unique_ptr<PropertyTween<T>> TransformTween(Transform& transform, float duration,
                                                 T (*get)(Transform&),
                                                 void (*set)(Transform&, const T&), T end) {
    const HandleId id = transform.gameObject().Handle();
    auto tween = std::make_unique<PropertyTween<T>>(
        duration,
        [id, get] {
            Transform* t = TransformOf(id);
            return t ? get(*t) : T{};
        },
        [id, set](const T& v) {
            if (Transform* t = TransformOf(id)) set(*t, v);
        },
        end);
    // SetTarget later replaces only the target, so the tween stays tied to the object it moves
    // through its owner.
    tween->owner = tween->target = id;
    return tween;
}

template <int Axis>
std::unique_ptr<PropertyTween<float>> WorldAxisTween(Transform& transform, float end,
                                                     float duration) {
    return TransformTween<float>(
        transform, duration, [](Transform& t) { return t.position()[Axis]; },
        [](Transform& t, const float& v) {
            // Reads the position afresh on each write and changes one axis, so tweens on the other
            // axes of the same transform can run at the same time.
            glm::vec3 p = t.position();
            p[Axis] = v;
            t.SetPosition(p);
        },
        end);
}

template <int Axis>
std::unique_ptr<PropertyTween<float>> LocalAxisTween(Transform& transform, float end,
                                                     float duration) {
    return TransformTween<float>(
        transform, duration, [](Transform& t) { return t.localPosition[Axis]; },
        [](Transform& t, const float& v) { t.localPosition[Axis] = v; }, end);
}

// The getter may be null if the caller fixes the start with SetFrom, as Float and Color do. With
// an owner, its destruction ends the tween; without one, whatever the setter captured has to
// outlive the tween.
template <class T>
std::unique_ptr<PropertyTween<T>> ValueTween(Object* owner, float duration,
                                             std::function<T()> getter,
                                             std::function<void(const T&)> setter, T end) {
    auto tween =
        std::make_unique<PropertyTween<T>>(duration, std::move(getter), std::move(setter), end);
    if (owner) tween->owner = tween->target = owner->Handle();
    return tween;
}

// A tween with nothing to move: the call is its end.
class CallTween : public Tween {
  public:
    CallTween(float delaySeconds, std::function<void()> call)
        : Tween(0.0f), call_(std::move(call)) {
        // The tween itself has zero length and the whole wait is its delay; a negative delay
        // counts as 0.
        delay = delaySeconds > 0.0f ? delaySeconds : 0.0f;
    }

  protected:
    void Render(std::int64_t, double, bool) override {
        // There is no value to write, so the step only checks that the owner and target still
        // exist.
        if (!Alive()) killed = true;
    }
    void OnEnd(bool silent) override {
        // A silent pass, such as a sequence rewinding between loops, must not run the call.
        if (!silent) Fire(call_);
    }

  private:
    std::function<void()> call_;
};

}  // namespace

TweenManager::~TweenManager() {
    for (auto& t : roots_) {
        // Handles can outlive the manager, and a registry entry left behind would lead them to
        // freed memory. Slots emptied by Release are null.
        if (t) Unregister(*t);
    }
}

// Ids start at 1, so the 0 of an empty handle finds nothing.
Tween* TweenManager::Find(std::uint64_t id) {
    auto& registry = Registry();
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

void TweenManager::Unregister(Tween& tween) {
    Registry().erase(tween.id);
    // Children taken over by a sequence keep their own registry entries, so these go with the
    // parent, down through nested sequences.
    tween.ForEachChild(Unregister);
}

TweenHandle TweenManager::Adopt(std::unique_ptr<Tween> tween) {
    // The counter is static, so an id is unique across managers and an old handle cannot match
    // another scene's tween.
    tween->id = nextId_++;
    tween->manager = this;
    // The pointer stays valid as roots_ grows, since the vector moves the owning pointers and not
    // the tweens.
    Registry()[tween->id] = tween.get();
    TweenHandle handle(tween->id);
    roots_.push_back(std::move(tween));
    return handle;
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    // Sequences are built right after their children are made: search from the back.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        // Leaves a null slot instead of erasing it, so the indices of a pass under way still hold;
        // Sweep removes it later. The registry entry stays too, so the caller must keep the
        // returned tween alive until it is unregistered.
        if (it->get() == &tween) return std::move(*it);
    }
    return nullptr;
}

// ---- creators

TweenHandle TweenManager::Move(Transform& transform, glm::vec3 end, float duration) {
    return Adopt(TransformTween<glm::vec3>(
        transform, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, end));
}

TweenHandle TweenManager::MoveX(Transform& transform, float end, float duration) {
    return Adopt(WorldAxisTween<0>(transform, end, duration));
}
TweenHandle TweenManager::MoveY(Transform& transform, float end, float duration) {
    return Adopt(WorldAxisTween<1>(transform, end, duration));
}
TweenHandle TweenManager::MoveZ(Transform& transform, float end, float duration) {
    return Adopt(WorldAxisTween<2>(transform, end, duration));
}

TweenHandle TweenManager::LocalMove(Transform& transform, glm::vec3 end, float duration) {
    return Adopt(TransformTween<glm::vec3>(
        transform, duration, [](Transform& t) { return t.localPosition; },
        [](Transform& t, const glm::vec3& v) { t.localPosition = v; }, end));
}

TweenHandle TweenManager::LocalMoveX(Transform& transform, float end, float duration) {
    return Adopt(LocalAxisTween<0>(transform, end, duration));
}
TweenHandle TweenManager::LocalMoveY(Transform& transform, float end, float duration) {
    return Adopt(LocalAxisTween<1>(transform, end, duration));
}
TweenHandle TweenManager::LocalMoveZ(Transform& transform, float end, float duration) {
    return Adopt(LocalAxisTween<2>(transform, end, duration));
}

TweenHandle TweenManager::Scale(Transform& transform, glm::vec3 end, float duration) {
    return Adopt(TransformTween<glm::vec3>(
        transform, duration, [](Transform& t) { return t.localScale; },
        [](Transform& t, const glm::vec3& v) { t.localScale = v; }, end));
}

TweenHandle TweenManager::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}

TweenHandle TweenManager::ScaleBy(Transform& transform, glm::vec3 delta, float duration) {
    // Relative can still be set here because the new tween has not started. A scale of 1 with a
    // delta of 0.2 ends at 1.2.
    return Scale(transform, delta, duration).SetRelative();
}

TweenHandle TweenManager::ScaleBy(Transform& transform, float delta, float duration) {
    return ScaleBy(transform, glm::vec3(delta), duration);
}

TweenHandle TweenManager::Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    return Adopt(TransformTween<glm::quat>(
        transform, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const glm::quat& q) { t.SetRotation(q); }, FromEuler(eulerDegrees)));
}

TweenHandle TweenManager::LocalRotate(Transform& transform, glm::vec3 eulerDegrees,
                                      float duration) {
    return Adopt(TransformTween<glm::quat>(
        transform, duration, [](Transform& t) { return t.localRotation; },
        [](Transform& t, const glm::quat& q) { t.localRotation = q; }, FromEuler(eulerDegrees)));
}

TweenHandle TweenManager::LookAt(Transform& transform, glm::vec3 worldTarget, float duration,
                                 glm::vec3 worldUp) {
    // The identity rotation is only there to fill the end argument; the end rule below supplies
    // the real one.
    auto tween = TransformTween<glm::quat>(
        transform, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const glm::quat& q) { t.SetRotation(q); }, glm::quat(1, 0, 0, 0));
    const HandleId id = transform.gameObject().Handle();
    tween->SetEndRule([id, worldTarget, worldUp](const glm::quat& start) {
        Transform* t = TransformOf(id);
        // With the object gone the end equals the start, so there is no turn to make.
        if (!t) return start;
        // Let the transform's own look-at decide, then put the rotation back.
        const glm::quat saved = t->localRotation;
        t->LookAt(worldTarget, worldUp);
        // Read in world space, as the tween's getter and setter work on the world rotation.
        const glm::quat end = t->rotation();
        t->localRotation = saved;
        return end;
    });
    return Adopt(std::move(tween));
}

TweenHandle TweenManager::Float(Object* owner, float from, float to, float duration,
                                std::function<void(float)> setter) {
    auto tween = ValueTween<float>(
        owner, duration, nullptr, [set = std::move(setter)](const float& v) { set(v); }, to);
    // The start is fixed now, whatever the value is when the delay ends, so no getter is needed.
    tween->SetFrom(from);
    return Adopt(std::move(tween));
}

TweenHandle TweenManager::FloatTo(Object* owner, std::function<float()> getter,
                                  std::function<void(float)> setter, float end, float duration) {
    return Adopt(ValueTween<float>(
        owner, duration, std::move(getter), [set = std::move(setter)](const float& v) { set(v); },
        end));
}

TweenHandle TweenManager::Color(Object* owner, glm::vec4 from, glm::vec4 to, float duration,
                                std::function<void(const glm::vec4&)> setter) {
    auto tween = ValueTween<glm::vec4>(owner, duration, nullptr, std::move(setter), to);
    tween->SetFrom(from);
    return Adopt(std::move(tween));
}

TweenHandle TweenManager::ColorTo(Object* owner, std::function<glm::vec4()> getter,
                                  std::function<void(const glm::vec4&)> setter, glm::vec4 end,
                                  float duration) {
    return Adopt(ValueTween<glm::vec4>(owner, duration, std::move(getter), std::move(setter), end));
}

TweenHandle TweenManager::DelayedCall(float delay, std::function<void()> call, Object* owner) {
    auto tween = std::make_unique<CallTween>(delay, std::move(call));
    if (owner) tween->owner = tween->target = owner->Handle();
    return Adopt(std::move(tween));
}

SequenceHandle TweenManager::Sequence() {
    return SequenceHandle(Adopt(std::make_unique<TweenSequence>()).id());
}

// ---- running

void TweenManager::OnTweens() {
    // While this is above 0, a Sweep reached from a callback returns at once. Otherwise it could
    // free the tween being run or shift the slots under the loop.
    ++depth_;
    // Tweens made by callbacks during the pass join after it.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index each time, because a callback that creates a tween may reallocate
        // roots_.
        Tween* t = roots_[i].get();
        // Skips slots emptied by a sequence, and tweens that an earlier callback in this pass has
        // ended.
        if (!t || !t->Active()) continue;
        if (!t->Alive()) {
            t->killed = true;
            continue;
        }
        const float step = t->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        // The position also counts through the delay, so a tween that is still waiting advances
        // here as well.
        Advance(*t, t->position + step);
    }
    --depth_;
    Sweep();
}

void TweenManager::Advance(Tween& tween, double position) {
    // Tells CompleteTween that a step is running, so that a callback completing its own tween does
    // not enter GoTo a second time.
    tween.busy = true;
    tween.GoTo(position, false);
    tween.busy = false;
    // Carries out a completion asked for during the step, unless the tween was killed or finished
    // in the meantime.
    if (tween.completeRequested && tween.Active()) CompleteTween(tween);
}

void TweenManager::CompleteTween(Tween& tween) {
    if (tween.parent || !tween.Active()) return;
    if (tween.busy) {
        // A callback of its own asked; it finishes once the running step has unwound.
        if (!tween.completing) tween.completeRequested = true;
        return;
    }
    if (!tween.Alive()) {
        tween.killed = true;
        return;
    }
    ++depth_;
    tween.busy = tween.completing = true;
    tween.completeRequested = false;
    // An endless tween has no last loop to jump to, so it stops at the end of the current one.
    if (tween.EffectiveLoops() < 0) {
        tween.GoToLoopEnd();
    } else {
        tween.GoTo(tween.Span(), false);
    }
    tween.busy = tween.completing = false;
    // A callback may have killed the tween during the jump, and that kill stands.
    if (!tween.killed) tween.finished = true;
    --depth_;
    // May free the tween when this is the outermost call, so callers must not touch the reference
    // afterwards.
    Sweep();
}

void TweenManager::KillTween(Tween& tween, bool complete) {
    if (tween.parent || !tween.Active()) return;
    if (complete) {
        // The tween may be freed by the time this returns. If it is busy, the request is only
        // noted and Advance completes it later.
        CompleteTween(tween);
    } else {
        // Only a flag, so a callback can kill the very tween that is running it.
        tween.killed = true;
    }
    Sweep();
}

// Keeps depth_ raised for the whole walk, so f may complete or kill tweens while the slots stay in
// place. The one Sweep at the end frees them together.
template <class F>
void TweenManager::ForEachRoot(F&& f) {
    ++depth_;
    // Only the tweens that exist now; completion callbacks may add more.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Tween* t = roots_[i].get()) f(*t);
    }
    --depth_;
    Sweep();
}

void TweenManager::Complete(Object* target) {
    if (!target) return;
    // Taken before the walk, since a completion callback may destroy the target while later tweens
    // are still to be compared.
    const HandleId id = target->Handle();
    ForEachRoot([&](Tween& t) {
        if (t.target == id) CompleteTween(t);
    });
}

void TweenManager::Complete(Transform& target) { Complete(&target.gameObject()); }

void TweenManager::Kill(Object* target, bool complete) {
    if (!target) return;
    const HandleId id = target->Handle();
    ForEachRoot([&](Tween& t) {
        if (t.target == id) KillTween(t, complete);
    });
}

void TweenManager::Kill(Transform& target, bool complete) { Kill(&target.gameObject(), complete); }

void TweenManager::KillAll(bool complete) {
    ForEachRoot([&](Tween& t) { KillTween(t, complete); });
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : roots_) {
        // Tweens that are flagged but not yet swept do not count, so the number is right even
        // inside a callback.
        if (t && t->Active()) ++n;
    }
    return n;
}

void TweenManager::Sweep() {
    if (depth_ > 0) return;
    // Dead tweens are moved out first and freed last, so roots_ is already consistent when their
    // destructors run.
    std::vector<std::unique_ptr<Tween>> dead;
    for (auto& t : roots_) {
        if (t && !t->Active()) {
            // Done before freeing, so a destructor that uses a handle to this tween finds nothing.
            Unregister(*t);
            dead.push_back(std::move(t));
        }
    }
    std::erase(roots_, nullptr);
    // Freeing runs the destructors of whatever the callbacks captured; keep that reentrant.
    ++depth_;
    // Tweens that such a destructor ends stay flagged in roots_ until the next Sweep.
    dead.clear();
    --depth_;
}

}  // namespace platform
