// Owns every scene object and runs the fixed frame: input, first-frame hooks, physics,
// per-frame hooks, routines, navigation, animation, tweens, destruction and reload, then the
// preference store's write of the frame.
// A reload destroys every object and runs the scene recipe again; static storage, the
// preference store and the random engine carry over.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/FrameObserver.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/SceneSystem.h"
#include "platform/Template.h"

namespace platform {

class PreferenceStore;

class Scene {
  public:
    using Recipe = std::function<void(Scene&)>;

    // A scene without a store of its own gets an in-memory one.
    explicit Scene(PreferenceStore* prefs = nullptr, std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The loaded scene that service lookups search.
    static Scene* Active() { return active_; }

    std::string name = "Main";
    PreferenceStore& prefs() { return *prefs_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    // How many times the recipe has built the scene (1 after the first load).
    int loadCount() const { return loadCount_; }

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* CreateInstance(const Template& recipe, const glm::vec3& position = glm::vec3(0),
                                const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                SceneObject* parent = nullptr);
    // Removed at the end of this frame, or after `delay` seconds of game time.
    void Destroy(SceneObject* object, float delay = 0.0f);
    void Destroy(Component* component);

    // While a build is open, creation hooks wait until the outermost build closes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // The first active component of type T, in creation order.
    template <class T>
    T* FindComponent() const {
        for (const TypedEntry& e : Typed<T>()) {
            if (!e.component->destroyed_ && e.component->gameObject().activeInHierarchy())
                return static_cast<T*>(e.typed);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedEntry& e : Typed<T>()) {
            if (e.component->destroyed_) continue;
            if (!includeInactive && !e.component->gameObject().activeInHierarchy()) continue;
            out.push_back(static_cast<T*>(e.typed));
        }
        return out;
    }
    // Depth first, roots and children in sibling order.
    void ForEachInHierarchy(const std::function<void(SceneObject&)>& visit) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::size_t objectCount() const;

    template <class S>
    S& System() {
        for (auto& s : systems_) {
            if (auto* p = dynamic_cast<S*>(s.get())) return *p;
        }
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }

    // The system of that kind when the scene has made one, without making it.
    template <class S>
    S* FindSystem() const {
        for (const auto& s : systems_) {
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        }
        return nullptr;
    }

    // At most one; it only watches (nullptr: none).
    void SetFrameObserver(FrameObserver* observer) { frameObserver_ = observer; }

    void SetRecipe(Recipe recipe) { recipe_ = std::move(recipe); }
    // Builds the scene from its recipe (the first load).
    void Load();
    void RequestReload() { reloadPending_ = true; }
    bool reloadPending() const { return reloadPending_; }

    // One fixed frame of 1/60 s.
    void Step();
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // The quit hooks of every component, then the scene is torn down and the store written.
    void Quit();
    bool quitting() const { return quitting_; }

    // Routines (used through Component).
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Runtime internals used by SceneObject and Component.
    void ComponentAttached(Component& c);
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);
    void ComponentEnabledChanged(Component& c);
    // A started component that was switched or turned back on takes its place in the update
    // list again; the list holds only those that may run.
    void RejoinUpdates(Component& c);
    std::vector<SceneObject*>& rootList() { return roots_; }

  private:
    // Every live component of one type, in creation order. A list is made by one scan the
    // first time its type is searched, then kept up to date as components are attached and
    // freed: searches by type run every frame, and a dynamic_cast over the whole scene each
    // time was the most expensive thing a battle did.
    struct TypedEntry {
        Component* component;
        void* typed;  // the same object as T*
    };
    struct TypedList {
        void* (*cast)(Component*) = nullptr;  // the T* of a component, or null
        std::vector<TypedEntry> entries;
    };
    // A small number per searched type, handed out on the type's first search and the same for
    // every scene, so that a search finds its list by index instead of by comparing type names.
    static std::size_t NextTypeSlot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<TypedEntry>& Typed() const {
        const std::size_t slot = TypeSlot<T>();
        if (slot >= typedLists_.size()) typedLists_.resize(slot + 1);
        TypedList& list = typedLists_[slot];
        if (!list.cast) {
            list.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            for (Component* c : components_) {
                if (void* t = AsTyped(*c, slot)) list.entries.push_back({c, t});
            }
        }
        return list.entries;
    }
    // The component as the searched type of that slot, or null. Whether a class is of a type,
    // and where in it that type sits, never changes, so each class is cast once per searched
    // type: the frames that create units and shots would otherwise pay a dynamic_cast for
    // every searched type on every new component.
    void* AsTyped(Component& c, std::size_t slot) const;
    void TypedAttached(Component& c);
    // Drops every component whose destroyed flag is set, before its memory goes.
    void TypedFreed();
    void TypedFreed(const Component& c);

    struct RoutineEntry {
        std::uint64_t id;
        HandleId owner;
        Routine::Handle frame;
        std::int64_t lastRunFrame;
        bool finished = false;
    };

    void ForEachSystem(void (SceneSystem::*phase)());
    void RunStarts();
    void RunUpdates();
    static bool MayRun(const Component& c);
    void RunRoutines();
    void Resume(RoutineEntry& entry);
    bool WaitDone(const RoutineEntry& entry) const;
    void SweepRoutines();
    void FlushDestroy();
    void DestroyNow(const std::vector<SceneObject*>& doomed);
    void DestroyAll();
    void QueueStart(Component& c);

    static inline Scene* active_ = nullptr;

    std::unique_ptr<PreferenceStore> ownPrefs_;
    PreferenceStore* prefs_;
    Random random_;
    Input input_;
    Recipe recipe_;
    FrameObserver* frameObserver_ = nullptr;
    int loadCount_ = 0;
    bool reloadPending_ = false;
    bool quitting_ = false;
    bool inStep_ = false;
    int buildDepth_ = 0;
    std::uint64_t nextCreationIndex_ = 1;
    std::uint64_t nextRoutineId_ = 1;
    std::int64_t frameIndex_ = 0;

    // By type slot; a list without a cast has not been searched in this scene yet.
    mutable std::vector<TypedList> typedLists_;
    // By concrete class, by type slot: where the type's pointer sits from the Component's, or
    // one of the two marks below.
    static constexpr std::ptrdiff_t kNotCast = PTRDIFF_MAX;
    static constexpr std::ptrdiff_t kNotOfType = PTRDIFF_MIN;
    mutable std::unordered_map<std::type_index, std::vector<std::ptrdiff_t>> typedOffsets_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> updateList_;  // execution order, then creation order
    std::vector<Component*> updateJoin_;  // joins the update list after the running pass
    // The running pass's place and end in the update list, which a rejoining component moves.
    std::size_t updateCursor_ = 0;
    std::size_t updateEnd_ = 0;
    bool updating_ = false;
    std::vector<Component*> startQueue_;
    std::vector<Component*> buildPending_;
    std::vector<HandleId> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct Delayed {
        HandleId object;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
};

}  // namespace platform
