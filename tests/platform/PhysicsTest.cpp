#include "platform/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"

using namespace platform;

namespace {

struct Heard {
    std::string receiver;
    std::string what;  // "enter" or "exit"
    const Collider* other;
    std::string otherTag;
    bool operator==(const Heard&) const = default;
};
std::vector<Heard> gHeard;

void PrintTo(const Heard& h, std::ostream* os) {
    *os << h.receiver << " " << h.what << " " << h.otherTag;
}

class Listener : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        gHeard.push_back({gameObject().name, "enter", &other, other.tag()});
        if (other.CompareTag(leaveOnEnterTag)) gameObject().SetActive(false);
    }
    void OnTriggerExit(Collider& other) override {
        gHeard.push_back({gameObject().name, "exit", &other, other.tag()});
    }
    std::string leaveOnEnterTag = "-";
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::ResetForTests();
        gHeard.clear();
    }

    template <class C, class... A>
    C* Make(const std::string& name, glm::vec3 at, const std::string& tag, A&&... shape) {
        SceneObject* o = scene.CreateObject(name);
        o->tag = tag;
        o->transform().localPosition = at;
        o->AddComponent<Listener>();
        return o->AddComponent<C>(std::forward<A>(shape)...);
    }

    Scene scene;
    Physics& physics = scene.System<Physics>();
};

TEST_F(PhysicsTest, EachSideHearsEnterAndExitOnceWithTheOtherCollider) {
    auto* volume = Make<BoxCollider>("volume", {0, 0, 0}, "monsteradder", glm::vec3(4, 2, 4), true);
    auto* unit = Make<SphereCollider>("unit", {0, 0, 0}, "Player", 0.5f, true);
    scene.Step(3);
    EXPECT_EQ(gHeard, (std::vector<Heard>{{"volume", "enter", unit, "Player"},
                                          {"unit", "enter", volume, "monsteradder"}}));
    gHeard.clear();
    unit->transform().localPosition = {0, 0, 2.6f};  // sphere just clear of the box
    scene.Step(3);
    EXPECT_EQ(gHeard, (std::vector<Heard>{{"volume", "exit", unit, "Player"},
                                          {"unit", "exit", volume, "monsteradder"}}));
}

TEST_F(PhysicsTest, PairsWithoutATriggerAndSameObjectShapesAreSilent) {
    Make<SphereCollider>("a", {0, 0, 0}, "Untagged", 1.0f, false);
    Make<SphereCollider>("b", {0.5f, 0, 0}, "Untagged", 1.0f, false);
    SceneObject* both = scene.CreateObject("both");
    both->AddComponent<Listener>();
    both->AddComponent<SphereCollider>(1.0f, true);
    both->AddComponent<BoxCollider>(glm::vec3(1), true);
    both->transform().localPosition = {20, 0, 0};
    scene.Step(2);
    EXPECT_TRUE(gHeard.empty());
}

enum class Leave { DEACTIVATE, DISABLE_COLLIDER, DESTROY_OBJECT, DESTROY_COLLIDER };

struct LeaveCase {
    Leave how;
    bool unitHearsExit;  // its object is still there and active
};

class PhysicsLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsLeaveTest, PartnerHearsOneExitWhenASideGoesAway) {
    auto* volume = Make<BoxCollider>("volume", {0, 0, 0}, "energywall", glm::vec3(4), true);
    auto* unit = Make<SphereCollider>("unit", {0, 0, 0}, "Player", 0.5f, true);
    scene.Step();
    ASSERT_EQ(gHeard.size(), 2u);
    gHeard.clear();
    Ref<SphereCollider> unitRef(unit);
    switch (GetParam().how) {
        case Leave::DEACTIVATE:
            unit->gameObject().SetActive(false);
            break;
        case Leave::DISABLE_COLLIDER:
            unit->SetEnabled(false);
            break;
        case Leave::DESTROY_OBJECT:
            scene.Destroy(&unit->gameObject());
            break;
        case Leave::DESTROY_COLLIDER:
            scene.Destroy(unit);
            break;
    }
    scene.Step(3);
    std::vector<Heard> expected{{"volume", "exit", unit, "Player"}};
    if (GetParam().unitHearsExit) expected.push_back({"unit", "exit", volume, "energywall"});
    EXPECT_EQ(gHeard, expected);
    EXPECT_EQ(physics.TriggerPairs().size(), 0u);
    if (unitRef && !unit->gameObject().activeSelf()) {
        // Coming back inside is a new enter.
        gHeard.clear();
        unit->gameObject().SetActive(true);
        scene.Step();
        EXPECT_EQ(gHeard.size(), 2u);
    }
}

std::string LeaveName(const ::testing::TestParamInfo<LeaveCase>& info) {
    static const char* const names[] = {"Deactivate", "DisableCollider", "DestroyObject",
                                        "DestroyCollider"};
    return names[static_cast<int>(info.param.how)];
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsLeaveTest,
                         ::testing::Values(LeaveCase{Leave::DEACTIVATE, false},
                                           LeaveCase{Leave::DISABLE_COLLIDER, true},
                                           LeaveCase{Leave::DESTROY_OBJECT, false},
                                           LeaveCase{Leave::DESTROY_COLLIDER, true}),
                         LeaveName);

TEST_F(PhysicsTest, DestroyedVolumeTellsTheUnitsInsideBeforeItGoes) {
    auto* volume = Make<BoxCollider>("volume", {0, 0, 0}, "monsteradder", glm::vec3(4), true);
    auto* unit = Make<SphereCollider>("unit", {0, 0, 0}, "Player", 0.5f, true);
    scene.Step();
    gHeard.clear();
    scene.Destroy(&volume->gameObject());
    scene.Step(2);
    // The tag was read inside the callback, while the volume still existed.
    EXPECT_EQ(gHeard, (std::vector<Heard>{{"unit", "exit", volume, "monsteradder"}}));
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 5.0f), (std::vector<Collider*>{unit}));
}

TEST_F(PhysicsTest, ASideSwitchedOffByACallbackIsToldNothingMore) {
    // The unit touches the wall (created first) and a second volume in the same step; the
    // wall's enter switches the unit off before the second pair is announced.
    auto* wall = Make<BoxCollider>("wall", {0, 0, 0}, "energywall", glm::vec3(2), true);
    auto* unit = Make<SphereCollider>("unit", {0, 0, 1.2f}, "Player", 0.5f, true);
    Make<BoxCollider>("later", {0, 0, 2}, "other", glm::vec3(1), true);
    unit->gameObject().GetComponent<Listener>()->leaveOnEnterTag = "energywall";
    scene.Step();
    EXPECT_EQ(gHeard, (std::vector<Heard>{{"wall", "enter", unit, "Player"},
                                          {"unit", "enter", wall, "energywall"}}));
    gHeard.clear();
    scene.Step(2);
    EXPECT_EQ(gHeard, (std::vector<Heard>{{"wall", "exit", unit, "Player"}}));
}

TEST_F(PhysicsTest, OverlapSphereFiltersByLayerAndKeepsCreationOrder) {
    SceneObject* late = scene.CreateObject("late");  // object first, collider last
    late->layer = 8;
    auto* near8 = Make<SphereCollider>("near8", {1, 0, 0}, "Enemy", 0.5f, false);
    near8->gameObject().layer = 8;
    auto* box9 = Make<BoxCollider>("box9", {0, 0, 1.9f}, "Enemy", glm::vec3(1), true);
    box9->gameObject().layer = 9;
    auto* far8 = Make<SphereCollider>("far8", {10, 0, 0}, "Enemy", 0.5f, false);
    far8->gameObject().layer = 8;
    auto* off8 = Make<SphereCollider>("off8", {0, 0, 0}, "Enemy", 0.5f, false);
    off8->gameObject().layer = 8;
    off8->gameObject().SetActive(false);
    auto* disabled8 = Make<SphereCollider>("disabled8", {0, 0, 0}, "Enemy", 0.5f, false);
    disabled8->gameObject().layer = 8;
    disabled8->SetEnabled(false);
    auto* zero = Make<SphereCollider>("zero", {0, 1, 0}, "Untagged", 0.5f, false);
    auto* lateCollider = late->AddComponent<SphereCollider>(0.5f);

    struct Case {
        int mask;
        std::vector<Collider*> expected;
    };
    for (const Case& c : std::vector<Case>{
             {~0, {near8, box9, zero, lateCollider}},
             {1 << 8, {near8, lateCollider}},
             {(1 << 8) | (1 << 9), {near8, box9, lateCollider}},
             {1 << 0, {zero}},
             {0, {}},
         }) {
        EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.5f, c.mask), c.expected) << c.mask;
    }
}

TEST_F(PhysicsTest, GridFindsExactlyTheBruteForcePairs) {
    Random random(20240607);
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        glm::vec3 at(random.Range(-20.0f, 20.0f), random.Range(-1.0f, 1.0f),
                     random.Range(-20.0f, 20.0f));
        bool trigger = random.value() < 0.4f;
        if (random.value() < 0.7f) {
            all.push_back(Make<SphereCollider>("s", at, "t", random.Range(0.1f, 1.5f), trigger));
        } else {
            glm::vec3 size(random.Range(0.2f, 4.0f), random.Range(0.2f, 2.0f),
                           random.Range(0.2f, 4.0f));
            all.push_back(Make<BoxCollider>("b", at, "t", size, trigger));
        }
        all.back()->gameObject().transform().localScale = glm::vec3(random.Range(0.5f, 2.0f));
    }
    // A lane-wide volume, too big for the grid, and a child sharing its parent's position.
    all.push_back(Make<BoxCollider>("lane", {0, 0, 0}, "t", glm::vec3(60, 1, 3), true));
    SceneObject* child = scene.CreateObject("child", &all[0]->gameObject());
    all.push_back(child->AddComponent<SphereCollider>(0.3f, true));

    std::vector<std::pair<Collider*, Collider*>> expected;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (!all[i]->isTrigger && !all[j]->isTrigger) continue;
            if (&all[i]->gameObject() == &all[j]->gameObject()) continue;
            if (Collider::WorldShape::Intersect(all[i]->Shape(), all[j]->Shape()))
                expected.push_back({all[i], all[j]});
        }
    }
    ASSERT_GT(expected.size(), 50u);
    for (float cell : {0.5f, 2.0f, 7.0f}) {
        physics.broadPhase = Physics::BroadPhase::GRID;
        physics.cellSize = cell;
        physics.UpdateTriggers();
        EXPECT_EQ(physics.TriggerPairs(), expected) << "cell " << cell;
    }
    gHeard.clear();
    physics.broadPhase = Physics::BroadPhase::BRUTE_FORCE;
    physics.UpdateTriggers();
    EXPECT_EQ(physics.TriggerPairs(), expected);
    EXPECT_TRUE(gHeard.empty());  // the same pairs: nobody entered or left
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhichCollidersPair) {
    physics.ClearLayerCollisions();
    physics.SetLayerCollision(0, 1, true);
    physics.SetLayerCollision(2, 2, true);
    physics.SetLayerCollision(3, 1, true);
    physics.SetLayerCollision(3, 1, false);  // allowed, then taken back
    EXPECT_TRUE(physics.LayersCollide(1, 0));
    EXPECT_FALSE(physics.LayersCollide(1, 3));
    EXPECT_FALSE(physics.LayersCollide(0, 40));

    Random random(99);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        glm::vec3 at(random.Range(-10.0f, 10.0f), 0.0f, random.Range(-10.0f, 10.0f));
        all.push_back(Make<SphereCollider>("s", at, "t", random.Range(0.3f, 1.2f), true));
        all.back()->gameObject().layer = random.Range(0, 4);
    }
    // A wide volume that the grid tests against everyone, on a layer that pairs.
    all.push_back(Make<BoxCollider>("lane", {0, 0, 0}, "t", glm::vec3(40, 1, 2), true));
    all.back()->gameObject().layer = 1;
    std::vector<std::pair<Collider*, Collider*>> expected;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (!physics.LayersCollide(all[i]->gameObject().layer, all[j]->gameObject().layer))
                continue;
            if (Collider::WorldShape::Intersect(all[i]->Shape(), all[j]->Shape()))
                expected.push_back({all[i], all[j]});
        }
    }
    ASSERT_GT(expected.size(), 30u);
    for (auto phase : {Physics::BroadPhase::GRID, Physics::BroadPhase::BRUTE_FORCE}) {
        physics.broadPhase = phase;
        physics.UpdateTriggers();
        EXPECT_EQ(physics.TriggerPairs(), expected);
    }
    // Queries keep to their own masks: layer 3 pairs with nothing but is still found.
    const std::vector<Collider*> found = physics.OverlapSphere({0, 0, 0}, 30.0f, 1 << 3);
    EXPECT_EQ(found.size(),
              static_cast<std::size_t>(std::count_if(
                  all.begin(), all.end(), [](Collider* c) { return c->gameObject().layer == 3; })));
}

TEST_F(PhysicsTest, ALayerPairTakenBackEndsItsPairsWithExits) {
    auto* volume = Make<BoxCollider>("volume", {0, 0, 0}, "monsteradder", glm::vec3(4), true);
    auto* unit = Make<SphereCollider>("unit", {0, 0, 0}, "Player", 0.5f, true);
    auto* other = Make<SphereCollider>("other", {0.2f, 0, 0}, "Player", 0.5f, true);
    volume->gameObject().layer = 12;
    unit->gameObject().layer = 8;
    scene.Step();
    EXPECT_EQ(gHeard.size(), 6u);  // three pairs: every layer pairs until told otherwise
    gHeard.clear();
    physics.SetLayerCollision(8, 0, false);
    scene.Step();
    EXPECT_EQ(gHeard, (std::vector<Heard>{{"unit", "exit", other, "Player"},
                                          {"other", "exit", unit, "Player"}}));
    EXPECT_EQ(physics.TriggerPairs().size(), 2u);
}

// One pooled unit (a child of "pool", created before the other unit "late") and a volume: the
// unit is switched off and on in every way the game does it, at steps and between them. The
// callbacks are the ones a pass over every collider gives.
struct SwitchCase {
    const char* name;
    // Run before step k (index k), then the step; nullptr entries do nothing.
    std::vector<void (*)(SceneObject& pool, SphereCollider& unit, Scene& scene)> before;
    std::vector<std::string> expected;  // "receiver enter|exit other", all steps together
};

class PhysicsSwitchTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PhysicsSwitchTest, SwitchingASideGivesTheCallbacksOfAFullPass) {
    const SwitchCase& c = GetParam();
    // Each object is tagged with its name, which the listeners note as they hear.
    Make<BoxCollider>("volume", {0, 0, 0}, "volume", glm::vec3(4), true);
    SceneObject* pool = scene.CreateObject("pool");
    SceneObject* unitObject = scene.CreateObject("unit", pool);
    unitObject->tag = "unit";
    unitObject->AddComponent<Listener>();
    auto* unit = unitObject->AddComponent<SphereCollider>(0.5f, true);
    Make<SphereCollider>("late", {0.5f, 0, 0}, "late", 0.5f, true);
    // A crowd of plain bodies down the lane, so that the pass uses its grid.
    for (int i = 0; i < 60; ++i) {
        Make<SphereCollider>("body", {static_cast<float>(i % 6), 0, 20.0f + i}, "body", 0.5f,
                             false);
    }
    std::vector<std::string> heard;
    auto take = [&] {
        for (const Heard& h : gHeard) heard.push_back(h.receiver + " " + h.what + " " + h.otherTag);
        gHeard.clear();
    };
    scene.Step();
    take();
    ASSERT_EQ(heard.size(), 6u);  // volume-unit, volume-late, unit-late
    heard.clear();
    for (auto* action : c.before) {
        if (action) action(*pool, *unit, scene);
        scene.Step();
        take();
    }
    EXPECT_EQ(heard, c.expected);
    // The pairs stand in creation order, whatever order their sides woke in.
    auto pairs = physics.TriggerPairs();
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
        return std::pair(x.first->creationIndex(), x.second->creationIndex()) <
               std::pair(y.first->creationIndex(), y.second->creationIndex());
    }));
}

using Act = void (*)(SceneObject&, SphereCollider&, Scene&);
const Act kOffOn = [](SceneObject&, SphereCollider& u, Scene&) {
    u.SetEnabled(false);
    u.SetEnabled(true);
};
const Act kPoolOffOn = [](SceneObject& p, SphereCollider&, Scene&) {
    p.SetActive(false);
    p.SetActive(true);
};
const Act kDisable = [](SceneObject&, SphereCollider& u, Scene&) { u.SetEnabled(false); };
const Act kEnable = [](SceneObject&, SphereCollider& u, Scene&) { u.SetEnabled(true); };
const Act kPoolOff = [](SceneObject& p, SphereCollider&, Scene&) { p.SetActive(false); };
const Act kPoolOn = [](SceneObject& p, SphereCollider&, Scene&) { p.SetActive(true); };
const Act kUnitOff = [](SceneObject&, SphereCollider& u, Scene&) {
    u.gameObject().SetActive(false);
};
const Act kFree = [](SceneObject&, SphereCollider& u, Scene& s) { s.Destroy(&u); };
const Act kFreeObject = [](SceneObject&, SphereCollider& u, Scene& s) {
    s.Destroy(&u.gameObject());
};
const Act kMoveAway = [](SceneObject& p, SphereCollider&, Scene&) {
    p.transform().localPosition = {30, 0, 0};
};
const Act kMoveBack = [](SceneObject& p, SphereCollider&, Scene&) {
    p.transform().localPosition = {0, 0, 0};
};
const Act kDisableMoveEnable = [](SceneObject& p, SphereCollider& u, Scene&) {
    u.SetEnabled(false);
    p.transform().localPosition = {30, 0, 0};
    u.SetEnabled(true);
};
const Act kPoolOffUnitOffPoolOn = [](SceneObject& p, SphereCollider& u, Scene&) {
    p.SetActive(false);
    u.gameObject().SetActive(false);
    p.SetActive(true);
};
const Act kUnitOn = [](SceneObject&, SphereCollider& u, Scene&) { u.gameObject().SetActive(true); };

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsSwitchTest,
    ::testing::Values(
        // Off and back on between two steps: the pairs never broke.
        SwitchCase{"OffAndOnBetweenSteps", {kOffOn, kPoolOffOn, nullptr}, {}},
        // A disabled collider's object still hears its exits; back on, the pairs begin again
        // after the one that never broke.
        SwitchCase{
            "DisabledForAStep",
            {kDisable, kEnable},
            {"volume exit unit", "unit exit volume", "unit exit late", "late exit unit",
             "volume enter unit", "unit enter volume", "unit enter late", "late enter unit"}},
        // A parent switched off takes the child out; the child hears nothing while off.
        SwitchCase{"ParentOffForTwoSteps",
                   {kPoolOff, nullptr, kPoolOn},
                   {"volume exit unit", "late exit unit", "volume enter unit", "unit enter volume",
                    "unit enter late", "late enter unit"}},
        // Freed while switched off: the partners heard their exits already, nobody hears more.
        SwitchCase{
            "FreedWhileOff", {kPoolOff, kFree, nullptr}, {"volume exit unit", "late exit unit"}},
        SwitchCase{"ObjectFreedWhileOff",
                   {kUnitOff, kFreeObject, kPoolOffOn},
                   {"volume exit unit", "late exit unit"}},
        // Switched off and freed in the same frame.
        SwitchCase{"OffThenFreedAtOnce",
                   {[](SceneObject& p, SphereCollider& u, Scene& s) {
                       p.SetActive(false);
                       s.Destroy(&u);
                   }},
                   {"volume exit unit", "late exit unit"}},
        // Disabled while it moved away and on again: the pairs end there, and begin again when
        // it comes back.
        SwitchCase{
            "MovedWhileOff",
            {kDisableMoveEnable, kMoveBack},
            {"volume exit unit", "unit exit volume", "unit exit late", "late exit unit",
             "volume enter unit", "unit enter volume", "unit enter late", "late enter unit"}},
        // Switched off away from the volume, brought back while off: nothing until it wakes.
        SwitchCase{
            "BackWhileOff",
            {kMoveAway, kPoolOff, kMoveBack, nullptr, kPoolOn},
            {"volume exit unit", "unit exit volume", "unit exit late", "late exit unit",
             "volume enter unit", "unit enter volume", "unit enter late", "late enter unit"}},
        // Its own object switched off under a parent that goes off and on: it stays out.
        SwitchCase{"OwnObjectOffUnderAParentBackOn",
                   {kPoolOffUnitOffPoolOn, nullptr, kUnitOn},
                   {"volume exit unit", "late exit unit", "volume enter unit", "unit enter volume",
                    "unit enter late", "late enter unit"}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

// A callback that wakes a switched-off collider touching a volume: it is found by the next
// step, never by the one that is dispatching.
TEST_F(PhysicsTest, AColliderWokenByACallbackPairsFromTheNextStep) {
    class Waker : public Component {
      public:
        void OnTriggerEnter(Collider&) override {
            if (sleeper) sleeper->gameObject().SetActive(true);
        }
        Collider* sleeper = nullptr;
    };
    auto* sleeper = Make<SphereCollider>("sleeper", {0, 0, 0}, "s", 0.5f, true);
    sleeper->gameObject().SetActive(false);
    scene.Step();
    auto* volume = Make<BoxCollider>("volume", {0, 0, 0}, "v", glm::vec3(4), true);
    volume->gameObject().AddComponent<Waker>()->sleeper = sleeper;
    Make<SphereCollider>("unit", {1.5f, 0, 0}, "u", 0.5f, true);
    scene.Step();
    EXPECT_EQ(gHeard.size(), 2u);  // volume and unit
    EXPECT_TRUE(sleeper->gameObject().activeSelf());
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f).front(), sleeper);
    gHeard.clear();
    scene.Step();
    ASSERT_EQ(gHeard.size(), 2u);
    EXPECT_EQ(gHeard[0].receiver, "sleeper");  // made first, so its pair comes first
    EXPECT_EQ(gHeard[1].receiver, "volume");
    EXPECT_EQ(physics.TriggerPairs().size(), 2u);
}

TEST_F(PhysicsTest, PausedTimeHoldsTheCallbacksBack) {
    Make<BoxCollider>("volume", {0, 0, 0}, "v", glm::vec3(4), true);
    Make<SphereCollider>("unit", {0, 0, 0}, "u", 0.5f, true);
    Time::timeScale = 0.0f;
    scene.Step(5);
    EXPECT_TRUE(gHeard.empty());
    Time::timeScale = 1.0f;
    scene.Step();
    EXPECT_EQ(gHeard.size(), 2u);
}

}  // namespace
