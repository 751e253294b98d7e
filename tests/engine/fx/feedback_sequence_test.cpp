// FeedbackSequence: the order and timing of its steps in both timing modes,
// stopping, and effects that leave their targets as they found them.
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/fx/feedback_sequence.h"
#include "engine/fx/haptics.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace {

using engine::FeedbackKind;
using engine::FeedbackSequence;
using engine::FeedbackStep;
using engine::HapticPreset;

// Plays feedback sequences in a small world and checks them from outside. Haptic steps are read
// back from the world's haptics record, which gives both their order and their game time. The
// visual steps are judged by the camera position, image colour and label scale they act on, first
// in mid-effect and then after they have ended. Play runs a step that is due at once, and later
// steps need the world to be stepped, so each test calls Play first and then moves time on in
// fixed frames of kFrame seconds.
constexpr double kFrame = 0.01;

FeedbackStep HapticStep(HapticPreset preset, float delay) {
  FeedbackStep step;
  step.kind = FeedbackKind::Haptic;
  step.preset = preset;
  step.delay = delay;
  return step;
}

// Adding 0.5 rounds to the nearest whole frame. Without it a quotient such as 0.3 / 0.01, which
// can land just under 30 in floating point, would be cut to 29 frames.
void Advance(engine::World& world, double seconds) {
  for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world.Frame(kFrame);
}

struct Timing {
  const char* name;
  bool sequential;
  std::vector<HapticPreset> order;
  std::vector<float> times;  // game seconds after Play
};

TEST(FeedbackSequence, PlaysItsStepsInOrderAtTheirDelays) {
  // Steps: Selection at once, Success 0.2 s later, Warning 0.1 s later.
  const Timing cases[] = {
      {"each delay counts from the step before",
       true,
       {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning},
       {0.0f, 0.2f, 0.3f}},
      {"every delay counts from Play",
       false,
       {HapticPreset::Selection, HapticPreset::Warning, HapticPreset::Success},
       {0.0f, 0.1f, 0.2f}},
  };
  // Both cases use the same three steps, and only the sequential flag differs. Warning is due at
  // 0.2 + 0.1 = 0.3 s when delays add up, but at 0.1 s, ahead of Success, when they all count from
  // Play.
  for (const Timing& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    // One frame before Play puts the clock past zero, so the times below must be compared with
    // start rather than read as they are.
    world.Frame(kFrame);
    auto& sequence = world.CreateGameObject("Shift").AddComponent<FeedbackSequence>();
    sequence.sequential = c.sequential;
    sequence.steps = {HapticStep(HapticPreset::Selection, 0.0f), HapticStep(HapticPreset::Success, 0.2f),
                      HapticStep(HapticPreset::Warning, 0.1f)};
    const float start = world.time.time();
    sequence.Play();
    // Bound by reference, so the steps played during Advance show up in the same variable.
    const auto& record = engine::HapticsOf(world).record();
    EXPECT_EQ(record.size(), 1u) << "a step due at once plays inside Play";
    Advance(world, 0.5);
    // An assert rather than an expect, because the loop below indexes c.order and c.times by the
    // record's size.
    ASSERT_EQ(record.size(), c.order.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
      EXPECT_EQ(record[i].preset, c.order[i]) << "step " << i;
      // A step can only play on a frame, so it may come up to one frame after its delay. The extra
      // half frame leaves room for rounding.
      EXPECT_NEAR(record[i].gameTime - start, c.times[i], kFrame * 1.5) << "step " << i;
    }
  }
}

TEST(FeedbackSequence, StopCancelsTheStepsNotYetPlayed) {
  engine::World world;
  auto& sequence = world.CreateGameObject("Crash").AddComponent<FeedbackSequence>();
  sequence.steps = {HapticStep(HapticPreset::HeavyImpact, 0.0f), HapticStep(HapticPreset::Failure, 0.1f)};
  sequence.Play();
  sequence.Stop();
  // Runs well past the 0.1 s at which Failure was due, so a step that had survived Stop would be
  // in the record by now.
  Advance(world, 0.3);
  ASSERT_EQ(engine::HapticsOf(world).record().size(), 1u);
  EXPECT_EQ(engine::HapticsOf(world).record()[0].preset, HapticPreset::HeavyImpact);
}

TEST(FeedbackSequence, EffectsLeaveTheirTargetsAsTheyFoundThem) {
  engine::World world;
  engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
  cameraObject.AddComponent<engine::Camera>();
  cameraObject.transform().SetPosition({1.0f, 2.0f, -5.0f});
  engine::GameObject& label = world.CreateGameObject("Label");
  auto& image = label.AddComponent<engine::Image>();
  // The image starts fully transparent, so alpha seen in mid-effect can come only from the flash,
  // and a restored alpha must be 0 again.
  image.color = {0.2f, 0.4f, 0.6f, 0.0f};

  auto& sequence = world.CreateGameObject("Crash").AddComponent<FeedbackSequence>();
  FeedbackStep shake;
  shake.kind = FeedbackKind::CameraShake;
  shake.amplitude = 0.5f;
  shake.duration = 0.3f;
  FeedbackStep flash;
  flash.kind = FeedbackKind::Flash;
  flash.target = &label;
  flash.color = {1.0f, 1.0f, 1.0f, 0.8f};
  flash.duration = 0.3f;
  // No duration is set here, so the punch runs for the step's default, which has to end before the
  // final checks at about 0.6 s.
  FeedbackStep punch;
  punch.kind = FeedbackKind::ScalePunch;
  punch.target = &label;
  punch.amplitude = 0.4f;
  sequence.steps = {shake, flash, punch};
  sequence.Play();
  sequence.Play();  // overlapping runs must not take a mid-effect state for the rest state

  world.Frame(kFrame);
  Advance(world, 0.1);
  // About 0.11 s in, the 0.3 s shake and flash are still running. This proves the effects did
  // something, as the rest checks below would also pass if nothing had ever moved.
  EXPECT_GT(glm::length(cameraObject.transform().position() - glm::vec3(1.0f, 2.0f, -5.0f)), 0.01f);
  EXPECT_GT(image.color.a, 0.1f);
  Advance(world, 0.5);
  const glm::vec3 rest = cameraObject.transform().position();
  EXPECT_NEAR(rest.x, 1.0f, 1e-4f);
  EXPECT_NEAR(rest.y, 2.0f, 1e-4f);
  EXPECT_NEAR(rest.z, -5.0f, 1e-4f);
  EXPECT_NEAR(image.color.r, 0.2f, 1e-4f);
  EXPECT_NEAR(image.color.a, 0.0f, 1e-4f);
  EXPECT_NEAR(label.transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
