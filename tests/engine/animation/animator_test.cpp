// The animator: clips sampled over a hierarchy, a controller's parameters,
// transitions and cross-fades, and root motion. Controllers are built in code
// here (the content path is the same records, read from JSON).
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "engine/data/content.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorController;

// Default step of Rig::Frames: the frame counts in the tests are seconds times 60, so 30 frames
// are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Clips and controllers through the content reader, so that validation and name resolution run as for files.
template <class T>
std::shared_ptr<T> Read(const engine::Json& json, std::vector<engine::ContentIssue>* issues = nullptr) {
  auto asset = std::make_shared<T>();
  std::vector<engine::ContentIssue> own;
  engine::ReadContext ctx;
  ctx.file = "test.asset.json";
  // Without a list from the caller, issues land in a local one that is dropped, so a faulty asset
  // does not fail the test here.
  ctx.issues = issues ? issues : &own;
  engine::ReadFields(*asset, json, ctx);
  return asset;
}

// The first read sets only the loop flag and the tracks are then assigned as structs, which
// bypasses the reader; the round trip through JSON returns a second asset that has been through
// it.
std::shared_ptr<AnimationClip> Clip(bool loop, std::vector<AnimationTrack> tracks) {
  auto clip = Read<AnimationClip>({{"loop", loop}});
  clip->tracks = std::move(tracks);
  return Read<AnimationClip>([&] {  // written out and read back: measures the length
    engine::WriteContext w;
    return engine::WriteFields(*clip, w);
  }());
}

// The path names an object below the one with the Animator, and an empty path means that object
// itself. Rotation values are Euler angles in degrees. Keys must come in increasing time, or the
// reader reports an issue.
AnimationTrack Track(std::string path, AnimatedProperty property,
                     std::vector<std::pair<float, glm::vec3>> keys) {
  AnimationTrack t{std::move(path), property, {}};
  for (auto [time, value] : keys) t.keys.push_back({time, value});
  return t;
}

// Arm rises over a second (Raise), then holds; Wave swings it; a Float "speed" and a trigger "wave".
struct Rig {
  engine::World world;
  engine::GameObject* body = nullptr;
  engine::Transform* arm = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

  Rig() {
    // Some tests provoke warnings on purpose; the log still counts them with the echo off.
    world.log.SetEcho(false);
    body = &world.CreateGameObject("Body");
    arm = &world.CreateGameObject("Arm", body).transform();
    // The default of 2.4 is there for the rounding check: GetInteger must answer 2.
    controller->parameters = {{"speed", engine::AnimatorParameterType::Float, 0.0f},
                              {"wave", engine::AnimatorParameterType::Trigger, 0.0f},
                              {"count", engine::AnimatorParameterType::Int, 2.4f}};
    // Idle is added first and is the state the animator starts in. Its single key holds the arm
    // level, which gives the cross-fade a definite pose to end on.
    AddState("Idle", Clip(false, {Track("Arm", AnimatedProperty::Rotation, {{0.0f, glm::vec3(0.0f)}})}));
    AddState(
        "Raise",
        Clip(false, {Track("Arm", AnimatedProperty::Rotation, {{0.0f, {0, 0, 0}}, {1.0f, {90, 0, 0}}})}));
    // Moves only the position, so a test can see that the rotation is left alone while this state
    // plays.
    AddState("Wave", Clip(true, {Track("Arm", AnimatedProperty::Position,
                                       {{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {0, 0, 0}}})}));
    animator = &body->AddComponent<Animator>();
  }
  void AddState(std::string name, std::shared_ptr<AnimationClip> clip) {
    engine::AnimatorState s;
    s.name = std::move(name);
    s.clip.asset = std::move(clip);
    controller->states.push_back(std::move(s));
  }
  // Takes a transition as JSON and rereads the whole list: those already present are written out,
  // the new one is appended, and the controller reads them all again. The states and parameters it
  // names must have been added before, because the JSON holds nothing but transitions.
  void AddTransition(engine::Json t) {
    auto transitions = engine::Json::array();
    engine::WriteContext w;
    for (auto& existing : controller->transitions) transitions.push_back(engine::WriteFields(existing, w));
    transitions.push_back(std::move(t));
    controller->transitions.clear();
    // Read through the controller so the names resolve.
    std::vector<engine::ContentIssue> issues;
    engine::ReadContext ctx;
    ctx.issues = &issues;
    const engine::Json in = {{"transitions", transitions}};
    engine::Reflector r = engine::Reflector::Reading(in, ctx);
    controller->Reflect(r);
    // A failed ASSERT in a helper returns from the helper only, so the calling test carries on.
    // The message is evaluated only on failure, so front() is not reached with an empty list.
    ASSERT_TRUE(issues.empty()) << issues.front().message;
  }
  // The controller is handed over here and not in the constructor, so tests can add their states
  // and transitions first.
  void Start() { animator->SetController(controller); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  // glm::angle gives the size of the whole rotation whatever its axis; it equals the pitch because
  // the clips turn the arm about x alone, and it cannot show a negative pitch.
  float ArmPitch() const { return glm::degrees(glm::angle(arm->localRotation())); }
};

TEST(Animator, WalkthroughParametersDriveStatesAndThePoseFollowsInTheSameFrame) {
  Rig rig;
  rig.AddTransition({{"from", "Idle"},
                     {"to", "Raise"},
                     {"conditions", {{{"parameter", "speed"}, {"mode", "Greater"}, {"threshold", 0.5}}}}});
  rig.AddTransition(
      {{"from", "Any"}, {"to", "Wave"}, {"conditions", {{{"parameter", "wave"}, {"mode", "If"}}}}});
  rig.Start();
  rig.Frames(3);
  EXPECT_EQ(rig.animator->currentState(), "Idle");
  EXPECT_EQ(rig.animator->GetInteger("count"), 2) << "an Int parameter's default is rounded";

  // Game code sets a parameter in its Update; the animator answers in that frame's animation phase.
  rig.animator->SetFloat("speed", 1.0f);
  rig.Frames(30);  // half a second into the raise
  EXPECT_EQ(rig.animator->currentState(), "Raise");
  // The raise turns 1.5 degrees a frame, so the tolerance of 1 also proves that it advanced in the
  // very frame that started it: one frame late would read 43.5.
  EXPECT_NEAR(rig.ArmPitch(), 45.0f, 1.0f);
  rig.Frames(60);
  EXPECT_NEAR(rig.ArmPitch(), 90.0f, 1e-3f) << "a clip that does not loop holds its last key";

  // A trigger fires its transition once and is used up.
  rig.animator->SetTrigger("wave");
  rig.Frames(1);
  EXPECT_EQ(rig.animator->currentState(), "Wave");
  EXPECT_FALSE(rig.animator->GetBool("wave"));
  EXPECT_NEAR(rig.ArmPitch(), 90.0f, 1e-3f)
      << "the wave does not animate the rotation: it stays as the raise left it";
  // With the frame above this makes 30, half a second, where the wave peaks at x = 1. The 45 after
  // it lead to 0.25 s into the second lap, halfway up again at 0.5.
  rig.Frames(29);
  EXPECT_NEAR(rig.arm->localPosition().x, 1.0f, 0.05f);
  rig.Frames(45);  // 1.25 s: the loop has started over
  EXPECT_NEAR(rig.arm->localPosition().x, 0.5f, 0.05f);
  EXPECT_EQ(rig.world.log.ErrorCount(), 0);
}

TEST(Animator, TransitionsWaitForTheirExitTimeAndConditionsCompareAsConfigured) {
  struct Case {
    const char* mode;
    float threshold;
    float value;
    bool fires;
  };
  // The cases with value equal to threshold pin down that Greater and Less are strict. If and
  // IfNot test the value for being set, here on a Float.
  for (const Case c : {Case{"Greater", 0.5f, 0.5f, false}, Case{"Greater", 0.5f, 0.6f, true},
                       Case{"Less", 0.5f, 0.4f, true}, Case{"Less", 0.5f, 0.5f, false},
                       Case{"Equals", 2.0f, 2.0f, true}, Case{"NotEqual", 2.0f, 2.0f, false},
                       Case{"If", 0.0f, 1.0f, true}, Case{"IfNot", 0.0f, 1.0f, false}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.value));
    // A fresh rig for each case, so a state reached in one cannot carry over into the next.
    Rig rig;
    rig.AddTransition(
        {{"from", "Idle"},
         {"to", "Raise"},
         {"conditions", {{{"parameter", "speed"}, {"mode", c.mode}, {"threshold", c.threshold}}}}});
    rig.Start();
    rig.animator->SetFloat("speed", c.value);
    rig.Frames(2);
    EXPECT_EQ(rig.animator->currentState(), c.fires ? "Raise" : "Idle");
  }
  // Raise -> Idle at 80 % of the raise, with no condition.
  Rig rig;
  // The exit time is a fraction of the clip: 0.8 of one second is 48 frames. The checks at 47 and
  // 50 frames lie on either side, clear of rounding at the exact frame.
  rig.AddTransition({{"from", "Raise"}, {"to", "Idle"}, {"exitTime", 0.8}});
  rig.Start();
  rig.animator->Play("Raise");
  rig.Frames(47);  // 0.78 s
  EXPECT_EQ(rig.animator->currentState(), "Raise");
  rig.Frames(3);
  EXPECT_EQ(rig.animator->currentState(), "Idle");
}

TEST(Animator, ACrossFadeBlendsFromThePoseItStartedFromToTheNewClipOverItsDuration) {
  Rig rig;
  rig.AddTransition({{"from", "Raise"},
                     {"to", "Idle"},
                     {"duration", 0.5},
                     {"conditions", {{{"parameter", "speed"}, {"mode", "Less"}, {"threshold", 0.5}}}}});
  rig.Start();
  rig.animator->Play("Raise");
  // The default speed of 0 would already satisfy the Less condition and start the fade before the
  // arm is up.
  rig.animator->SetFloat("speed", 1.0f);
  rig.Frames(60);
  ASSERT_NEAR(rig.ArmPitch(), 90.0f, 1e-3f);
  rig.animator->SetFloat("speed", 0.0f);
  // The raise has ended and holds 90 degrees, so only the blend moves the arm: 15 of 30 frames
  // leave 45.
  rig.Frames(15);  // a quarter of a second: halfway from the raised arm to Idle's level arm
  EXPECT_TRUE(rig.animator->isInTransition());
  EXPECT_NEAR(rig.ArmPitch(), 45.0f, 2.0f);
  // 31 frames in all, one more than the half second needs, so rounding cannot leave the fade
  // unfinished.
  rig.Frames(16);
  EXPECT_FALSE(rig.animator->isInTransition());
  EXPECT_NEAR(rig.ArmPitch(), 0.0f, 1e-3f);
}

TEST(Animator, RootMotionMovesTheObjectInItsOwnAxesAndCarriesOnAcrossTheLoop) {
  engine::World world;
  engine::GameObject& walker = world.CreateGameObject("Walker");
  // The clip moves along local z; this turn makes that world x, so a motion applied in world axes
  // would show up in z instead.
  walker.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
  auto controller = std::make_shared<AnimatorController>();
  engine::AnimatorState walk;
  walk.name = "Walk";
  walk.clip.asset =
      Clip(true, {Track("", AnimatedProperty::Position, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2}}})});
  controller->states.push_back(walk);
  auto& animator = walker.AddComponent<Animator>();
  animator.rootMotion = engine::RootMotion::Apply;
  animator.SetController(controller);
  // 1.5 s at 2 m a lap is 3 m. If the jump from the last key back to the first counted as motion,
  // the walker would end at 1 m.
  for (int i = 0; i < 150; ++i) world.Frame(0.01);  // 1.5 laps in steps that cross the loop point
  EXPECT_NEAR(walker.transform().position().x, 3.0f, 1e-3f) << "2 m a lap, along where it faces";
  EXPECT_NEAR(walker.transform().position().z, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(animator.velocity()), 2.0f, 1e-2f);

  // Report measures the same motion and leaves the object where it is.
  animator.rootMotion = engine::RootMotion::Report;
  // One step of 0.01 s at 2 m/s is 0.02 m, well above the position's tolerance, so a walker that
  // still moved would fail the check.
  world.Frame(0.01);
  EXPECT_NEAR(walker.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(animator.deltaPosition().x, 0.02f, 1e-4f);
}

TEST(Animator, ContentThatWouldMisplayIsReportedWithItsNames) {
  std::vector<engine::ContentIssue> issues;
  Read<AnimationClip>({{"tracks", {{{"path", "Arm"}, {"keys", {{{"time", 0.5}}, {{"time", 0.2}}}}}}}},
                      &issues);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_NE(issues[0].message.find("increasing time"), std::string::npos) << issues[0].message;

  issues.clear();
  // Two separate faults, expected in this order: the target state does not exist, and the
  // controller declares no parameters.
  Read<AnimatorController>(
      {{"states", {{{"name", "Idle"}}}},
       {"transitions", {{{"from", "Idle"}, {"to", "Run"}, {"conditions", {{{"parameter", "speed"}}}}}}}},
      &issues);
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_NE(issues[0].message.find("\"Run\""), std::string::npos) << issues[0].message;
  EXPECT_NE(issues[1].message.find("\"speed\""), std::string::npos) << issues[1].message;
}

TEST(Animator, UnknownNamesAndMissingObjectsAreWarnedOnceAndChangeNothing) {
  Rig rig;
  // Added before Start, and played below, because the missing object is to be met by a state that
  // really runs.
  rig.AddState("Lost", Clip(false, {Track("Nobody", AnimatedProperty::Position, {{0.0f, {1, 1, 1}}})}));
  rig.Start();
  rig.animator->SetFloat("nope", 1.0f);
  rig.animator->SetFloat("nope", 2.0f);
  rig.animator->Play("Nowhere");
  rig.animator->Play("Lost");
  rig.Frames(2);
  EXPECT_EQ(rig.animator->GetFloat("speed"), 0.0f);
  EXPECT_EQ(rig.world.log.ErrorCount(), 0);
  // Two writes to the unknown parameter and two frames of Lost must each add a single warning;
  // repeats would push the count above three.
  EXPECT_EQ(rig.world.log.WarningCount(), 3) << "the object, the parameter (once), the state";
}

}  // namespace
