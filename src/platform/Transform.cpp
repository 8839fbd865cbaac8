/*
 * Keeps local values as the source of truth and derives world values through the parent chain.
 * Matrix reads go through Refresh, which brings the ancestors up to date first and then compares
 * what it last used with the current values. World rotation and scale are instead multiplied up
 * the chain directly, without the kept matrix. World setters convert back to local values, so the
 * next read notices the change by itself. SetParent also keeps child lists, the scene's root list
 * and the active state in step.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace platform {

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

namespace {
// Bitwise, so that -0 against 0 still counts as a change and a NaN does not count as one.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Staleness travels downwards through version numbers: if a grandparent moves, its version goes
// from 3 to 4, the parent sees the difference, recomputes and raises its own, and so does this
// node. Each read therefore walks to the root, even when nothing has changed.
void Transform::Refresh() const {
    std::uint64_t parentVersion = 0;
    if (parent_) {
        parent_->Refresh();
        parentVersion = parent_->version_;
    }
    if (kept_ && seen_.parent == parent_ && seen_.parentVersion == parentVersion &&
        SameBits(seen_.position, localPosition) && SameBits(seen_.rotation, localRotation) &&
        SameBits(seen_.scale, localScale)) {
        return;
    }
    // The same product in the same order as a walk up the parents, so the floats match it.
    world_ = parent_ ? parent_->world_ * LocalMatrix() : LocalMatrix();
    seen_ = Seen{localPosition, localRotation, localScale, parent_, parentVersion};
    kept_ = true;
    ++version_;
}

glm::mat4 Transform::WorldMatrix() const {
    Refresh();
    return world_;
}

// Only the parent's matrix is needed, since a node's own rotation and scale do not move its pivot.
glm::vec3 Transform::position() const {
    if (!parent_) return localPosition;
    parent_->Refresh();
    return glm::vec3(parent_->world_ * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition =
        parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// Multiplies the scales axis by axis and ignores rotation, so it cannot express the shear that a
// rotated child of an unevenly scaled parent has.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    Refresh();
    return glm::vec3(world_ * glm::vec4(local, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // The length is squared, so targets closer than about 1e-6 units leave the rotation alone;
    // normalising a zero vector would give NaN.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // A direction within about 0.8 degrees of the up axis, either way, leaves the sideways axis
    // undefined. Looking straight up with the default y axis therefore uses z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
    // glm's quatLookAt looks down -z; our forward axis is +z.
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose and active state must be read while the old parent is still linked, because
    // they are worked out through it.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    // The scene's root list must follow too, or a destroyed child would linger there.
    std::vector<SceneObject*>& roots = owner_.scene().rootList();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        std::erase(roots, &owner_);
    }
    parent_ = newParent;
    // A new parent may sit where a destroyed one did, with the same count of recomputations.
    kept_ = false;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        roots.push_back(&owner_);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: a world scale of 2 under a parent scale of 4 becomes
        // a local 0.5. The lower bound prevents division by zero.
        localScale = worldScale / glm::max(ps, glm::vec3(1e-6f));
    }
    owner_.RefreshActiveInHierarchy();
    owner_.HierarchyActiveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.RootSiblingIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.SetRootSiblingIndex(index);
        return;
    }
    auto& list = parent_->children_;
    // Removing first means the index counts the other siblings only, and the clamp then allows the
    // end position.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // One of four children passes 4, which is clamped to 3 once it has been removed, and so lands
    // at the end. Roots pass a very large index instead.
    SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 1 << 30);
}

// A transform counts as a child of itself here, because the walk starts at this node.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_) {
        if (c->owner_.name == name) return c;
        if (Transform* f = c->Find(name)) return f;
    }
    return nullptr;
}

}  // namespace platform
