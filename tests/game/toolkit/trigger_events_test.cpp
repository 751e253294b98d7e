// Trigger and collision events and the operator gate, fed contacts directly
// (the physics layer's own tests cover how contacts arise).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/keyboard.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/toolkit/key_event.h"
#include "game/toolkit/operator_gate.h"
#include "game/toolkit/trigger_events.h"

namespace {

// Calls the trigger handlers directly with colliders made for the purpose, then checks which
// objects were reported, removed or copied; the key test presses and releases simulated keys in
// the same spirit. Handlers act at once, so lists and removal marks can be read without running a
// frame. Frames are run where time matters: the exit delay, the queue of copies, and the keyboard.
// The fixtures hold the world and the component under test, so each case starts from a fresh
// state.
constexpr double kFrame = 1.0 / 60.0;

// Gives the object the accepted tag unless told otherwise, so a test has to name a tag to get it
// turned away.
engine::Collider& Ball(engine::World& world, const std::string& name, const std::string& tag = "Ball") {
  engine::GameObject& go = world.CreateGameObject(name);
  go.SetTag(tag);
  return go.AddComponent<engine::SphereCollider>();
}

struct Volume {
  engine::World world;
  game::TriggerEvents* events = nullptr;
  std::vector<std::string> entered, exited;
  Volume() {
    world.log.SetEcho(false);
    events = &world.CreateGameObject("Volume").AddComponent<game::TriggerEvents>();
    events->tags = {{"Ball"}, {"Player"}};
    // The listeners keep a pointer to this fixture, so it must stay where it was built and not be
    // copied or moved.
    events->enter.listeners.Add([this](engine::GameObject& go) { entered.push_back(go.name()); });
    events->exit.listeners.Add([this](engine::GameObject& go) { exited.push_back(go.name()); });
  }
};

TEST(TriggerEvents, OnlyAcceptedTagsAndColliderNotIgnoredAreReported) {
  Volume v;
  engine::Collider& ball = Ball(v.world, "ball");
  engine::Collider& player = Ball(v.world, "player", "Player");
  engine::Collider& crate = Ball(v.world, "crate", "Crate");
  // Carries an accepted tag, so only the ignore list can keep it out.
  engine::Collider& ignored = Ball(v.world, "ignored");
  v.events->AddIgnoredCollider(ignored);
  for (engine::Collider* c : {&ball, &player, &crate, &ignored}) v.events->OnTriggerEnter(*c);
  for (engine::Collider* c : {&ball, &player, &crate, &ignored}) v.events->OnTriggerExit(*c);
  EXPECT_EQ(v.entered, (std::vector<std::string>{"ball", "player"}));
  EXPECT_EQ(v.exited, (std::vector<std::string>{"ball", "player"}));
}

TEST(TriggerEvents, ExitsAreIgnoredWhileTheDelayRunsOnGameTimeButEntriesNever) {
  Volume v;
  v.events->delay = 2.0f;
  engine::Collider& ball = Ball(v.world, "ball");
  v.world.Frame(kFrame);
  v.events->OnTriggerEnter(ball);
  v.events->OnTriggerExit(ball);
  v.world.time.SetTimeScale(0.0f);  // real time passing does not count
  // Three seconds of frozen frames, longer than the delay, so a delay on real time would be over
  // by now.
  for (int i = 0; i < 180; ++i) v.world.Frame(kFrame);
  v.events->OnTriggerExit(ball);
  v.world.time.SetTimeScale(1.0f);
  for (int i = 0; i < 115; ++i) v.world.Frame(kFrame);  // 1.93 s of game time so far
  v.events->OnTriggerExit(ball);
  EXPECT_TRUE(v.exited.empty());
  // Brings the total to 122 frames, or 2.03 s of game time.
  for (int i = 0; i < 6; ++i) v.world.Frame(kFrame);
  v.events->OnTriggerExit(ball);
  EXPECT_EQ(v.entered.size(), 1u);
  // Exactly one also shows that the earlier exits were dropped, not stored up and reported later.
  EXPECT_EQ(v.exited.size(), 1u) << "reported once the two game seconds are over";
}

TEST(TriggerEvents, DestroyOnEnterRemovesTheVolumeAfterTheFirstAcceptedEntry) {
  Volume v;
  v.events->destroyOnEnter = true;
  engine::Collider& crate = Ball(v.world, "crate", "Crate");
  // A tag that is not accepted must not use up the volume.
  v.events->OnTriggerEnter(crate);
  EXPECT_FALSE(v.events->IsDestroying());
  v.events->OnTriggerEnter(Ball(v.world, "ball"));
  // The object is only marked at this point. No frame has run to remove it, so the component can
  // still be asked.
  EXPECT_TRUE(v.events->IsDestroying());
}

// A gate at the origin; balls pass it in order. Returns which of them are left after `frames`.
struct Gate {
  engine::World world;
  game::OperatorGate* gate = nullptr;
  Gate(game::Operations op, int value) {
    world.log.SetEcho(false);
    engine::GameObject& go = world.CreateGameObject("Gate");
    gate = &go.AddComponent<game::OperatorGate>();
    gate->operation = op;
    gate->value = value;
    gate->Tag = "Ball";
    // The gate is its own pivot, so copies appear around the origin and their distance is simply
    // the length of their position.
    gate->spawnPivot = engine::Ref<engine::GameObject>(&go);
  }
  std::vector<bool> Pass(int count) {
    std::vector<engine::Collider*> balls;
    for (int i = 0; i < count; ++i) {
      balls.push_back(&Ball(world, "ball" + std::to_string(i)));
      balls.back()->gameObject().AddComponent<engine::Rigidbody>();
    }
    // All balls go through before any is looked at, so the result shows the state after the whole
    // row has passed. The pointers stay usable because no frame runs in between.
    for (engine::Collider* b : balls) gate->OnTriggerEnter(*b);
    std::vector<bool> alive;
    for (engine::Collider* b : balls) alive.push_back(!b->gameObject().IsDestroying());
    return alive;
  }
};

TEST(OperatorGate, SubtractionAndDivisionLetThroughWhatTheirOperandSays) {
  using game::Operations;
  struct Case {
    Operations op;
    int value;
    std::vector<bool> passes;  // of six balls, in order
  };
  // Subtraction removes the first balls up to its value and lets the rest through. Division by 3
  // passes the third and the sixth, by 1 it passes all six, and by 0 it passes none.
  for (const Case& c : {Case{Operations::Subtraction, 2, {false, false, true, true, true, true}},
                        Case{Operations::Subtraction, 0, {true, true, true, true, true, true}},
                        Case{Operations::Subtraction, 1, {false, true, true, true, true, true}},
                        Case{Operations::Division, 3, {false, false, true, false, false, true}},
                        Case{Operations::Division, 1, {true, true, true, true, true, true}},
                        Case{Operations::Division, 0, {false, false, false, false, false, false}}}) {
    // Puts operation and value into one number, which stays readable while values are below 10.
    SCOPED_TRACE(static_cast<int>(c.op) * 10 + c.value);
    Gate g(c.op, c.value);
    EXPECT_EQ(g.Pass(6), c.passes);
  }
}

TEST(OperatorGate, MultiplyMakesValueMinusOneCopiesSpacedInTimeThatTheGateThenIgnores) {
  // 0 and 1 ask for no copies; 3 asks for two, since the original counts as one of the three.
  for (const int value : {0, 1, 3}) {
    SCOPED_TRACE(value);
    Gate g(game::Operations::Multiply, value);
    EXPECT_EQ(g.gate->Label(), "x" + std::to_string(value));
    g.Pass(1);
    std::vector<int> copiesAtFrame;
    // 40 frames are 0.67 s, enough for two copies 0.2 s apart and for a surplus one to show up.
    for (int frame = 0; frame < 40; ++frame) {
      const auto before = g.world.rootObjects().size();
      g.world.Frame(kFrame);
      // A copy is noticed by the growth of the world's root list, and its frame number is kept for
      // the spacing check.
      if (g.world.rootObjects().size() > before) copiesAtFrame.push_back(frame);
    }
    // Tests the value before subtracting, because 0 - 1 turned into an unsigned size would be a
    // huge number.
    const std::size_t copies = value > 1 ? static_cast<std::size_t>(value - 1) : 0u;
    ASSERT_EQ(copiesAtFrame.size(), copies);
    // The timer counts down in whole frames, and the frame that finds it at zero makes the copy.
    if (copies == 2) {
      // 0.2 s is 12 frames; the tolerance allows two frames either way for the countdown in whole
      // steps.
      EXPECT_NEAR((copiesAtFrame[1] - copiesAtFrame[0]) * kFrame, 0.2, 2 * kFrame + 1e-6);
    }
    // The copies pass the gate again: nothing more is queued.
    for (engine::GameObject* root : std::vector<engine::GameObject*>(g.world.rootObjects())) {
      if (auto* c = root->GetComponent<engine::Collider>()) g.gate->OnTriggerEnter(*c);
    }
    EXPECT_EQ(g.gate->queuedCopies(), 0u);
  }
}

TEST(OperatorGate, ACopyAppearsWithinTheSpawnRadiusInThePivotsPlane) {
  // Eight means seven copies; at 0.2 s apart they take about 1.4 s, inside the 2 s of frames
  // below.
  Gate g(game::Operations::Multiply, 8);
  g.gate->spawnRadius = {0.5f, 1.0f};
  g.Pass(1);
  int copies = 0;
  for (int i = 0; i < 120; ++i) {
    const std::size_t before = g.world.rootObjects().size();
    g.world.Frame(kFrame);
    // Only a frame that added a root is examined, and the new object is taken from the end of the
    // list.
    if (g.world.rootObjects().size() == before) continue;
    const glm::vec3 p =
        g.world.rootObjects().back()->transform().position();  // where it appeared, before it falls
    ++copies;
    EXPECT_EQ(p.z, 0.0f) << "in the plane of the pivot's right and up axes";
    // The radius pair is a ring: no nearer than 0.5 and no farther than 1, with a little room for
    // rounding.
    EXPECT_GE(glm::length(p), 0.5f - 1e-4f);
    EXPECT_LE(glm::length(p), 1.0f + 1e-4f);
  }
  EXPECT_EQ(copies, 7);
}

TEST(KeyEvent, FiresOnceWhenAHeldCombinationIsLetGoAndNeverForPartOfIt) {
  engine::World world;
  auto& keyEvent = world.CreateGameObject("Keys").AddComponent<game::KeyEvent>();
  keyEvent.keys = {engine::Key::LeftControl, engine::Key::S};
  int fired = 0;
  engine::Keyboard& keys = engine::KeyboardOf(world);
  struct Counter final : engine::Component {
    int* count = nullptr;
    void Count() { ++*count; }
    // Lets the event find the method by its name; AddCall's result is asserted so that a failed
    // lookup stops the test here.
    void Reflect(engine::Reflector& r) override { r.Method("Count", &Counter::Count); }
  };
  auto& counter = world.CreateGameObject("Counter").AddComponent<Counter>();
  counter.count = &fired;
  ASSERT_TRUE(keyEvent.keyPress.AddCall(counter, "Count"));
  auto frame = [&] { world.Frame(kFrame); };

  // Pressing and letting go of S alone must not count, as Control was never down with it.
  keys.Press(engine::Key::S);
  frame();
  keys.Release(engine::Key::S);
  frame();
  EXPECT_EQ(fired, 0) << "one key of two";
  keys.Press(engine::Key::LeftControl);
  keys.Press(engine::Key::S);
  // Two frames with both keys down show that holding does not fire, neither at first nor on
  // repeat.
  frame();
  frame();
  EXPECT_EQ(fired, 0) << "held, not yet let go";
  // The keys are let go in separate frames, and the two releases together must give a single call.
  // The spare frame at the end would catch a late second one.
  keys.Release(engine::Key::S);
  frame();
  keys.Release(engine::Key::LeftControl);
  frame();
  frame();
  EXPECT_EQ(fired, 1);
}

}  // namespace
