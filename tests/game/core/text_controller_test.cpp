// Text controllers: prefix + text + suffix into exactly one label, the plain
// canvas text first, then a world-space label, then another canvas label.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/text/text_label.h"
#include "engine/ui/text.h"
#include "game/core/text_controller.h"

namespace {

using engine::World;
using game::TextController;

// Labels of the other two kinds, as a world-space text or another canvas text component offers them.
template <bool kWorldSpace>
class FakeLabel final : public engine::Component, public engine::TextLabel {
 public:
  const std::string& text() const override { return _text; }
  void SetText(std::string_view text) override { _text.assign(text); }
  bool IsWorldSpace() const override { return kWorldSpace; }

 private:
  std::string _text;
};
using WorldLabel = FakeLabel<true>;
using CanvasLabel = FakeLabel<false>;

TEST(TextController, WalkthroughOfASpeedLabel) {
  World world;
  engine::GameObject& go = world.CreateGameObject("Speed");
  engine::Text& text = go.AddComponent<engine::Text>();
  TextController& speed = go.AddComponent<TextController>();  // finds the label when created
  speed.prefix = "Speed ";
  speed.suffix = " mph";
  speed.UpdateText("42");
  EXPECT_EQ(text.text(), "Speed 42 mph") << "joined with nothing between";
}

TEST(TextController, ExactlyOneLabelIsWrittenInTheOrderOfPreference) {
  struct Case {
    const char* what;
    bool text, world, canvas;
    const char* written;  // "text", "world", "canvas" or "" for none
  };
  const Case cases[] = {
      {"all three", true, true, true, "text"},
      {"a world label and a canvas label", false, true, true, "world"},
      {"a canvas label alone", false, false, true, "canvas"},
      {"no label at all", false, false, false, ""},
  };
  for (const Case& c : cases) {
    World world;
    engine::GameObject& go = world.CreateGameObject("Label");
    // The labels come first: the controller looks for them when it is created.
    engine::Text* text = c.text ? &go.AddComponent<engine::Text>() : nullptr;
    CanvasLabel* canvas = c.canvas ? &go.AddComponent<CanvasLabel>() : nullptr;
    WorldLabel* worldLabel = c.world ? &go.AddComponent<WorldLabel>() : nullptr;
    go.AddComponent<TextController>().UpdateText("7");
    auto shows = [&c](const engine::TextLabel* label, const std::string& kind) {
      if (!label) return;
      EXPECT_EQ(label->text(), kind == c.written ? "7" : "") << c.what << ": the " << kind << " label";
    };
    shows(text, "text");
    shows(worldLabel, "world");
    shows(canvas, "canvas");
  }
}

}  // namespace
