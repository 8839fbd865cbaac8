#include "platform/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/Animation.h"
#include "platform/AnimationEventReceiver.h"
#include "platform/Scene.h"

namespace platform {

namespace {
// Bounds the work of one step when clips are tiny or zero long.
constexpr int kMaxHandOvers = 8;
constexpr int kMaxLoopsPerStep = 64;
constexpr std::size_t kInlineReceivers = 16;

// currentState returns a reference, so the empty name must outlive the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    override_.reset();
    controller_ = std::move(controller);
    Reset();
}

void Animator::SetController(std::shared_ptr<const AnimatorOverrideController> overrideController) {
    override_ = std::move(overrideController);
    controller_ = override_ ? override_->controller() : nullptr;
    Reset();
}

void Animator::Reset() {
    triggers_.clear();
    floats_.clear();
    bools_.clear();
    // state_ points into the previous controller, so it must not survive the swap.
    state_ = nullptr;
    clip_ = nullptr;
    speedIndex_ = kSpeedUnread;
    // Raised here as well as in Enter, so a running Playback notices the swap even when there is
    // no default state to enter.
    ++pass_;
    time_ = 0.0f;
    loops_ = 0;
    freshPass_ = true;
    if (!controller_) return;
    for (const auto& f : controller_->floats()) floats_.push_back(f.value);
    for (const auto& b : controller_->bools()) bools_.push_back(b.value ? 1 : 0);
    if (const auto* s = controller_->FindState(controller_->defaultState())) Enter(*s);
}

// The clip and the speed parameter's place are cached per state, so both are forgotten here.
// Parameter values and waiting triggers carry over.
void Animator::Enter(const AnimatorController::State& state) {
    state_ = &state;
    clip_ = nullptr;
    speedIndex_ = kSpeedUnread;
    time_ = 0.0f;
    loops_ = 0;
    freshPass_ = true;
    ++pass_;
}

// A name the controller lacks is dropped, and setting a trigger again while it still waits counts
// once.
void Animator::SetTrigger(const std::string& name) {
    if (!controller_ || !controller_->FindTrigger(name)) return;
    if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetFloat(const std::string& name, float value) {
    if (!controller_) return;
    const auto& list = controller_->floats();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) floats_[i] = value;
    }
}

float Animator::GetFloat(const std::string& name) const {
    if (!controller_) return 0.0f;
    const auto& list = controller_->floats();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return floats_[i];
    }
    return 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!controller_) return;
    const auto& list = controller_->bools();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) bools_[i] = value ? 1 : 0;
    }
}

bool Animator::GetBool(const std::string& name) const {
    if (!controller_) return false;
    const auto& list = controller_->bools();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return bools_[i] != 0;
    }
    return false;
}

void Animator::Play(const std::string& stateName) {
    if (!controller_) return;
    if (const auto* s = controller_->FindState(stateName)) Enter(*s);
}

const std::string& Animator::currentState() const { return state_ ? state_->name : Empty(); }

const AnimationClip* Animator::currentClip() const {
    if (!state_) return nullptr;
    // Looked up by name once per state entered, not on every frame of every animator.
    if (!clip_) {
        clip_ = override_ ? override_->FindClip(state_->clip) : controller_->FindClip(state_->clip);
    }
    return clip_;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->length <= 0.0f) return 0.0f;
    // Whole loops plus the fraction of the current one: 2 loops and 0.5 s into a clip of 2 s give
    // 2.25.
    return static_cast<float>(loops_) + time_ / clip->length;
}

float Animator::Rate() const {
    if (!state_) return 0.0f;
    // The factors multiply: animator speed 2, state speed 0.5 and a parameter of 3 give a rate of
    // 3.
    float rate = speed * state_->speed;
    if (state_->speedParameter.empty()) return rate;
    // The parameter's place, found once per state entered; one the controller lacks reads 0.
    if (speedIndex_ == kSpeedUnread) {
        speedIndex_ = kSpeedMissing;
        const auto& list = controller_->floats();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].name == state_->speedParameter) {
                speedIndex_ = static_cast<int>(i);
                break;
            }
        }
    }
    return speedIndex_ >= 0 ? rate * floats_[static_cast<std::size_t>(speedIndex_)] : rate * 0.0f;
}

// Takes the oldest trigger that leads to an existing state, and only that one; the others wait for
// later steps. Needs a controller, which Advance has checked.
bool Animator::ConsumeTrigger() {
    for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
        const auto* trigger = controller_->FindTrigger(*it);
        const auto* target = trigger ? controller_->FindState(trigger->targetState) : nullptr;
        if (!target) continue;  // waits, like a trigger no transition listens to
        triggers_.erase(it);
        // Entering the state it is already in restarts it: a second "attack" swings again.
        Enter(*target);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    if (!state_) {
        const auto* s = controller_->FindState(controller_->defaultState());
        if (!s) return;
        Enter(*s);
    }
    // Paused time or a stopped animator freezes everything, pending triggers included. A state
    // whose own rate is 0 only stands still; triggers still take it elsewhere.
    if (!(dt > 0.0f) || !(speed > 0.0f)) return;
    ConsumeTrigger();
    Playback(dt);
}

void Animator::Playback(float dt) {
    for (int handOver = 0; handOver < kMaxHandOvers; ++handOver) {
        const AnimationClip* clip = currentClip();
        const float rate = Rate();
        // The negated comparisons also stop on NaN. When a clip ends exactly with the step, dt is
        // 0 here: the next state has been entered, but its events at time 0 wait for the next
        // step.
        if (!clip || !(rate > 0.0f) || !(dt > 0.0f)) return;
        const std::uint64_t pass = pass_;
        const float length = std::max(clip->length, 0.0f);
        float to = time_ + dt * rate;

        // A looping clip of zero length would never use up the time, so it takes the play-once
        // path below.
        if (clip->loop && length > 0.0f) {
            for (int loops = 0;; ++loops) {
                // With length 1, time_ 0.75 and an advance of 0.5, this fires the events after
                // 0.75 up to 1, then wraps and fires those from 0 to 0.25, both ends included.
                if (!FireEvents(*clip, time_, std::min(to, length), freshPass_, pass)) return;
                freshPass_ = false;
                if (to < length) {
                    time_ = to;
                    return;
                }
                to -= length;
                time_ = 0.0f;
                ++loops_;
                freshPass_ = true;
                // Past the limit, the remaining whole loops are dropped: 3.25 in a clip of length
                // 1 becomes 0.25. The skipped events do not fire and loops_ does not count them.
                if (loops >= kMaxLoopsPerStep) {
                    time_ = std::fmod(to, length);
                    freshPass_ = false;
                    return;
                }
            }
        }

        const float end = std::min(to, length);
        if (!FireEvents(*clip, time_, end, freshPass_, pass)) return;
        freshPass_ = false;
        // On a held last frame, later steps scan from the end to the end; with freshPass_ off, an
        // event at that very time does not repeat.
        time_ = end;
        // Otherwise the overshoot is turned back into seconds: reaching 1.5 in a clip of length 1
        // at rate 2 hands on 0.25 s.
        if (to < length || state_->holdLastFrame) return;
        const std::string& exitName =
            state_->exitState.empty() ? controller_->defaultState() : state_->exitState;
        const auto* next = controller_->FindState(exitName);
        if (!next) return;
        // The rest of this step plays in the next state, at the next state's rate.
        dt = (to - length) / rate;
        // This entry raises pass_ too; the loop picks up the new number at its top.
        Enter(*next);
    }
}

// Fires the events after `from` up to and including `to`; `includeFrom` adds those exactly at
// `from`, so an event on the border of two steps fires once. On false the caller must return
// without touching time_, which may already belong to another state.
bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                          std::uint64_t pass) {
    for (const auto& e : clip.events) {
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        Send(e.name);
        if (pass_ != pass || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Send(const std::string& eventName) {
    // Receivers may do anything, including swapping the controller and with it the clip that
    // owns the name: both stay alive until the event is through (playback then stops, since
    // the swap starts a new pass).
    auto keepController = controller_;
    auto keepOverride = override_;
    const std::string name = eventName;
    SceneObject& o = gameObject();
    const HandleId objectId = o.Handle();
    // A fight sends a few of these a frame for every fighter: the receivers are listed on the
    // stack, and on the heap only for an object with very many components.
    std::array<HandleId, kInlineReceivers> onStack;
    std::vector<HandleId> onHeap;
    std::size_t count = 0;
    for (const auto& c : o.components()) {
        if (!dynamic_cast<AnimationEventReceiver*>(c.get())) continue;
        if (count < onStack.size()) {
            onStack[count++] = c->Handle();
            continue;
        }
        if (onHeap.empty()) onHeap.assign(onStack.begin(), onStack.end());
        onHeap.push_back(c->Handle());
        ++count;
    }
    const std::span<const HandleId> receivers =
        onHeap.empty() ? std::span<const HandleId>(onStack.data(), count)
                       : std::span<const HandleId>(onHeap);
    for (HandleId id : receivers) {
        auto* obj = static_cast<SceneObject*>(Object::Resolve(objectId));
        auto* r = static_cast<AnimationEventReceiver*>(Object::Resolve(id));
        if (!obj || !obj->activeInHierarchy()) return;
        if (r) r->OnAnimationEvent(name);
    }
}

void Animator::OnCreate() {
    system_ = &scene().System<Animation>();
    system_->Register(*this);
}

void Animator::OnDestroy() {
    // The system keeps a plain pointer, so the animator must leave its list before it is gone.
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

}  // namespace platform
