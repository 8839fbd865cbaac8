#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // The subtree below was right for the old value; an unchanged value leaves it right.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        for (auto& c : components_) scene_.RejoinUpdates(*c);
    }
    for (Transform* c : transform_.children()) c->gameObject().RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    HierarchyActiveChanged(wasActive);
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* c : transform_.children()) c->gameObject().CollectSubtree(out);
}

namespace {
// The objects whose active-in-hierarchy state follows this one: the object itself and every
// descendant reached through active children.
void CollectFollowers(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) {
        if (c->gameObject().activeSelf()) CollectFollowers(c->gameObject(), out);
    }
}
}  // namespace

void SceneObject::HierarchyActiveChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    std::vector<SceneObject*> followers;
    CollectFollowers(*this, followers);
    for (SceneObject* o : followers) {
        // A hook may destroy or re-parent things; take the component list as it is now.
        std::vector<Component*> list;
        for (auto& c : o->components_) list.push_back(c.get());
        for (Component* c : list) {
            // A hook may also switch the object back: an object switched off while it was
            // being switched on (a panel that hides itself in OnEnable) wakes no further.
            if (o->activeInHierarchy() != now) break;
            if (now) {
                scene_.ComponentActivated(*c);
            } else {
                scene_.ComponentDeactivated(*c);
            }
        }
    }
}

int SceneObject::RootSiblingIndex() const {
    const auto& roots = scene_.roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    return static_cast<int>(it - roots.begin());
}

void SceneObject::SetRootSiblingIndex(int index) {
    auto& roots = scene_.rootList();
    std::erase(roots, this);
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_.ComponentAttached(c);
}

}  // namespace platform
