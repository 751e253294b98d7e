// Walls: the wall rule (break through at the minimum speed, crash below it),
// the car's durability, breaking once with money and events, the crash's
// design event, the effects trigger, and the walls placed in the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/sdk/publisher_sdk.h"
#include "game/core/level_controller.h"
#include "game/core/unit_controller.h"
#include "game/game_types.h"
#include "game/progression/rank_controller.h"
#include "game/vehicle/particle_trigger.h"
#include "game/vehicle/physic_release.h"
#include "game/vehicle/vehicle_types.h"
#include "game/vehicle/wall.h"
#include "tests/game/vehicle/car_scene.h"

namespace {

using engine::Json;
using game::RaceStage;
using game::SubjectTypes;
using vehicle_test::Configure;

// A car or driver whose speed a test sets to the exact mph, and which records what walls do to it.
class TestSubject final : public engine::Component, public game::IWallSubject {
 public:
  float speed = 0.0f;  // mph
  // A wall passes over a subject that answers false here.
  bool active = true;
  SubjectTypes type = SubjectTypes::Car;
  // Each change in the order it came, so a test can check both the amount and that nothing else
  // was applied.
  std::vector<float> speedChanges;
  int crashes = 0;

  // Adds the amount without any clamp, unlike the real car, which stops at its gear's top speed.
  // The tests can therefore expect the exact sum.
  void ChangeSpeed(float mph) override {
    speedChanges.push_back(mph);
    speed += mph;
  }
  bool IsActive() const override { return active; }
  float GetSpeedMPH() const override { return speed; }
  // Stops the subject as a real crash does, and counts, so that a second crash would be noticed.
  void CrashSubject() override {
    ++crashes;
    speed = 0.0f;
  }
  SubjectTypes GetSubjectType() const override { return type; }
};

// Records the moments a wall's own event and the global OnWallBreak reach it.
class BreakProbe final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> shown;  // a renderer object of the wall
  game::GameManager* manager = nullptr;
  std::vector<std::string> heard;

  void Heard() { heard.push_back(Describe("wall event")); }
  // Takes a snapshot at the moment of the call: whether the wall's renderer object is still active
  // and what the level has paid so far. Comparing the snapshots shows in what order the wall did
  // its work. Both shown and manager must be set before the first call.
  std::string Describe(const std::string& what) const {
    return what + ": shown " + (shown->activeSelf() ? "yes" : "no") + ", money " +
           std::to_string(manager->LevelMoney());
  }
  // Makes the method known by name, which is how the wall's event finds it in AddCall.
  void Reflect(engine::Reflector& r) override { r.Method("Heard", &BreakProbe::Heard); }
};

// Closes the world's batch on every way out of a scope. The helpers below return from inside the
// scope, so the batch ends after the return value is formed and before the caller goes on.
struct Batch {
  explicit Batch(engine::World& w) : world(w) { world.BeginBatch(); }
  ~Batch() { world.EndBatch(); }
  engine::World& world;
};

// The car scene (three gears: 0-60, 30-80, 50-100 mph at 30, 22.5, 15 mph/s) with the car's rank, the car
// tagged and given a box body, and a level of index 3 to put walls in.
struct WallScene : vehicle_test::CarScene {
  // Owned by the world, as is the level; both are looked up again after the base constructor has
  // made them.
  game::RankController* ranks = nullptr;
  engine::GameObject* level = nullptr;
  int wallBreaks = 0;  // OnWallBreak heard

  // The base constructor runs the callback before this struct's own members exist. That is why the
  // callback is static, stores nothing here, and leaves its objects to be found by name
  // afterwards.
  WallScene() : CarScene(Json::object(), Json::object(), AddRanksBodyAndLevel) {
    ranks = world.Find("Ranks")->GetComponent<game::RankController>();
    level = world.Find("Level");
    // The listener holds this pointer, so the scene must stay where it was constructed.
    actions->OnWallBreak.Add([this] { ++wallBreaks; });
  }

  static void AddRanksBodyAndLevel(vehicle_test::CarScene& scene, engine::GameObject& body) {
    // The car's durability is the level of this rank, which the durability test sets directly.
    Configure(scene.world.CreateGameObject("Ranks").AddComponent<game::RankController>(),
              Json::parse(R"({"ranks": [{"guid": "car", "name": "Car",
                              "levelPrices": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]}]})"));
    // Walls ignore bodies without this tag.
    body.SetTag("Player");
    auto& box = body.AddComponent<engine::BoxCollider>();
    // The box stands on the ground, since half of 1.3 is the centre's 0.65, and its front is 2.1 m
    // ahead of the car's origin.
    box.size = {1.9f, 1.3f, 4.2f};
    box.center = {0.0f, 0.65f, 0.0f};
    // The index becomes the first number in the names of crash events, as in car_crashed_3_2.
    scene.world.CreateGameObject("Level").AddComponent<game::LevelController>().levelIndex = 3;
  }

  // The race at the start signal; the car launches from 0 mph and keeps 0 speed until a test gives it some.
  void Race() {
    // The frame between the two calls lets the countdown begin before the car is started. The
    // speed is cleared last, because the launch itself may give the car some.
    game->StartGame();
    Frame();
    manager->StartCar();
    car->_speed = 0.0f;
  }

  // A wall of the prefab's shape: its trigger volume ends 5 cm in front of z. Far away unless placed.
  game::Wall& AddWall(const Json& fields = Json::object(), float z = 1000.0f) {
    // The fields are set inside the batch, so the wall is complete, with its trigger and its
    // values, when the batch ends.
    Batch batch(world);
    engine::GameObject& go = world.CreateGameObject("Wall", level);
    go.transform().SetPosition({0.0f, 0.0f, z});
    auto& trigger = go.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {6.0f, 2.4f, 2.0f};
    // Along z the volume runs from -2.05 to -0.05 relative to the wall, so the car's front enters
    // it up to 2 m before the wall itself.
    trigger.center = {0.0f, 1.2f, -1.05f};
    auto& wall = go.AddComponent<game::Wall>();
    Configure(wall, fields);
    return wall;
  }

  // A subject's body, tagged unless asked otherwise, standing aside so that only direct contacts reach walls.
  // With `asBone` the body is a child of the subject's object, as a driver's bone is.
  engine::Collider& AddSubject(TestSubject** subject, SubjectTypes type, float mph, bool asBone = false,
                               std::string tag = "Player") {
    Batch batch(world);
    engine::GameObject& owner = world.CreateGameObject(type == SubjectTypes::Car ? "StandInCar" : "Driver");
    owner.transform().SetPosition({100.0f, 0.0f, 0.0f});
    *subject = &owner.AddComponent<TestSubject>();
    (*subject)->type = type;
    (*subject)->speed = mph;
    // For a bone, the tag, rigidbody and collider go on the child while the subject stays on the
    // parent. The wall then has to search upwards from the body it touched.
    engine::GameObject& bodyObject = asBone ? world.CreateGameObject("Bone", &owner) : owner;
    bodyObject.SetTag(std::move(tag));
    // Kinematic, so the body neither falls nor drifts while the test calls the wall by hand.
    bodyObject.AddComponent<engine::Rigidbody>().SetKinematic(true);
    return bodyObject.AddComponent<engine::BoxCollider>();
  }

  engine::Collider& carCollider() const { return *car->GetComponent<engine::BoxCollider>(); }

  // Gives the recorded design events as name=value, in the order they were sent, and leaves out
  // events of other kinds.
  std::vector<std::string> DesignEvents() {
    std::vector<std::string> names;
    // A missing value is written as -1, which keeps it apart from a real 0; to_string prints six
    // decimals, hence the =0.000000 in the expected texts.
    for (const engine::PublisherEvent& e : engine::PublisherSdkOf(world).events())
      if (e.kind == engine::PublisherEventKind::Design)
        names.push_back(e.name + "=" + std::to_string(e.value.value_or(-1.0)));
    return names;
  }
};

TEST(WallRule, WalkthroughTheCarBreaksAWeakWallThenCrashesIntoOneItCannotBreak) {
  WallScene scene;
  // The level holds an end point, a weak wall and a wall no car can break.
  scene.world.CreateGameObject("EndPoint", scene.level);
  // The order of creation matters: the end point is child 0 of the level, this wall is child 1 and
  // the strong wall child 2, which gives the 3_2 in the event name.
  game::Wall& weak =
      scene.AddWall({{"_minimumSpeedForBreak", 20}, {"carSpeedDecrease", -5}, {"moneyValue", 10}}, 20.0f);
  game::Wall& strong = scene.AddWall({{"_minimumSpeedForBreak", 500}, {"moneyValue", 25}}, 50.0f);
  int crashes = 0;
  scene.actions->OnCarCrash.Add([&] { ++crashes; });

  // The car leaves the line at 40 mph and accelerates in first gear (top 60 mph).
  scene.Race();
  scene.car->ChangeSpeed(40.0f);
  float speedBeforeWeak = 0.0f;
  float speedAfterWeak = 0.0f;
  for (int i = 0; i < 300 && !scene.car->IsCrashed(); ++i) {
    // The speed and the wall's state are sampled before each frame, so the loss can be measured
    // across the very frame in which the wall breaks.
    const float before = scene.car->GetSpeedMPH();
    const bool wasBroken = weak.IsBroken();
    scene.Frame();
    if (!wasBroken && weak.IsBroken()) {
      speedBeforeWeak = before;
      speedAfterWeak = scene.car->GetSpeedMPH();
    }
  }

  // It broke through the weak wall losing 5 mph (less a frame of acceleration)...
  EXPECT_TRUE(weak.IsBroken());
  // In first gear the car gains 30 mph/s, about 0.5 mph in one frame, which the tolerance of 0.6
  // covers.
  EXPECT_NEAR(speedAfterWeak - speedBeforeWeak, -5.0f, 0.6f);
  // ...then crashed into the strong one, which broke as well and stopped it before the wall.
  ASSERT_TRUE(scene.car->IsCrashed());
  EXPECT_TRUE(strong.IsBroken());
  EXPECT_EQ(crashes, 1);
  EXPECT_EQ(scene.manager->ActiveStage(), RaceStage::Driver);
  EXPECT_FLOAT_EQ(scene.car->GetSpeedMPH(), 0.0f);
  // The car's origin must still be short of the wall at z = 50.
  EXPECT_LT(scene.car->transform().position().z, 50.0f);
  // Both walls paid, both raised OnWallBreak, and only the crash was reported: level 3, third child.
  EXPECT_EQ(scene.manager->LevelMoney(), 35);
  EXPECT_EQ(scene.wallBreaks, 2);
  EXPECT_EQ(scene.DesignEvents(), (std::vector<std::string>{"car_crashed_3_2=0.000000"}));
}

TEST(WallRule, BreaksThroughAtExactlyTheMinimumSpeedAndCrashesJustBelowIt) {
  struct Case {
    SubjectTypes type;
    float mph;
    bool breaksThrough;
  };
  const float threshold = 30.0f;
  // The largest float below 30. One step apart, the two speeds pin the rule to "at least the
  // minimum": a strict comparison would fail the first case.
  const float justBelow = std::nextafter(threshold, 0.0f);
  for (const Case c : {Case{SubjectTypes::Car, threshold, true}, Case{SubjectTypes::Car, justBelow, false},
                       Case{SubjectTypes::Car, 80.0f, true}, Case{SubjectTypes::Driver, threshold, true},
                       Case{SubjectTypes::Driver, justBelow, false}}) {
    SCOPED_TRACE(std::string(c.type == SubjectTypes::Car ? "car" : "driver") + " at " +
                 std::to_string(c.mph));
    WallScene scene;
    // The durability level of -1 turns the car's durability off, so the speed loss is seen in
    // full.
    game::Wall& wall = scene.AddWall({{"_minimumSpeedForBreak", threshold},
                                      {"carSpeedDecrease", -7},
                                      {"driverSpeedDecrease", -3},
                                      {"durabilityLevel", -1}});
    TestSubject* subject = nullptr;
    engine::Collider& body = scene.AddSubject(&subject, c.type, c.mph);
    scene.Race();
    // The contact is handed to the wall directly, without physics, so the subject still has
    // exactly the speed of the case.
    wall.OnTriggerEnter(body);

    const float amount = c.type == SubjectTypes::Car ? -7.0f : -3.0f;
    EXPECT_EQ(subject->speedChanges, c.breaksThrough ? std::vector<float>{amount} : std::vector<float>{});
    EXPECT_EQ(subject->crashes, c.breaksThrough ? 0 : 1);
    // The passing speed is taken after the change: a car at 30 mph that loses 7 goes on at 23 mph,
    // about 10.28 m/s. After a crash it is 0.
    const float passing =
        c.breaksThrough ? game::UnitController::ConvertMphToMps(scene.world, c.mph + amount) : 0.0f;
    EXPECT_FLOAT_EQ(wall.passingSpeed(), passing) << "m/s with which the subject goes on past the wall";
    EXPECT_TRUE(wall.IsBroken()) << "the wall breaks either way";
    EXPECT_EQ(scene.manager->LevelMoney(), 20) << "and pays its default money";
    const bool carCrashed = !c.breaksThrough && c.type == SubjectTypes::Car;
    EXPECT_EQ(scene.DesignEvents().size(), carCrashed ? 1u : 0u) << "only the car's crash is reported";
  }
}

TEST(WallRule, TheCarsDurabilityLetsItBreakThroughWithoutLosingSpeed) {
  struct Case {
    int carDurability;
    int wallDurabilityLevel;
    float expectedChange;  // mph
  };
  // The loss is spared when the car's durability is at least the wall's level: 12 and 10 pass a
  // wall of level 10, while 9 loses the 10 mph. A wall of level -1 spares no car, but level 0 is
  // an ordinary level that a car of durability 0 meets.
  for (const Case c : {Case{12, 10, 0.0f}, Case{10, 10, 0.0f}, Case{9, 10, -10.0f}, Case{12, -1, -10.0f},
                       Case{0, 0, 0.0f}}) {
    SCOPED_TRACE("durability " + std::to_string(c.carDurability) + " at a wall of level " +
                 std::to_string(c.wallDurabilityLevel));
    WallScene scene;
    scene.ranks->ranks.front().SetLevel(c.carDurability);
    ASSERT_EQ(scene.car->DurabilityLevel(), c.carDurability);
    game::Wall& wall = scene.AddWall({{"_minimumSpeedForBreak", 30},
                                      {"carSpeedDecrease", -10},
                                      {"durabilityLevel", c.wallDurabilityLevel}});
    scene.Race();
    // 50 mph is well above the minimum of 30, so the car breaks through in each case and the loss
    // alone is in question.
    scene.car->ChangeSpeed(50.0f);
    const float before = scene.car->GetSpeedMPH();
    wall.OnTriggerEnter(scene.carCollider());
    EXPECT_NEAR(scene.car->GetSpeedMPH() - before, c.expectedChange, 1e-3f);
    EXPECT_FALSE(scene.car->IsCrashed());
    EXPECT_TRUE(wall.IsBroken());
    EXPECT_EQ(scene.manager->LevelMoney(), 20);
  }
}

TEST(WallRule, AGainingWallSpeedsTheCarUpNoFurtherThanItsGearsTopSpeed) {
  WallScene scene;
  game::Wall& wall =
      scene.AddWall({{"_minimumSpeedForBreak", 30}, {"durabilityLevel", -1}});  // the default +10 mph
  scene.Race();
  scene.car->ChangeSpeed(55.0f);
  wall.OnTriggerEnter(scene.carCollider());
  // 55 + 10 would be 65, but the change is clamped to the gear's top.
  EXPECT_NEAR(scene.car->GetSpeedMPH(), 60.0f, 1e-3f) << "first gear tops out at 60 mph";
}

TEST(WallRule, ADriversBoneFindsItsDriver) {
  WallScene scene;
  game::Wall& wall = scene.AddWall({{"_minimumSpeedForBreak", 30}, {"driverSpeedDecrease", -4}});
  TestSubject* driver = nullptr;
  engine::Collider& bone = scene.AddSubject(&driver, SubjectTypes::Driver, 45.0f, true);
  scene.Race();
  // This moves the manager from the car stage to the driver stage, in which walls still react.
  scene.actions->OnCarCrash.Invoke();  // the driver flies
  ASSERT_EQ(scene.manager->ActiveStage(), RaceStage::Driver);
  wall.OnTriggerEnter(bone);
  // 45 mph is above the minimum, so the driver gets the wall's change once and does not crash.
  EXPECT_EQ(driver->speedChanges, std::vector<float>{-4.0f});
  EXPECT_TRUE(wall.IsBroken());
}

// Each case spoils one condition of a contact that would otherwise decide the wall: a tagged
// subject at 10 mph against a minimum of 30 would crash and break it. Nothing may follow from it,
// neither the break nor money nor the shared event.
TEST(WallRule, IgnoresContactsThatMustNotDecideIt) {
  enum class Contact { Launch, Finished, Untagged, NoBody, Inactive, NoSubject };
  const std::pair<Contact, const char*> cases[] = {
      {Contact::Launch, "during the countdown"},       {Contact::Finished, "after the run"},
      {Contact::Untagged, "from an untagged body"},    {Contact::NoBody, "from a collider without a body"},
      {Contact::Inactive, "from an inactive subject"}, {Contact::NoSubject, "from a body without a subject"}};
  for (const auto& [c, what] : cases) {
    SCOPED_TRACE(what);
    WallScene scene;
    game::Wall& wall = scene.AddWall({{"_minimumSpeedForBreak", 30}});
    TestSubject* subject = nullptr;
    engine::Collider* collider = &scene.AddSubject(&subject, SubjectTypes::Car, 10.0f, false,
                                                   c == Contact::Untagged ? "Untagged" : "Player");
    // Without the race the manager is still before the start, and the wall must leave the contact
    // alone.
    if (c != Contact::Launch) scene.Race();
    // The finished stage is reached through both events in turn: the crash hands over to the
    // driver, and losing the driver ends the run.
    if (c == Contact::Finished) {
      scene.actions->OnCarCrash.Invoke();
      scene.actions->OnDriverLost.Invoke();
      ASSERT_EQ(scene.manager->ActiveStage(), RaceStage::Finished);
    }
    if (c == Contact::Inactive) subject->active = false;  // a driver still riding in the car
    // This object has the tag, a subject and a collider, so the missing rigidbody is what sets it
    // apart from a valid contact.
    if (c == Contact::NoBody) {
      Batch batch(scene.world);
      engine::GameObject& loose = scene.world.CreateGameObject("Loose");
      loose.SetTag("Player");
      loose.AddComponent<TestSubject>();
      collider = &loose.AddComponent<engine::BoxCollider>();
    }
    if (c == Contact::NoSubject) scene.world.Destroy(subject);
    scene.Frame();

    wall.OnTriggerEnter(*collider);
    EXPECT_FALSE(wall.IsBroken());
    EXPECT_EQ(scene.manager->LevelMoney(), 0);
    EXPECT_EQ(scene.wallBreaks, 0);
    // In the case left out, the subject component was destroyed above, so its pointer must not be
    // read.
    if (c != Contact::NoSubject) {
      EXPECT_EQ(subject->crashes, 0);
    }
  }
}

TEST(WallRule, BreaksExactlyOnceAndPaysOnce) {
  WallScene scene;
  game::Wall& wall = scene.AddWall({{"_minimumSpeedForBreak", 30}, {"moneyValue", 15}});
  TestSubject* first = nullptr;
  TestSubject* second = nullptr;
  engine::Collider& firstBody = scene.AddSubject(&first, SubjectTypes::Car, 10.0f);
  engine::Collider& secondBody = scene.AddSubject(&second, SubjectTypes::Car, 10.0f);
  scene.Race();
  wall.OnTriggerEnter(firstBody);
  wall.OnTriggerEnter(secondBody);
  // A direct call on a wall that is already broken has to do nothing too, not just a second
  // contact.
  wall.BreakWall();
  EXPECT_EQ(first->crashes, 1);
  // The second subject is as slow as the first and would have crashed had it come first.
  EXPECT_EQ(second->crashes, 0) << "a broken wall ignores every later contact";
  EXPECT_EQ(scene.manager->LevelMoney(), 15);
  EXPECT_EQ(scene.wallBreaks, 1);
  EXPECT_EQ(scene.DesignEvents().size(), 1u);
}

TEST(WallRule, RaisesItsOwnEventBeforeHidingItsRenderersAndPaying) {
  WallScene scene;
  engine::GameObject& facade = scene.world.CreateGameObject("Facade");
  auto& probe = scene.world.CreateGameObject("Probe").AddComponent<BreakProbe>();
  // The facade stands for a renderer object of the wall; it is a separate object in the scene,
  // listed in renderers below.
  probe.shown = &facade;
  probe.manager = scene.manager;
  game::Wall& wall = scene.AddWall({{"moneyValue", 5}});
  wall.renderers.push_back(&facade);
  // The event must find the method by its reflected name; if it did not, the probe would miss the
  // first of its two entries.
  ASSERT_TRUE(wall.onWallBroken.AddCall(probe, "Heard"));
  scene.actions->OnWallBreak.Add([&] { probe.heard.push_back(probe.Describe("OnWallBreak")); });
  wall.BreakWall();
  // The wall's own listeners run while the wall is still visible and unpaid; by the time
  // OnWallBreak is raised, it is hidden and its 5 have been added. Swapping these steps would
  // change what listeners see.
  EXPECT_EQ(probe.heard,
            (std::vector<std::string>{"wall event: shown yes, money 0", "OnWallBreak: shown no, money 5"}));
}

TEST(WallRule, NamesTheCarsCrashAfterItsLevelAndItsPlaceAmongItsSiblings) {
  struct Case {
    int siblingsBefore;
    bool inLevel;
    const char* expected;
  };
  for (const Case c : {Case{7, true, "car_crashed_3_7"}, Case{0, true, "car_crashed_3_0"},
                       Case{0, false, "car_crashed_-1_0"}}) {
    WallScene scene;
    // The markers are made before the wall, so their number is the wall's place among the level's
    // children: seven markers give 3_7.
    for (int i = 0; i < c.siblingsBefore; ++i) scene.world.CreateGameObject("Marker", scene.level);
    game::Wall& wall = scene.AddWall({{"_minimumSpeedForBreak", 30}});
    // Moved under an object with no level above it, the wall reports -1 as the level and counts
    // its place among its new siblings, here 0.
    if (!c.inLevel) wall.transform().SetParent(&scene.world.CreateGameObject("Props").transform());
    EXPECT_EQ(wall.CrashEventName(), c.expected);
    TestSubject* subject = nullptr;
    engine::Collider& body = scene.AddSubject(&subject, SubjectTypes::Car, 10.0f);
    scene.Race();
    wall.OnTriggerEnter(body);
    // The event sent in the crash must carry the same name that CrashEventName gave before it.
    EXPECT_EQ(scene.DesignEvents(), (std::vector<std::string>{std::string(c.expected) + "=0.000000"}));
  }
}

// --- The effects trigger ---------------------------------------------------

TEST(ParticleTrigger, PlaysOnEveryFiringOfItsNamedActionPlainOrInt) {
  for (const char* action : {"OnWallBreak", "OnLevelChanged"}) {
    SCOPED_TRACE(action);
    WallScene scene;
    auto& trigger = scene.world.CreateGameObject("Burst").AddComponent<game::ParticleTrigger>();
    trigger.eventName = action;
    // The name is set before the first frame, and after that frame the listener is in place.
    scene.Frame();
    scene.actions->OnWallBreak.Invoke();
    scene.actions->OnLevelChanged.Invoke(4);
    scene.actions->OnWallBreak.Invoke();
    scene.actions->OnLevelChanged.Invoke(5);
    // Both actions fire twice in either case, so 2 rather than 4 shows that the trigger hears the
    // named one alone. The int argument of OnLevelChanged makes no difference.
    EXPECT_EQ(trigger.triggerCount(), 2);
  }
}

TEST(ParticleTrigger, AnUnknownActionBindsNothing) {
  WallScene scene;
  auto& trigger = scene.world.CreateGameObject("Burst").AddComponent<game::ParticleTrigger>();
  trigger.eventName = "onwallbreak";  // names are matched exactly
  scene.Frame();
  scene.actions->OnWallBreak.Invoke();
  // A name that matches no action leaves the trigger silent and does no harm to the action whose
  // spelling comes near.
  EXPECT_EQ(trigger.triggerCount(), 0);
}

TEST(ParticleTrigger, LeavesNoListenerOnTheActionOnceItIsGone) {
  WallScene scene;
  engine::GameObject& burst = scene.world.CreateGameObject("Burst");
  burst.AddComponent<game::ParticleTrigger>().eventName = "OnNosStart";
  scene.Frame();
  ASSERT_TRUE(scene.actions->OnNosStart.HasListeners());
  // The actions object outlives the burst, so a listener left behind would be called for a
  // component that no longer exists.
  scene.world.Destroy(burst);
  scene.Frame();
  EXPECT_FALSE(scene.actions->OnNosStart.HasListeners());
}

// --- The shipped wall and its placement in the levels ----------------------

struct PlacedWall {
  float z = 0.0f;  // m from the level's root
  float minimumSpeed = 0.0f;
  int money = 0;
};

// The walls of one level template, nearest first, and the level's length (its end point's z).
struct LevelWalls {
  std::vector<PlacedWall> walls;
  float length = 0.0f;
};

// Must run before content is instantiated. It is called again for each level read, so both
// registrations have to bear being repeated in one process.
void RegisterTypes() {
  game::RegisterGameTypes();
  game::RegisterVehicleTypes();
}

// Instantiates one level template in the given world and reads its walls from the live objects. If
// nothing could be instantiated the result is empty, which the callers catch by asserting that
// there are walls.
LevelWalls WallsOfLevel(engine::World& world, int number) {
  RegisterTypes();
  engine::Content& content = engine::ContentOf(world);
  const std::string file =
      "prefabs/levels/level_" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".prefab.json";
  engine::GameObject* root = content.Instantiate(content.Prefab(file));
  LevelWalls out;
  if (!root) return out;
  // Positions are read in world space; nothing moves the root after it is instantiated, and the
  // end point's z serves as the length.
  out.length = root->GetComponent<game::LevelController>()->levelEndPoint->transform().position().z;
  for (game::Wall* wall : root->GetComponentsInChildren<game::Wall>(true))
    out.walls.push_back({wall->transform().position().z, wall->_minimumSpeedForBreak, wall->moneyValue});
  // The order of the children in a template is not relied on; sorting by z is what lets callers
  // compare neighbours and use front and back.
  std::ranges::sort(out.walls, {}, &PlacedWall::z);
  return out;
}

// The fastest any car can ever go: the gear upgrade's highest top speed.
float FastestCarMph() {
  std::vector<engine::ContentIssue> issues;
  engine::World world;
  const auto upgrades =
      engine::ContentOf(world).LoadJson("prefabs/progression/incremental_parameters.prefab.json", issues);
  // A file that cannot be loaded gives 0, which fails the caller's check that the fastest car is
  // above 100 mph.
  if (!upgrades) return 0.0f;
  const Json& values = upgrades->at("components").at(0).at("gear").at("levelValues");
  // The empty case is handled apart because taking the maximum of an empty range is undefined.
  return values.empty() ? 0.0f : std::ranges::max(values.get<std::vector<float>>());
}

TEST(WallContent, EveryLevelHasWallsThatAskMoreAndPayMoreTheFartherTheyStand) {
  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    // Each level is loaded into a world of its own, so the error count below belongs to this level
    // alone.
    engine::World world;
    world.log.SetEcho(false);
    const LevelWalls level = WallsOfLevel(world, number);
    EXPECT_EQ(world.log.ErrorCount(), 0);
    ASSERT_FALSE(level.walls.empty());
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
      const PlacedWall& w = level.walls[i];
      EXPECT_GT(w.z, 10.0f) << "beyond the car's start line";
      EXPECT_LT(w.z, level.length) << "inside its level";
      EXPECT_GT(w.money, 0);
      if (i > 0) {
        // Equal neighbours are allowed; just a drop in minimum speed or money fails.
        EXPECT_GE(w.minimumSpeed, level.walls[i - 1].minimumSpeed) << "a level's walls never get easier";
        EXPECT_GE(w.money, level.walls[i - 1].money) << "nor pay less";
      }
    }
  }
}

TEST(WallContent, TheFirstWallBreaksAtLowSpeedAndTheChainEndsAtAWallNoCarCanBreak) {
  engine::World first;
  first.log.SetEcho(false);
  const LevelWalls opening = WallsOfLevel(first, 1);
  ASSERT_FALSE(opening.walls.empty());
  EXPECT_LE(opening.walls.front().minimumSpeed, 30.0f);

  engine::World last;
  last.log.SetEcho(false);
  const LevelWalls closing = WallsOfLevel(last, 10);
  ASSERT_FALSE(closing.walls.empty());
  const float fastest = FastestCarMph();
  // Guards the comparison below, which a fastest speed of 0 would otherwise let through too
  // easily.
  ASSERT_GT(fastest, 100.0f);
  // Twice the top gear speed leaves a wide margin, so that raising the upgrade table a little does
  // not open the last wall.
  EXPECT_GT(closing.walls.back().minimumSpeed, 2.0f * fastest);
}

TEST(WallContent, ThePrefabsBricksStandUntilACarBreaksThroughThenClearItsWay) {
  WallScene scene;
  RegisterTypes();
  engine::Content& content = engine::ContentOf(scene.world);
  engine::GameObject* placed = content.Instantiate(content.Prefab("prefabs/wall.prefab.json"), scene.level);
  ASSERT_NE(placed, nullptr);
  placed->transform().SetPosition({0.0f, 0.0f, 30.0f});
  auto* wall = placed->GetComponent<game::Wall>();
  auto* debris = placed->GetComponent<game::PhysicRelease>();
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(debris, nullptr);
  ASSERT_FALSE(debris->_bodies.empty());
  // Lowered so that the car at 50 mph gets through whatever minimum the prefab itself holds.
  wall->_minimumSpeedForBreak = 20.0f;
  for (const auto& piece : debris->_bodies) {
    ASSERT_TRUE(piece);
    // The pieces must be held until the break; if they were free they could fall or be pushed
    // before the car arrives.
    EXPECT_TRUE(piece->isKinematic());
    EXPECT_GT(piece->transform().position().z, 30.0f) << "the trigger volume lies in front of the bricks";
  }

  // The car reaches the wall at 50-60 mph and drives on for about a second.
  scene.Race();
  scene.car->ChangeSpeed(50.0f);
  // This time the contact comes from physics: the car drives into the trigger volume. The loop
  // ends at the break or after 60 frames, and the assertion below tells the two apart.
  for (int i = 0; i < 60 && !wall->IsBroken(); ++i) scene.Frame();
  ASSERT_TRUE(wall->IsBroken());
  // Gives the freed pieces time to fly aside before their places are judged.
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_FALSE(scene.car->IsCrashed());
  const glm::vec3 car = scene.car->transform().position();
  for (const auto& piece : debris->_bodies) {
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->isKinematic());
    const glm::vec3 p = piece->transform().position();
    // The area reaches 2 m to either side and 3.5 m ahead of the car's origin. As the body's front
    // is at 2.1 m, a piece within about 1.4 m ahead of the bumper counts as pushed along.
    const bool inFrontOfTheBumper = std::abs(p.x - car.x) < 2.0f && p.z > car.z && p.z - car.z < 3.5f;
    EXPECT_FALSE(inFrontOfTheBumper) << piece->gameObject().name() << " is being pushed along by the car";
  }
}

}  // namespace
