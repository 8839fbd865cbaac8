/*
 * Tests the tween system by stepping a scene and looking at the values tweens write, the state of
 * their handles and how often completion actions run. Tweens are started through TweenManager,
 * adjusted by chained calls on the handle, and move on as the scene steps. Complete jumps to the
 * end at once, while Kill stops a tween where it is unless passed true. The fixture gives each
 * test one scene, one target object and the counter done, which the count action raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

using namespace platform;

namespace {

// Gives Float tweens a component as their target, so that tests can end a tween by its component
// or destroy that component under it.
class Fader : public Component {
  public:
    float alpha = 0.0f;
};

class TweenManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::ResetForTests(); }
    void TearDown() override { Time::ResetForTests(); }
    // Turns seconds into whole steps of 1/60 s. It rounds because truncating would drop a step
    // where the product falls just short of a whole number.
    void Run(float seconds) { scene.Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    Scene scene;
    // The members below refer to the scene or to each other, so their order of declaration
    // matters.
    TweenManager& tweens = scene.System<TweenManager>();
    SceneObject* icon = scene.CreateObject("icon");
    Transform& tr = icon->transform();
    int done = 0;
    std::function<void()> count = [this] { ++done; };
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TweenManagerTest, TwoLoopYoyoPulseEndsAtItsStartEvenWhenCompletedMidway) {
    auto pulse = [&] {
        return tweens.ScaleBy(tr, glm::vec3(0.2f), 0.15f)
            .SetLoops(2, LoopType::YOYO)
            .OnComplete(count);
    };
    TweenHandle h = pulse();
    // The first of the two loops grows the scale from 1 to 1.2; the second brings it back.
    Run(0.15f);
    EXPECT_NEAR(tr.localScale.x, 1.2f, 1e-4f);
    Run(0.15f);
    EXPECT_EQ(tr.localScale, glm::vec3(1.0f));
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(done, 1);

    // Pulses interrupted over and over, as a currency icon gets them.
    for (int i = 0; i < 4; ++i) {
        // The first pass meets a finished handle and adds nothing. The next three passes and the
        // call after the loop each complete a pulse, taking done from 1 to 5.
        h.Complete();
        // Compared exactly, because ScaleBy builds on the scale it finds and any remainder would
        // add up from pulse to pulse.
        EXPECT_EQ(tr.localScale, glm::vec3(1.0f));
        h = pulse();
        scene.Step(4);
        EXPECT_GT(tr.localScale.x, 1.05f);
    }
    h.Complete();
    EXPECT_EQ(tr.localScale, glm::vec3(1.0f));
    EXPECT_EQ(done, 5);
}

TEST_F(TweenManagerTest, FinishedKilledAndEmptyHandlesIgnoreEveryCall) {
    TweenHandle finished = tweens.LocalMoveX(tr, 2.0f, 0.1f).OnComplete(count);
    Run(0.2f);
    EXPECT_EQ(tr.localPosition.x, 2.0f);
    EXPECT_EQ(done, 1);
    finished.Complete();
    finished.Kill(true);
    // Calls on a finished handle still return a handle, so a chain needs no check part way.
    finished.SetLoops(3).SetDelay(1.0f).OnComplete(count).Kill();
    EXPECT_FALSE(finished.IsActive());
    EXPECT_EQ(finished.Elapsed(), 0.0f);

    TweenHandle killed = tweens.LocalMoveX(tr, 5.0f, 1.0f).OnComplete(count);
    scene.Step();
    killed.Kill();
    killed.Complete();
    killed.Kill(true);
    Run(1.1f);
    // The single step moved it a little way from 2; the kill leaves it there, and the later run
    // must not carry it on to 5.
    EXPECT_GT(tr.localPosition.x, 2.0f);
    EXPECT_LT(tr.localPosition.x, 5.0f);

    TweenHandle empty;
    empty.SetEase(Ease::LINEAR).Complete();
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());

    TweenHandle orphan;
    {
        // The manager goes with its scene at the closing brace, so the handle has to notice that
        // instead of reaching into it.
        Scene other;
        orphan = other.System<TweenManager>().DelayedCall(1.0f, count);
    }
    orphan.Complete();
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, GameTimeTweensStandStillWhilePausedRealTimeOnesGoOn) {
    Transform& hand = scene.CreateObject("hand")->transform();
    TweenHandle paused = tweens.LocalMoveX(tr, 1.0f, 0.5f);
    // SetUpdate(true) puts a tween on real time, which a time scale of 0 does not stop.
    tweens.LocalMoveX(hand, 1.0f, 0.5f).SetUpdate(true);
    int realCalls = 0;
    tweens.DelayedCall(0.5f, [&] { ++realCalls; }).SetUpdate(true);
    tweens.DelayedCall(0.5f, count);
    Time::timeScale = 0.0f;
    Run(1.0f);
    EXPECT_EQ(tr.localPosition.x, 0.0f);
    EXPECT_EQ(paused.Elapsed(), 0.0f);
    EXPECT_EQ(hand.localPosition.x, 1.0f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(done, 0);
    Time::timeScale = 1.0f;
    // The paused second counted for nothing, so the two game time tweens still need their full 0.5
    // s.
    Run(0.5f);
    EXPECT_EQ(tr.localPosition.x, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, EasesStartAtZeroEndAtOneAndShapeTheWayBetween) {
    struct Case {
        Ease ease;
        float at;
        float value;
    };
    // Worked values: IN_QUAD gives 0.5 * 0.5 = 0.25, IN_OUT_QUAD at 0.25 gives 2 * 0.25 * 0.25 =
    // 0.125, and OUT_CUBIC gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
    const Case cases[] = {
        {Ease::LINEAR, 0.5f, 0.5f},         {Ease::IN_QUAD, 0.5f, 0.25f},
        {Ease::OUT_QUAD, 0.5f, 0.75f},      {Ease::IN_OUT_QUAD, 0.25f, 0.125f},
        {Ease::IN_OUT_QUAD, 0.75f, 0.875f}, {Ease::OUT_CUBIC, 0.5f, 0.875f},
        {Ease::OUT_BACK, 0.5f, 1.0876975f},  // past the end before it settles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, c.at), c.value, 1e-5f);

        float value = -1.0f;
        TweenHandle h =
            tweens.Float(nullptr, 10.0f, 20.0f, 1.0f, [&](float v) { value = v; }).SetEase(c.ease);
        Run(c.at);
        EXPECT_NEAR(value, 10.0f + 10.0f * c.value, 1e-3f);
        // Ends the tween within this pass, as its setter refers to a local that is gone by the
        // next one.
        h.Complete();
        EXPECT_EQ(value, 20.0f);
    }
    // Without an ease of its own a tween eases out.
    float value = 0.0f;
    tweens.Float(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Run(0.5f);
    // 0.75 at half time is the OUT_QUAD value; OUT_CUBIC would give 0.875.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenManagerTest, StartValuesAreTakenWhenTheDelayEnds) {
    TweenHandle h = tweens.LocalMoveX(tr, 1.0f, 0.2f).SetRelative().SetDelay(0.5f);
    Run(0.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // Moved during the delay. The relative move adds its 1 to the 5 found when the delay ends, so
    // it finishes at 6.
    tr.localPosition.x = 5.0f;
    // This makes 0.6 s in all: 0.1 s past the delay and half way through the move.
    Run(0.35f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_GT(tr.localPosition.x, 5.0f);
    Run(0.2f);
    EXPECT_EQ(tr.localPosition.x, 6.0f);
}

TEST_F(TweenManagerTest, RotationsTurnTowardsTheirEnd) {
    // A zero-length tween lands at the next tween update, not at once.
    tweens.LocalRotate(tr, {0.0f, 90.0f, 0.0f}, 0.0f);
    ExpectNear(tr.forward(), {0, 0, 1});
    scene.Step();
    ExpectNear(tr.forward(), {1, 0, 0});

    Transform& unit = scene.CreateObject("unit")->transform();
    unit.localPosition = {2.0f, 0.0f, 0.0f};
    // The point lies straight along -z from the unit, a half turn from where it faces. Either way
    // round would be right, so only the end is checked.
    tweens.LookAt(unit, {2.0f, 0.0f, -4.0f}, 0.1f);
    Run(0.1f);
    ExpectNear(unit.forward(), {0, 0, -1});
}

TEST_F(TweenManagerTest, CompletingAnEndlessLoopEndsTheLoopUnderWay) {
    struct Case {
        LoopType type;
        float runFor;
        float end;
    };
    // Forever loops of 0.2 s; 0.5 s in is half way through the third play.
    const Case cases[] = {{LoopType::RESTART, 0.5f, 1.0f},
                          {LoopType::YOYO, 0.5f, 1.0f},
                          {LoopType::YOYO, 0.3f, 0.0f}};
    // At 0.5 s the third play runs forward, so a yoyo ends at 1; at 0.3 s the second runs backward
    // and ends at 0.
    for (const Case& c : cases) {
        tr.localPosition.x = 0.0f;
        done = 0;
        TweenHandle h = tweens.LocalMoveX(tr, 1.0f, 0.2f).SetLoops(-1, c.type).OnComplete(count);
        Run(c.runFor);
        EXPECT_TRUE(h.IsActive());
        h.Complete();
        EXPECT_EQ(tr.localPosition.x, c.end);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenManagerTest, SequencePlaysItsTimelineInOrder) {
    std::vector<std::string> log;
    // The timeline: x goes to 1 by 0.5 s while y, joined to it, reaches 2 by 0.25 s; then a gap
    // until 1 s, the callback, and x on to 3 by 1.5 s.
    SequenceHandle seq =
        tweens.Sequence()
            .Append(tweens.LocalMoveX(tr, 1.0f, 0.5f).SetEase(Ease::LINEAR).OnComplete([&] {
                log.push_back("x");
            }))
            .Join(tweens.LocalMoveY(tr, 2.0f, 0.25f).SetEase(Ease::LINEAR))
            .AppendInterval(0.5f)
            .AppendCallback([&] { log.push_back("callback"); })
            .Append(tweens.LocalMoveX(tr, 3.0f, 0.5f).SetEase(Ease::LINEAR))
            .OnComplete([&] { log.push_back("done"); });
    EXPECT_EQ(tweens.ActiveCount(), 1);  // the children are the sequence's
    Run(0.25f);
    ExpectNear(tr.localPosition, {0.5f, 2.0f, 0.0f});
    // Now at 0.75 s, inside the gap: x holds still and the callback is not yet due.
    Run(0.5f);
    EXPECT_EQ(tr.localPosition.x, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"x"});
    Run(0.5f);
    EXPECT_NEAR(tr.localPosition.x, 2.0f, 1e-4f);  // the last move started from 1
    EXPECT_EQ(log, (std::vector<std::string>{"x", "callback"}));
    Run(0.5f);
    EXPECT_EQ(tr.localPosition.x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "callback", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenManagerTest, SequenceLoops) {
    int calls = 0;
    tweens.Sequence()
        .Append(tweens.LocalMoveX(tr, 1.0f, 0.5f).SetEase(Ease::LINEAR))
        .Append(tweens.LocalMoveX(tr, 3.0f, 0.5f).SetEase(Ease::LINEAR))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2, LoopType::YOYO)
        .OnComplete(count);
    // One play takes 1 s; the second then runs the timeline backwards, from 3 down to 0.
    Run(1.0f);
    EXPECT_EQ(tr.localPosition.x, 3.0f);
    EXPECT_EQ(calls, 1);
    // Half of the last move is undone, which puts x midway between 3 and 1.
    Run(0.25f);
    EXPECT_NEAR(tr.localPosition.x, 2.0f, 1e-4f);
    Run(0.75f);
    EXPECT_EQ(tr.localPosition.x, 0.0f);
    EXPECT_EQ(calls, 1);  // callbacks run on forward plays only
    EXPECT_EQ(done, 1);

    // Completing a restarting sequence plays out every loop.
    SequenceHandle restart = tweens.Sequence()
                                 .Append(tweens.LocalMoveY(tr, 1.0f, 0.2f))
                                 .AppendCallback([&] { ++calls; })
                                 .SetLoops(3);
    scene.Step();
    restart.Complete();
    EXPECT_EQ(tr.localPosition.y, 1.0f);
    // One call from the yoyo sequence and one from each of the three loops here.
    EXPECT_EQ(calls, 4);
}

TEST_F(TweenManagerTest, KillByTargetAndKillAllRunNoCompletionActions) {
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b");
    auto* fader = b->AddComponent<Fader>();
    tweens.Move(a->transform(), {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete(count);
    tweens.Scale(a->transform(), 2.0f, 1.0f).OnComplete(count);
    tweens.LocalMoveY(b->transform(), 4.0f, 1.0f).OnComplete(count);
    tweens.Float(fader, 0.0f, 1.0f, 1.0f, [fader](float v) { fader->alpha = v; }).OnComplete(count);
    scene.Step();
    const glm::vec3 aPosition = a->transform().localPosition;
    // Killing by object ends both the move and the scale on its transform, which leaves the two
    // tweens on b.
    tweens.Kill(a);
    EXPECT_EQ(tweens.ActiveCount(), 2);
    tweens.Complete(fader);
    EXPECT_EQ(fader->alpha, 1.0f);
    EXPECT_EQ(done, 1);
    // With true the tween is completed rather than just stopped: y jumps to 4 and its action runs.
    tweens.Kill(b->transform(), true);
    EXPECT_EQ(b->transform().localPosition.y, 4.0f);
    EXPECT_EQ(done, 2);
    Run(1.0f);
    EXPECT_EQ(a->transform().localPosition, aPosition);

    tweens.LocalMoveX(tr, 1.0f, 0.5f).OnComplete(count);
    tweens.DelayedCall(0.1f, count);
    // Both its callback and its completion would raise done, so a sequence that outlived KillAll
    // would show in the count.
    tweens.Sequence().AppendInterval(0.2f).AppendCallback(count).OnComplete(count);
    scene.Step();
    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Run(1.0f);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenManagerTest, AReloadEndsTheOldScenesTweens) {
    tweens.DelayedCall(0.5f, count);
    scene.RequestReload();
    scene.Step();
    // The same reference is used after the reload, so the test relies on the manager being emptied
    // rather than replaced.
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Run(1.0f);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenManagerTest, DestroyedTargetOrOwnerEndsTheTweenSilently) {
    SceneObject* doomed = scene.CreateObject("doomed");
    auto* fader = scene.CreateObject("panel")->AddComponent<Fader>();
    tweens.LocalMoveX(doomed->transform(), 5.0f, 1.0f).OnComplete(count);
    // Writing through the raw pointer after the component is gone would be caught here.
    tweens.Float(fader, 0.0f, 1.0f, 1.0f, [fader](float v) { fader->alpha = v; }).OnComplete(count);
    // The third argument makes the component the owner of the call, which then ends with it before
    // the 0.5 s are up.
    tweens.DelayedCall(0.5f, count, fader);
    int after = 0;
    tweens.Sequence()
        .Append(tweens.LocalMoveY(doomed->transform(), 1.0f, 0.5f))
        .AppendCallback([&] { ++after; });
    scene.Step();
    scene.Destroy(doomed);
    scene.Destroy(fader);
    Run(1.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(after, 1);  // a sequence goes on without its lost child
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, CallbacksMayStartAndKillOtherTweensDuringTheUpdate) {
    // Declared ahead of the callbacks, which hold references to these variables and so see the
    // handles assigned later.
    TweenHandle started, doomed;
    tweens.DelayedCall(0.1f, [&] {
        doomed.Kill();  // due in this same update, later in the list
        started = tweens.LocalMoveX(tr, 1.0f, 1.0f);
    });
    doomed = tweens.DelayedCall(0.1f, count);
    TweenHandle late = tweens.DelayedCall(0.3f, count);
    // At 0.2 s this catches both late, due at 0.3 s, and started, which is still early in its 1 s
    // move.
    tweens.DelayedCall(0.2f, [&] { tweens.KillAll(); });
    Run(0.1f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(started.IsActive());
    EXPECT_EQ(started.Elapsed(), 0.0f);  // joins at the next update
    scene.Step();
    EXPECT_NEAR(started.Elapsed(), Time::kStep, 1e-6f);
    Run(0.3f);
    EXPECT_FALSE(started.IsActive());
    EXPECT_FALSE(late.IsActive());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenManagerTest, CallbacksMayEndTheirOwnTween) {
    TweenHandle self;
    self = tweens.LocalMoveY(tr, 1.0f, 0.1f).OnComplete([&] {
        ++done;
        // The tween is already completing here, so neither call may run this action again;
        // otherwise done would rise twice or the action would call itself without end.
        self.Complete();
        self.Kill(true);
    });
    int after = 0;
    SequenceHandle killed;
    // Killed by its own first callback at time 0, so neither the second callback nor the
    // completion action may raise after.
    killed = tweens.Sequence()
                 .AppendCallback([&] { killed.Kill(); })
                 .AppendCallback([&] { ++after; })  // same time, added later: never runs
                 .AppendInterval(0.1f)
                 .OnComplete([&] { ++after; });
    SequenceHandle completed;
    // Completing from its first callback still plays out the rest: within that one step z reaches
    // 2 and count runs.
    completed = tweens.Sequence()
                    .AppendCallback([&] { completed.Complete(); })
                    .Append(tweens.LocalMoveZ(tr, 2.0f, 1.0f))
                    .OnComplete(count);
    scene.Step();
    EXPECT_EQ(tr.localPosition.z, 2.0f);
    EXPECT_EQ(done, 1);
    Run(0.2f);
    EXPECT_EQ(tr.localPosition.y, 1.0f);
    // One from the completed sequence, one from the move along y.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
