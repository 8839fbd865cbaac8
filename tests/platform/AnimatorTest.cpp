/*
 * Drives an animator on a scene object frame by frame and checks which state plays, which clip it
 * shows and how often the clip's "hit" event lands. The fixture puts an Animator and a HitCounter
 * on the same object, so events raised by playback reach the counter. A test sets a trigger, steps
 * the scene, then reads the state and the count; a trigger has no visible effect until a step
 * takes it. Time is static and shared by the tests, so it is reset before each one.
 */
#include "platform/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/AnimationEventReceiver.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace platform;

namespace {

// Counts only events named "hit", so a clip's other events would not disturb the totals.
class HitCounter : public AnimationEventReceiver {
  public:
    void OnAnimationEvent(const std::string& eventName) override {
        if (eventName == "hit") ++hits;
    }
    int hits = 0;
};

AnimationClip Clip(std::string name, float length, bool loop,
                   std::vector<AnimationClip::Event> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

// Each trigger has the same name as the state it leads to. No default is set here, and the tests
// expect idle, the first state added, to be playing before any trigger. The numbers matter to the
// tests below: attack lasts 0.5 s with its hit at 0.3 s, and only death holds its last frame.
std::shared_ptr<AnimatorController> UnitController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(Clip("Idle", 1.0f, true));
    c->AddClip(Clip("Walk", 0.8f, true));
    c->AddClip(Clip("Attack", 0.5f, false, {{0.3f, "hit"}}));
    c->AddClip(Clip("Death", 1.0f, false));
    c->AddState("idle", "Idle");
    c->AddState("walk", "Walk").speedParameter = "speed";
    c->AddState("attack", "Attack");
    c->AddState("death", "Death").holdLastFrame = true;
    for (const char* t : {"idle", "walk", "attack", "death"}) c->AddTrigger(t, t);
    c->AddFloat("speed", 1.0f);
    return c;
}

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock and time scale are static, so what an earlier test left in them would carry
        // over.
        Time::ResetForTests();
        SceneObject* o = scene.CreateObject("unit");
        animator = o->AddComponent<Animator>();
        hits = o->AddComponent<HitCounter>();
        animator->SetController(std::shared_ptr<const AnimatorController>(controller));
    }
    // Steps until `seconds` of game time have passed.
    void Play(float seconds) { scene.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Must be declared before the animation reference, which is initialised from it.
    Scene scene;
    Animation& animation = scene.System<Animation>();
    std::shared_ptr<AnimatorController> controller = UnitController();
    Animator* animator = nullptr;
    HitCounter* hits = nullptr;
};

// The unknown trigger is set after the real one to show that it is ignored and does not displace
// it.
TEST_F(AnimatorTest, TriggerSwitchesStateAndIsConsumed) {
    EXPECT_EQ(animator->currentState(), "idle");
    animator->SetTrigger("walk");
    animator->SetTrigger("no such trigger");
    scene.Step();
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_EQ(animator->currentClip()->name, "Walk");
    EXPECT_FALSE(animator->IsTriggerSet("walk"));
}

// 0.4 s is 24 steps, inside the 0.5 s attack; 12 more pass its end, and the animator falls back to
// idle. Death is only 1 s long but is still the state after 3 s, with its normalized time stopped
// at 1.
TEST_F(AnimatorTest, NonLoopingClipReturnsToTheDefaultUnlessItHolds) {
    animator->SetTrigger("attack");
    Play(0.4f);
    EXPECT_EQ(animator->currentState(), "attack");
    Play(0.2f);
    EXPECT_EQ(animator->currentState(), "idle");
    animator->SetTrigger("death");
    Play(3.0f);
    EXPECT_EQ(animator->currentState(), "death");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
}

struct RetriggerCase {
    float retriggerAt;  // seconds after the first trigger; < 0 for none
    int expectedHits;
};

class AnimatorRetriggerTest : public AnimatorTest,
                              public ::testing::WithParamInterface<RetriggerCase> {};

// With a retrigger at 0.2 s the first pass is cut short before 0.3 s, so only the second pass
// hits. At 0.4 s the first hit has already landed and the restarted clip adds another. The final 2
// s leave room for a full attack and the return to idle.
TEST_P(AnimatorRetriggerTest, HitFrameFiresOncePerPassThroughIt) {
    animator->SetTrigger("attack");
    if (GetParam().retriggerAt >= 0.0f) {
        Play(GetParam().retriggerAt);
        animator->SetTrigger("attack");
    }
    Play(2.0f);
    EXPECT_EQ(hits->hits, GetParam().expectedHits);
    EXPECT_EQ(animator->currentState(), "idle");
}

// Names are picked by position, so this array must keep the order and number of the values in the
// suite below.
std::string RetriggerName(const ::testing::TestParamInfo<RetriggerCase>& info) {
    static const char* const names[] = {"Once", "BeforeTheHit", "AfterTheHit"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Times, AnimatorRetriggerTest,
                         ::testing::Values(RetriggerCase{-1.0f, 1},
                                           // restarted before the hit: the old pass never lands
                                           RetriggerCase{0.2f, 1},
                                           // restarted after the hit: a second blow
                                           RetriggerCase{0.4f, 2}),
                         RetriggerName);

// One step takes a single trigger; the other stays set and is taken by the next step, although
// walk has only just begun.
TEST_F(AnimatorTest, TriggersSetTogetherAreTakenOneStepEachInOrder) {
    // The run state fires "walk" and, in the same frame, starts attacking.
    animator->SetTrigger("walk");
    animator->SetTrigger("attack");
    scene.Step();
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_TRUE(animator->IsTriggerSet("attack"));
    scene.Step();
    EXPECT_EQ(animator->currentState(), "attack");
    Play(1.0f);
    EXPECT_EQ(hits->hits, 1);
}

// The replacement is keyed by the name of the original clip, "Attack", while the state and trigger
// names stay those of the base controller. After 0.6 s the normal unit has hit and is idle again,
// but the heavy one has yet to reach its hit at 0.8 s. After 1.1 s in all, its 1 s clip is over
// too.
TEST_F(AnimatorTest, OverrideSwapsTheClipButKeepsStatesAndTriggers) {
    auto slow = std::make_shared<AnimatorOverrideController>(controller);
    slow->SetClip("Attack", Clip("HeavyAttack", 1.0f, false, {{0.8f, "hit"}}));
    SceneObject* other = scene.CreateObject("heavy");
    auto* heavy = other->AddComponent<Animator>();
    auto* heavyHits = other->AddComponent<HitCounter>();
    heavy->SetController(std::shared_ptr<const AnimatorOverrideController>(slow));

    animator->SetTrigger("attack");
    heavy->SetTrigger("attack");
    Play(0.6f);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(hits->hits, 1);
    EXPECT_EQ(heavy->currentState(), "attack");
    EXPECT_EQ(heavy->currentClip()->name, "HeavyAttack");
    EXPECT_EQ(heavyHits->hits, 0);
    Play(0.5f);
    EXPECT_EQ(heavyHits->hits, 1);
    EXPECT_EQ(heavy->currentState(), "idle");
}

// The pause comes at 0.1 s, before the hit. Had the 5 s counted, the hit would have fired during
// them; instead the 0.3 s played afterwards carry the clip past 0.3 s.
TEST_F(AnimatorTest, PausedTimeFreezesPlaybackAndEvents) {
    animator->SetTrigger("attack");
    Play(0.1f);
    const float at = animator->stateTime();
    Time::timeScale = 0.0f;
    Play(5.0f);
    EXPECT_FLOAT_EQ(animator->stateTime(), at);
    EXPECT_EQ(hits->hits, 0);
    Time::timeScale = 1.0f;
    Play(0.3f);
    EXPECT_EQ(hits->hits, 1);
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScalePlayback) {
    animator->SetTrigger("walk");
    // The trigger has to be taken first, so that the time measured below belongs to walk, the one
    // state with a speed parameter.
    scene.Step();
    animator->SetFloat("speed", 2.0f);
    animator->speed = 0.5f;
    const float before = animator->stateTime();
    scene.Step(6);
    EXPECT_NEAR(animator->stateTime() - before, 0.1f, 1e-5f);  // 6 frames × 2 × 0.5
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.0f);
}

// A disabled animator still records triggers but does not consume them, so the attack starts once
// it is enabled again.
TEST_F(AnimatorTest, DisabledAnimatorKeepsItsTriggerForLater) {
    animator->SetEnabled(false);
    animator->SetTrigger("attack");
    Play(1.0f);
    EXPECT_EQ(animator->currentState(), "idle");
    animator->SetEnabled(true);
    Play(1.0f);
    EXPECT_EQ(hits->hits, 1);
}

// A receiver that answers the hit by handing the animator another controller, dropping the only
// hold on the one that was playing (as a unit's look may change when it is struck).
class ControllerSwapper : public AnimationEventReceiver {
  public:
    void OnAnimationEvent(const std::string& eventName) override {
        // With no controller waiting, a hit changes nothing.
        if (eventName != "hit" || !next) return;
        gameObject().GetComponent<Animator>()->SetController(std::move(next));
        ++swaps;
    }
    std::shared_ptr<const AnimatorController> next;
    int swaps = 0;
};

// The swap happens while the old controller's event is being delivered. The receivers are added in
// the order counter, swapper, counter, so one hears the hit before the swap and one after it, and
// both must get it exactly once.
TEST(AnimatorSwapTest, AControllerSwappedByItsOwnEventPlaysOnFromTheNewOne) {
    Time::ResetForTests();
    Scene scene;
    SceneObject* o = scene.CreateObject("unit");
    auto* animator = o->AddComponent<Animator>();
    auto* hits = o->AddComponent<HitCounter>();
    auto* swapper = o->AddComponent<ControllerSwapper>();
    auto* late = o->AddComponent<HitCounter>();  // hears the hit after the swap
    // The controller is passed as a temporary, so the test keeps no hold that would keep it alive
    // through the swap.
    animator->SetController(std::shared_ptr<const AnimatorController>(UnitController()));
    auto next = UnitController();
    // A different default shows which controller is playing: falling back to the old one would
    // give idle.
    next->SetDefaultState("walk");
    swapper->next = next;
    next.reset();

    animator->SetTrigger("attack");
    scene.Step(24);  // past the hit at 0.3 s
    EXPECT_EQ(swapper->swaps, 1);
    EXPECT_EQ(hits->hits, 1);
    EXPECT_EQ(late->hits, 1);
    EXPECT_EQ(animator->currentState(), "walk");
    ASSERT_NE(animator->currentClip(), nullptr);
    EXPECT_EQ(animator->currentClip()->name, "Walk");
    // Another second would expose a leftover of the old attack as a second hit or a change of
    // state.
    scene.Step(60);
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_EQ(hits->hits, 1);
}

}  // namespace
