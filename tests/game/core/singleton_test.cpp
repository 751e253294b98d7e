// Scene singletons: registration in Awake, duplicates removed, and the three
// ways of reaching the one instance.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/singleton.h"

namespace {

using engine::GameObject;
using engine::World;

// A one-per-scene component whose own Awake work is visible.
class Manager : public game::Singleton<Manager> {
 public:
  int ownAwakeRuns = 0;
  void Awake() override {
    Singleton::Awake();
    ++ownAwakeRuns;
  }
};

// A second one-per-scene type, to show the slots are kept apart.
class Other : public game::Singleton<Other> {};

// Looks the Manager up while the creation steps of its batch are still running.
class Seeker : public engine::Component {
 public:
  Manager* found = nullptr;
  void Awake() override { found = Manager::Instance(world()); }
};

Manager& AddManager(World& world, const char* name) {
  return world.CreateGameObject(name).AddComponent<Manager>();
}

TEST(Singleton, WalkthroughOfTheFirstComponentStayingAndTheDuplicateLeaving) {
  // Two managers arrive with one scene: the first to wake registers, the
  // second still finishes its own Awake but its whole object is gone after the
  // frame, and Request names the first throughout.
  World world;
  world.BeginBatch();
  Manager& first = AddManager(world, "First");
  Manager& second = AddManager(world, "Second");
  GameObject& secondObject = second.gameObject();
  engine::Transform& child = world.CreateGameObject("Child", &secondObject).transform();
  const engine::ObjectId secondObjectId = secondObject.id();
  const engine::ObjectId childId = child.gameObject().id();
  EXPECT_EQ(Manager::Request(world), nullptr) << "nothing registers before its Awake";
  world.EndBatch();

  EXPECT_EQ(Manager::Request(world), &first);
  EXPECT_EQ(second.ownAwakeRuns, 1) << "the duplicate's derived Awake runs in full";
  EXPECT_TRUE(secondObject.IsDestroying());
  EXPECT_FALSE(first.IsDestroying());

  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(world.IsAlive(secondObjectId));
  EXPECT_FALSE(world.IsAlive(childId)) << "the duplicate's whole object goes, children included";
  EXPECT_EQ(Manager::Request(world), &first);
  EXPECT_EQ(Manager::Instance(world), &first);
}

TEST(Singleton, ADuplicateAddedLaterIsRemovedAndTheRegisteredOneStays) {
  World world;
  Manager& first = AddManager(world, "First");
  world.Frame(1.0 / 60.0);
  Manager& late = AddManager(world, "Late");
  const engine::ObjectId lateObject = late.gameObject().id();
  EXPECT_EQ(Manager::Request(world), &first);
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(world.IsAlive(lateObject));
  EXPECT_EQ(Manager::Request(world), &first);
}

TEST(Singleton, ADestroyedSingletonReadsAsEmptyAtOnceAndInstanceFindsAnotherOne) {
  World world;
  Manager& gone = AddManager(world, "Gone");
  world.Destroy(gone.gameObject());
  EXPECT_EQ(Manager::Request(world), nullptr) << "a component being destroyed is never handed out";
  EXPECT_EQ(Manager::Instance(world), nullptr) << "the search skips it too";
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(Manager::Request(world), nullptr);

  // The next scene: a component that wakes before the new manager finds it through Instance,
  // and the manager's own registration then keeps it rather than treating it as a duplicate.
  world.BeginBatch();
  Seeker& seeker = world.CreateGameObject("Seeker").AddComponent<Seeker>();
  Manager& next = AddManager(world, "Next");
  world.EndBatch();
  EXPECT_EQ(seeker.found, &next);
  EXPECT_EQ(Manager::Request(world), &next);
  EXPECT_FALSE(next.gameObject().IsDestroying());
}

TEST(Singleton, RequestNeverSearchesWhileInstanceDoes) {
  World world;
  world.BeginBatch();
  Manager& asleep = AddManager(world, "Asleep");
  EXPECT_EQ(Manager::Request(world), nullptr);
  EXPECT_EQ(Manager::Instance(world), &asleep);
  EXPECT_EQ(Manager::Request(world), &asleep) << "Instance stores what it found";
  world.EndBatch();
  EXPECT_EQ(Manager::Request(world), &asleep);
}

TEST(Singleton, InstanceIgnoresInactiveObjectsAndReturnsEmptyWhenNoneIsActive) {
  World world;
  GameObject& hidden = world.CreateGameObject("Hidden");
  hidden.SetActive(false);
  Manager& dormant = hidden.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(world), nullptr);
  EXPECT_EQ(world.rootObjects().size(), 1u) << "Instance never creates";

  hidden.SetActive(true);  // wakes now, and registers into the empty slot
  EXPECT_EQ(Manager::Request(world), &dormant);
}

TEST(Singleton, ForceRequestCreatesExactlyOneDefaultObjectAndLaterCallsReturnIt) {
  World world;
  Manager* created = Manager::ForceRequest(world);
  ASSERT_NE(created, nullptr);
  ASSERT_EQ(world.rootObjects().size(), 1u);
  GameObject& carrier = *world.rootObjects().front();
  EXPECT_EQ(&created->gameObject(), &carrier);
  EXPECT_EQ(carrier.name(), "GameObject");
  EXPECT_EQ(carrier.transform().parent(), nullptr);
  EXPECT_EQ(carrier.components().size(), 1u) << "a new, empty object with just the component";
  EXPECT_EQ(created->ownAwakeRuns, 1);

  EXPECT_EQ(Manager::ForceRequest(world), created);
  EXPECT_EQ(Manager::Request(world), created);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(world.rootObjects().size(), 1u);
  EXPECT_EQ(Manager::Request(world), created);
}

TEST(Singleton, ForceRequestInsideABatchKeepsTheComponentItMadeWhenItWakes) {
  World world;
  world.BeginBatch();
  Manager* created = Manager::ForceRequest(world);
  world.EndBatch();
  EXPECT_EQ(Manager::Request(world), created);
  EXPECT_FALSE(created->gameObject().IsDestroying());
}

TEST(Singleton, EachTypeHasItsOwnSlot) {
  World world;
  Manager& manager = AddManager(world, "Manager");
  EXPECT_EQ(Other::Request(world), nullptr);
  Other& other = world.CreateGameObject("Other").AddComponent<Other>();
  EXPECT_EQ(Other::Request(world), &other);
  EXPECT_EQ(Manager::Request(world), &manager);
  EXPECT_FALSE(other.IsDestroying());
}

}  // namespace
