/*
 * Checks parenting of Transforms and the world pose they keep. The first tests watch the root list
 * and the hierarchy walk while objects are reparented or destroyed. The last one builds a small
 * chain of objects, makes one change per case and lets ExpectFresh compare the kept pose with one
 * multiplied out again from the local fields. That comparison is bit for bit, so the Fresh helpers
 * depend on multiplying in the same order as Transform does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Transform.h"

using namespace platform;

namespace {

bool IsRoot(const Scene& scene, const SceneObject* o) {
    const auto& roots = scene.roots();
    return std::find(roots.begin(), roots.end(), o) != roots.end();
}

// Counts visits rather than distinct objects, so an object listed both as a root and as a child
// would give 2.
int CountNamed(const Scene& scene, const std::string& name) {
    int n = 0;
    scene.ForEachInHierarchy([&](SceneObject& o) { n += o.name == name; });
    return n;
}

TEST(TransformTest, ReparentingMovesObjectsInAndOutOfTheRootList) {
    Scene scene;
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child");
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_FALSE(IsRoot(scene, child));
    EXPECT_EQ(CountNamed(scene, "child"), 1);

    child->transform().SetParent(nullptr, false);
    EXPECT_TRUE(IsRoot(scene, child));
    EXPECT_EQ(CountNamed(scene, "child"), 1);
}

TEST(TransformTest, InstanceBuiltAsARootThenParentedIsDestroyedCleanly) {
    Scene scene;
    SceneObject* holder = scene.CreateObject("holder");
    // The recipe knows nothing of the holder and makes a root, so CreateInstance has to take the
    // card out of the root list when it parents it.
    Template recipe{"card", [](Scene& s) { return s.CreateObject("card"); }};
    SceneObject* card = scene.CreateInstance(recipe, glm::vec3(0), glm::quat(1, 0, 0, 0), holder);
    scene.Destroy(card);
    scene.Step();
    // Walking the hierarchy after the destruction must not meet the freed object.
    EXPECT_EQ(CountNamed(scene, "card"), 0);
    // Only the holder is left; a root entry kept from the card's creation would make this 2.
    EXPECT_EQ(scene.roots().size(), 1u);
}

// The world pose worked out from scratch by walking up the parents, as the kept one must match.
glm::mat4 FreshMatrix(const Transform& t) {
    return t.parent() ? FreshMatrix(*t.parent()) * t.LocalMatrix() : t.LocalMatrix();
}
glm::quat FreshRotation(const Transform& t) {
    return t.parent() ? FreshRotation(*t.parent()) * t.localRotation : t.localRotation;
}
// Multiplies the scales axis by axis and ignores the rotations between levels, so under a turned,
// unevenly scaled parent it is not the exact world scale.
glm::vec3 FreshScale(const Transform& t) {
    return t.parent() ? FreshScale(*t.parent()) * t.localScale : t.localScale;
}

// Stricter than ==, since 0.0 and -0.0 differ here. It suits only types without padding, such as
// the float vectors, matrices and quaternions passed to it.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectFresh(const Transform& t, const std::string& when) {
    const glm::vec3 point(0.25f, -1.5f, 2.0f);
    const glm::mat4 m = FreshMatrix(t);
    // Goes through the parent's matrix instead of reading the last column of m, because two routes
    // to the same point may round differently and the bits are compared.
    const glm::vec3 position =
        t.parent() ? glm::vec3(FreshMatrix(*t.parent()) * glm::vec4(t.localPosition, 1.0f))
                   : t.localPosition;
    EXPECT_TRUE(SameBits(t.WorldMatrix(), m)) << when;
    EXPECT_TRUE(SameBits(t.position(), position)) << when;
    EXPECT_TRUE(SameBits(t.rotation(), FreshRotation(t))) << when;
    EXPECT_TRUE(SameBits(t.lossyScale(), FreshScale(t))) << when;
    EXPECT_TRUE(SameBits(t.TransformPoint(point), glm::vec3(m * glm::vec4(point, 1.0f)))) << when;
}

TEST(TransformTest, KeptWorldPoseFollowsEveryChangeUpTheChain) {
    struct Rig {
        Scene scene;
        // Members are initialised in the order they are declared, so the scene comes first and
        // each parent before its child.
        Transform& grand = scene.CreateObject("grand")->transform();
        Transform& parent = scene.CreateObject("parent", &grand.gameObject())->transform();
        Transform& child = scene.CreateObject("child", &parent.gameObject())->transform();
        Transform& other = scene.CreateObject("other")->transform();
    };
    const glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f)));
    struct Case {
        std::string name;
        std::function<void(Rig&)> change;
    };
    const std::vector<Case> cases = {
        {"the parent moves", [](Rig& r) { r.parent.localPosition += glm::vec3(1.5f, 0, -2); }},
        {"a held reference moves the parent",
         [](Rig& r) {
             // A plain write through a reference calls no setter, so the kept pose cannot count on
             // being told of a change.
             glm::vec3& at = r.parent.localPosition;
             at.y = 4.0f;
         }},
        {"the grandparent turns", [&](Rig& r) { r.grand.localRotation = turn; }},
        {"the grandparent grows",
         [](Rig& r) {
             r.grand.localScale = {2.0f, 0.5f, 3.0f};
         }},
        {"the grandparent is set in world terms",
         [&](Rig& r) {
             r.grand.SetRotation(turn);
             r.grand.SetPosition({-3, 1, 8});
         }},
        {"the child changes parent keeping its world pose",
         [](Rig& r) { r.child.SetParent(&r.other, true); }},
        {"the child changes parent keeping its local pose",
         [](Rig& r) { r.child.SetParent(&r.other, false); }},
        {"the child becomes a root", [](Rig& r) { r.child.SetParent(nullptr, true); }},
        {"the parent changes parent", [](Rig& r) { r.parent.SetParent(&r.other, false); }},
        {"the new parent moves after the child was read under it",
         [](Rig& r) {
             r.child.SetParent(&r.other, false);
             // Reads the child under its new parent, so that a pose is already kept there when
             // that parent moves.
             ExpectFresh(r.child, "under the new parent");
             r.other.localPosition.z = -6.0f;
         }},
        {"a change is undone after a read",
         [](Rig& r) {
             const glm::vec3 was = r.grand.localScale;
             r.grand.localScale.x = 5.0f;
             ExpectFresh(r.child, "while grown");
             // The local values are now the same as before, but the last pose read was the grown
             // one and must not be reused.
             r.grand.localScale = was;
         }},
        {"the grandparent is destroyed and the child survives under another",
         [](Rig& r) {
             // The parent leaves the grandparent first and takes the child along, so both outlive
             // it.
             r.parent.SetParent(&r.other, true);
             r.scene.Destroy(&r.grand.gameObject());
             r.scene.Step();
             r.other.localRotation = glm::angleAxis(-1.1f, glm::vec3(0, 0, 1));
         }},
    };
    for (const Case& c : cases) {
        Rig r;
        r.grand.localPosition = {2, 0, 1};
        r.grand.localRotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
        r.parent.localPosition = {0, 1, 0.5f};
        r.parent.localScale = {1.5f, 1.5f, 1.5f};
        r.child.localPosition = {0.1f, 0.2f, 0.3f};
        r.child.localRotation = glm::angleAxis(0.9f, glm::vec3(1, 0, 0));
        r.other.localPosition = {-1, 2, -3};
        r.other.localScale = {0.5f, 2.0f, 1.0f};
        // Has the child's pose worked out before the change; without this read, a stale copy could
        // not show up afterwards.
        ExpectFresh(r.child, c.name + ", before");
        c.change(r);
        ExpectFresh(r.child, c.name);
        ExpectFresh(r.parent, c.name + " (parent)");
    }
}

}  // namespace
