// Position, rotation and scale of a scene object relative to its parent, and the ordered list
// of its children (the sibling order the UI draws and hit-tests by). The world matrix is kept
// between reads and worked out again only when a local value up the chain has changed.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& gameObject() const { return owner_; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    // Turns the object so that its forward axis points at the world point.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;
    // Depth-first search of the subtree (this node excluded) by object name.
    Transform* Find(const std::string& name) const;

  private:
    friend class SceneObject;
    friend class Scene;
    // The local values are plain fields that any code may write, through a reference too, so
    // a read finds out whether its kept matrix is stale by comparing the values it was worked
    // out from, bit for bit, and the parent's count of recomputations.
    struct Seen {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
    };
    void Refresh() const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool kept_ = false;
    mutable std::uint64_t version_ = 0;  // bumped each time the kept matrix is worked out
    mutable Seen seen_{};
    mutable glm::mat4 world_{1.0f};
};

}  // namespace platform
