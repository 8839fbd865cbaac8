/*
 * Checks the order in which a unit's state machine calls its states. The machine starts in the run
 * state found on its object; a change calls Exit on the old state and Enter on the new one, and
 * frames update the current state alone. Probe states write their calls into one shared log, so
 * the order across states can be compared.
 */
#include "battle/MonsterUnitStateMachine.h"

#include <string>
#include <vector>

#include "battle/RunState.h"

#include "BattleFixture.h"

namespace game::testing {
namespace {

// Enter and Exit write through the log pointer, so it has to be set before a machine enters the
// state; the fixture's Probe does that.
struct ProbeState : UnitState {
    void Enter() override { log->push_back(name + ".Enter"); }
    void StateUpdate() override { ++updates; }
    void Exit() override { log->push_back(name + ".Exit"); }
    std::string name;
    std::vector<std::string>* log = nullptr;
    int updates = 0;
};

class MonsterUnitStateMachineTest : public BattleFixture {
  protected:
    ProbeState* Probe(platform::SceneObject* o, const std::string& name) {
        auto* p = o->AddComponent<ProbeState>();
        p->name = name;
        p->log = &log;
        return p;
    }
    std::vector<std::string> log;
};

TEST_F(MonsterUnitStateMachineTest, StartsInTheRunStateAndChangesWithExitThenEnter) {
    platform::SceneObject* o = scene.CreateObject("unit");
    auto* run = o->AddComponent<RunState>();
    auto* machine = o->AddComponent<MonsterUnitStateMachine>();
    ProbeState* a = Probe(o, "a");
    ProbeState* b = Probe(o, "b");
    scene.Step();
    EXPECT_EQ(machine->currentState.Get(), run);

    machine->ChangeState(a);
    machine->ChangeState(b);
    // The run state was left first, but it does not write to this log, so the list starts with a.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Enter", "a.Exit", "b.Enter"}));
    scene.Step(3);
    EXPECT_EQ(b->updates, 3);
    // The machine left a before a frame had run, so it was entered and left without an update.
    EXPECT_EQ(a->updates, 0);
}

TEST_F(MonsterUnitStateMachineTest, ChangingToTheCurrentStateCallsNothing) {
    platform::SceneObject* o = scene.CreateObject("unit");
    auto* machine = o->AddComponent<MonsterUnitStateMachine>();
    ProbeState* a = Probe(o, "a");
    machine->ChangeState(a);
    // Drops the entry from the first change, so whatever is logged below comes from the two
    // repeated calls.
    log.clear();
    machine->ChangeState(a);
    // A null state is ignored as well, and the machine stays in a.
    machine->ChangeState(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine->currentState.Get(), a);
}

}  // namespace
}  // namespace game::testing
