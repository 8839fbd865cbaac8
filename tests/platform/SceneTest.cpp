/*
 * Exercises the scene's object and component lifecycle: hook order, activation, deferred
 * destruction, update scheduling, type searches, hierarchy moves, reloads and saved preferences.
 * Probe components append their hooks to a shared log, and tests compare that log with an exact
 * sequence after stepping the scene. Two larger tests instead check the scene's answers against a
 * slow, plain computation after a series of changes. The log and the clock are global, so they are
 * reset before a test that relies on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace platform;

namespace {

// "o3" for 3; built in two steps, as GCC 12 warns falsely about "literal" + std::string.
std::string Named(int i) {
    std::string name = "o";
    name += std::to_string(i);
    return name;
}

// Shared by the components in this program, so a test clears it between phases to compare only the
// hooks of the last one.
std::vector<std::string> gLog;

// Logs each hook under its id. Updates are counted but logged only on request, so the lifecycle
// sequences stay short.
class Probe : public Component {
  public:
    explicit Probe(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void OnCreate() override { gLog.push_back(id_ + ".create"); }
    void OnEnable() override { gLog.push_back(id_ + ".enable"); }
    void OnStart() override { gLog.push_back(id_ + ".start"); }
    void OnUpdate() override {
        ++updates;
        if (logUpdates) gLog.push_back(id_ + ".update");
    }
    void OnDisable() override { gLog.push_back(id_ + ".disable"); }
    void OnDestroy() override { gLog.push_back(id_ + ".destroy"); }
    void OnQuit() override { gLog.push_back(id_ + ".quit"); }
    int updates = 0;
    bool logUpdates = false;

  private:
    std::string id_;
    int order_;
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::ResetForTests();
        gLog.clear();
    }
    Scene scene;
};

TEST_F(SceneTest, HooksRunInLifecycleOrderWithServicesFirst) {
    scene.SetRecipe([](Scene& s) {
        // "a" is added first but has the default order 0, so "svc" at -100 can come first only
        // through execution order. The hooks wait until the recipe has finished; otherwise "a"
        // would be created before "svc" exists. Quit, disable and destroy run the other way round,
        // so services outlast their users.
        s.CreateObject("a")->AddComponent<Probe>("a");
        s.CreateObject("svc")->AddComponent<Probe>("svc", -100);
    });
    scene.Load();
    EXPECT_EQ(gLog, (std::vector<std::string>{"svc.create", "svc.enable", "a.create", "a.enable"}));
    gLog.clear();
    scene.Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"svc.start", "a.start"}));
    gLog.clear();
    scene.Quit();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.quit", "svc.quit", "a.disable", "svc.disable",
                                              "a.destroy", "svc.destroy"}));
}

TEST_F(SceneTest, InactiveObjectIsCreatedOnFirstActivationOnly) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    SceneObject* child = scene.CreateObject("child", parent);
    auto* p = child->AddComponent<Probe>("c");
    // The child is switched on itself but its parent is not, so even OnCreate waits.
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.create", "c.enable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.create", "c.enable", "c.disable", "c.enable"}));
    scene.Step();
    // Start and the first update share a step. Switching off and on beforehand must not enter the
    // component twice, which would make this 2.
    EXPECT_EQ(p->updates, 1);
}

// Switches objects off from inside its own OnEnable, as a panel does that hides a part of
// itself, or all of itself when it has nothing to show.
class SwitchOffOnEnable : public Component {
  public:
    std::vector<SceneObject*> off;
    void OnEnable() override {
        gLog.push_back("switch.enable");
        // Runs inside the scene's own activation pass, so these calls change the tree while it is
        // being walked.
        for (SceneObject* o : off) o->SetActive(false);
    }
    void OnDisable() override { gLog.push_back("switch.disable"); }
};

// Objects switched off during their own activation get no enable hook, and neither do the
// later components of an object that switched itself off.
TEST_F(SceneTest, ObjectsSwitchedOffDuringAnActivationAreNotEnabled) {
    struct Case {
        bool self;  // the panel switches itself off, else one of its children
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        gLog.clear();
        SceneObject* panel = scene.CreateObject("panel");
        panel->SetActive(false);
        // Added before the probe so that its OnEnable runs first; only then can it stop "p" from
        // waking.
        auto* sw = panel->AddComponent<SwitchOffOnEnable>();
        panel->AddComponent<Probe>("p");
        SceneObject* kept = scene.CreateObject("kept", panel);
        kept->AddComponent<Probe>("k");
        SceneObject* hidden = scene.CreateObject("hidden", panel);
        hidden->AddComponent<Probe>("h");
        // Set before the panel is switched on, since OnEnable reads the list at that moment.
        sw->off = {c.self ? panel : hidden};
        panel->SetActive(true);
        if (c.self) {
            // The switch gets a matching disable because it was enabled, while "p", "k" and "h"
            // never woke and so log nothing, not even a create.
            EXPECT_EQ(gLog, (std::vector<std::string>{"switch.enable", "switch.disable"}));
            EXPECT_FALSE(kept->activeInHierarchy());
        } else {
            EXPECT_EQ(gLog, (std::vector<std::string>{"switch.enable", "p.create", "p.enable",
                                                      "k.create", "k.enable"}));
            EXPECT_FALSE(hidden->activeInHierarchy());
            // Shown again later, it wakes as usual.
            gLog.clear();
            hidden->SetActive(true);
            EXPECT_EQ(gLog, (std::vector<std::string>{"h.create", "h.enable"}));
        }
        // The step frees the panel, so the next case starts with an empty scene; hooks logged here
        // are cleared at the top of the loop.
        scene.Destroy(panel);
        scene.Step();
    }
}

TEST_F(SceneTest, DestroyedObjectsReadAbsentAfterTheFrame) {
    SceneObject* o = scene.CreateObject("o");
    auto* probe = o->AddComponent<Probe>("o");
    SceneObject* child = scene.CreateObject("child", o);
    Ref<SceneObject> ref(o);
    Ref<Probe> probeRef(probe);
    Ref<SceneObject> childRef(child);
    // Destroying the parent takes its component and child along, which the three references below
    // show.
    scene.Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    scene.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.objectCount(), 0u);
    // A new object in the freed slot is not mistaken for the old one.
    SceneObject* again = scene.CreateObject("again");
    EXPECT_FALSE(ref);
    // Two references compare unequal although the first now reads absent, so a stale reference
    // cannot match a new object.
    EXPECT_NE(Ref<SceneObject>(again), ref);
}

TEST_F(SceneTest, DelayedDestroyFollowsGameTime) {
    SceneObject* o = scene.CreateObject("o");
    Ref<SceneObject> ref(o);
    scene.Destroy(o, 0.5f);
    // Half a second is 30 steps, so after 29 the object remains. The 100 paused steps add no game
    // time, and the last two reach the thirtieth with one to spare for rounding.
    scene.Step(29);
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    scene.Step(100);
    EXPECT_TRUE(ref);
    Time::timeScale = 1;
    scene.Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        void OnUpdate() override {
            // The guard spawns once; a second spawn would replace the pointer the test watches.
            if (!spawned) {
                spawned = scene().CreateObject("spawned")->AddComponent<Probe>("s");
            }
        }
        Probe* spawned = nullptr;
    };
    auto* spawner = scene.CreateObject("spawner")->AddComponent<Spawner>();
    scene.Step();
    ASSERT_NE(spawner->spawned, nullptr);
    // The new component was added in the middle of the pass and must wait, even though its order
    // would allow a turn in this frame.
    EXPECT_EQ(spawner->spawned->updates, 0);
    scene.Step();
    EXPECT_EQ(spawner->spawned->updates, 1);
}

// Switched off for a while and back on during the update pass, by each way of switching: one
// whose turn is still to come runs that same frame, one whose turn has passed runs the next, and
// the order stays execution order.
TEST(SceneUpdateTest, ComponentsSwitchedBackOnRejoinTheUpdatesInOrder) {
    enum class Way { ENABLED, OBJECT, PARENT };
    struct Switcher : Component {
        int ExecutionOrder() const override { return 0; }
        void OnUpdate() override {
            if (onNow) onNow();
            // Cleared after the call, so the switching happens in a single frame.
            onNow = nullptr;
            gLog.push_back("switcher.update");
        }
        std::function<void()> onNow;
    };
    for (Way way : {Way::ENABLED, Way::OBJECT, Way::PARENT}) {
        SCOPED_TRACE(static_cast<int>(way));
        Time::ResetForTests();
        gLog.clear();
        Scene s;
        SceneObject* parent = s.CreateObject("parent");
        SceneObject* holder = s.CreateObject("holder", parent);
        // "late" is added before "early", so a list that merely kept the order of adding would
        // fail the final log check.
        auto* late = holder->AddComponent<Probe>("late", 5);
        auto* early = holder->AddComponent<Probe>("early", -5);
        // The switcher sits on its own root object, so no way of switching can turn it off
        // together with the probes.
        auto* switcher = s.CreateObject("switcher")->AddComponent<Switcher>();
        auto turn = [&](bool on) {
            if (way == Way::ENABLED) {
                early->SetEnabled(on);
                late->SetEnabled(on);
            } else {
                (way == Way::OBJECT ? holder : parent)->SetActive(on);
            }
        };
        s.Step();
        // Both have run once; the two steps that follow must leave the counts at 1.
        turn(false);
        s.Step(2);
        EXPECT_EQ(early->updates, 1);
        EXPECT_EQ(late->updates, 1);
        switcher->onNow = [&] { turn(true); };
        s.Step();
        // The switcher runs at order 0. The turn of "early" at -5 has passed, so it stays at 1,
        // while "late" at 5 is still to come and reaches 2.
        EXPECT_EQ(early->updates, 1);
        EXPECT_EQ(late->updates, 2);
        early->logUpdates = late->logUpdates = true;
        gLog.clear();
        s.Step();
        EXPECT_EQ(gLog,
                  (std::vector<std::string>{"early.update", "switcher.update", "late.update"}));
    }
}

// Asleep, a component is left out of the updates; woken during the pass, it runs that same
// frame when its turn is still to come, and it keeps its place in execution order.
TEST(SceneUpdateTest, ASleepingComponentIsSkippedUntilWokenAndKeepsItsPlace) {
    struct Dozer : Component {
        Dozer(std::string n, int o) : name(std::move(n)), order(o) {}
        int ExecutionOrder() const override { return order; }
        void OnUpdate() override {
            ++updates;
            gLog.push_back(name + ".update");
            // Falling asleep inside the own update affects later frames; the current update is
            // already counted.
            if (sleepNow) SetUpdatesAsleep(true);
            sleepNow = false;
        }
        void Wake() { SetUpdatesAsleep(false); }
        std::string name;
        int order = 0;
        int updates = 0;
        bool sleepNow = false;
    };
    struct Waker : Component {
        void OnUpdate() override {
            if (onNow) onNow();
            onNow = nullptr;
            gLog.push_back("waker.update");
        }
        std::function<void()> onNow;
    };
    Time::ResetForTests();
    Scene s;
    auto* late = s.CreateObject("late")->AddComponent<Dozer>("late", 5);
    auto* early = s.CreateObject("early")->AddComponent<Dozer>("early", -5);
    auto* waker = s.CreateObject("waker")->AddComponent<Waker>();
    s.Step();
    early->sleepNow = late->sleepNow = true;
    // Both run a second time here and then fall asleep, so the three steps after this leave the
    // counts at 2.
    s.Step();
    s.Step(3);
    EXPECT_EQ(early->updates, 2);
    EXPECT_EQ(late->updates, 2);
    waker->onNow = [&] {
        early->Wake();
        late->Wake();
    };
    s.Step();
    // The waker runs between the two: "early" has missed its turn and stays at 2, "late" still
    // gets one and reaches 3.
    EXPECT_EQ(early->updates, 2);
    EXPECT_EQ(late->updates, 3);
    gLog.clear();
    s.Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"early.update", "waker.update", "late.update"}));
}

TEST_F(SceneTest, FindComponentSkipsInactiveAndTakesCreationOrder) {
    SceneObject* off = scene.CreateObject("off");
    off->AddComponent<Probe>("off");
    off->SetActive(false);
    auto* first = scene.CreateObject("first")->AddComponent<Probe>("first");
    scene.CreateObject("second")->AddComponent<Probe>("second");
    // "off" was created first, so a search that ignored the active state would return it.
    EXPECT_EQ(scene.FindComponent<Probe>(), first);
    EXPECT_EQ(scene.FindComponents<Probe>().size(), 2u);
}

// Searches by type against a plain scan of the whole scene in creation order, while objects
// and lone components come and go, objects switch off, and a second interface sits at another
// address inside the component than its Component part.
class Marked {
  public:
    virtual ~Marked() = default;
    int mark = 0;
};
class Plain : public Component {};
class Special : public Plain {};
// Marked is the first base, so the Marked and Component parts have different addresses. A search
// that reused the Component pointer unconverted would return a wrong pointer.
class MarkedPlain : public Marked, public Plain {};

template <class T>
std::vector<T*> ScanFor(Scene& scene, bool includeInactive) {
    std::vector<Component*> all;
    scene.ForEachInHierarchy([&](SceneObject& o) {
        for (const auto& c : o.components()) all.push_back(c.get());
    });
    // The walk follows the tree, which differs from creation order once a component is added late
    // to an old object, so the result is sorted.
    std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) {
        return a->creationIndex() < b->creationIndex();
    });
    std::vector<T*> out;
    for (Component* c : all) {
        // Marked does not derive from Component, so this is a cast across to a sibling base, which
        // dynamic_cast resolves at run time.
        auto* t = dynamic_cast<T*>(c);
        if (t && (includeInactive || c->gameObject().activeInHierarchy())) out.push_back(t);
    }
    return out;
}

template <class T>
void ExpectSameAsScan(Scene& scene, const std::string& when) {
    SCOPED_TRACE(when);
    // Compares pointers and their order, so a missing, doubled or misplaced component fails. The
    // single search must agree with the front of the active list, or be null when that is empty.
    EXPECT_EQ(scene.FindComponents<T>(true), ScanFor<T>(scene, true));
    const std::vector<T*> active = ScanFor<T>(scene, false);
    EXPECT_EQ(scene.FindComponents<T>(), active);
    EXPECT_EQ(scene.FindComponent<T>(), active.empty() ? nullptr : active.front());
}

void ExpectAllSameAsScan(Scene& scene, const std::string& when) {
    // Covers a base class that must also find its subclasses, a subclass, an interface outside the
    // Component tree, and a type with no instance at first.
    ExpectSameAsScan<Plain>(scene, when);
    ExpectSameAsScan<Special>(scene, when);
    ExpectSameAsScan<Marked>(scene, when);
    ExpectSameAsScan<Probe>(scene, when);
}

TEST_F(SceneTest, TypeSearchesAnswerAsAScanInCreationOrder) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = scene.CreateObject(Named(i));
        o->AddComponent<Plain>();
        // Objects 0, 2 and 4 get a Special, and 0 and 3 a MarkedPlain, so object 0 carries three
        // components that count as Plain.
        if (i % 2 == 0) o->AddComponent<Special>();
        if (i % 3 == 0) o->AddComponent<MarkedPlain>();
        objects.push_back(o);
    }
    // Searched once before anything changes, so the lists exist and must be kept up to date.
    ExpectAllSameAsScan(scene, "first search");

    SceneObject* child = scene.CreateObject("child", objects[1]);
    child->AddComponent<MarkedPlain>();
    objects[4]->AddComponent<Special>();  // later than the child: creation order, not the tree
    ExpectAllSameAsScan(scene, "added to old and new objects");

    objects[1]->SetActive(false);
    ExpectAllSameAsScan(scene, "parent switched off");

    scene.Destroy(objects[0]);
    // Removes one component while its object stays, unlike the line before. Until the step, the
    // scan still sees both as present, and the search has to agree.
    scene.Destroy(objects[2]->GetComponent<Special>());
    ExpectAllSameAsScan(scene, "destruction still pending");
    scene.Step();
    ExpectAllSameAsScan(scene, "object and lone component freed");

    objects[1]->SetActive(true);
    scene.Destroy(child);
    objects[5]->AddComponent<Probe>("late");
    scene.Step();
    ExpectAllSameAsScan(scene, "child freed, a probe added");
    // No list for this type existed during the changes, so the search must build its answer from
    // the scene as it stands.
    ExpectSameAsScan<Component>(scene, "a type first searched late");
}

// Switches and moves in random order over a small forest; after each, every object's answer
// is what its own flag and its parents' say.
TEST_F(SceneTest, ActiveInHierarchyFollowsEverySwitchAndMove) {
    std::vector<SceneObject*> all;
    for (int i = 0; i < 12; ++i) {
        // Objects 0 to 2 are roots and the next nine get three to a root: for i = 7, 7 / 3 - 1 =
        // 1, so its parent is object 1.
        SceneObject* parent = i < 3 ? nullptr : all[static_cast<std::size_t>(i / 3 - 1)];
        all.push_back(scene.CreateObject(Named(i), parent));
    }
    auto expected = [](const SceneObject* o) {
        // Works the answer out from scratch by walking up to the root, with no use of the value
        // under test.
        for (const Transform* t = &o->transform(); t; t = t->parent()) {
            if (!t->gameObject().activeSelf()) return false;
        }
        return true;
    };
    Random random(5);
    for (int step = 0; step < 300; ++step) {
        SceneObject* o = all[static_cast<std::size_t>(random.Range(0, 12))];
        if (random.value() < 0.6f) {
            o->SetActive(!o->activeSelf());
        } else {
            // The draw can name the object itself or one of its descendants. The test therefore
            // also relies on SetParent forming no cycle, which could keep the walk in expected
            // from ending.
            const int to = random.Range(-1, 12);  // -1: to the roots
            o->transform().SetParent(
                to < 0 ? nullptr : &all[static_cast<std::size_t>(to)]->transform(), false);
        }
        // Adds a child at steps 0, 7 and so on, some of them under inactive parents. These are
        // checked too but not drawn, as the draws stay within the first 12.
        if (step % 7 == 0) all.push_back(scene.CreateObject("late", o));
        for (const SceneObject* each : all) {
            ASSERT_EQ(each->activeInHierarchy(), expected(each)) << each->name << " step " << step;
        }
    }
}

TEST_F(SceneTest, ReloadRebuildsFromTheRecipeAndKeepsTheClock) {
    scene.SetRecipe([](Scene& s) { s.CreateObject("root")->AddComponent<Probe>("r"); });
    scene.Load();
    Ref<Probe> before(scene.FindComponent<Probe>());
    scene.Step(5);
    Time::timeScale = 0.5f;
    scene.RequestReload();
    // The request is served within this step: the old probe is gone and the recipe has run a
    // second time. The frame count goes on from 5 to 6 instead of starting over.
    scene.Step();
    EXPECT_FALSE(before);
    EXPECT_NE(scene.FindComponent<Probe>(), nullptr);
    EXPECT_EQ(scene.loadCount(), 2);
    EXPECT_EQ(Time::frameCount(), 6);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
}

// Asks for a save now as a result would, and for a reload as the next level does.
class Payer : public Component {
  public:
    void OnCreate() override {
        // The rebuilt scene's first keys, written while the reload runs.
        prefs().SetInt("loads", scene().loadCount());
    }
    void OnUpdate() override {
        // The count still reads 2 during the third step. As a reload keeps the clock, the rebuilt
        // Payer does not meet this frame again and the reload happens once.
        if (Time::frameCount() != 2) return;
        prefs().SetFloat("gems", 75);
        prefs().SaveNow();
        scene().RequestReload();
    }

  private:
    PreferenceStore& prefs() { return scene().prefs(); }
};

TEST(SceneStoreTest, TheFramesWriteIsMadeAfterTheReloadAndBeforeTheNextFrame) {
    Time::ResetForTests();
    const std::filesystem::path dir = testing_support::FreshDir("scene");
    {
        PreferenceStore store(dir);
        // Declared after the store it points to, so it is destroyed first.
        Scene scene(&store);
        scene.SetRecipe([](Scene& s) { s.CreateObject("payer")->AddComponent<Payer>(); });
        scene.Load();
        scene.Step(2);
        EXPECT_EQ(store.writeCount(), 0);  // the first load's key waits for its second
        scene.Step();
        // A single write holds both the gems set before the reload and the load count set while
        // rebuilding. Writing at once in SaveNow would have missed the second load.
        EXPECT_EQ(store.writeCount(), 1);
        // A second store on the same directory reads what reached the disk, not what the first
        // holds in memory.
        PreferenceStore disk(dir);
        EXPECT_EQ(disk.GetFloat("gems"), 75);
        EXPECT_EQ(disk.GetInt("loads"), 2);
        scene.Step(100);
        // Nothing changed in those 100 steps, so no further write is made.
        EXPECT_EQ(store.writeCount(), 1);
    }
    // Runs after the inner scope has closed both stores, so neither is still using the directory.
    std::filesystem::remove_all(dir);
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
    SceneObject* parent = scene.CreateObject("p");
    SceneObject* a = scene.CreateObject("a", parent);
    SceneObject* b = scene.CreateObject("b", parent);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    std::vector<std::string> order;
    scene.ForEachInHierarchy([&](SceneObject& o) { order.push_back(o.name); });
    // The walk visits a parent before its children and follows the sibling order, not creation
    // order.
    EXPECT_EQ(order, (std::vector<std::string>{"p", "b", "a"}));
}

TEST_F(SceneTest, TransformComposesParentPose) {
    SceneObject* parent = scene.CreateObject("p");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = glm::vec3(2);
    SceneObject* child = scene.CreateObject("c", parent);
    child->transform().localPosition = {1, 0, 0};
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
    EXPECT_FLOAT_EQ(child->transform().position().x, 12.0f);
    // Detaching with the default argument keeps the world pose, so the parent's scale of 2 moves
    // into the child's own localScale.
    child->transform().SetParent(nullptr);
    EXPECT_FLOAT_EQ(child->transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(child->transform().localScale.x, 2.0f);
}

}  // namespace
