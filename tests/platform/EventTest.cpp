/*
 * Checks who is called, and in what order, when an event is raised while its list of handlers
 * changes. Listeners are scene components that append their names to one shared log, which the
 * tests compare with the expected sequence. The log is global, so the fixture empties it before
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

std::vector<std::string> gCalls;

struct Listener : Component {
    explicit Listener(std::string n) : name(std::move(n)) {}
    void Handle() { gCalls.push_back(name); }
    void Other() { gCalls.push_back(name + ".other"); }
    std::string name;
};

class EventTest : public ::testing::Test {
  protected:
    void SetUp() override { gCalls.clear(); }
    Scene scene;
    Event<> event;
    Listener* a = scene.CreateObject("a")->AddComponent<Listener>("a");
    Listener* b = scene.CreateObject("b")->AddComponent<Listener>("b");
};

// The order tells which duplicate went: dropping the last leaves "a", "a.other", while dropping
// the first would leave "a.other", "a".
TEST_F(EventTest, UnsubscribeRemovesOnlyTheLastAddedEqualHandler) {
    event.Subscribe(a, &Listener::Handle);
    event.Subscribe(a, &Listener::Other);
    event.Subscribe(a, &Listener::Handle);
    event.Unsubscribe(a, &Listener::Handle);
    event.Unsubscribe(b, &Listener::Handle);  // not subscribed: harmless
    event.Raise();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "a.other"}));
}

// A raise works on the handlers present when it starts, so b is still called after being removed,
// and its new handler waits for the next raise. The second raise subscribes that handler once
// more, but the extra call would only show in a third.
TEST_F(EventTest, RaiseCallsTheHandlersOfTheMomentEvenWhenOneUnsubscribesAnother) {
    struct Remover : Component {
        Event<>* e;
        Listener* victim;
        void Handle() {
            gCalls.push_back("remover");
            e->Unsubscribe(victim, &Listener::Handle);
            e->Subscribe(victim, &Listener::Other);
        }
    };
    auto* r = scene.CreateObject("r")->AddComponent<Remover>();
    r->e = &event;
    r->victim = b;
    event.Subscribe(r, &Remover::Handle);
    event.Subscribe(b, &Listener::Handle);
    event.Raise();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"remover", "b"}));
    gCalls.clear();
    event.Raise();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"remover", "b.other"}));
}

TEST_F(EventTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
    event.Subscribe(a, &Listener::Handle);
    event.Subscribe(b, &Listener::Handle);
    scene.Destroy(&a->gameObject());
    // The step lets the destruction take effect before the event is raised.
    scene.Step();
    event.Raise();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(event.Count(), 1u);
}

// The first handler adds 2 + 3 for the length of "abc" and the second adds 2, giving 7. After
// Clear the sum must not move.
TEST_F(EventTest, ArgumentsReachEveryHandlerAndClearEmptiesTheList) {
    Event<int, std::string> e;
    int sum = 0;
    e.Subscribe([&](int v, std::string s) { sum += v + static_cast<int>(s.size()); });
    e.Subscribe([&](int v, std::string) { sum += v; });
    e.Raise(2, "abc");
    EXPECT_EQ(sum, 7);
    e.Clear();
    e.Raise(2, "abc");
    EXPECT_EQ(sum, 7);
}

}  // namespace
