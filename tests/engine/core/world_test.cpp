// The object model where it bites: lifecycle order, batches, deferred
// destruction, Refs, activity and the player loop's phases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

// Records every callback as "name:Phase" into a shared journal.
class Recorder : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void Note(const char* phase) {
    if (journal) journal->push_back(label + ":" + phase);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Adds a Recorder whose journal is set before it wakes (a batch defers the wake).
Recorder& AddRecorder(World& world, GameObject& go, std::vector<std::string>& journal, std::string label) {
  world.BeginBatch();
  auto& r = go.AddComponent<Recorder>();
  r.journal = &journal;
  r.label = std::move(label);
  world.EndBatch();
  return r;
}

TEST(World, WalkthroughOfOneComponentsLife) {
  // A component is created, woken, started before its first frame, runs the
  // frame phases in order, and is torn down at the end of the frame it was
  // destroyed in.
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  world.time.fixedDeltaTime = 1.0f / 60.0f;
  GameObject& go = world.CreateGameObject("Car");
  AddRecorder(world, go, journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

  journal.clear();
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));

  journal.clear();
  world.Destroy(go);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST(World, EveryAwakeOfABatchRunsBeforeAnyStart) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  world.BeginBatch();
  for (const char* label : {"a", "b", "c"}) {
    auto& r = world.CreateGameObject(label).AddComponent<Recorder>();
    r.journal = &journal;
    r.label = label;
  }
  EXPECT_TRUE(journal.empty()) << "nothing wakes until the batch ends";
  world.EndBatch();
  world.time.fixedDeltaTime = 1.0f;  // no physics step in this frame
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake",
                                      "c:OnEnable", "a:Start", "b:Start", "c:Start", "a:Update", "b:Update",
                                      "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
}

TEST(World, RefReadsEmptyOnceItsTargetIsFreedAndNeverResolvesToTheSlotsNextTenant) {
  World world;
  GameObject& first = world.CreateGameObject("first");
  Ref<GameObject> ref = &first;
  world.Destroy(first);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(ref->IsDestroying());
  world.Frame(0.016);
  EXPECT_FALSE(ref);
  GameObject& second = world.CreateGameObject("second");  // reuses the freed slot
  EXPECT_EQ(second.id().index, ref.id().index);
  EXPECT_FALSE(ref);
}

TEST(World, RefThatOutlivesItsWorldReadsEmptyEvenWhenANewWorldTakesTheSameAddress) {
  std::optional<World> world(std::in_place);
  Ref<GameObject> ref = &world->CreateGameObject("first");
  const World* address = &*world;
  world.reset();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.world(), nullptr);
  world.emplace();  // the same storage, and the same first object id
  GameObject& tenant = world->CreateGameObject("tenant");
  ASSERT_EQ(&*world, address);
  ASSERT_EQ(tenant.id(), ref.id());
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(tenant));
}

TEST(WorldDeathTest, DereferencingAnEmptyRefStopsTheProgramInEveryBuild) {
  Ref<GameObject> empty;
  EXPECT_DEATH((void)empty->name(), "dereferenced an empty reference");
}

TEST(World, DestroyingAParentFreesItsWholeSubtreeChildrenFirst) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent);
  AddRecorder(world, parent, journal, "parent");
  AddRecorder(world, child, journal, "child");
  Ref<GameObject> childRef = &child;
  journal.clear();
  world.Destroy(parent);
  world.Frame(0.016);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy", "parent:OnDisable",
                                               "parent:OnDestroy"}));
  EXPECT_TRUE(world.rootObjects().empty());
}

TEST(World, DeactivationDisablesTheSubtreeAndActivationWakesWhatNeverWoke) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent);
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  AddRecorder(world, child, journal, "c");
  EXPECT_TRUE(journal.empty()) << "a component on an inactive object sleeps";
  world.Frame(0.016);
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
}

// Runs `onDisable` from its OnDisable: a callback that changes the hierarchy in the middle of a deactivation.
class OnDisableHook : public Component {
 public:
  std::function<void()> onDisable;
  void OnDisable() override {
    if (onDisable) onDisable();
  }
};

TEST(World, CallbacksThatChangeTheHierarchyDuringADeactivationLeaveEachObjectAsItsNewPlaceSays) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  GameObject& panel = world.CreateGameObject("panel");
  GameObject& first = world.CreateGameObject("first", &panel);
  GameObject& moved = world.CreateGameObject("moved", &panel);
  GameObject& last = world.CreateGameObject("last", &panel);
  AddRecorder(world, moved, journal, "moved");
  AddRecorder(world, last, journal, "last");
  auto& hook = first.AddComponent<OnDisableHook>();
  Recorder* added = nullptr;
  hook.onDisable = [&] {
    moved.transform().SetParent(nullptr);  // out from under the panel, to the root: it stays active
    added = &AddRecorder(world, first, journal, "added");
    last.transform().SetSiblingIndex(0);
  };
  journal.clear();
  panel.SetActive(false);
  EXPECT_TRUE(moved.activeInHierarchy()) << "moved to the root while its old parent was going";
  EXPECT_FALSE(first.activeInHierarchy());
  EXPECT_FALSE(last.activeInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"last:OnDisable"}))
      << "the moved one keeps going and the one added to an inactive object sleeps";
  journal.clear();
  hook.onDisable = nullptr;
  panel.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"last:OnEnable", "added:Awake", "added:OnEnable"}));
  ASSERT_NE(added, nullptr);
}

TEST(World, DisabledComponentGetsNoFrameCallbacksAndStartWaitsForItsEnable) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  world.time.fixedDeltaTime = 1.0f;
  GameObject& go = world.CreateGameObject("go");
  world.BeginBatch();
  auto& r = go.AddComponent<Recorder>();
  r.journal = &journal;
  r.label = "r";
  r.SetEnabled(false);
  world.EndBatch();
  world.Frame(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake"}));
  r.SetEnabled(true);
  world.Frame(0.016);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

// Overrides only Update; a type derived from it inherits that override.
class UpdateOnly : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void Update() override { journal->push_back(label + ":Update"); }
};
class DerivedUpdateOnly : public UpdateOnly {};

TEST(World, EachPhaseCallsTheTypesThatOverrideItInCreationOrder) {
  // The phases walk lists of the types that override each callback: a type
  // that inherits an override must be on them, and the order of creation
  // must hold across types.
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  world.time.fixedDeltaTime = 1.0f;
  GameObject& go = world.CreateGameObject("go");
  AddRecorder(world, go, journal, "a");
  auto& derived = go.AddComponent<DerivedUpdateOnly>();
  derived.journal = &journal;
  derived.label = "d";
  AddRecorder(world, go, journal, "b");
  auto& plain = go.AddComponent<UpdateOnly>();
  plain.journal = &journal;
  plain.label = "u";
  world.Frame(0.016);
  journal.clear();
  world.Frame(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "d:Update", "b:Update", "u:Update", "a:LateUpdate",
                                               "b:LateUpdate"}));
  journal.clear();
  world.Destroy(derived);
  world.Frame(0.016);
  journal.clear();
  world.Frame(0.016);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:Update", "b:Update", "u:Update", "a:LateUpdate", "b:LateUpdate"}))
      << "a freed component leaves the lists";
}

TEST(World, FindFirstActiveSkipsInactiveObjects) {
  World world;
  GameObject& hidden = world.CreateGameObject("hidden");
  hidden.AddComponent<Recorder>();
  hidden.SetActive(false);
  GameObject& shown = world.CreateGameObject("shown");
  auto& visible = shown.AddComponent<Recorder>();
  EXPECT_EQ(world.FindFirstActive<Recorder>(), &visible);
  shown.SetActive(false);
  EXPECT_EQ(world.FindFirstActive<Recorder>(), nullptr);
}

// A final type beside a base and one of its derived types: lookups by each.
class Sealed final : public Component {};
class DerivedRecorder : public Recorder {};

TEST(World, LookupsByTypeFindExactlyTheComponentsOfThatTypeOrDerivedFromIt) {
  World world;
  GameObject& go = world.CreateGameObject("go");
  auto& derived = go.AddComponent<DerivedRecorder>();
  auto& sealed = go.AddComponent<Sealed>();
  EXPECT_EQ(go.GetComponent<Sealed>(), &sealed);
  EXPECT_EQ(go.GetComponent<Recorder>(), &derived) << "a base finds its derived type";
  EXPECT_EQ(go.GetComponent<DerivedRecorder>(), &derived);
  EXPECT_EQ(go.GetComponent<UpdateOnly>(), nullptr);
  EXPECT_EQ(world.FindFirstActive<Sealed>(), &sealed);
  EXPECT_EQ(world.FindAll<Component>().size(), 2u);
  world.Destroy(sealed);
  EXPECT_EQ(go.GetComponent<Sealed>(), nullptr) << "one being removed is no longer found";
  EXPECT_EQ(world.FindFirstActive<Sealed>(), nullptr);
}

struct Score {
  int points = 0;
};

TEST(World, EachWorldFindsItsOwnServicesAndASetServiceReplacesTheOldOne) {
  World first;
  World second;
  EXPECT_EQ(first.FindService<Score>(), nullptr);
  first.Service<Score>().points = 1;
  EXPECT_EQ(second.FindService<Score>(), nullptr) << "made in another world";
  second.Service<Score>().points = 2;
  EXPECT_EQ(first.Service<Score>().points, 1);
  Score& replacement = first.SetService(std::make_unique<Score>(Score{3}));
  EXPECT_EQ(first.FindService<Score>(), &replacement);
  EXPECT_EQ(first.Service<Score>().points, 3);
  EXPECT_EQ(second.Service<Score>().points, 2);
}

TEST(World, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  world.time.fixedDeltaTime = 0.02f;
  GameObject& go = world.CreateGameObject("go");
  AddRecorder(world, go, journal, "r");
  auto fixedSteps = [&] { return std::count(journal.begin(), journal.end(), "r:FixedUpdate"); };
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(fixedSteps(), 50);
  journal.clear();
  world.time.SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(fixedSteps(), 0);
  EXPECT_NEAR(world.time.unscaledTime(), 2.0f, 1e-4f);
  EXPECT_NEAR(world.time.time(), 1.0f, 1e-4f);
}

}  // namespace
