// Template triggers: binding to a named global action, and the haptic and
// feedback triggers built on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/fx/feedback_sequence.h"
#include "engine/fx/haptics.h"
#include "game/core/global_action_controller.h"
#include "game/core/template_trigger.h"
#include "game/presentation/feedback_trigger.h"
#include "game/presentation/haptic_controller.h"
#include "game/presentation/haptic_trigger.h"

namespace {

// Each test sets an action name on a trigger component, runs one frame so that the trigger can
// bind, then invokes the action on the scene's controller and reads the effect back. That effect
// is a call count for the plain triggers and the world's haptics record for the haptic and
// feedback ones. The name has to be set before the frame, because the tests expect the binding to
// be settled once that frame is over.
class CountingTrigger final : public game::TemplateTrigger {
 public:
  int count = 0;
  void Trigger() override { ++count; }
};

// The world must stay declared above the reference: members are initialised in declaration order,
// and the controller is created inside the world.
struct ActionScene {
  engine::World world;
  game::GlobalActionController& actions =
      world.CreateGameObject("Actions").AddComponent<game::GlobalActionController>();

  CountingTrigger& Trigger(const std::string& eventName) {
    auto& trigger = world.CreateGameObject(eventName).AddComponent<CountingTrigger>();
    trigger.eventName = eventName;
    return trigger;
  }
};

TEST(TemplateTrigger, FiresOnItsPlainOrIntActionAndBindsNothingForAnUnknownName) {
  ActionScene scene;
  CountingTrigger& plain = scene.Trigger("OnWallBreak");
  CountingTrigger& withValue = scene.Trigger("OnMoneyChanged");
  CountingTrigger& unknown = scene.Trigger("onWallBreak");  // names are matched exactly
  scene.world.Frame(1.0 / 60.0);
  scene.actions.OnWallBreak.Invoke();
  scene.actions.OnMoneyChanged.Invoke(40);
  // Two calls with different values must give a count of 2, so the int action reaches the
  // parameterless Trigger once per call.
  scene.actions.OnMoneyChanged.Invoke(50);
  EXPECT_EQ(plain.count, 1);
  EXPECT_EQ(withValue.count, 2);
  EXPECT_EQ(unknown.count, 0);
  EXPECT_FALSE(unknown.isBound());
  EXPECT_TRUE(plain.isBound());
}

TEST(TemplateTrigger, WithoutAGlobalControllerItBindsNothingAndSaysSo) {
  engine::World world;
  auto& trigger = world.CreateGameObject("Lonely").AddComponent<CountingTrigger>();
  trigger.eventName = "OnWallBreak";
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(trigger.isBound());
  // The event list then holds the message as its single entry instead of being empty.
  EXPECT_EQ(trigger.GetEvents(), (std::vector<std::string>{"No GlobalEventsController found"}));
}

TEST(HapticTrigger, PlaysItsPresetThroughTheRateLimitedController) {
  ActionScene scene;
  auto& controller = scene.world.CreateGameObject("Haptics").AddComponent<game::HapticController>();
  controller.minBreak = 0.1f;
  auto& trigger = scene.world.CreateGameObject("Crash pulse").AddComponent<game::HapticTrigger>();
  trigger.eventName = "OnCarCrash";
  trigger.presetType = engine::HapticPreset::HeavyImpact;
  scene.world.Frame(1.0 / 60.0);
  scene.actions.OnCarCrash.Invoke();
  // No frame runs between the two calls, so no world time passes and the second falls within the
  // 0.1 set above.
  scene.actions.OnCarCrash.Invoke();  // inside the break
  const auto& record = engine::HapticsOf(scene.world).record();
  // ASSERT rather than EXPECT, since reading entry 0 of an empty record would be undefined
  // behaviour.
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].preset, engine::HapticPreset::HeavyImpact);
}

TEST(FeedbackTrigger, PlaysItsSequencesInListOrderAndSkipsGoneOnes) {
  ActionScene scene;
  const auto sequenceOf = [&scene](const char* name,
                                   engine::HapticPreset preset) -> engine::FeedbackSequence& {
    auto& sequence = scene.world.CreateGameObject(name).AddComponent<engine::FeedbackSequence>();
    engine::FeedbackStep step;
    step.kind = engine::FeedbackKind::Haptic;
    step.preset = preset;
    sequence.steps = {step};
    return sequence;
  };
  // The objects are created in another order than the list below names them, so playing in
  // creation order would give Warning first and fail.
  auto& second = sequenceOf("Second", engine::HapticPreset::Warning);
  auto& first = sequenceOf("First", engine::HapticPreset::Success);
  auto& gone = sequenceOf("Gone", engine::HapticPreset::Failure);
  auto& trigger = scene.world.CreateGameObject("Shift feedback").AddComponent<game::FeedbackTrigger>();
  trigger.eventName = "OnGearChangeSuccess";
  trigger.feedbacks = {&first, &gone, &second};
  // The list was filled before this, so its middle entry refers to a destroyed object when the
  // action fires. Success and Warning must still both play, with no Failure between them.
  scene.world.Destroy(gone.gameObject());
  scene.world.Frame(1.0 / 60.0);
  scene.actions.OnGearChangeSuccess.Invoke();
  const auto& record = engine::HapticsOf(scene.world).record();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].preset, engine::HapticPreset::Success);
  EXPECT_EQ(record[1].preset, engine::HapticPreset::Warning);
}

}  // namespace
