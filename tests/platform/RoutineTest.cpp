/*
 * Drives coroutines owned by a component and checks when they resume, and when they must not. A
 * routine is started on the runner, the scene is stepped frame by frame, and counters on the
 * runner show how far its body got. The fixture resets the static clock before and after each
 * test, since some change the time scale.
 */
#include <gtest/gtest.h>

#include "platform/Scene.h"

using namespace platform;

namespace {

class Runner : public Component {
  public:
    Routine Count(float seconds, bool realtime) {
        if (realtime) {
            co_await WaitForSecondsRealtime{seconds};
        } else {
            co_await WaitForSeconds{seconds};
        }
        ++fired;
    }
    Routine Frames() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    Routine UntilFlag() {
        // The predicate reads flag through this, so the component has to outlive the wait.
        auto ready = [this] { return flag; };
        co_await WaitUntil(ready);
        ++fired;
    }
    Routine Outer(RoutineHandle inner) {
        co_await WaitRoutine{inner};
        ++fired;
    }
    Routine StopSelf() {
        ++fired;
        // This wait is needed: StartRoutine runs the body up to here before it returns the handle,
        // so self is not yet assigned earlier.
        co_await NextFrame{};
        // Stopping does not cut the body short; it runs on to the next co_await and is not resumed
        // from there.
        StopRoutine(self);
        co_await NextFrame{};
        ++fired;  // never reached
    }
    int fired = 0;
    int frames = 0;
    bool flag = false;
    RoutineHandle self;
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::ResetForTests(); }
    void TearDown() override { Time::ResetForTests(); }
    Scene scene;
    // Created from scene, so it must stay declared after it.
    Runner* runner = scene.CreateObject("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, GameTimeWaitsStandStillWhilePausedRealTimeGoesOn) {
    runner->StartRoutine(runner->Count(1.0f, false));
    runner->StartRoutine(runner->Count(1.0f, true));
    Time::timeScale = 0;
    scene.Step(61);
    EXPECT_EQ(runner->fired, 1);  // only the real-time one
    Time::timeScale = 1;
    // One second is 60 running steps: 59 leave the game-time wait pending and the next ends it.
    // The 61 paused steps counted for nothing.
    scene.Step(59);
    EXPECT_EQ(runner->fired, 1);
    scene.Step(1);
    EXPECT_EQ(runner->fired, 2);
}

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitAtOnceThenOncePerFrame) {
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->frames, 1);
    scene.Step(3);
    EXPECT_EQ(runner->frames, 4);
}

TEST_F(RoutineTest, WaitUntilAndWaitForAnotherRoutine) {
    RoutineHandle inner = runner->StartRoutine(runner->UntilFlag());
    runner->StartRoutine(runner->Outer(inner));
    scene.Step(5);
    EXPECT_EQ(runner->fired, 0);
    runner->flag = true;
    scene.Step();
    // The waiting routine goes on in the frame its inner routine ends.
    EXPECT_EQ(runner->fired, 2);
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutines) {
    RoutineHandle h = runner->StartRoutine(runner->Frames());
    scene.Step();
    runner->StopRoutine(h);
    scene.Step(3);
    // One count at the start and one from the single step before the stop.
    EXPECT_EQ(runner->frames, 2);
    runner->StartRoutine(runner->Frames());
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    scene.Step(3);
    // The second routine counted once at its start; switching the owner back on does not revive
    // it.
    EXPECT_EQ(runner->frames, 3);
    // A routine may stop itself; its frame is freed outside the resume.
    runner->self = runner->StartRoutine(runner->StopSelf());
    scene.Step(3);
    EXPECT_EQ(runner->fired, 1);
}

TEST_F(RoutineTest, DestroyedOwnerNeverResumes) {
    runner->StartRoutine(runner->Count(0.1f, false));
    scene.Destroy(&runner->gameObject());
    // 0.1 s is about 6 steps, so 20 would pass the wait if the routine were still alive.
    scene.Step(20);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    runner->gameObject().SetActive(false);
    // Calling Frames() only makes the coroutine. Its body runs under StartRoutine, which here
    // returns an empty handle without entering it.
    EXPECT_FALSE(runner->StartRoutine(runner->Frames()));
    EXPECT_EQ(runner->frames, 0);
}

}  // namespace
