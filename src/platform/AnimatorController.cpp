/*
 * Keeps clips, states, triggers and parameters in vectors searched by name from the front.
 * Whatever is added goes through Upsert, so a name occurs once per list and the latest definition
 * wins; a lookup that finds nothing gives null. The names that link states, clips and triggers are
 * stored unchecked, so they may be added in any order. Returned pointers and references point into
 * the vectors, and a later addition can invalidate them.
 */
#include "platform/AnimatorController.h"

#include <algorithm>

namespace platform {

namespace {
template <class T>
T* ByName(std::vector<T>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.name == name; });
    return it == list.end() ? nullptr : &*it;
}
template <class T>
const T* ByName(const std::vector<T>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.name == name; });
    return it == list.end() ? nullptr : &*it;
}
// Replaces in place, so the other entries keep their index; a new name goes to the end.
template <class T>
T& Upsert(std::vector<T>& list, T item) {
    if (T* existing = ByName(list, item.name)) {
        *existing = std::move(item);
        return *existing;
    }
    list.push_back(std::move(item));
    return list.back();
}
}  // namespace

void AnimatorController::AddClip(AnimationClip clip) {
    // Sorted before storing, because the clip is only handed out as const afterwards.
    clip.SortEvents();
    Upsert(clips_, std::move(clip));
}

// Reusing a name starts from a fresh State, so speed, exit state and the rest return to their
// defaults. Set them through the returned reference before adding another state, which may
// reallocate the vector.
AnimatorController::State& AnimatorController::AddState(const std::string& name,
                                                        const std::string& clipName) {
    if (defaultState_.empty()) defaultState_ = name;
    State s;
    s.name = name;
    s.clip = clipName;
    return Upsert(states_, std::move(s));
}

void AnimatorController::AddTrigger(const std::string& name, const std::string& targetState) {
    Upsert(triggers_, Trigger{name, targetState});
}

void AnimatorController::AddFloat(const std::string& name, float value) {
    Upsert(floats_, FloatParameter{name, value});
}

void AnimatorController::AddBool(const std::string& name, bool value) {
    Upsert(bools_, BoolParameter{name, value});
}

const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    return ByName(clips_, name);
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    return ByName(states_, name);
}

const AnimatorController::Trigger* AnimatorController::FindTrigger(const std::string& name) const {
    return ByName(triggers_, name);
}

const AnimatorController::FloatParameter* AnimatorController::FindFloat(
    const std::string& name) const {
    return ByName(floats_, name);
}

const AnimatorController::BoolParameter* AnimatorController::FindBool(
    const std::string& name) const {
    return ByName(bools_, name);
}

}  // namespace platform
