#include "platform/Scene.h"

#include <algorithm>

#include "platform/PreferenceStore.h"

namespace platform {

namespace {
bool RunsBefore(const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->creationIndex() < b->creationIndex();
}
}  // namespace

Scene::Scene(PreferenceStore* prefs, std::uint64_t seed) : prefs_(prefs), random_(seed) {
    if (!prefs_) {
        ownPrefs_ = std::make_unique<PreferenceStore>();
        prefs_ = ownPrefs_.get();
    }
    active_ = this;
}

Scene::~Scene() {
    DestroyAll();
    SweepRoutines();
    systems_.clear();
    if (active_ == this) active_ = nullptr;
}

SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject* raw = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) {
        raw->transform_.parent_ = &parent->transform();
        parent->transform().children_.push_back(&raw->transform_);
        raw->RefreshActiveInHierarchy();
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

SceneObject* Scene::CreateInstance(const Template& recipe, const glm::vec3& position,
                                   const glm::quat& rotation, SceneObject* parent) {
    if (!recipe) return nullptr;
    BeginBuild();
    SceneObject* root = recipe.build(*this);
    if (root) {
        if (parent) root->transform().SetParent(&parent->transform(), false);
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Wake the batch in execution order, so services are ready before their users.
    while (!buildPending_.empty()) {
        std::vector<Component*> batch = std::move(buildPending_);
        buildPending_.clear();
        std::stable_sort(batch.begin(), batch.end(), RunsBefore);
        for (Component* c : batch) {
            if (!c->destroyed_ && c->gameObject().activeInHierarchy()) ComponentActivated(*c);
        }
    }
}

void Scene::Destroy(SceneObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        delayedDestroy_.push_back({object->Handle(), Time::time() + delay});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object->Handle());
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), component) ==
        componentDestroyQueue_.end()) {
        componentDestroyQueue_.push_back(component);
    }
}

void Scene::ForEachInHierarchy(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        for (Transform* c : o.transform().children()) walk(c->gameObject());
    };
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) walk(*r);
}

std::size_t Scene::objectCount() const { return objects_.size(); }

void Scene::ComponentAttached(Component& c) {
    c.creationIndex_ = nextCreationIndex_++;
    components_.push_back(&c);
    TypedAttached(c);
    updateJoin_.push_back(&c);
    c.inUpdates_ = true;
    if (c.gameObject().activeInHierarchy()) ComponentActivated(c);
}

void* Scene::AsTyped(Component& c, std::size_t slot) const {
    std::vector<std::ptrdiff_t>& offsets = *c.typedOffsets_;
    if (offsets.size() <= slot) offsets.resize(typedLists_.size(), kNotCast);
    std::ptrdiff_t& offset = offsets[slot];
    char* const base = reinterpret_cast<char*>(&c);
    if (offset == kNotCast) {
        void* typed = typedLists_[slot].cast(&c);
        offset = typed ? static_cast<char*>(typed) - base : kNotOfType;
    }
    return offset == kNotOfType ? nullptr : base + offset;
}

void Scene::TypedAttached(Component& c) {
    // One lookup by class per component; after that its searches go by the pointer.
    c.typedOffsets_ = &typedOffsets_[std::type_index(typeid(c))];
    // Attached last, so it is also the last created: appending keeps creation order.
    for (std::size_t slot = 0; slot < typedLists_.size(); ++slot) {
        TypedList& list = typedLists_[slot];
        if (!list.cast) continue;
        if (void* typed = AsTyped(c, slot)) list.entries.push_back({&c, typed});
    }
}

void Scene::TypedFreed() {
    for (TypedList& list : typedLists_) {
        std::erase_if(list.entries, [](const TypedEntry& e) { return e.component->destroyed_; });
    }
}

void Scene::TypedFreed(const Component& c) {
    for (TypedList& list : typedLists_) {
        std::erase_if(list.entries, [&c](const TypedEntry& e) { return e.component == &c; });
    }
}

void Scene::ComponentActivated(Component& c) {
    if (c.destroyed_) return;
    if (buildDepth_ > 0) {
        if (std::find(buildPending_.begin(), buildPending_.end(), &c) == buildPending_.end())
            buildPending_.push_back(&c);
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
        // The creation hook may have switched the object off again.
        if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
        QueueStart(c);
    }
}

void Scene::ComponentDeactivated(Component& c) {
    std::erase(buildPending_, &c);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    StopRoutinesOf(c);
}

void Scene::ComponentEnabledChanged(Component& c) {
    if (!c.created_ || c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
        QueueStart(c);
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Scene::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::Load() {
    BeginBuild();
    if (recipe_) recipe_(*this);
    ++loadCount_;
    EndBuild();
}

void Scene::Step() {
    active_ = this;
    if (frameObserver_) frameObserver_->BeforeFrame(*this);
    inStep_ = true;
    Time::AdvanceClocks();
    // 1. input; the UI dispatches clicks in its input hook.
    input_.BeginFrame();
    ForEachSystem(&SceneSystem::OnInput);
    // 2. first-frame hooks.
    RunStarts();
    // 3. physics.
    ForEachSystem(&SceneSystem::OnPhysics);
    // 4. per-frame hooks.
    RunUpdates();
    // 5. routines.
    RunRoutines();
    // 6. navigation, 7. animation, 8. tweens.
    ForEachSystem(&SceneSystem::OnNavigation);
    ForEachSystem(&SceneSystem::OnAnimation);
    ForEachSystem(&SceneSystem::OnTweens);
    // 9. destruction, then a pending reload.
    FlushDestroy();
    if (reloadPending_) {
        reloadPending_ = false;
        DestroyAll();
        SweepRoutines();
        ForEachSystem(&SceneSystem::OnSceneCleared);
        Load();
    }
    // 10. the store's one write of the frame, when one is due: after the reload, so that the
    // next scene's first keys go with it, and before the next frame can be cut short.
    prefs_->EndFrame();
    // 11.
    ++frameIndex_;
    inStep_ = false;
    Time::AdvanceFrame();
    if (frameObserver_) frameObserver_->AfterFrame(*this);
}

void Scene::ForEachSystem(void (SceneSystem::*phase)()) {
    // A hook may make the first collider or animator of the scene, and with it a new system.
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*phase)();
}

void Scene::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> batch = std::move(startQueue_);
        startQueue_.clear();
        std::stable_sort(batch.begin(), batch.end(), RunsBefore);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            RejoinUpdates(*c);
            c->OnStart();
        }
    }
}

// Started, awake and isActiveAndEnabled, spelled out here so that the pass over every updating
// component makes no call for it.
bool Scene::MayRun(const Component& c) {
    return c.started_ && !c.updatesAsleep_ && c.enabled_ && !c.destroyed_ &&
           c.owner_->activeInHierarchy();
}

void Scene::RunUpdates() {
    if (!updateJoin_.empty()) {
        for (Component* c : updateJoin_) {
            if (c->destroyed_) continue;
            auto at = std::upper_bound(updateList_.begin(), updateList_.end(), c, RunsBefore);
            updateList_.insert(at, c);
        }
        updateJoin_.clear();
    }
    // Components made during the pass join at its end; destroyed ones leave at frame end.
    // One switched back on during the pass takes its place at once, so it runs this frame when
    // its turn is still to come, as it would had it never left.
    updateEnd_ = updateList_.size();
    updating_ = true;
    for (updateCursor_ = 0; updateCursor_ < updateEnd_; ++updateCursor_) {
        Component* c = updateList_[updateCursor_];
        if (MayRun(*c)) c->OnUpdate();
    }
    updating_ = false;
    // Most components have nothing to do each frame, and many sit switched off (pooled
    // objects, closed panels): both leave the list until they could run again. The others
    // keep their order.
    std::erase_if(updateList_, [](Component* c) {
        const bool stays = !c->noUpdate_ && MayRun(*c);
        if (!stays) c->inUpdates_ = false;
        return !stays;
    });
}

void Scene::RejoinUpdates(Component& c) {
    if (c.inUpdates_ || c.noUpdate_ || !MayRun(c)) return;
    c.inUpdates_ = true;
    auto at = std::upper_bound(updateList_.begin(), updateList_.end(), &c, RunsBefore);
    const auto index = static_cast<std::size_t>(at - updateList_.begin());
    updateList_.insert(at, &c);
    if (!updating_) return;
    ++updateEnd_;
    if (index <= updateCursor_) ++updateCursor_;
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        frame.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner.Handle();
    entry->frame = frame;
    entry->lastRunFrame = frameIndex_;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    Resume(e);
    return handle;
}

void Scene::Resume(RoutineEntry& entry) {
    // Between frames counts as the end of the frame before, so the next frame resumes it.
    entry.lastRunFrame = inStep_ ? frameIndex_ : frameIndex_ - 1;
    entry.frame.promise().wait = {};
    entry.frame.resume();
    if (entry.frame.done()) entry.finished = true;
}

void Scene::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : routines_) {
        if (e->id == handle.id) e->finished = true;
    }
}

void Scene::StopRoutinesOf(const Component& owner) {
    for (auto& e : routines_) {
        if (e->owner == owner.Handle()) e->finished = true;
    }
}

bool Scene::IsRoutineRunning(RoutineHandle handle) const {
    for (const auto& e : routines_) {
        if (e->id == handle.id) return !e->finished;
    }
    return false;
}

bool Scene::WaitDone(const RoutineEntry& entry) const {
    // Whatever it waits for, a routine never runs twice in one frame.
    if (entry.lastRunFrame >= frameIndex_) return false;
    const RoutineWait& w = entry.frame.promise().wait;
    constexpr double kEpsilon = 1e-6;
    switch (w.kind) {
        case RoutineWait::Kind::NONE:
        case RoutineWait::Kind::FRAME:
            return true;
        case RoutineWait::Kind::GAME_SECONDS:
            return Time::time() + kEpsilon >= w.until;
        case RoutineWait::Kind::REAL_SECONDS:
            return Time::unscaledTime() + kEpsilon >= w.until;
        case RoutineWait::Kind::UNTIL:
            return w.predicate(w.predicateObject);
        case RoutineWait::Kind::ROUTINE:
            return !IsRoutineRunning({w.routineId});
    }
    return true;
}

void Scene::RunRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->finished) continue;
        auto* owner = static_cast<Component*>(Object::Resolve(e->owner));
        if (!owner || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
            e->finished = true;
            continue;
        }
        if (WaitDone(*e)) Resume(*e);
    }
    SweepRoutines();
}

void Scene::SweepRoutines() {
    // Frames are destroyed here, outside any resume, never from inside one.
    std::vector<std::unique_ptr<RoutineEntry>> dead;
    for (auto& e : routines_) {
        if (e->finished) dead.push_back(std::move(e));
    }
    std::erase_if(routines_, [](const auto& e) { return e == nullptr; });
    for (auto& e : dead) e->frame.destroy();
}

void Scene::FlushDestroy() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (Time::time() + 1e-6 >= it->at) {
            if (auto* o = static_cast<SceneObject*>(Object::Resolve(it->object))) Destroy(o);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> lone = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        std::vector<std::pair<HandleId, Component*>> loneOwners;
        for (Component* c : lone) {
            if (c->destroyed_) continue;
            loneOwners.push_back({c->gameObject().Handle(), c});
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->created_) c->OnDestroy();
            c->destroyed_ = true;
            StopRoutinesOf(*c);
        }
        std::vector<HandleId> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<SceneObject*> doomed;
        for (HandleId id : queue) {
            auto* o = static_cast<SceneObject*>(Object::Resolve(id));
            if (!o) continue;
            std::vector<SceneObject*> subtree;
            o->CollectSubtree(subtree);
            for (SceneObject* s : subtree) {
                if (std::find(doomed.begin(), doomed.end(), s) == doomed.end()) doomed.push_back(s);
            }
        }
        DestroyNow(doomed);
        // Free lone components now that no list refers to them.
        for (auto [ownerId, c] : loneOwners) {
            auto* owner = static_cast<SceneObject*>(Object::Resolve(ownerId));
            if (!owner) continue;  // went with its object
            std::erase(components_, c);
            TypedFreed(*c);
            std::erase(updateList_, c);
            std::erase(updateJoin_, c);
            std::erase(startQueue_, c);
            std::erase(buildPending_, c);
            Component* lone = c;  // clang 14 cannot capture a structured binding
            std::erase_if(owner->components_, [lone](const auto& p) { return p.get() == lone; });
        }
    }
}

void Scene::DestroyNow(const std::vector<SceneObject*>& doomed) {
    if (doomed.empty()) return;
    for (SceneObject* o : doomed) o->destroyPending_ = o->dying_ = true;
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) {
            if (!c->destroyed_ && c->created_) c->OnDestroy();
            c->destroyed_ = true;
            StopRoutinesOf(*c);
        }
    }
    SweepRoutines();
    // Unhook the subtrees from parents that survive.
    for (SceneObject* o : doomed) {
        Transform* p = o->transform_.parent_;
        if (p && !p->gameObject().dying_) {
            std::erase(p->children_, &o->transform_);
        } else if (!p) {
            std::erase(roots_, o);
        }
    }
    auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    TypedFreed();
    std::erase_if(updateList_, gone);
    std::erase_if(updateJoin_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(buildPending_, gone);
    // Lone component removals may still name components of doomed objects.
    std::erase_if(componentDestroyQueue_, gone);
    std::erase_if(objects_, [](const auto& o) { return o->dying_; });
}

void Scene::DestroyAll() {
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_) doomed.push_back(o.get());
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroy_.clear();
    DestroyNow(doomed);
    for (auto& e : routines_) e->finished = true;
}

void Scene::Quit() {
    if (quitting_) return;
    quitting_ = true;
    std::vector<Component*> list = components_;
    for (Component* c : list) {
        if (c->created_ && !c->destroyed_) c->OnQuit();
    }
    DestroyAll();
    SweepRoutines();
    // The quit hooks have made their last writes; whatever is not on disk goes now.
    prefs_->SaveIfChanged();
}

}  // namespace platform
