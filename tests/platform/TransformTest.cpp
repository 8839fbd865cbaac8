#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Scene.h"
#include "platform/Template.h"

using namespace platform;

namespace {

bool IsRoot(const Scene& scene, const SceneObject* o) {
    const auto& roots = scene.roots();
    return std::find(roots.begin(), roots.end(), o) != roots.end();
}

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
    Template recipe{"card", [](Scene& s) { return s.CreateObject("card"); }};
    SceneObject* card = scene.CreateInstance(recipe, glm::vec3(0), glm::quat(1, 0, 0, 0), holder);
    scene.Destroy(card);
    scene.Step();
    // Walking the hierarchy after the destruction must not meet the freed object.
    EXPECT_EQ(CountNamed(scene, "card"), 0);
    EXPECT_EQ(scene.roots().size(), 1u);
}

}  // namespace
