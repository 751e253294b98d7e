// The template countdown label: whole seconds rounded up, once, down to 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "engine/ui/text.h"
#include "game/ui/count_down_ui.h"

namespace {

// Runs a countdown label beside a listener component and checks the texts shown, the finish event
// and the final counter. CallCounter exposes Count by name through Reflect, so the event can be
// bound with a string. The test collects a label text only when it differs from the last one.
class CallCounter final : public engine::Component {
 public:
  int calls = 0;
  void Count() { ++calls; }
  void Reflect(engine::Reflector& r) override { r.Method("Count", &CallCounter::Count); }
};

TEST(CountDownUI, ShowsWholeSecondsRoundedUpAndFinishesOnceEvenWhenAFrameLandsOnZero) {
  engine::World world;
  engine::GameObject& go = world.CreateGameObject("Countdown");
  const engine::Text& label = go.AddComponent<engine::Text>();
  auto& countdown = go.AddComponent<game::CountDownUI>();
  auto& counter = go.AddComponent<CallCounter>();
  // Twelve steps of 0.25, exact in binary, use up 3; the eight frames left would expose a second
  // call or a negative counter.
  countdown.duration = 3;
  ASSERT_TRUE(countdown.onCountDownFinished.AddCall(counter, "Count"));
  std::vector<std::string> shown;
  for (int i = 0; i < 20; ++i) {  // 0.25 s frames: the twelfth lands on 0 exactly
    world.Frame(0.25);
    if (shown.empty() || shown.back() != label.text()) shown.push_back(label.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(countdown.counter, 0.0f);
}

}  // namespace
