#pragma once
// CountDownUI: a label that counts whole seconds down from `duration` to 0 on
// game time, once, and then raises `onCountDownFinished` (a list of calls set
// in content). A general widget of the studio template; the race's own
// countdown is RaceCountDownUI.
//
// Before its first frame it adds a TextController to its object, which finds
// the object's label.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/scene_event.h"
#include "game/core/text_controller.h"

namespace game {

class CountDownUI final : public engine::Component {
 public:
  // --- Content fields
  int duration = 0;                        // seconds counted down
  engine::SceneEvent onCountDownFinished;  // raised once, when the counter reaches 0

  // --- State
  float counter = 0.0f;  // game seconds left

  // --- Lifecycle
  void Start() override;   // the text controller; counter = duration
  void Update() override;  // counts down and shows the whole seconds left, rounded up
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<TextController> _textController;
};

}  // namespace game
