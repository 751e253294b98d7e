// Event: order, removal during a call, and owners that are gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace {

using engine::Event;
using engine::ListenerId;

// Pins down what Event does when its listeners change while Invoke is running. Listeners are
// called in the order they were added; a removal counts at once, even for one not yet reached,
// while an addition waits for the next Invoke. A listener tied to a component through Listen goes
// when that component is freed.
TEST(Event, ListenersRunInTheOrderAdded) {
  Event<int> e;
  std::vector<int> seen;
  EXPECT_FALSE(e.HasListeners());
  e.Add([&](int v) { seen.push_back(v * 1); });
  e.Add([&](int v) { seen.push_back(v * 10); });
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
  EXPECT_TRUE(e.HasListeners());
}

TEST(Event, ListenerThatRemovesItselfOrALaterOneDuringTheCallIsSafe) {
  Event<> e;
  std::vector<char> seen;
  // Declared ahead and captured by reference, because an id exists only once Add has returned,
  // after the lambda that uses it is made.
  ListenerId self = 0, later = 0;
  self = e.Add([&] {
    seen.push_back('a');
    e.Remove(self);
    e.Remove(later);
  });
  e.Add([&] { seen.push_back('b'); });
  later = e.Add([&] { seen.push_back('c'); });
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<char>{'a', 'b'}))
      << "a listener removed during the call is not called later in it";
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<char>{'a', 'b', 'b'}));
}

TEST(Event, ListenerAddedDuringTheCallWaitsForTheNextOne) {
  Event<> e;
  int added = 0;
  e.Add([&] { e.Add([&] { ++added; }); });
  e.Invoke();
  EXPECT_EQ(added, 0);
  // The outer listener adds another on each call, but only the one added by the first Invoke runs
  // here, hence 1.
  e.Invoke();
  EXPECT_EQ(added, 1);
}

TEST(Event, ListenerOfAFreedComponentIsSkipped) {
  struct Listener : engine::Component {};
  engine::World world;
  Event<> e;
  int calls = 0;
  auto& owner = world.CreateGameObject("owner").AddComponent<Listener>();
  owner.Listen(e, [&] { ++calls; });
  e.Invoke();
  world.Destroy(owner.gameObject());
  // Destroy takes effect at the end of a frame, so one has to run before the owner is really gone.
  world.Frame(0.016);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(e.HasListeners());
}

}  // namespace
