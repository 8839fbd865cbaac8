// A behaviour attached to a scene object. The runtime calls the hooks below in the frame's
// fixed order; all of them are empty unless a component needs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class Collider;
class Scene;
class SceneObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Services run first; within one order number, creation order decides.
    virtual int ExecutionOrder() const { return 0; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // A class without a per-frame hook of its own lands here once and leaves the update list.
    virtual void OnUpdate() { noUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // Runs the routine up to its first wait at once; it stops with this object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    bool created() const { return created_; }
    bool started() const { return started_; }
    std::uint64_t creationIndex() const { return creationIndex_; }

  protected:
    // A component with nothing to do in its per-frame hook until something wakes it (an idle
    // pooled effect) leaves the update list while asleep, as a switched-off one does, and
    // takes its place again, in order, when woken.
    void SetUpdatesAsleep(bool asleep);

  private:
    friend class Scene;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    // Where this component's class sits in each searched type (the scene's, by type slot).
    std::vector<std::ptrdiff_t>* typedOffsets_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool noUpdate_ = false;   // its class has no OnUpdate of its own
    bool inUpdates_ = false;  // in the scene's update list or joining it
    bool updatesAsleep_ = false;
};

}  // namespace platform
